#pragma once
// Class 0x1200: one connected camera. Opening it opens the camera's session through a device
// control of its own; it carries the camera-level capabilities, lists the camera objects as its
// children, polls the camera on idle steps and guards itself against re-entry while it steps.
#include <array>
#include <cstddef>
#include <span>

#include "base/JoinRows.h"
#include "contracts/CapabilityIds.h"

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvMutexControl.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/interfaces/IOvTransValues.h"
#include "framework/manager/COvCapabilityManager.h"
#include "framework/manager/COvChildManager.h"
#include "framework/object/COvCheckStatusSubject.h"
#include "framework/object/COvCommandControl.h"
#include "framework/object/COvIDControl.h"
#include "framework/object/COvParent.h"
#include "framework/object/COvTARNObject.h"

namespace ov {

// The source capabilities of every module, in creation order; each module's list goes on with its own.
inline constexpr CapabilityClassPair kSourceCommonCapabilities[] = {
    {0x5002, 2},                            // progress procedure
    {0x5003, 3},                            // event procedure
    {0x5006, 6},                            // is alive
    {0x5207, 7},                            // children
    {0x5209, 9},                            // name
    {0x520B, 11},                           // interface
    {0x520C, 12},                           // data types
    {0x5230, kOvCapId_BatteryLevel},        // battery level
    {0x15316, kOvCapId_LiveViewStatus},     // live-view status
    {0x15323, kOvCapId_GetLiveViewImage},   // live-view picture
    {0x15206, kOvCapId_CameraType},         // camera type
    {0x15355, kOvCapId_LiveViewProhibit},   // live-view prohibition
};

// A module's source list: the common rows, then the module's own.
template <std::size_t N>
constexpr std::array<CapabilityClassPair, std::size(kSourceCommonCapabilities) + N> SourceCapabilitiesWith(
    const CapabilityClassPair (&own)[N]) {
    return JoinRows(kSourceCommonCapabilities, own);
}

class COvObjectSource final : public IOvAsyncHandler,
                              public IOvInitialize,
                              public IOvMutexControl,
                              public IOvTransBoolean {
public:
    static constexpr u32 kClassId = 0x1200;

    COvObjectSource();  // count 0, this module's capability list
    // A module whose sources carry another list hands it in (the table outlives every source).
    explicit COvObjectSource(std::span<const CapabilityClassPair> capabilities);
    COvObjectSource(const COvObjectSource&) = delete;
    COvObjectSource& operator=(const COvObjectSource&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    // Steps the queue; when nothing is pending polls the camera and runs the status checks. A call
    // from inside its own step reports work pending and steps nothing.
    bool Async(bool* done) override;
    bool Initialize() override;
    void Terminate() override;

    void SetLocked(u8 flag) override { stepLock_ = flag; }
    bool IsLocked() override { return stepLock_ != 0; }

    // The transfer flag of the acquire commands.
    bool GetValue() override { return transfer_ != 0; }
    bool SetValue(bool value) override {
        transfer_ = value ? 1 : 0;
        return true;
    }

    IOvUnknown* Identity() { return static_cast<IOvAsyncHandler*>(this); }

private:
    class XOvCapabilityManager final : public COvCapabilityManager {
    public:
        XOvCapabilityManager(IOvUnknown* owner, IOvError* error, std::span<const CapabilityClassPair> list)
            : COvCapabilityManager(owner, error), list_(list) {}
        bool DeclareCapabilities() override;

    private:
        std::span<const CapabilityClassPair> list_;
    };

    // The camera's objects by the handles of the device control's object cache; children are items.
    class XOvChildManager final : public COvChildManager {
    public:
        using COvChildManager::COvChildManager;
        bool Enumerate() override;
        bool CreateChild(u32 id, u32 iid, void** out) override;
    };

    ~COvObjectSource() override;
    bool StepOnce(bool* done);

    i32 refs_ = 0;
    COvParent parent_;
    COvError error_;
    COvIDControl ids_;
    COvTARNObject tarn_;
    XOvCapabilityManager capabilities_;
    XOvChildManager children_;
    COvCommandControl commands_;
    COvCheckStatusSubject checks_;
    IOvRM5DeviceControl* deviceControl_ = nullptr;  // one reference
    u8 stepLock_ = 0;
    u8 transfer_ = 0;
    u32 lastPollTime_ = 0;   // timeGetTime ms of the last event poll
    i32 callbackDepth_ = 0;  // host event callbacks in progress for this source
};

}  // namespace ov

#pragma once
// Class 0x1100: the root of the object tree. It holds the module's capabilities, opens the device
// layer through its own device control, lists the connected cameras as its children and makes a
// source object for each camera the host opens.
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/manager/COvCapabilityManager.h"
#include "framework/manager/COvChildManager.h"
#include "framework/object/COvCommandControl.h"
#include "framework/object/COvIDControl.h"
#include "framework/object/COvTARNObject.h"

namespace ov {

class COvObjectModule final : public IOvAsyncHandler, public IOvInitialize {
public:
    static constexpr u32 kClassId = 0x1100;

    COvObjectModule();  // count 0
    COvObjectModule(const COvObjectModule&) = delete;
    COvObjectModule& operator=(const COvObjectModule&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    // The module's queue step; announcing the cameras is the entry point's walk.
    bool Async(bool* done) override;
    bool Initialize() override;
    void Terminate() override;

    IOvUnknown* Identity() { return static_cast<IOvAsyncHandler*>(this); }

private:
    // The module's list: every pair is appended, whatever the masks.
    class XOvCapabilityManager final : public COvCapabilityManager {
    public:
        using COvCapabilityManager::COvCapabilityManager;
        bool DeclareCapabilities() override;
        void AddClass(u32 classId, u32 capabilityId, u32 mask) override;
    };

    // The connected cameras; children are source objects.
    class XOvChildManager final : public COvChildManager {
    public:
        // A source told its camera is gone does not keep the host from opening the camera anew.
        XOvChildManager(IOvUnknown* owner, IOvError* error) : COvChildManager(owner, error) {
            LetRemovedChildrenStepAside();
        }
        bool Enumerate() override;
        bool CreateChild(u32 id, u32 iid, void** out) override;
    };

    ~COvObjectModule() override;

    i32 refs_ = 0;
    COvError error_;
    COvIDControl ids_;
    COvTARNObject tarn_;
    XOvCapabilityManager capabilities_;
    XOvChildManager children_;
    COvCommandControl commands_;
    IOvRM5DeviceControl* deviceControl_ = nullptr;  // one reference, Initialize to Terminate
};

}  // namespace ov

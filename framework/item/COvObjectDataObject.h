#pragma once
// The data objects of an item: image (class 0x1400, kind 3), thumbnail (0x1500, kind 4) and video
// (0x1600, kind 6). Each opens under its item with a process-wide serial data-object id, borrows
// the item's device control and carries the capabilities of its kind. Commands that move data
// (the acquire commands) queue on its command control (0x1007) and step through Async; they find
// the camera object through the ids (0x1015: source id, item id = object handle, data-object id,
// kind) and the camera through the borrowed device control (0x1700).
#include <span>

#include "framework/core/COvError.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/manager/COvCapabilityManager.h"
#include "framework/object/COvCommandControl.h"
#include "framework/object/COvIDControl.h"
#include "framework/object/COvParent.h"
#include "framework/object/COvTARNObject.h"

namespace ov {

// The next data-object id of the process (0, 1, 2, ... in creation order, never reused).
u32 TakeDataObjectId();

// What tells the three kinds apart.
struct DataObjectKind {
    u32 kind;  // kOvObjectKind_Image / _Thumbnail / _Video
    u32 errorUnit;
    bool closesAtDeviceControl;  // image and video tell the device control at Terminate
    std::span<const CapabilityClassPair> capabilities;
};

class COvObjectDataObject : public IOvAsyncHandler, public IOvInitialize {
public:
    COvObjectDataObject(const COvObjectDataObject&) = delete;
    COvObjectDataObject& operator=(const COvObjectDataObject&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    bool Async(bool* done) override { return commands_.ProcessQueue(done); }
    bool Initialize() override;
    void Terminate() override;

    IOvUnknown* Identity() { return static_cast<IOvAsyncHandler*>(this); }

protected:
    explicit COvObjectDataObject(const DataObjectKind& kind);
    ~COvObjectDataObject() override = default;  // the device control is borrowed

private:
    class XOvCapabilityManager final : public COvCapabilityManager {
    public:
        XOvCapabilityManager(IOvUnknown* owner, IOvError* error, std::span<const CapabilityClassPair> list)
            : COvCapabilityManager(owner, error), list_(list) {}
        bool DeclareCapabilities() override;

    private:
        std::span<const CapabilityClassPair> list_;
    };

    const DataObjectKind& kind_;
    i32 refs_ = 0;
    COvParent parent_;
    COvError error_;
    COvIDControl ids_;
    COvTARNObject tarn_;
    XOvCapabilityManager capabilities_;
    COvCommandControl commands_;
    IOvRM5DeviceControl* deviceControl_ = nullptr;  // borrowed from the item
};

class COvObjectImage final : public COvObjectDataObject {
public:
    static constexpr u32 kClassId = 0x1400;
    COvObjectImage();
};

class COvObjectThumbnail final : public COvObjectDataObject {
public:
    static constexpr u32 kClassId = 0x1500;
    COvObjectThumbnail();
};

class COvObjectVideo final : public COvObjectDataObject {
public:
    static constexpr u32 kClassId = 0x1600;
    COvObjectVideo();
    // A module whose videos carry another capability list hands it in (it outlives every video).
    explicit COvObjectVideo(const DataObjectKind& kind) : COvObjectDataObject(kind) {}
};

// The video kind with another capability list: what a module hands COvObjectVideo.
constexpr DataObjectKind VideoKindWith(std::span<const CapabilityClassPair> capabilities) {
    return DataObjectKind{kOvObjectKind_Video, kOvUnit_VideoObject, true, capabilities};
}

}  // namespace ov

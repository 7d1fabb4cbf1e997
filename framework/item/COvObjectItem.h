#pragma once
// Class 0x1300: one object stored in or made by the camera, named by its object handle (the item
// id). Its children are its data objects, one per kind of data its Data Types capability lists.
// It reaches the camera through its source's device control, which it borrows (no reference).
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/manager/COvCapabilityManager.h"
#include "framework/manager/COvChildManager.h"
#include "framework/object/COvCommandControl.h"
#include "framework/object/COvIDControl.h"
#include "framework/object/COvParent.h"
#include "framework/object/COvTARNObject.h"

namespace ov {

// The data-type bits of an item (its Data Types value), which are also the child ids of its
// data objects.
constexpr u32 kOvDataType_Image = 0x1;
constexpr u32 kOvDataType_Video = 0x4;
constexpr u32 kOvDataType_Thumbnail = 0x8;

class COvObjectItem final : public IOvAsyncHandler, public IOvInitialize {
public:
    static constexpr u32 kClassId = 0x1300;

    COvObjectItem();  // count 0
    COvObjectItem(const COvObjectItem&) = delete;
    COvObjectItem& operator=(const COvObjectItem&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    bool Async(bool* done) override { return commands_.ProcessQueue(done); }
    // Borrows the source's device control, copies the module's model mask, creates the
    // capabilities and lists the data objects.
    bool Initialize() override;
    // Marks the cache entry of a camera-deleted object removed, releases the cache entry, then the
    // capabilities and the data objects.
    void Terminate() override;

    IOvUnknown* Identity() { return static_cast<IOvAsyncHandler*>(this); }

private:
    // The item's list; a successful CreateAll lists the data objects at once.
    class XOvCapabilityManager final : public COvCapabilityManager {
    public:
        using COvCapabilityManager::COvCapabilityManager;
        bool DeclareCapabilities() override;
        bool CreateAll() override;
    };

    // Children by data-type bit: 1 image, 8 thumbnail, 4 video.
    class XOvChildManager final : public COvChildManager {
    public:
        using COvChildManager::COvChildManager;
        bool Enumerate() override;
        bool CreateChild(u32 id, u32 iid, void** out) override;
    };

    ~COvObjectItem() override = default;  // the device control is borrowed

    i32 refs_ = 0;
    COvParent parent_;
    COvError error_;
    COvIDControl ids_;
    COvTARNObject tarn_;
    XOvCapabilityManager capabilities_;
    XOvChildManager children_;
    COvCommandControl commands_;
    IOvRM5DeviceControl* deviceControl_ = nullptr;  // borrowed from the source
};

}  // namespace ov

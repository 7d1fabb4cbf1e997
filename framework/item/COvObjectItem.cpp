/*
 * Implements the item object, the node between a source and its image, thumbnail and video data
 * objects. Initialize checks the object with the device control and then creates the capabilities,
 * which also lists the children, because the data-types capability tells which ones exist. A child
 * is known by its data-type bit; CreateChild turns that bit into an object carrying the item's
 * ids, its own kind and a fresh data-object id. Terminate reports to the device control first,
 * then ends the capabilities and releases the children.
 */
#include "framework/item/COvObjectItem.h"

#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/item/COvObjectDataObject.h"
#include "framework/item/ParentLinks.h"
#include "framework/object/InterfaceTable.h"

namespace ov {
namespace {

// The data types row is required: without that capability Enumerate fails, and Initialize with it.
constexpr CapabilityClassPair kItemCapabilities[] = {
    {0x5003, 3},   // event procedure
    {0x5006, 6},   // is alive
    {0x5309, 9},   // file name
    {0x530C, 12},  // data types
    {0x500D, 13},  // date and time
    {0x530E, 14},  // stored bytes
};

// Data-type bit -> data object, in the order the children are listed.
struct DataObjectRow {
    // Used twice: as the mask tested against the data-types value and as the child's id in the
    // child manager.
    u32 bit;
    u32 classId;
    u32 kind;
};
// A bit in the data-types value that has no row here is passed over by Enumerate and refused by
// CreateChild.
constexpr DataObjectRow kDataObjects[] = {
    {kOvDataType_Image, kOvCLSID_ObjectImage, kOvObjectKind_Image},
    {kOvDataType_Thumbnail, kOvCLSID_ObjectThumbnail, kOvObjectKind_Thumbnail},
    {kOvDataType_Video, kOvCLSID_ObjectVideo, kOvObjectKind_Video},
};

// Handles whose top five bits say the camera deleted the object on its own.
bool IsCameraDeletedHandle(u32 handle) {
    // The shift leaves the top five bits: 0x58000000 gives 11 and 0x60000000 gives 12, so the
    // handles from 0x58000000 to 0x67FFFFFF match.
    const u32 top = handle >> 27;
    return top == 11 || top == 12;
}

}  // namespace

COvObjectItem::COvObjectItem()
    : parent_(Identity()),
      error_(Identity()),
      ids_(Identity(), &error_),
      tarn_(Identity(), &error_),
      capabilities_(Identity(), &error_),
      children_(Identity(), &error_),
      commands_(Identity(), &error_) {
    ids_.SetKind(kOvObjectKind_Item);
}

i32 COvObjectItem::QueryInterface(u32 iid, void** out) {
    using I = COvObjectItem;
    static constexpr InterfaceRow<I> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvAsyncHandler>},
        {kOvIID_AsyncHandler, Self<IOvAsyncHandler>},
        {kOvIID_Error, Part<IOvError, &I::error_>},
        {kOvIID_Parent, Part<IOvParent, &I::parent_>},
        {kOvIID_Initialize, Self<IOvInitialize>},
        {kOvIID_CommandControl, Part<IOvCommandControl, &I::commands_>},
        {kOvIID_TARNObjectControl, Part<IOvTARNObjectControl, &I::tarn_>},
        {kOvIID_IDControl, Part<IOvIDControl, &I::ids_>},
        {kOvIID_CapabilityManager, Part<IOvCapabilityManager, &I::capabilities_>},
        {kOvIID_ChildManager, Part<IOvChildManager, &I::children_>},
        {kOvIID_RM5DeviceControl, Held<&I::deviceControl_>},  // borrowed from the source
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 COvObjectItem::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

bool COvObjectItem::Initialize() {
    // This comes first because the object check below needs the device control; Terminate skips
    // its device calls while the pointer is null.
    if (!BorrowDeviceControl(parent_, error_, kOvUnit_ItemObject, &deviceControl_)) return false;
    if (!CopyGrandparentMask(parent_, capabilities_, error_, kOvUnit_ItemObject)) return false;
    // An object the camera no longer holds is refused here, before anything is made for it.
    if (!deviceControl_->ObjectOpened(static_cast<i32>(ids_.GetSourceId()), ids_.GetItemId())) {
        error_.CopyFrom(deviceControl_);
        return false;
    }
    // Runs the override further down, so a failure to list the children fails the item as well.
    return capabilities_.CreateAll();
}

void COvObjectItem::Terminate() {
    if (deviceControl_ != nullptr) {
        const u32 handle = ids_.GetItemId();
        if (IsCameraDeletedHandle(handle)) {
            const ObjectIdTriple triple{ids_.GetSourceId(), ids_.GetThirdId(), handle};
            // The item counts as removed only once the device control has accepted the mark.
            if (deviceControl_->MarkItemRemoved(&triple)) tarn_.SetRemoved();
        }
        // The release is sent whether or not the item was marked as removed.
        deviceControl_->ReleaseObject(static_cast<i32>(ids_.GetSourceId()), handle);
    }
    capabilities_.TerminateAll();
    children_.ReleaseAllChildren();
}

bool COvObjectItem::XOvCapabilityManager::DeclareCapabilities() {
    AddClasses(kItemCapabilities);
    return true;
}

bool COvObjectItem::XOvCapabilityManager::CreateAll() {
    // The base has to finish first: Enumerate looks for the data-types capability among those
    // created here.
    if (!COvCapabilityManager::CreateAll()) return false;
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(Owner(), kOvIID_ChildManager);
    if (!children) {
        Error()->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ItemObject), 0);
        return false;
    }
    return children->Enumerate();
}

bool COvObjectItem::XOvChildManager::Enumerate() {
    // A repeated call stops here, so no id is added a second time.
    if (IsEnumerated()) return true;
    OvRef<IOvCapabilityManager> manager = QueryRef<IOvCapabilityManager>(Owner(), kOvIID_CapabilityManager);
    OvRef<IOvCapability> dataTypes;
    // QueryAs answers null for a null source, so a capability that is not found ends in the same
    // test as a missing manager.
    if (manager) dataTypes = QueryRef<IOvCapability>(manager->Find(kOvCapId_DataTypes), kOvIID_Capability);
    if (!dataTypes) {
        Error()->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ItemObject), 0);
        return false;
    }
    // A failed read lists no data object.
    u32 bits = 0;
    // The data argument carries the address of bits as a 64-bit value. The result is ignored on
    // purpose, since bits starts at 0 and the loop then adds nothing.
    dataTypes->Operation(kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr,
                         static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(&bits)), nullptr);
    // With the image and video bits set, two ids are added, image first.
    for (const DataObjectRow& row : kDataObjects) {
        if ((bits & row.bit) != 0 && !AddId(row.bit)) return false;
    }
    SetEnumerated(true);
    return true;
}

bool COvObjectItem::XOvChildManager::CreateChild(u32 id, u32 iid, void** out) {
    *out = nullptr;
    const DataObjectRow* row = nullptr;
    for (const DataObjectRow& r : kDataObjects) {
        if (r.bit == id) row = &r;
    }
    if (row == nullptr) {
        Error()->Set(kOvErrorKind_BadValue, OV_LOC(kOvUnit_ItemObject), 0);
        return false;
    }
    void* made = nullptr;
    // The id control is asked for instead of iid, because the ids must be filled in before the
    // caller sees the child.
    const i32 status = CreateInstance(row->classId, kOvIID_IDControl, &made);
    if (status != kOvS_OK || made == nullptr) {
        Error()->Set(status == kOvE_OutOfMemory ? kOvErrorKind_OutOfMemory : kOvErrorKind_Unexpected,
                     OV_LOC(kOvUnit_ItemObject), 0);
        return false;
    }
    // Adopts the reference from CreateInstance, so every return below gives it up.
    OvRef<IOvIDControl> childIds(static_cast<IOvIDControl*>(made));
    if (!childIds->CopyFrom(Owner())) {
        Error()->CopyFrom(childIds.get());
        return false;
    }
    // Kind and data-object id are set after CopyFrom so that the copy cannot overwrite them.
    childIds->SetKind(row->kind);
    childIds->SetDataObjectId(TakeDataObjectId());
    // Success adds the caller's reference, and childIds drops its own on return. On failure only
    // that drop happens, so the child is not kept.
    if (childIds->QueryInterface(iid, out) != kOvS_OK) {
        *out = nullptr;
        Error()->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ItemObject), 0);
        return false;
    }
    return true;
}

}  // namespace ov

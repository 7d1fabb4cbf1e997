/*
 * Selects an object in the camera by its handle and deletes the selected one. Setting the current
 * item checks with the device control that the object is available, and an item that fails the
 * check is not kept. Deletion takes its handle from that current item when the start record is
 * filled, and uses the same handle again to remove the object from the device control.
 */
#include "capabilities/memory/DramImage.h"

#include "capabilities/PropertyClassFamilies.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/HostData.h"

namespace ov {

namespace {

// A set takes the handle by value or through a pointer; a get needs a pointer to write to.
constexpr CapCommandRule kCurrentItemRules[] = {
    {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Unsigned, kOvTARNDataType_UnsignedPtr)},
    {kOvTARNCommand_CapGet, DataTypeBits(kOvTARNDataType_UnsignedPtr)},
};

// Save Media: pictures go to the card only, none stays in the camera's memory.
constexpr i32 kSaveMediaCardOnly = 2;

}  // namespace

// --- Current item ---

u32 COvCapCurrentItemID::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kCurrentItemRules, command, dataType, data)) return kOvStep_Failed;
    if (command == kOvTARNCommand_CapGet) {
        WriteHost<u32>(data, Current());
        return kOvStep_Done;
    }
    const u32 handle = dataType == kOvTARNDataType_Unsigned ? HostU32(data) : ReadHost<u32>(data);
    // Written even when unchanged: the object may have gone since the last check.
    const u32 old = Current();
    // Stored before the check because WriteToDevice sends Current(); the old handle comes back if
    // the check fails.
    SetCurrent(handle);
    if (!WriteToDevice()) {
        SetCurrent(old);
        // A tolerated refusal does not fail the command, yet the old handle stays current.
        return ToleratedStep();
    }
    return NotifyChange();
}

bool COvCapCurrentItemID::WriteToDevice() {
    PropertyLinks& links = Links();
    if (links.Control() == nullptr) {
        Error().Set(kOvErrorKind_Unexpected, links.Location(__LINE__));
        return false;
    }
    DeviceValueRecord record = links.Request();
    record.param1 = static_cast<i32>(Current());
    // Nothing is changed in the camera: the write is only a question whether the object with this
    // handle is there.
    if (links.Control()->IsObjectAvailable(&record)) return true;
    Error().CopyFrom(links.Control());
    return false;
}

// --- Deletion ---

void COvCapDeleteDramImage::FillStart(DeviceValueRecord& record) {
    // Held in a member so that Started removes the object the command was sent for, even if the
    // current item has changed since.
    handle_ = static_cast<u32>(Links().SiblingValue(kOvCapId_CurrentItemID));
    record.param1 = static_cast<i32>(handle_);
}

bool COvCapDeleteDramImage::Started() {
    PropertyLinks& links = Links();
    // Relies on FillStart having run before, as handle_ is set there.
    const ObjectIdTriple ids{static_cast<u32>(links.Request().deviceId), 0, handle_};
    if (links.Control()->RemoveObject(&ids)) return true;
    Error().CopyFrom(links.Control());
    return false;
}

bool COvCapDeleteDramImage::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_MovRecInCardStatus && capabilityId != kOvCapId_SaveMedia) return true;
    const PropertyLinks& links = Links();
    // Recording status 1 or save medium 2 is enough to withdraw Start; both are read afresh
    // whichever of them gave notice.
    PermitStart(links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 &&
                    links.SiblingValue(kOvCapId_SaveMedia) != kSaveMediaCardOnly,
                notify);
    return true;
}

// --- Class rows ---

std::span<const ClassRow> DramImageClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapCurrentItemID, kOvCapId_CurrentItemID>(),
        OwnClassRow<COvCapDeleteDramImage, kOvCapId_DeleteDramImage>(),
    };
    return rows;
}

}  // namespace ov

/*
 * Runs the parts of Camlet's image settings that need code of their own, and ends with the table
 * that ties each class to its capability id. A method that talks to the camera takes a new record
 * from Links(), fills in what it needs and hands it to CallDevice with the get or set slot of its
 * descriptor row. A refusal made here sets the error kind itself and reaches no camera call.
 */
#include "capabilities/curlew/imagesettings/ImageSettings.h"

#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

// --- Picture size ---

bool COvCapImageSize::ReadFromDevice() {
    // RAW alone: the camera has no picture size to tell.
    if (Links().SiblingValue(kOvCapId_CompressionLevel) == kRawCompressionLevel) return true;
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // A code the list lacks gets an index not below ListSize() and selects entry 0: with three
    // sizes, indexes 0 to 2 stand and the rest become 0.
    const u32 index = IndexOf(static_cast<u32>(record.list.current));
    SetCurrentIndex(index < ListSize() ? index : 0);
    return true;
}

// --- Menu-bank reset ---

u32 COvCapResetMenuBank::Operation(u32 command, u32, TARNData, OvTask*) {
    // Both tests must pass: the command is a start, and Start is among the operations granted now.
    if (command != kOvTARNCommand_CapStart || (Operations() & kOvTARNCapOperation_Start) == 0) {
        Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    DeviceValueRecord record = Links().Request();
    record.value.current = 1;
    return Links().CallDevice(*this, Descriptor().setSlot, record) ? kOvStep_Done : kOvStep_Failed;
}

// --- Inclination and its mode ---

bool COvCapCameraInclination::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_CameraInclinationMode) return true;
    // The read overwrites the current value, so the old one is kept for the comparison; an equal
    // value ends the notice without telling anyone.
    const u32 before = Current();
    if (!ReadFromDevice()) return false;
    if (Current() == before) return true;
    // Observers hear of the new value even when notify is 0, which holds back only the host event.
    // If an observer refuses, the event is not sent.
    if (!NotifyFirstValue(0)) return false;
    if (notify != 0) FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

// --- Movie screen size ---

bool COvCapMovieScreenSize::WriteToDevice() {
    Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
    return false;
}

// --- DRAM picture deletion ---

void COvCapDeleteDramImage::FillStart(DeviceValueRecord& record) {
    // The shared class must fill the record first, because the next line copies the param1 it
    // leaves there.
    ov::COvCapDeleteDramImage::FillStart(record);
    record.objectHandle = static_cast<u32>(record.param1);
}

// --- Class rows ---

std::span<const ClassRow> ImageSettingClassRows() {
    // Built on the first call and kept for the life of the program, so the returned span stays
    // valid. One gated template may serve several rows; the capability id tells them apart.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapLockCamera, kOvCapId_LockCamera>(),
        CamletOwnClassRow<COvCapImageSize, kOvCapId_ImageSize>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapBoolean>, kOvCapId_IsoControl>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapBoolean>, kOvCapId_NoiseReduction>(),
        CamletOwnClassRow<COvCapResetMenuBank, kOvCapId_ResetMenuBank>(),
        CamletOwnClassRow<COvCapCameraInclination, kOvCapId_CameraInclination>(),
        CamletOwnClassRow<COvCapCameraInclinationMode, kOvCapId_CameraInclinationMode>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapUnsignedInteger>, kOvCapId_NoiseReductionHighISO>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapUnsignedInteger>, kOvCapId_Active_Tonalift>(),
        CamletOwnClassRow<COvCapDeleteDramImage, kOvCapId_DeleteDramImage>(),
        CamletOwnClassRow<COvCapMovieScreenSize, kOvCapId_MovieScreenSize>(),
    };
    return rows;
}

}  // namespace ov::curlew

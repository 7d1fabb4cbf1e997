#include "capabilities/picture/PictureClasses.h"

#include <algorithm>

#include "capabilities/PropertyClassFamilies.h"
#include "contracts/CapabilityIds.h"

namespace ov {

namespace {

constexpr u32 kFirstCustomImagetone = 201;
constexpr u32 kLastCustomImagetone = 209;

constexpr u32 kTonaliftRefused = 4;
constexpr u32 kTonaliftHighest = 6;

// Raw image sizes at which the camera compresses raw data.
constexpr i32 kRawImageSizes[] = {0, 3, 6, 9, 14, 17, 20, 23, 26};

}  // namespace

bool COvCapDeleteCustomImagetone::WriteToDevice() {
    if (Current() < kFirstCustomImagetone || Current() > kLastCustomImagetone) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord record = Links().Request();
    record.param1 = static_cast<i32>(Current());
    record.param2 = 0;
    return Links().CallDevice(*this, CameraCommand::DeleteCustomImagetone, record);
}

bool COvCapActive_Tonalift::WriteToDevice() {
    if (Current() == kTonaliftRefused || Current() > kTonaliftHighest) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    return COvPropertyCap::WriteToDevice();
}

bool COvCapRawCompression::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    PropertyLinks& links = Links();
    const i32 size = links.SiblingValue(kOvCapId_RawImageSize);
    const bool settable = std::find(std::begin(kRawImageSizes), std::end(kRawImageSizes), size) !=
                              std::end(kRawImageSizes) &&
                          links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 &&
                          links.SiblingValue(kOvCapId_SpotWBMode) != 1;
    const u32 before = Operations();
    SetOperations(settable ? before | kOvTARNCapOperation_Set : before & ~kOvTARNCapOperation_Set);
    PropertyChanges changes;
    changes.operations = Operations() != before;
    SendChangeEvent(changes, notify);
    return true;
}

std::span<const ClassRow> PictureClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapDeleteCustomImagetone, kOvCapId_DeleteCustomImagetone>(),
        OwnClassRow<COvCapActive_Tonalift, kOvCapId_Active_Tonalift>(),
        OwnClassRow<COvCapRawCompression, kOvCapId_CompressRAWBitMode>(),
        OwnClassRow<COvCapRawCompression, kOvCapId_CompressRAWEx>(),
    };
    return rows;
}

}  // namespace ov

#include "capabilities/curlew/imagesettings/ImageSettings.h"

#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

// Sibling states that refuse a class's Set.
enum Refusal : u8 {
    kRecording = 1 << 0,         // a movie is recorded to the card
    kModeBeyond0To3 = 1 << 1,    // an exposure mode other than 0 to 3
    kEffectModeZero = 1 << 2,    // exposure mode 17 with effect mode 0
    kDisplayError = 1 << 3,      // the information display reports an error
    kCompressionRaw = 1 << 4,    // compression level 4
    kLiveView = 1 << 5,          // live view runs
};

struct RefusalRow {
    u16 capabilityId;
    u8 refusals;
    bool showsUnavailable;  // the unavailable bit follows Set
};

constexpr RefusalRow kRefusals[] = {
    {kOvCapId_ImageSize, kCompressionRaw | kRecording | kDisplayError, true},
    {kOvCapId_NoiseReduction, kEffectModeZero | kRecording, false},
    {kOvCapId_NoiseReductionHighISO, kEffectModeZero | kRecording, false},
    {kOvCapId_IsoControl, kModeBeyond0To3 | kRecording, false},
    {kOvCapId_Active_Tonalift, kModeBeyond0To3 | kDisplayError | kRecording, false},
    {kOvCapId_LockCamera, kLiveView, false},
};

constexpr i32 kEffectExposureMode = 17;
constexpr i32 kRawCompressionLevel = 4;

const RefusalRow* RefusalsOf(u32 capabilityId) {
    for (const RefusalRow& row : kRefusals) {
        if (row.capabilityId == capabilityId) return &row;
    }
    return nullptr;
}

bool Refused(u8 refusals, const PropertyLinks& links) {
    const i32 mode = links.SiblingValue(kOvCapId_ExposureMode);
    const bool states[] = {
        links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1,
        mode < 0 || mode > 3,
        mode == kEffectExposureMode && links.SiblingValue(kOvCapId_EffectMode) == 0,
        links.SiblingValue(kOvCapId_InfoDisplayErrStatus) != 0,
        links.SiblingValue(kOvCapId_CompressionLevel) == kRawCompressionLevel,
        links.SiblingValue(kOvCapId_LiveViewStatus) == 1,
    };
    for (std::size_t bit = 0; bit < std::size(states); ++bit) {
        if ((refusals & (1u << bit)) != 0 && states[bit]) return true;
    }
    return false;
}

}  // namespace

template <class Base>
bool CamletGuardedSetting<Base>::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!this->Links().Watches(capabilityId)) return true;
    const RefusalRow* row = RefusalsOf(this->Descriptor().capabilityId);
    if (row == nullptr) return true;
    this->PermitSet(!Refused(row->refusals, this->Links()), notify, row->showsUnavailable);
    return true;
}

template class CamletGuardedSetting<COvPropertyCap<COvCapEnumPackedString>>;
template class CamletGuardedSetting<COvPropertyCap<COvCapBoolean>>;
template class CamletGuardedSetting<COvPropertyCap<COvCapUnsignedInteger>>;
template class CamletGuardedSetting<ov::COvCapLockCamera>;

// --- Picture size ---

bool COvCapImageSize::ReadFromDevice() {
    // RAW alone: the camera has no picture size to tell.
    if (Links().SiblingValue(kOvCapId_CompressionLevel) == kRawCompressionLevel) return true;
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    const u32 index = IndexOf(static_cast<u32>(record.list.current));
    SetCurrentIndex(index < ListSize() ? index : 0);
    return true;
}

// --- Menu-bank reset ---

u32 COvCapResetMenuBank::Operation(u32 command, u32, TARNData, OvTask*) {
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
    const u32 before = Current();
    if (!ReadFromDevice()) return false;
    if (Current() == before) return true;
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
    ov::COvCapDeleteDramImage::FillStart(record);
    record.objectHandle = static_cast<u32>(record.param1);
}

// --- Class rows ---

std::span<const ClassRow> ImageSettingClassRows() {
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapLockCamera, kOvCapId_LockCamera>(),
        CamletOwnClassRow<COvCapImageSize, kOvCapId_ImageSize>(),
        CamletOwnClassRow<COvCapGuardedBoolean, kOvCapId_IsoControl>(),
        CamletOwnClassRow<COvCapGuardedBoolean, kOvCapId_NoiseReduction>(),
        CamletOwnClassRow<COvCapResetMenuBank, kOvCapId_ResetMenuBank>(),
        CamletOwnClassRow<COvCapCameraInclination, kOvCapId_CameraInclination>(),
        CamletOwnClassRow<COvCapCameraInclinationMode, kOvCapId_CameraInclinationMode>(),
        CamletOwnClassRow<COvCapGuardedUnsigned, kOvCapId_NoiseReductionHighISO>(),
        CamletOwnClassRow<COvCapGuardedUnsigned, kOvCapId_Active_Tonalift>(),
        CamletOwnClassRow<COvCapDeleteDramImage, kOvCapId_DeleteDramImage>(),
        CamletOwnClassRow<COvCapMovieScreenSize, kOvCapId_MovieScreenSize>(),
    };
    return rows;
}

}  // namespace ov::curlew

#include "device/plover/property/PropertyDescCache.h"
#include "device/plover/property/PropertyTable.h"
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace ov::device {

namespace {

// The property indices that own the slots, in slot order.
// clang-format off
constexpr std::array<std::uint16_t, PropertyDescCache::kSlots> kKeys = {
    prop::kSensitivity,
    prop::kImagetone,
    prop::kShutterSpeed,
    prop::kExposureTime,
    prop::kFlexibleProgram,
    prop::kFNumber,
    prop::kExposureBiasCompensation,
    prop::kMovieShutterSpeed,
    prop::kMovieAperture,
    prop::kMovieSensitivity,
    prop::kMovieExposureComp,
    prop::kQKWirelessMode,
    prop::kQKWirelessMultipleFlashMode,
    prop::kWirelessZNXEntryMode,
    prop::kOpticalMultipleFlashChannel,
    prop::kFlashRangeDisplay,
    prop::kQKSettingMemberLock,
    prop::kExternalRecordingControl,
    prop::kMovieFileType,
    prop::kMovieAttenuator,
    prop::kDetectionPeaking,
    prop::kHighlightBrightness,
    prop::kDiffractionCompensation,
    prop::kMovieDiffractionCompensation,
    prop::kShakeGuard,
    prop::kMovieShakeGuard,
    prop::kMovieAutoDistortion,
    prop::kMovieVignetteControl,
    prop::kMovieFocusMode,
    prop::kMovieAfAreaMode,
    prop::kLowLightAF,
    prop::kApplyLiveViewSetting,
    prop::kMovieLogOutput,
    prop::kMovieLogSetting,
    prop::kHDMIOutputDataDepth,
    prop::kLiveViewZoomArea,
    prop::kLiveViewImageMode,
    prop::kHDRSaveIndividualImages,
    prop::kRecordTimeCodes,
    prop::kCountUpMethod,
    prop::kDropFrame,
    prop::kLiveViewImageStatus,
    prop::kMovieAfSpeedWhenToApply,
    prop::kLiveViewOn,
    prop::kAFModeAtLiveView,
};
// clang-format on

int SlotOf(std::uint16_t index) {
    auto it = std::find(kKeys.begin(), kKeys.end(), index);
    return it == kKeys.end() ? -1 : static_cast<int>(it - kKeys.begin());
}

// The count byte can name more values than the list holds; the bytes it names still lie inside the
// description, whose overlapping areas follow the list.
static_assert(offsetof(PropertyDescription, list) + 255 * sizeof(std::int32_t) <= sizeof(PropertyDescription));

}  // namespace

void PropertyDescCache::Store(const PropertyDescription& description) {
    int i = SlotOf(description.index);
    if (i < 0) return;
    Slot& slot = slots_[static_cast<std::size_t>(i)];
    const auto* held = reinterpret_cast<const std::uint8_t*>(&slot.description.list);
    const auto* fresh = reinterpret_cast<const std::uint8_t*>(&description.list);
    bool same = slot.description.index == description.index && slot.description.count == description.count &&
                std::memcmp(held, fresh, std::size_t{description.count} * sizeof(std::int32_t)) == 0;
    slot.changed = same ? 0 : 1;
    slot.description = description;
}

std::int32_t PropertyDescCache::TakeChangedFlag(std::uint16_t index) {
    int i = SlotOf(index);
    if (i < 0) return 0;
    return std::exchange(slots_[static_cast<std::size_t>(i)].changed, 0);
}

}  // namespace ov::device

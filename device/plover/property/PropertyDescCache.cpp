/*
 * Supplies the two rules PropertyDescCache is instantiated with: which properties own an entry,
 * and when two descriptions list the same allowed values. The key array has the fixed size
 * kEntries, so removing a key without lowering kEntries leaves a trailing 0, which is itself a
 * valid property index.
 */
#include "device/plover/property/PropertyDescCache.h"
#include "device/plover/property/PropertyTable.h"
#include <cstddef>
#include <cstring>

namespace ov::device {

// clang-format off
const std::array<std::uint16_t, PloverDescCacheRules::kEntries> PloverDescCacheRules::kKeys = {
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

// The count byte can name more values than the list holds; the bytes it names still lie inside the
// description, whose overlapping areas follow the list.
static_assert(offsetof(PropertyDescription, list) + 255 * sizeof(std::int32_t) <= sizeof(PropertyDescription));

// Descriptions that differ only in current value, default or limits still count as the same list.
// The order of the values matters: 1, 2 and 2, 1 are different lists.
bool PloverDescCacheRules::SameList(const PropertyDescription& held, const PropertyDescription& fresh) {
    // The counts are compared first, so one length fits both sides: count 3 compares 12 bytes, and
    // count 0 compares none, which makes two empty lists of one property equal.
    return held.index == fresh.index && held.count == fresh.count &&
           std::memcmp(&held.list, &fresh.list, std::size_t{fresh.count} * sizeof(std::int32_t)) == 0;
}

}  // namespace ov::device

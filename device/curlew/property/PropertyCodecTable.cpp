// clang-format off
// (data tables: one row per line)
// The per-index codecs and the value maps of the mapped indices: module value on the left, camera
// value on the right. An unlisted value fails both ways.
#include "device/curlew/property/PropertyCodecTable.h"
#include "device/curlew/property/PropertyTable.h"
#include <array>
#include <iterator>

namespace ov::curlew {

namespace {

using ov::convert::KeepAndFail;
using ov::convert::ValueMap;
using ov::convert::ValuePair;

// The module values run without a gap from 0 to 8, the limits of the WhiteBalance row, so a wider
// limit needs a pair here as well. Module 5 goes out as 0x8010, while a camera value of 3 has no
// pair.
constexpr ValuePair kWhiteBalancePairs[] = {{0, 2}, {1, 6}, {2, 5}, {3, 4}, {4, 7}, {5, 0x8010}, {6, 0x8011}, {7, 0x8012}, {8, 0x8013}};
// The sense is reversed: module 1, the row's default, is camera 0.
constexpr ValuePair kSensitivityAutoPairs[] = {{1, 0}, {0, 1}};
constexpr ValuePair kMeteringModePairs[] = {{0, 3}, {1, 2}, {2, 4}};
constexpr ValuePair kFlashModePairs[] = {{0, 0x8010}, {1, 0x8011}, {2, 0x8012}, {3, 4}, {4, 0x8013}, {5, 2}};
constexpr ValuePair kProgramModePairs[] = {{0, 2}, {1, 4}, {2, 3}, {3, 1}, {4, 0x8010}, {5, 0x8016}, {6, 0x8018}, {7, 0x8019}};
constexpr ValuePair kFocusMeteringModePairs[] = {{0, 2}, {1, 0x8010}, {2, 0x8011}, {3, 0x8012}, {4, 0x8013}, {5, 0x8014}};
constexpr ValuePair kFocusModePairs[] = {{0, 1}, {1, 0x8010}, {2, 0x8011}, {3, 0x8012}, {4, 0x8013}};
constexpr ValuePair kAutoSceneModePairs[] = {{0, 0}, {1, 0x8010}, {2, 0x8011}, {3, 0x8012}, {4, 0x8013}, {5, 0x8020}};
// Camera value 1 has no pair and cannot be decoded; module 1 stands for camera 3.
constexpr ValuePair kExternalFlashStatusPairs[] = {{0, 0}, {1, 3}, {2, 2}};

// constinit makes the compiler reject a map that needs run-time initialisation, so the addresses
// in kIndexCodecs point at finished maps even while other files' statics are being set up.
constinit const ValueMap kWhiteBalanceMap{kWhiteBalancePairs, KeepAndFail, KeepAndFail};
constinit const ValueMap kSensitivityAutoMap{kSensitivityAutoPairs, KeepAndFail, KeepAndFail};
constinit const ValueMap kMeteringModeMap{kMeteringModePairs, KeepAndFail, KeepAndFail};
constinit const ValueMap kFlashModeMap{kFlashModePairs, KeepAndFail, KeepAndFail};
constinit const ValueMap kProgramModeMap{kProgramModePairs, KeepAndFail, KeepAndFail};
constinit const ValueMap kFocusMeteringModeMap{kFocusMeteringModePairs, KeepAndFail, KeepAndFail};
constinit const ValueMap kFocusModeMap{kFocusModePairs, KeepAndFail, KeepAndFail};
constinit const ValueMap kAutoSceneModeMap{kAutoSceneModePairs, KeepAndFail, KeepAndFail};
constinit const ValueMap kExternalFlashStatusMap{kExternalFlashStatusPairs, KeepAndFail, KeepAndFail};

struct IndexCodecRow {
    std::uint16_t index;
    IndexCodec codec;
};

using enum Codec;

// Row order is free, since CodecOf searches by index, but of two rows with the same index only the
// first would count. A Mapped row carries its map; the other rows carry null.
constexpr IndexCodecRow kIndexCodecs[] = {
    {prop::kImageSize, {ImageSizeText, nullptr}},
    {prop::kCompressionSetting, {List, nullptr}},
    {prop::kAFModeAtLiveView, {List, nullptr}},
    {prop::kExposureIndex, {List, nullptr}},
    {prop::kImagetone, {List, nullptr}},
    {prop::kChangedImagetone, {List, nullptr}},
    {prop::kShutterSpeed, {List, nullptr}},
    {prop::kFlexibleProgram, {StepList, nullptr}},
    {prop::kFNumber, {Aperture, nullptr}},
    {prop::kExposureBiasCompensation, {ExposureComp, nullptr}},
    {prop::kMovieWindNoiseReduction, {RangeWithGetSet, nullptr}},
    {prop::kRemainContinuousShooting, {Range, nullptr}},
    {prop::kLensType, {LensType, nullptr}},
    {prop::kUserComment, {Text, nullptr}},
    {prop::kArtistName, {Text, nullptr}},
    {prop::kCopyrightInfo, {Text, nullptr}},
    {prop::kLensMaxApertureMin, {Tenths, nullptr}},
    {prop::kLensMaxApertureMax, {Tenths, nullptr}},
    {prop::kWhiteBalance, {Mapped, &kWhiteBalanceMap}},
    {prop::kSensitivityAuto, {Mapped, &kSensitivityAutoMap}},
    {prop::kExposureMeteringMode, {Mapped, &kMeteringModeMap}},
    {prop::kFlashMode, {Mapped, &kFlashModeMap}},
    {prop::kExposureProgramMode, {Mapped, &kProgramModeMap}},
    {prop::kFocusMeteringMode, {Mapped, &kFocusMeteringModeMap}},
    {prop::kFocusMode, {Mapped, &kFocusModeMap}},
    {prop::kAutoSceneModeStatus, {Mapped, &kAutoSceneModeMap}},
    {prop::kExternalFlashStatusD122, {Mapped, &kExternalFlashStatusMap}},
};

// A label's position is its module value, so the number of labels has to agree with the limits 0
// to 2 of the ImageSize row.
constexpr const char* kImageSizeLabels[] = {"6000x4000", "4496x3000", "2992x2000"};

}  // namespace

IndexCodec CodecOf(std::uint16_t index) {
    for (const IndexCodecRow& row : kIndexCodecs)
        if (row.index == index) return row.codec;
    // Indices from 112 on also end here, so Raw does not prove that an index exists.
    return {Raw, nullptr};
}

bool ReadsDescriptor(std::uint16_t index) {
    const PropertyRow* row = FindPropertyRow(index);
    if (row == nullptr) return false;
    // The codec decides, not the row's form: LensType has form 0 yet reads its descriptor, while
    // LensMaxApertureMin, a Tenths index, reads the bare value. A new descriptor codec needs a
    // case here, or its indices are taken for bare ones.
    switch (CodecOf(index).codec) {
    case List:
    case StepList:
    case Aperture:
    case ExposureComp:
    case RangeWithGetSet:
    case Range:
    case LensType:
        return true;
    default:
        return false;
    }
}

const char* ImageSizeLabel(std::int32_t value) {
    // The cast keeps the comparison signed; 2 gives 2992x2000, while 3 and negative values give
    // null.
    if (value < 0 || value >= static_cast<std::int32_t>(std::size(kImageSizeLabels))) return nullptr;
    return kImageSizeLabels[value];
}

}  // namespace ov::curlew

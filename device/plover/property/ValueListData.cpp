// clang-format off
// (data tables: one row per line)
// The camera's codes for the properties the module numbers in its own order, one list per index.
#include "device/plover/property/ValueListData.h"
#include "device/plover/property/PropertyTable.h"

namespace ov::device {

namespace {

// The module value is not the row's position: the first row here is 3, and 5 to 7 have no row.
// Camera codes 1 and 3 have none either.
constexpr ValueCode kCCDDataMode[] = {
    {3, 0}, {4, 2}, {8, 4}, {9, 5},
};
constexpr ValueCode kCompressRAWBitMode[] = {
    {0, 12}, {1, 14},
};
// Rows rise by camera value, not by module value: after 20 come 26 to 29 and 32 to 39, and only
// then 21 to 25 for 64000 to 204800 (0x32000). Sorting by module value would change the list
// order.
constexpr ValueCode kISOAutoHiLimit[] = {
    {0, 200}, {1, 250}, {2, 280}, {3, 320}, {4, 400}, {5, 500}, {6, 560}, {7, 640}, {8, 800}, {9, 1000}, {10, 1100},
    {11, 1250}, {12, 1600}, {13, 2000}, {14, 2200}, {15, 2500}, {16, 3200}, {17, 4000}, {18, 4500}, {19, 5000},
    {20, 6400}, {26, 8000}, {27, 9000}, {28, 10000}, {29, 12800}, {32, 16000}, {33, 18000}, {34, 20000},
    {35, 25600}, {36, 32000}, {37, 36000}, {38, 40000}, {39, 51200}, {21, 64000}, {22, 0x11940}, {23, 0x13D30},
    {24, 0x19000}, {25, 0x32000},
};
// The numbering agrees with kISOAutoHiLimit only up to module value 20. From there the same number
// means something else: 21 is 8000 here but 64000 in that list, so a module value must be looked
// up in its own property's list.
constexpr ValueCode kMovieISOAutoHiLimit[] = {
    {0, 200}, {1, 250}, {2, 280}, {3, 320}, {4, 400}, {5, 500}, {6, 560}, {7, 640}, {8, 800}, {9, 1000}, {10, 1100},
    {11, 1250}, {12, 1600}, {13, 2000}, {14, 2200}, {15, 2500}, {16, 3200}, {17, 4000}, {18, 4500}, {19, 5000},
    {20, 6400}, {21, 8000}, {22, 9000}, {23, 10000}, {24, 12800}, {30, 16000}, {31, 18000}, {32, 20000},
    {33, 25600}, {34, 32000}, {35, 36000}, {36, 40000}, {37, 51200}, {25, 64000}, {26, 0x11940}, {27, 0x13D30},
    {28, 0x19000}, {29, 0x32000},
};
// Agrees with the movie list up to module value 24, then differs: 16000 is 25 here and 30 there.
// The last row's 0xFFFFFFFF is 4294967295 in the 64-bit field, not a sign-extended -1, so it
// equals only a 32-bit value that was widened without its sign.
constexpr ValueCode kFlashISOAutoHighLimit[] = {
    {0, 200}, {1, 250}, {2, 280}, {3, 320}, {4, 400}, {5, 500}, {6, 560}, {7, 640}, {8, 800}, {9, 1000}, {10, 1100},
    {11, 1250}, {12, 1600}, {13, 2000}, {14, 2200}, {15, 2500}, {16, 3200}, {17, 4000}, {18, 4500}, {19, 5000},
    {20, 6400}, {21, 8000}, {22, 9000}, {23, 10000}, {24, 12800}, {25, 16000}, {26, 18000}, {27, 20000},
    {28, 25600}, {29, 32000}, {30, 36000}, {31, 40000}, {32, 51200}, {37, 64000}, {38, 0x11940}, {39, 0x13D30},
    {40, 0x19000}, {41, 0x32000}, {45, 0xFFFFFFFF},
};
// Apart from the last row, each code packs a fraction, the upper 16 bits over the lower 16, and
// the rows rise from 1/4000 (0x10FA0) to 30/1 (0x1E0001). Fractions stay unreduced: 0xA0019 is
// 10/25 and 0xA0010 is 10/16, so a new row needs the exact word, not an equal fraction.
constexpr ValueCode kISOAutoShutterTime[] = {
    {0, 0x10FA0}, {1, 0x10C80}, {2, 0x109C4}, {3, 0x107D0}, {4, 0x10640}, {5, 0x104E2}, {6, 0x103E8}, {7, 0x10320},
    {8, 0x10280}, {9, 0x101F4}, {10, 0x10190}, {11, 0x10140}, {12, 0x100FA}, {13, 0x100C8}, {14, 0x100A0},
    {15, 0x1007D}, {16, 0x10064}, {17, 0x10050}, {18, 0x1003C}, {19, 0x10032}, {20, 0x10028}, {21, 0x1001E},
    {22, 0x10019}, {23, 0x10014}, {24, 0x1000F}, {25, 0x1000D}, {26, 0x1000A}, {27, 0x10008}, {28, 0x10006},
    {29, 0x10005}, {30, 0x10004}, {31, 0x10003}, {32, 0xA0019}, {33, 0x10002}, {34, 0xA0010}, {35, 0xA000D},
    {36, 0x10001}, {37, 0xD000A}, {38, 0x10000A}, {39, 0x20001}, {40, 0x19000A}, {41, 0x30001}, {42, 0x40001},
    {43, 0x50001}, {44, 0x60001}, {45, 0x80001}, {46, 0xA0001}, {47, 0xD0001}, {48, 0xF0001}, {49, 0x140001},
    {50, 0x190001}, {51, 0x1E0001}, {52, 0xFFFFFFFF},
};
// Module value 0 stands for 0xFFFF and 1 for camera code 0, so a 0 means different things on the
// two sides. 0xFFFF is held as 65535; a 16-bit -1 widened with its sign would not equal it.
constexpr ValueCode kActive_Tonalift[] = {
    {0, 0xFFFF}, {1, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 5},
};
constexpr ValueCode kNoiseReductionHighISO[] = {
    {0, 0}, {1, 2}, {2, 3}, {3, 4},
};
constexpr ValueCode kVignetteControl[] = {
    {0, 0}, {1, 2}, {2, 3}, {3, 4},
};
constexpr ValueCode kHDRMode[] = {
    {0, 0}, {1, 1}, {2, 257},
};
constexpr ValueCode kHDRExposure[] = {
    {0, 255}, {1, 6}, {2, 12}, {3, 18},
};
// Runs backwards: a higher module value is a lower camera code, 0 for 4 down to 2 for 2.
constexpr ValueCode kHDRSmoothing[] = {
    {0, 4}, {1, 3}, {2, 2},
};
constexpr ValueCode kMovieRecDestination[] = {
    {0, 1}, {1, 2},
};
constexpr ValueCode kMovieCCDDataMode[] = {
    {0, 0}, {1, 2},
};
// The code is four 16-bit fields, which is why camera values need 64 bits: 0xF000870003C0000
// splits into 3840, 2160, 60 and 0. Rows 10 to 12 differ from 7 to 9 only in the lowest field, so
// all four are needed to tell sizes apart. Module values 13 and 14 come first in the list, yet lie
// above the maximum of 12 that PatchPropertyTable sets for models without the larger set.
constexpr ValueCode kMovieScreenSize[] = {
    {13, 0xF000870003C0000}, {14, 0xF00087000320000}, {0, 0xF000870001E0000}, {1, 0xF00087000190000},
    {2, 0xF00087000180000}, {3, 0x780043800780000}, {4, 0x780043800640000}, {5, 0x7800438003C0000},
    {6, 0x780043800320000}, {7, 0x7800438001E0000}, {8, 0x780043800190000}, {9, 0x780043800180000},
    {10, 0x7800438001E0128}, {11, 0x780043800190128}, {12, 0x780043800180132},
};
constexpr ValueCode kMovieImageQuality[] = {
    {0, 1}, {1, 0},
};
constexpr ValueCode kMovieActive_Tonalift[] = {
    {0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 100},
};
// Not the order of kNoiseReductionHighISO: module value 1 is camera code 3 here and 2 there.
constexpr ValueCode kMovieNoiseReductionHighISO[] = {
    {0, 0}, {1, 3}, {2, 4}, {3, 2},
};
constexpr ValueCode kMovieRecMicrophone[] = {
    {0, 0}, {4, 2}, {5, 1},
};
constexpr ValueCode kAFcPriority[] = {
    {0, 0}, {1, 3},
};
// Module value 0 is camera code 3 here but 0 in kAFcPriority, so the two lists cannot be shared.
constexpr ValueCode kAFsPriority[] = {
    {0, 3}, {1, 0},
};
constexpr ValueCode kEVInterval[] = {
    {0, 2}, {1, 3},
};
constexpr ValueCode kCWMeteringDiameter[] = {
    {0, 255}, {1, 12},
};
constexpr ValueCode kExposureDelayEx[] = {
    {0, 0}, {1, 30}, {2, 20}, {3, 10}, {4, 5}, {5, 2},
};
// Codes are packed as in kISOAutoShutterTime, from 1/200 (0x100C8) to 1/60 (0x1003C). The first
// row is also 1/200 but with the top bit set; masking that bit off would merge module values 0 and
// 1.
constexpr ValueCode kFlashSyncTime[] = {
    {0, 0x800100C8}, {1, 0x100C8}, {2, 0x100A0}, {3, 0x1007D}, {4, 0x10064}, {5, 0x10050}, {6, 0x1003C},
};
constexpr ValueCode kFlashSlowLimit[] = {
    {0, 0x1003C}, {1, 0x1001E}, {2, 0x1000F}, {3, 0x10008}, {4, 0x10004}, {5, 0x10002}, {6, 0x10001}, {7, 0x20001},
    {8, 0x40001}, {9, 0x80001}, {10, 0xF0001}, {11, 0x1E0001},
};
constexpr ValueCode kShootNoCard[] = {
    {0, 1}, {1, 0},
};
constexpr ValueCode kAEBracketingStep[] = {
    {0, 2}, {1, 3}, {2, 4}, {3, 6}, {4, 12}, {5, 18},
};
// The code holds two bytes: 1029 is 0x405, a 4 above a 5, and 258 is 0x102. Code 0 sits last, at
// module value 8.
constexpr ValueCode kAEBracketNum[] = {
    {0, 258}, {1, 514}, {2, 259}, {3, 515}, {4, 1027}, {5, 1029}, {6, 1031}, {7, 1033}, {8, 0},
};
constexpr ValueCode kWBBracketNum[] = {
    {0, 258}, {1, 514}, {2, 259}, {3, 515}, {4, 1027}, {5, 1029}, {6, 1031}, {7, 1033}, {8, 0},
};
constexpr ValueCode kWBBracketingStep[] = {
    {0, 1}, {1, 2}, {2, 3},
};
constexpr ValueCode kKLXBracketingType[] = {
    {0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 0},
};
constexpr ValueCode kKLXBracketingStep[] = {
    {0, 0xFFFF}, {1, 2}, {2, 3}, {3, 4}, {4, 5},
};
// The camera names these sizes by text, so the rows carry labels instead of codes. A label must
// match the camera's text character for character; its length, 9 for "6048x4024", becomes the
// description's text length on encoding.
constexpr LabelCode kImageSize[] = {
    {0, "6048x4024"},
    {1, "4528x3016"},
    {2, "3024x2016"},
    {3, "3936x2624"},
    {4, "2944x1968"},
    {5, "1968x1312"},
    {6, "4016x4016"},
    {7, "3008x3008"},
    {8, "2000x2000"},
    {9, "6048x3400"},
    {10, "4528x2544"},
    {11, "3024x1696"},
    {12, "3840x2160"},
    {13, "1920x1080"},
};
// Module values 0 to 11 name the same sizes as in kImageSize; 12 and 13 exist only there.
constexpr LabelCode kRawImageSize[] = {
    {0, "6048x4024"},
    {1, "4528x3016"},
    {2, "3024x2016"},
    {3, "3936x2624"},
    {4, "2944x1968"},
    {5, "1968x1312"},
    {6, "4016x4016"},
    {7, "3008x3008"},
    {8, "2000x2000"},
    {9, "6048x3400"},
    {10, "4528x2544"},
    {11, "3024x1696"},
};
constexpr ValueCode kWhiteBalance[] = {
    {0, 2}, {1, 6}, {2, 5}, {3, 4}, {4, 7}, {5, 0x8010}, {6, 0x8011}, {7, 0x8012}, {8, 0x8013}, {9, 0x8016},
};
// Shares its numbers with kWhiteBalance except at two places: 4 (camera code 7) has no row here,
// and 10 (0x8015) has none there.
constexpr ValueCode kMovieWBMode[] = {
    {0, 2}, {1, 6}, {2, 5}, {3, 4}, {5, 0x8010}, {6, 0x8011}, {7, 0x8012}, {8, 0x8013}, {9, 0x8016}, {10, 0x8015},
};
constexpr ValueCode kExposureMeteringMode[] = {
    {0, 3}, {1, 2}, {2, 4}, {4, 0x8010},
};
// Camera code 0x8010 is module value 2 here but 4 in kExposureMeteringMode, where 2 stands for
// camera code 4.
constexpr ValueCode kMovieMeteringMode[] = {
    {0, 3}, {1, 2}, {2, 0x8010},
};
constexpr ValueCode kFlashMode[] = {
    {0, 0x8010}, {1, 0x8012}, {2, 0x8011}, {3, 4}, {4, 0x8013}, {5, 2},
};
constexpr ValueCode kExposureProgramMode[] = {
    {0, 2}, {1, 4}, {2, 3}, {3, 1}, {4, 0x8010}, {5, 0x8050}, {6, 0x8051}, {7, 0x8052},
};
constexpr ValueCode kStillCaptureMode[] = {
    {0, 1}, {1, 0x8010}, {2, 2}, {3, 0x8011}, {4, 0x8019},
};
constexpr ValueCode kExternalFlashStatusD122[] = {
    {0, 0}, {1, 3}, {2, 2},
};
constexpr ValueCode kFocusMode[] = {
    {0, 1}, {1, 0x8010}, {2, 0x8011}, {3, 0x8013},
};
constexpr ValueCode kHighlightBrightness[] = {
    {0, 180}, {1, 191}, {2, 202}, {3, 213}, {4, 224}, {5, 235}, {6, 248}, {7, 255},
};
constexpr ValueCode kMovieAfAreaMode[] = {
    {0, 0x8010}, {1, 0x8011}, {2, 0x8018}, {3, 0x8019}, {4, 0x801A}, {5, 0x801B}, {6, 0x8020}, {7, 0x8021},
};
constexpr ValueCode kSensitivityAuto[] = {
    {0, 1}, {1, 0},
};
// Module value 100 equals its camera code, while kMovieActive_Tonalift gives camera code 100 the
// module value 5.
constexpr ValueCode kMovieVignetteControl[] = {
    {0, 0}, {1, 2}, {2, 3}, {3, 4}, {100, 100},
};
// Holds two codes that kMovieAfAreaMode lacks, 2 and 0x8017, which shifts the numbers: 0x8010 is 1
// here and 0 there, and 0x8018 is 4 here and 2 there.
constexpr ValueCode kFocusAreaMode[] = {
    {0, 2}, {1, 0x8010}, {2, 0x8011}, {3, 0x8017}, {4, 0x8018}, {5, 0x8019}, {6, 0x801A}, {7, 0x801B}, {8, 0x8020},
    {9, 0x8021},
};
constexpr ValueCode kPrimarySlot[] = {
    {0, 1}, {1, 2},
};

}  // namespace

// In build order, each list by its property's index.
const std::array<ValueListSource, kValueListCount> kValueListSources = {{
    {prop::kCCDDataMode, kCCDDataMode, {}},
    {prop::kCompressRAWBitMode, kCompressRAWBitMode, {}},
    {prop::kISOAutoHiLimit, kISOAutoHiLimit, {}},
    {prop::kMovieISOAutoHiLimit, kMovieISOAutoHiLimit, {}},
    {prop::kFlashISOAutoHighLimit, kFlashISOAutoHighLimit, {}},
    {prop::kISOAutoShutterTime, kISOAutoShutterTime, {}},
    {prop::kActive_Tonalift, kActive_Tonalift, {}},
    {prop::kNoiseReductionHighISO, kNoiseReductionHighISO, {}},
    {prop::kVignetteControl, kVignetteControl, {}},
    {prop::kHDRMode, kHDRMode, {}},
    {prop::kHDRExposure, kHDRExposure, {}},
    {prop::kHDRSmoothing, kHDRSmoothing, {}},
    {prop::kMovieRecDestination, kMovieRecDestination, {}},
    {prop::kMovieCCDDataMode, kMovieCCDDataMode, {}},
    {prop::kMovieScreenSize, kMovieScreenSize, {}},
    {prop::kMovieImageQuality, kMovieImageQuality, {}},
    {prop::kMovieActive_Tonalift, kMovieActive_Tonalift, {}},
    {prop::kMovieNoiseReductionHighISO, kMovieNoiseReductionHighISO, {}},
    {prop::kMovieRecMicrophone, kMovieRecMicrophone, {}},
    {prop::kAFcPriority, kAFcPriority, {}},
    {prop::kAFsPriority, kAFsPriority, {}},
    {prop::kEVInterval, kEVInterval, {}},
    {prop::kCWMeteringDiameter, kCWMeteringDiameter, {}},
    {prop::kExposureDelayEx, kExposureDelayEx, {}},
    {prop::kFlashSyncTime, kFlashSyncTime, {}},
    {prop::kFlashSlowLimit, kFlashSlowLimit, {}},
    {prop::kShootNoCard, kShootNoCard, {}},
    {prop::kAEBracketingStep, kAEBracketingStep, {}},
    {prop::kAEBracketNum, kAEBracketNum, {}},
    {prop::kWBBracketNum, kWBBracketNum, {}},
    {prop::kWBBracketingStep, kWBBracketingStep, {}},
    {prop::kKLXBracketingType, kKLXBracketingType, {}},
    {prop::kKLXBracketingStep, kKLXBracketingStep, {}},
    {prop::kImageSize, {}, kImageSize},
    {prop::kRawImageSize, {}, kRawImageSize},
    {prop::kWhiteBalance, kWhiteBalance, {}},
    {prop::kMovieWBMode, kMovieWBMode, {}},
    {prop::kExposureMeteringMode, kExposureMeteringMode, {}},
    {prop::kMovieMeteringMode, kMovieMeteringMode, {}},
    {prop::kFlashMode, kFlashMode, {}},
    {prop::kExposureProgramMode, kExposureProgramMode, {}},
    {prop::kStillCaptureMode, kStillCaptureMode, {}},
    {prop::kExternalFlashStatusD122, kExternalFlashStatusD122, {}},
    {prop::kFocusMode, kFocusMode, {}},
    {prop::kHighlightBrightness, kHighlightBrightness, {}},
    {prop::kMovieAfAreaMode, kMovieAfAreaMode, {}},
    {prop::kSensitivityAuto, kSensitivityAuto, {}},
    {prop::kMovieVignetteControl, kMovieVignetteControl, {}},
    {prop::kFocusAreaMode, kFocusAreaMode, {}},
    {prop::kPrimarySlot, kPrimarySlot, {}},
}};

}  // namespace ov::device

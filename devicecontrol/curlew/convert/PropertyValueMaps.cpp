// clang-format off
// (data tables: one row per line)
// The maps the facade's operations write out: module value on the left, camera value on the right. None
// of them fails: an unlisted value takes the map's fallback.
#include "devicecontrol/curlew/convert/ValueMapTables.h"

namespace ov::curlew::convert::tables {
namespace {

using ov::convert::BecomeQuietly;
using ov::convert::ValuePair;

// White balance: the camera's preset (8) reads as the module's 7, which the capability resolves into
// 13 or 14 by the preset number; both write the camera's 8, and a 7 written goes out as 0.
constexpr ValuePair kWBModeToCameraPairs[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 5}, {13, 8}, {14, 8}};
constexpr ValuePair kWBModeToModulePairs[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}, {5, 6}, {7, 8}};
constexpr ValuePair kExposureModePairs[] = {{2, 1}, {1, 2}, {3, 3}, {5, 4}, {13, 5}, {14, 6}, {17, 7}};
constexpr ValuePair kFlashModePairs[] = {{2, 1}, {1, 2}, {3, 3}, {4, 4}, {262, 5}, {5, 6}};
constexpr ValuePair kShootingModePairs[] = {{1, 0x8010}, {2, 2}, {3, 0x8011}, {5, 0x8014}, {6, 0x8015}, {8, 0x8016}};
// The bracketing type's only listed value, 4, stands for both bracket counts.
constexpr ValuePair kAEBracketNumPairs[] = {{4, 4}};
constexpr ValuePair kWBBracketNumPairs[] = {{4, 2}};
constexpr ValuePair kWBBracketingStepPairs[] = {{1, 1}, {2, 2}};
constexpr ValuePair kNoiseReductionHighISOPairs[] = {{0, 0}, {3, 1}, {2, 3}};
constexpr ValuePair kISOAutoHiLimitPairs[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {8, 6}};
constexpr ValuePair kActiveTonaliftPairs[] = {{3, 1}, {2, 2}, {1, 3}, {0, 4}, {5, 5}};

}  // namespace

constinit const ValueMap kWBModeToCamera{kWBModeToCameraPairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kWBModeToModule{kWBModeToModulePairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kExposureMode{kExposureModePairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kFlashMode{kFlashModePairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kShootingMode{kShootingModePairs, BecomeQuietly(1), BecomeQuietly(0)};
constinit const ValueMap kAEBracketNum{kAEBracketNumPairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kWBBracketNum{kWBBracketNumPairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kWBBracketingStep{kWBBracketingStepPairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kNoiseReductionHighISO{kNoiseReductionHighISOPairs, BecomeQuietly(2), BecomeQuietly(1)};
constinit const ValueMap kISOAutoHiLimit{kISOAutoHiLimitPairs, BecomeQuietly(7), BecomeQuietly(9)};
constinit const ValueMap kActiveTonalift{kActiveTonaliftPairs, BecomeQuietly(0), BecomeQuietly(6)};

}  // namespace ov::curlew::convert::tables

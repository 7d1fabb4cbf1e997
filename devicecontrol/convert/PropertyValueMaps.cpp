// The value maps of single properties: module value on the left, camera value on the right.
#include "devicecontrol/convert/ValueMapTables.h"

namespace ov::convert::tables {
namespace {

// Module 6 to 10 are the camera's 0 to 4 plus six; 262 for camera 5 breaks that pattern.
constexpr ValuePair kFlashModePairs[] = {{6, 0}, {7, 1}, {8, 2}, {9, 3}, {10, 4}, {262, 5}};
// The scale runs backwards: module and camera value add up to 3.
constexpr ValuePair kVignetteControlPairs[] = {{3, 0}, {2, 1}, {1, 2}, {0, 3}};
constexpr ValuePair kWBAutoTypePairs[] = {{3, 0}, {1, 1}, {2, 2}};
constexpr ValuePair kCompressRAWPairs[] = {{2, 0}, {1, 1}, {0, 2}};
constexpr ValuePair kMovieLogSettingPairs[] = {{0, 0}, {2, 1}, {3, 2}};
// A turn of three, not a swap: module 1 is camera 2, 2 is 3 and 3 is 1. Converting in the wrong
// direction gives a listed but different setting.
constexpr ValuePair kNoiseReductionHighISOPairs[] = {{0, 0}, {3, 1}, {1, 2}, {2, 3}};
constexpr ValuePair kShootingModePairs[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {11, 4}};
constexpr ValuePair kKLXBracketingTypePairs[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 4}};
constexpr ValuePair kAEBracketingStepPairs[] = {{1, 1}, {2, 2}, {3, 3}, {7, 4}, {8, 5}};
constexpr ValuePair kAFAreaPointPairs[] = {{5, 0}, {6, 1}};
// Module 6 and camera 0 come first: camera 0 reads as 6, and module 6 (like any unlisted value) writes 0.
constexpr ValuePair kActiveTonaliftPairs[] = {{6, 0}, {3, 1}, {2, 2}, {1, 3}, {5, 5}, {0, 4}};
constexpr ValuePair kImageColorSpacePairs[] = {{1, 1}};
constexpr ValuePair kFocusModePairs[] = {{1, 1}, {2, 2}, {4, 3}};
// Flash-unit kind; no unit at all is answered apart.
constexpr ValuePair kExternalFlashSortPairs[] = {{0, 0}, {4, 1}, {2, 2}};
// The camera sends its special shutter speeds as negative codes.
constexpr ValuePair kShutterSpeedSpecialPairs[] = {{555, -1}, {666, -2}, {777, -3}};

}  // namespace

// The fallback is a module number: camera 9 becomes 6, the number for camera 0, and fails.
constinit const ValueMap kFlashMode{kFlashModePairs, KeepAndFail, BecomeAndFail(6)};
constinit const ValueMap kVignetteControl{kVignetteControlPairs, KeepAndFail, BecomeAndFail(1)};
constinit const ValueMap kWBAutoType{kWBAutoTypePairs, KeepAndFail, BecomeAndFail(2)};
constinit const ValueMap kCompressRAW{kCompressRAWPairs, KeepAndFail, BecomeAndFail(2)};
constinit const ValueMap kMovieLogSetting{kMovieLogSettingPairs, KeepAndFail, BecomeAndFail(0)};
constinit const ValueMap kNoiseReductionHighISO{kNoiseReductionHighISOPairs, KeepAndFail, BecomeAndFail(1)};
// An unlisted value stays in the numbering it came in: camera 9 is still 9 after the failure, so
// only the result tells that it is no module value.
constinit const ValueMap kShootingMode{kShootingModePairs, KeepAndFail, KeepAndFail};
constinit const ValueMap kKLXBracketingType{kKLXBracketingTypePairs, KeepAndFail, BecomeAndFail(0)};
// No pair holds 0, so a result of 0 marks an unlisted value although the conversion succeeds.
constinit const ValueMap kAEBracketingStep{kAEBracketingStepPairs, BecomeQuietly(0), BecomeQuietly(0)};
// Module 9 becomes 0 and fails, yet 0 is also what module 5 is sent as; the result has to be
// checked before the value is used.
constinit const ValueMap kAFAreaPoint{kAFAreaPointPairs, BecomeAndFail(0), BecomeAndFail(5)};
// On the way back, an unlisted camera 7 reads as 0, just as the listed camera 4 does, and both
// succeed.
constinit const ValueMap kActiveTonalift{kActiveTonaliftPairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kImageColorSpace{kImageColorSpacePairs, BecomeQuietly(0), BecomeQuietly(0)};
// The directions differ: module 3 stays and fails, while camera 9 becomes 0 and succeeds.
constinit const ValueMap kFocusMode{kFocusModePairs, KeepAndFail, BecomeQuietly(0)};
constinit const ValueMap kExternalFlashSort{kExternalFlashSortPairs, KeepAndFail, KeepAndFail};
// Other speeds pass both ways unchanged and succeed, so 40 stays 40 and only the three special
// codes are rewritten.
constinit const ValueMap kShutterSpeedSpecials{kShutterSpeedSpecialPairs, KeepQuietly, KeepQuietly};

}  // namespace ov::convert::tables

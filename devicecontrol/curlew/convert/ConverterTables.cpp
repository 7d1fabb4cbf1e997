// clang-format off
// (data tables: one row per line)
// The converters' tables: module value on the left, camera value on the right. None of them fails: an
// unlisted value takes the table's fallback.
#include "devicecontrol/curlew/convert/ValueMapTables.h"

namespace ov::curlew::convert::tables {
namespace {

using ov::convert::BecomeQuietly;
using ov::convert::ValuePair;

// An exposure time as the camera gives it: seconds as (numerator << 16) | denominator.
constexpr std::int32_t Seconds(std::uint32_t numerator, std::uint32_t denominator) {
    return static_cast<std::int32_t>((numerator << 16) | denominator);
}
constexpr std::int32_t kBulb = static_cast<std::int32_t>(0xFFFFFFFFu);
constexpr std::int32_t kTime = static_cast<std::int32_t>(0xFFFFFFFDu);

// Shutter index -> exposure time, one to one, and the two specials.
constexpr ValuePair kExposureTimePairs[] = {
    {1, Seconds(30, 1)}, {2, Seconds(25, 1)}, {3, Seconds(20, 1)}, {4, Seconds(15, 1)}, {5, Seconds(13, 1)}, {6, Seconds(10, 1)},
    {7, Seconds(8, 1)}, {8, Seconds(6, 1)}, {9, Seconds(5, 1)}, {10, Seconds(4, 1)}, {11, Seconds(3, 1)}, {12, Seconds(25, 10)},
    {13, Seconds(2, 1)}, {14, Seconds(16, 10)}, {15, Seconds(15, 10)}, {16, Seconds(13, 10)}, {17, Seconds(1, 1)}, {18, Seconds(10, 13)},
    {19, Seconds(10, 15)}, {20, Seconds(10, 16)}, {21, Seconds(1, 2)}, {22, Seconds(10, 25)}, {23, Seconds(1, 3)}, {24, Seconds(1, 4)},
    {25, Seconds(1, 5)}, {26, Seconds(1, 6)}, {27, Seconds(1, 8)}, {28, Seconds(1, 10)}, {29, Seconds(1, 13)}, {30, Seconds(1, 15)},
    {31, Seconds(1, 20)}, {32, Seconds(1, 25)}, {33, Seconds(1, 30)}, {34, Seconds(1, 40)}, {35, Seconds(1, 45)}, {36, Seconds(1, 50)},
    {37, Seconds(1, 60)}, {38, Seconds(1, 80)}, {39, Seconds(1, 90)}, {40, Seconds(1, 100)}, {41, Seconds(1, 125)}, {42, Seconds(1, 160)},
    {43, Seconds(1, 180)}, {44, Seconds(1, 200)}, {45, Seconds(1, 250)}, {46, Seconds(1, 320)}, {47, Seconds(1, 350)}, {48, Seconds(1, 400)},
    {49, Seconds(1, 500)}, {50, Seconds(1, 640)}, {51, Seconds(1, 750)}, {52, Seconds(1, 800)}, {53, Seconds(1, 1000)}, {54, Seconds(1, 1250)},
    {55, Seconds(1, 1500)}, {56, Seconds(1, 1600)}, {57, Seconds(1, 2000)}, {58, Seconds(1, 2500)}, {59, Seconds(1, 3000)}, {60, Seconds(1, 3200)},
    {61, Seconds(1, 4000)}, {62, Seconds(1, 5000)}, {63, Seconds(1, 6000)}, {64, Seconds(1, 6400)}, {65, Seconds(1, 8000)}, {66, Seconds(1, 9000)},
    {67, Seconds(1, 10000)}, {68, Seconds(1, 12000)}, {69, Seconds(1, 13000)}, {70, Seconds(1, 14500)}, {71, Seconds(1, 16000)},
    {555, kBulb}, {777, kTime},
};

// Sensitivity index -> ISO speed; the camera's 0 and 1 read as ISO 100's index too.
constexpr ValuePair kSensitivityPairs[] = {
    {2, 200}, {3, 250}, {5, 320}, {6, 400}, {7, 500}, {9, 640}, {10, 800}, {11, 1000}, {13, 1250}, {14, 1600},
    {15, 2000}, {17, 2500}, {18, 3200}, {19, 4000}, {21, 5000}, {22, 6400}, {31, 100}, {32, 125}, {34, 160}, {35, 8000},
    {37, 10000}, {38, 12800}, {42, 16000}, {44, 20000}, {45, 25600},
    {31, 0}, {31, 1},
};

constexpr ValuePair kISOAutoShutterTimePairs[] = {
    {0, 12}, {1, 15}, {2, 18}, {3, 19}, {4, 20}, {5, 21}, {6, 22}, {7, 23}, {8, 24}, {9, 25}, {10, 26}, {11, 27},
    {12, 28}, {13, 9}, {14, 10}, {15, 11}, {16, 13}, {17, 14}, {18, 17}, {19, 16}, {23, 0}, {24, 1}, {25, 2}, {26, 3},
    {27, 4}, {28, 5}, {29, 6}, {30, 7}, {31, 8},
};

constexpr ValuePair kHDRModePairs[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}};

// Only 1 is a point of its own; the camera's 0 is the module's 2.
constexpr ValuePair kAFAreaPointPairs[] = {{1, 1}, {2, 0}};

}  // namespace

constinit const ValueMap kExposureTime{kExposureTimePairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kSensitivity{kSensitivityPairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kISOAutoShutterTime{kISOAutoShutterTimePairs, BecomeQuietly(29), BecomeQuietly(32)};
constinit const ValueMap kHDRMode{kHDRModePairs, BecomeQuietly(0), BecomeQuietly(0)};
constinit const ValueMap kAFAreaPoint{kAFAreaPointPairs, BecomeQuietly(0), BecomeQuietly(0)};

}  // namespace ov::curlew::convert::tables

// clang-format off
// (data tables: one row per line)
// The converter tables: module value on the left, camera value on the right.
#include "devicecontrol/convert/ValueMapTables.h"

namespace ov::convert::tables {
namespace {

// The six white-balance presets 7 to 12 are one camera mode; it comes back as 7.
constexpr ValuePair kWBModePairs[] = {
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 5},
    {7, 8}, {8, 8}, {9, 8}, {10, 8}, {11, 8}, {12, 8},
    {13, 7}, {14, 9},
};

// Like the still white balance without mode 4, plus 15.
constexpr ValuePair kMovieWBModePairs[] = {
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 6}, {6, 5},
    {7, 8}, {8, 8}, {9, 8}, {10, 8}, {11, 8}, {12, 8},
    {13, 7}, {14, 9}, {15, 10},
};

// Module 1 and 2 are crossed on the camera, and 5, 15, 16 and 18 close up to 4 to 7, so no offset
// could replace the table.
constexpr ValuePair kExposureModePairs[] = {
    {0, 0}, {1, 2}, {2, 1}, {3, 3}, {5, 4}, {15, 5}, {16, 6}, {18, 7},
};

// Module 0 to 2 are one lower than the camera's numbers and 3 wraps round to camera 0; 4 and 5 are
// equal on both sides.
constexpr ValuePair kExposureDelayPairs[] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 4}, {5, 5},
};

// Shutter index -> exposure time in 1/10000 s. Several indices share the shortest times; the
// lowest index is listed first so that a time reads back as it.
constexpr ValuePair kExposureTimePairs[] = {
    {1, 300000}, {2, 250000}, {3, 200000}, {4, 150000}, {5, 130000}, {6, 100000}, {7, 80000},
    {8, 60000}, {9, 50000}, {10, 40000}, {11, 30000}, {12, 25000}, {13, 20000}, {14, 16000},
    {15, 15000}, {16, 13000}, {17, 10000}, {18, 7692}, {19, 6666}, {20, 6250}, {21, 5000},
    {22, 4000}, {23, 3333}, {24, 2500}, {25, 2000}, {26, 1666}, {27, 1250}, {28, 1000},
    {29, 769}, {30, 666}, {31, 500}, {32, 400}, {33, 333}, {34, 250}, {35, 222}, {36, 200},
    {37, 166}, {38, 125}, {39, 111}, {40, 100}, {41, 80}, {42, 62}, {43, 55}, {44, 50},
    {45, 40}, {46, 31}, {47, 28}, {48, 25}, {49, 20}, {50, 15}, {51, 13}, {52, 12}, {53, 10},
    {54, 8}, {55, 6}, {56, 6}, {57, 5}, {58, 4}, {59, 3}, {60, 3}, {61, 2}, {62, 2},
    {63, 1}, {64, 1}, {65, 1},
    // The shutter speed's special values; its 666 has no exposure time.
    {555, -1}, {777, -3},
};

// The equal pairs are still needed: they mark what is listed. Camera 7 passes, while camera 9
// finds no pair and falls to the map's rule, which makes it 8.
constexpr ValuePair kExternalFlashModePairs[] = {
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7},
};

// One to one between 0 to 52 on both sides, but in different orders: module 0 is camera 15, module
// 13 is 12 and module 20 is 0. A number that looks plausible may therefore still be in the wrong
// numbering.
constexpr ValuePair kISOAutoShutterTimePairs[] = {
    {0, 15}, {1, 18}, {2, 21}, {3, 24}, {4, 27}, {5, 30}, {6, 33}, {7, 36}, {8, 39}, {9, 42},
    {10, 45}, {11, 48}, {12, 51}, {13, 12}, {14, 13}, {15, 14}, {16, 16}, {17, 17}, {18, 20},
    {19, 19}, {20, 0}, {21, 1}, {22, 2}, {23, 3}, {24, 4}, {25, 5}, {26, 6}, {27, 7}, {28, 8},
    {29, 9}, {30, 10}, {31, 11}, {32, 52}, {33, 22}, {34, 23}, {35, 25}, {36, 26}, {37, 28},
    {38, 29}, {39, 31}, {40, 32}, {41, 34}, {42, 35}, {43, 37}, {44, 38}, {45, 40}, {46, 41},
    {47, 43}, {48, 44}, {49, 46}, {50, 47}, {51, 49}, {52, 50},
};

// Camera 0 to 14 have one module number each. Module 3 to 7 go to camera 5 to 9, since camera 3
// and 4 belong to module 18 and 19.
constexpr ValuePair kMovieScreenSizePairs[] = {
    {0, 0}, {1, 1}, {2, 2}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9},
    {15, 10}, {16, 11}, {17, 12}, {18, 3}, {19, 4}, {22, 13}, {23, 14},
};

// Sensitivity index -> ISO speed.
constexpr ValuePair kSensitivityPairs[] = {
    {1, 50}, {2, 200}, {3, 250}, {4, 280}, {5, 320}, {6, 400}, {7, 500}, {8, 560}, {9, 640},
    {10, 800}, {11, 1000}, {12, 1100}, {13, 1250}, {14, 1600}, {15, 2000}, {16, 2200},
    {17, 2500}, {18, 3200}, {19, 4000}, {20, 4500}, {21, 5000}, {22, 6400},
    {23, 64000}, {24, 72000}, {25, 81200}, {26, 102400}, {27, 204800},
    {28, 80}, {29, 72}, {30, 64},
    {31, 100}, {32, 125}, {33, 140}, {34, 160}, {35, 8000}, {36, 9000}, {37, 10000},
    {38, 12800}, {42, 16000}, {43, 18000}, {44, 20000}, {45, 25600},
    {53, 32000}, {54, 36000}, {55, 40000}, {56, 51200},
};

// Models that go below ISO 50.
constexpr ValuePair kSensitivityAltPairs[] = {
    {1, 32}, {2, 200}, {3, 250}, {4, 280}, {5, 320}, {6, 400}, {7, 500}, {8, 560}, {9, 640},
    {10, 800}, {11, 1000}, {12, 1100}, {13, 1250}, {14, 1600}, {15, 2000}, {16, 2200},
    {17, 2500}, {18, 3200}, {19, 4000}, {20, 4500}, {21, 5000}, {22, 6400},
    {23, 32000}, {24, 36000}, {25, 40000}, {26, 51200}, {27, 102400},
    {28, 50}, {29, 45}, {30, 40},
    {31, 100}, {32, 125}, {33, 140}, {34, 160}, {35, 8000}, {36, 9000}, {37, 10000},
    {38, 12800}, {42, 16000}, {43, 18000}, {44, 20000}, {45, 25600},
    {46, 64}, {47, 72}, {48, 80},
};

}  // namespace

// In these maps the first rule is for an unlisted value going to the camera, the second for one
// coming back. Here module 20 stays 20 and fails, and camera 12 becomes 0 and fails.
constinit const ValueMap kWBMode{kWBModePairs, KeepAndFail, BecomeAndFail(0)};
// The fallback 10 is a module number that shares camera mode 8 with five others, so writing it
// back sends 8, which then reads as 7.
constinit const ValueMap kMovieWBMode{kMovieWBModePairs, KeepAndFail, BecomeAndFail(10)};
constinit const ValueMap kExposureMode{kExposureModePairs, KeepAndFail, BecomeAndFail(0)};
// Fallback 3 is the module's number for camera 0, not camera 3, which reads as 2.
constinit const ValueMap kExposureDelay{kExposureDelayPairs, KeepAndFail, BecomeAndFail(3)};
// Neither direction reports an unlisted value, so success does not prove that a pair was found:
// module 666 is sent as 0 and still succeeds.
constinit const ValueMap kExposureTime{kExposureTimePairs, BecomeQuietly(0), BecomeQuietly(0)};
// The fallback 8 is in no pair, so it cannot be sent back: toward the camera it stays 8 and fails.
constinit const ValueMap kExternalFlashMode{kExternalFlashModePairs, KeepAndFail, BecomeAndFail(8)};
// Fallback 32 is the module's number for camera 52.
constinit const ValueMap kISOAutoShutterTime{kISOAutoShutterTimePairs, KeepAndFail, BecomeAndFail(32)};
constinit const ValueMap kMovieScreenSize{kMovieScreenSizePairs, KeepAndFail, BecomeAndFail(3)};
// Fallback 31 is ISO 100 in both sensitivity tables, so an unlisted speed of 90 reads as 31, with
// a failure.
constinit const ValueMap kSensitivity{kSensitivityPairs, KeepAndFail, BecomeAndFail(31)};
// The two tables give the same indices other meanings: 23 is 64000 in kSensitivity and 32000 here,
// and 32000 reads as 53 there but 23 here. An index must be converted back with the model flags it
// was read with.
constinit const ValueMap kSensitivityAlt{kSensitivityAltPairs, KeepAndFail, BecomeAndFail(31)};

}  // namespace ov::convert::tables

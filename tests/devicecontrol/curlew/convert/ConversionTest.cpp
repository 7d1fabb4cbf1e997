// Camlet's converters and operation maps, every listed value both ways and what becomes of the rest.
#include "devicecontrol/curlew/convert/Conversion.h"
#include "devicecontrol/curlew/convert/ValueConverters.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace ov::curlew::convert;

namespace {

// Checks the value tables that translate between the module's numbering and the camera's, one test
// per converter and one table for the maps reached through Convert. In the converters with a flag,
// true goes from module to camera and false comes back, and each listed pair is asserted in both
// directions. Values outside the tables follow, because the fallback differs by converter and
// often by direction. Seconds builds the packed exposure time used for comparison, numerator in
// the upper 16 bits and denominator in the lower 16, so 30/1 is 0x001E0001.
constexpr std::uint32_t Seconds(std::uint32_t numerator, std::uint32_t denominator) {
    return (numerator << 16) | denominator;
}

}  // namespace

// The 71 shutter indices and their exposure times, one to one, with Bulb and Time.
TEST(CamletConverters, ExposureTimeBothWays) {
    // The position fixes the module index, counted from 1: 30/1 is index 1, 1/2 is 21 and 1/4000
    // is 61. Times run from longest to shortest. Fractions stand exactly as the camera packs them,
    // so 2.5 seconds is 25/10 and must not be reduced to 5/2.
    const std::pair<std::uint32_t, std::uint32_t> fractions[] = {
        {30, 1},   {25, 1},   {20, 1},   {15, 1},    {13, 1},    {10, 1},    {8, 1},     {6, 1},     {5, 1},
        {4, 1},    {3, 1},    {25, 10},  {2, 1},     {16, 10},   {15, 10},   {13, 10},   {1, 1},     {10, 13},
        {10, 15},  {10, 16},  {1, 2},    {10, 25},   {1, 3},     {1, 4},     {1, 5},     {1, 6},     {1, 8},
        {1, 10},   {1, 13},   {1, 15},   {1, 20},    {1, 25},    {1, 30},    {1, 40},    {1, 45},    {1, 50},
        {1, 60},   {1, 80},   {1, 90},   {1, 100},   {1, 125},   {1, 160},   {1, 180},   {1, 200},   {1, 250},
        {1, 320},  {1, 350},  {1, 400},  {1, 500},   {1, 640},   {1, 750},   {1, 800},   {1, 1000},  {1, 1250},
        {1, 1500}, {1, 1600}, {1, 2000}, {1, 2500},  {1, 3000},  {1, 3200},  {1, 4000},  {1, 5000},  {1, 6000},
        {1, 6400}, {1, 8000}, {1, 9000}, {1, 10000}, {1, 12000}, {1, 13000}, {1, 14500}, {1, 16000},
    };
    // An entry added or dropped in the middle would shift the index of everything after it, so the
    // count is pinned at compile time.
    static_assert(std::size(fractions) == 71);
    std::uint32_t index = 1;
    for (auto [n, d] : fractions) {
        EXPECT_EQ(ConvertExposureTime(index, true), Seconds(n, d)) << index;
        EXPECT_EQ(ConvertExposureTime(Seconds(n, d), false), index) << n << "/" << d;
        ++index;
    }
    // Two special settings lie outside the run of 1 to 71 and have camera codes that are not
    // fractions: 555 pairs with 0xFFFFFFFF and 777 with 0xFFFFFFFD.
    EXPECT_EQ(ConvertExposureTime(555, true), 0xFFFFFFFFu);
    EXPECT_EQ(ConvertExposureTime(0xFFFFFFFF, false), 555u);
    EXPECT_EQ(ConvertExposureTime(777, true), 0xFFFFFFFDu);
    EXPECT_EQ(ConvertExposureTime(0xFFFFFFFD, false), 777u);
    // An unlisted index gives 0, which no listed time packs to. The camera code 0xFFFFFFFF is
    // unknown too when it is passed as an index.
    for (std::uint32_t unknown : {0u, 72u, 556u, 666u, 0xFFFFFFFFu})
        EXPECT_EQ(ConvertExposureTime(unknown, true), 0u) << unknown;
    // The match is on the packed bits, not on the duration: 30/2 lasts as long as the listed 15/1
    // but still gives 0. The 0 cannot be mistaken for an index, since indices start at 1.
    // 0xFFFFFFFE sits between the two special codes and belongs to neither.
    for (std::uint32_t unknown : {Seconds(1, 7), 0u, 0xFFFFFFFEu, Seconds(30, 2), 555u})
        EXPECT_EQ(ConvertExposureTime(unknown, false), 0u) << unknown;
}

TEST(CamletConverters, SensitivityBothWays) {
    // The indices do not follow the ISO order: 31 to 34 hold 100 to 160, below index 2 at 200, and
    // 35 holds 8000, above index 22 at 6400. The value therefore has to be looked up and cannot be
    // computed or compared by index.
    const std::pair<std::int32_t, std::int32_t> pairs[] = {
        {2, 200},   {3, 250},   {5, 320},    {6, 400},    {7, 500},    {9, 640},    {10, 800},   {11, 1000}, {13, 1250},
        {14, 1600}, {15, 2000}, {17, 2500},  {18, 3200},  {19, 4000},  {21, 5000},  {22, 6400},  {31, 100},  {32, 125},
        {34, 160},  {35, 8000}, {37, 10000}, {38, 12800}, {42, 16000}, {44, 20000}, {45, 25600},
    };
    for (auto [index, iso] : pairs) {
        EXPECT_EQ(ConvertSensitivity(index, true), iso);
        EXPECT_EQ(ConvertSensitivity(iso, false), index);
    }
    // Camera values 0 and 1 both become 31, the index of ISO 100. This holds one way only, as 31
    // goes back to the camera as 100.
    EXPECT_EQ(ConvertSensitivity(0, false), 31);
    EXPECT_EQ(ConvertSensitivity(1, false), 31);
    // ISO values above or below the table give 0 and are not moved to the nearest entry, so 50
    // does not become 31.
    EXPECT_EQ(ConvertSensitivity(102400, false), 0);
    EXPECT_EQ(ConvertSensitivity(50, false), 0);
    // Gaps inside the index range, such as 4 and 8, are as unknown as values past its ends.
    for (std::int32_t unknown : {0, 1, 4, 8, 46, -1}) EXPECT_EQ(ConvertSensitivity(unknown, true), 0) << unknown;
}

TEST(CamletConverters, SlowestShutterTimeBothWays) {
    // The camera side uses each value from 0 to 28 once, while the module side skips 20 to 22.
    // Zero is a real setting on both sides: module 0 is camera 12, and camera 0 is module 23.
    const std::pair<std::int32_t, std::int32_t> pairs[] = {
        {0, 12},  {1, 15},  {2, 18},  {3, 19}, {4, 20},  {5, 21},  {6, 22},  {7, 23},  {8, 24},  {9, 25},
        {10, 26}, {11, 27}, {12, 28}, {13, 9}, {14, 10}, {15, 11}, {16, 13}, {17, 14}, {18, 17}, {19, 16},
        {23, 0},  {24, 1},  {25, 2},  {26, 3}, {27, 4},  {28, 5},  {29, 6},  {30, 7},  {31, 8},
    };
    for (auto [module, camera] : pairs) {
        EXPECT_EQ(ConvertISOAutoShutterTime(module, true), camera);
        EXPECT_EQ(ConvertISOAutoShutterTime(camera, false), module);
    }
    // Since 0 is taken, the fallback is the first number past each table: 29 toward the camera and
    // 32 toward the module. The two convert into each other, so an unknown setting stays unknown
    // on a round trip.
    for (std::int32_t m : {20, 21, 22, 32, -1}) EXPECT_EQ(ConvertISOAutoShutterTime(m, true), 29) << m;
    for (std::int32_t c : {29, 30, 255, -1}) EXPECT_EQ(ConvertISOAutoShutterTime(c, false), 32) << c;
}

TEST(CamletConverters, HdrAfPointAndFlashValue) {
    // Module 1 to 4 move up by one on the camera side, and module 5 takes the freed camera value
    // 1.
    const std::pair<std::int32_t, std::int32_t> hdr[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}};
    for (auto [module, camera] : hdr) {
        EXPECT_EQ(ConvertHDRMode(module, true), camera);
        EXPECT_EQ(ConvertHDRMode(camera, false), module);
    }
    // Here the fallback 0 is also a listed value, so a caller cannot tell an unknown mode from a
    // real 0.
    for (std::uint32_t v : {6u, 100u, 0xFFFFFFFFu}) {
        EXPECT_EQ(ConvertHDRMode(v, true), 0);
        EXPECT_EQ(ConvertHDRMode(v, false), 0);
    }

    // The two directions are not inverses. Toward the camera only 1 is kept and the rest become 0;
    // coming back, camera 0 is module 2. Module 3 would thus return as 2.
    EXPECT_EQ(ConvertAFAreaPoint(1, true), 1);
    for (std::int32_t m : {0, 2, 3, -1}) EXPECT_EQ(ConvertAFAreaPoint(m, true), 0) << m;
    EXPECT_EQ(ConvertAFAreaPoint(0, false), 2);
    EXPECT_EQ(ConvertAFAreaPoint(1, false), 1);
    for (std::int32_t c : {2, -1}) EXPECT_EQ(ConvertAFAreaPoint(c, false), 0) << c;

    // This converter has no direction flag: 0 to 7 pass through and anything higher is 8. A mode
    // of -1 arrives unsigned as 0xFFFFFFFF and ends at 8 too.
    for (std::uint32_t v = 0; v < 8; ++v) EXPECT_EQ(ConvertFlashValue(v), static_cast<std::int32_t>(v));
    for (std::uint32_t v : {8u, 9u, 0xFFFFFFFFu}) EXPECT_EQ(ConvertFlashValue(v), 8) << v;
}

// The maps the operations write out: listed values both ways, and each direction's fallback.
TEST(CamletConverters, OperationMapsBothWays) {
    // The directions have separate lists because many maps cannot be inverted; deriving one list
    // from the other would lose the values that share a target and the differing fallbacks.
    struct Case {
        ConversionId id;
        std::vector<std::pair<std::int32_t, std::int32_t>> toModule;  // camera -> module
        std::vector<std::pair<std::int32_t, std::int32_t>> toCamera;  // module -> camera
    };
    // Each row mixes listed values with a few unlisted ones that show the fallback. In WBMode,
    // module 13 and 14 both go to camera 8, which comes back as 7, while module 7 itself goes to
    // 0. Fallbacks need not be 0 or match: ShootingMode uses 0 toward the module and 1 toward the
    // camera, ISOAutoHiLimit 9 and 7.
    const Case cases[] = {
        {ConversionId::WBMode,
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 5}, {8, 7}, {0, 0}, {7, 0}, {9, 0}},
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 5}, {13, 8}, {14, 8}, {7, 0}, {0, 0}, {8, 0}}},
        {ConversionId::ExposureMode,
         {{1, 2}, {2, 1}, {3, 3}, {4, 5}, {5, 13}, {6, 14}, {7, 17}, {0, 0}, {8, 0}},
         {{1, 2}, {2, 1}, {3, 3}, {5, 4}, {13, 5}, {14, 6}, {17, 7}, {4, 0}, {0, 0}}},
        {ConversionId::FlashMode,
         {{1, 2}, {2, 1}, {3, 3}, {4, 4}, {5, 262}, {6, 5}, {0, 0}, {7, 0}},
         {{1, 2}, {2, 1}, {3, 3}, {4, 4}, {5, 6}, {262, 5}, {6, 0}, {0, 0}}},
        {ConversionId::ShootingMode,
         {{2, 2}, {0x8010, 1}, {0x8011, 3}, {0x8014, 5}, {0x8015, 6}, {0x8016, 8}, {1, 0}, {0x8012, 0}},
         {{1, 0x8010}, {2, 2}, {3, 0x8011}, {5, 0x8014}, {6, 0x8015}, {8, 0x8016}, {0, 1}, {4, 1}}},
        {ConversionId::AEBracketNum, {{4, 4}, {2, 0}, {3, 0}}, {{4, 4}, {3, 0}, {2, 0}}},
        {ConversionId::WBBracketNum, {{2, 4}, {4, 0}}, {{4, 2}, {2, 0}, {3, 0}}},
        {ConversionId::WBBracketingStep, {{1, 1}, {2, 2}, {0, 0}, {3, 0}}, {{1, 1}, {2, 2}, {0, 0}, {3, 0}}},
        {ConversionId::NoiseReductionHighISO,
         {{0, 0}, {1, 3}, {3, 2}, {2, 1}, {4, 1}},
         {{0, 0}, {2, 3}, {3, 1}, {1, 2}, {4, 2}}},
        {ConversionId::ISOAutoHiLimit,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 8}, {7, 9}, {-1, 9}},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {8, 6}, {6, 7}, {7, 7}, {9, 7}}},
        {ConversionId::ActiveTonalift,
         {{1, 3}, {2, 2}, {3, 1}, {4, 0}, {5, 5}, {0, 6}, {6, 6}},
         {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {5, 5}, {4, 0}, {6, 0}}},
        {ConversionId::ImageColorSpace, {{0, 0}, {1, 1}, {2, 0}}, {{0, 0}, {1, 1}, {2, 0}}},
        {ConversionId::None, {{7, 7}, {-3, -3}}, {{7, 7}}},
    };
    for (const Case& c : cases) {
        // All maps share the two assertions below, so the trace carries the numeric id that tells
        // which map failed.
        SCOPED_TRACE(static_cast<int>(c.id));
        for (auto [from, to] : c.toModule) EXPECT_EQ(Convert(c.id, from, Direction::ToModule), to) << from;
        for (auto [from, to] : c.toCamera) EXPECT_EQ(Convert(c.id, from, Direction::ToDevice), to) << from;
    }
    // The external flash mode has no way toward the camera; an id out of range passes values unchanged.
    EXPECT_EQ(Convert(ConversionId::FlashValue, 12, Direction::ToDevice), 12);
    EXPECT_EQ(Convert(ConversionId::Count, 12, Direction::ToModule), 12);
}

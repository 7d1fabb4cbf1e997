// Camlet's property codec: every row decoded from an answer of its type and form and encoded back, the
// per-index maps both ways, and what a camera's counts and lengths may not do to the record.
#include "device/curlew/property/PropertyCodec.h"
#include "device/curlew/property/PropertyCodecTable.h"
#include "device/curlew/property/PropertyTable.h"
#include "tests/device/property/PtpBytes.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

using namespace ov;
using namespace ov::curlew;
using ov::device::test::PtpBytes;

namespace {

// A record with nothing but its index. Unlike a record filled from the table it has no default or
// limits, so whatever a test finds in those fields came from the parsed answer.
PropertyPart Part(std::uint16_t index) {
    PropertyPart p;
    std::memset(&p, 0, sizeof p);
    p.index = index;
    return p;
}

std::size_t SizeOf(PtpType type) { return ov::device::PtpScalarSize(type); }

// A DevicePropDesc with an enumeration form.
PtpBytes EnumDesc(std::uint16_t index, std::int64_t def, std::int64_t current, const std::vector<std::int64_t>& values,
                  std::size_t announced = SIZE_MAX) {
    // The type comes from the module's own table, so the width of the values follows the row and
    // one builder serves them all.
    const PtpType type = GetPropertyDataType(index);
    const std::size_t s = SizeOf(type);
    PtpBytes b;
    // The default stands before the current value. The 2 after them marks an enumeration, and its
    // 16-bit count and values follow.
    b.DescHead(kPropertyTable[index].code, static_cast<std::uint16_t>(type)).Le(def, s).Le(current, s).U8(2);
    // SIZE_MAX stands for the true count. Another number lets a test announce more entries than it
    // sends, such as 2000 for three.
    b.U16(announced == SIZE_MAX ? values.size() : announced);
    for (std::int64_t v : values) b.Le(v, s);
    return b;
}

// A DevicePropDesc with a range form.
PtpBytes RangeDesc(std::uint16_t index, std::uint8_t getSet, std::int64_t def, std::int64_t current, std::int64_t lo,
                   std::int64_t hi, std::int64_t step) {
    // Here the form byte is 1 and minimum, maximum and step follow without a count. Negative
    // limits rely on Le writing the low bytes: -30 in one byte is 0xE2.
    const PtpType type = GetPropertyDataType(index);
    const std::size_t s = SizeOf(type);
    return PtpBytes()
        .DescHead(kPropertyTable[index].code, static_cast<std::uint16_t>(type), getSet)
        .Le(def, s)
        .Le(current, s)
        .U8(1)
        .Le(lo, s)
        .Le(hi, s)
        .Le(step, s);
}

// Reads as many entries as the record claims, so it depends on the parser keeping listCount within
// the array.
std::vector<std::int32_t> List(const PropertyPart& p) { return {p.list, p.list + p.listCount}; }

// An empty result means that the codec refused the value, since EncodePropertyValue then returns
// 0. The buffer is ample: the longest text written here takes 137 bytes.
std::vector<std::uint8_t> Encode(const PropertyPart& p) {
    std::uint8_t out[1024];
    const std::size_t n = EncodePropertyValue(p, out, 1);
    return {out, out + n};
}

// For rows whose bytes depend on the value alone; text and list stay empty.
std::vector<std::uint8_t> Encode(std::uint16_t index, std::int32_t value) {
    PropertyPart p = Part(index);
    p.value = value;
    return Encode(p);
}

}  // namespace

// ---- every row ----------------------------------------------------------------------------------

// A bare value of each plain row's type reads as that type gives it (signed types sign-extended) and
// goes back as the same bytes; one byte short, it cannot be read.
TEST(CamletPropertyCodec, EveryPlainRowReadsAndWritesItsType) {
    int rows = 0;
    for (std::uint16_t index = 0; index < kPropertyCount; ++index) {
        const PtpType type = GetPropertyDataType(index);
        // Rows with a codec of their own are left to the later tests. The skip is silent, which is
        // why the rows are counted.
        if (CodecOf(index).codec != Codec::Raw || type == PtpType::kNone) continue;
        SCOPED_TRACE(index);
        ++rows;
        struct Sample {
            std::uint64_t camera;
            std::int32_t module;
        };
        // Each sample has its type's top bit set, so wrong sign handling shows. 0xFB is 251 - 256
        // = -5 and 0xFED4 is 65236 - 65536 = -300, while 200 and 40000 must not turn into -56 and
        // -25536. The last sample keeps its 32 bits and is negative in the record.
        const Sample sample = type == PtpType::kInt8     ? Sample{0xFB, -5}
                              : type == PtpType::kUInt8  ? Sample{200, 200}
                              : type == PtpType::kInt16  ? Sample{0xFED4, -300}
                              : type == PtpType::kUInt16 ? Sample{40000, 40000}
                                                         : Sample{0x89ABCDEF, static_cast<std::int32_t>(0x89ABCDEF)};
        const std::vector<std::uint8_t> answer = PtpBytes().Le(sample.camera, SizeOf(type));
        PropertyPart p = Part(index);
        ASSERT_TRUE(ParsePropertyDesc(answer, p, 1));
        EXPECT_EQ(p.value, sample.module);
        EXPECT_EQ(Encode(p), answer);

        // A fresh record and the answer without its last byte; for a one-byte type that leaves
        // nothing at all.
        PropertyPart cut = Part(index);
        EXPECT_FALSE(ParsePropertyDesc(std::span(answer).first(answer.size() - 1), cut, 1));
    }
    // Fails when a row changes its codec or type class and so drops out of the loop, or joins it,
    // unnoticed.
    EXPECT_EQ(rows, 84);
}

TEST(CamletPropertyCodec, TheRowWithoutACameraPropertyNeitherReadsNorWrites) {
    PropertyPart p = Part(prop::kRawJpegTransferStatus);
    // Four bytes are there to be read, so the refusal below does not come from an empty answer.
    const std::vector<std::uint8_t> answer = {1, 0, 0, 0};
    EXPECT_FALSE(ParsePropertyDesc(answer, p, 1));
    EXPECT_TRUE(Encode(prop::kRawJpegTransferStatus, 1).empty());
}

// ---- per-index maps -----------------------------------------------------------------------------

TEST(CamletPropertyCodec, MappedRowsBothWays) {
    // The pairs must hold in both directions; the unlisted values must be refused in one. For
    // white balance, module value 5 is 0x8010 at the camera, 0x8014 lies just past the last camera
    // value, and 9 and -1 lie on either side of the module's 0..8.
    struct Case {
        std::uint16_t index;
        std::vector<std::pair<std::int32_t, std::uint32_t>> pairs;  // module, camera
        std::vector<std::uint32_t> unlistedCamera;
        std::vector<std::int32_t> unlistedModule;
    };
    const Case cases[] = {
        {prop::kWhiteBalance,
         {{0, 2}, {1, 6}, {2, 5}, {3, 4}, {4, 7}, {5, 0x8010}, {6, 0x8011}, {7, 0x8012}, {8, 0x8013}},
         {0, 1, 3, 0x8014},
         {9, -1}},
        {prop::kSensitivityAuto, {{1, 0}, {0, 1}}, {2}, {2}},
        {prop::kExposureMeteringMode, {{0, 3}, {1, 2}, {2, 4}}, {0, 1, 5}, {3}},
        {prop::kFlashMode,
         {{0, 0x8010}, {1, 0x8011}, {2, 0x8012}, {3, 4}, {4, 0x8013}, {5, 2}},
         {0, 1, 3, 0x8014},
         {6}},
        {prop::kExposureProgramMode,
         {{0, 2}, {1, 4}, {2, 3}, {3, 1}, {4, 0x8010}, {5, 0x8016}, {6, 0x8018}, {7, 0x8019}},
         {0, 5, 0x8011, 0x8017},
         {8}},
        {prop::kFocusMeteringMode,
         {{0, 2}, {1, 0x8010}, {2, 0x8011}, {3, 0x8012}, {4, 0x8013}, {5, 0x8014}},
         {1, 0x8015},
         {6}},
        {prop::kFocusMode, {{0, 1}, {1, 0x8010}, {2, 0x8011}, {3, 0x8012}, {4, 0x8013}}, {0, 2, 0x8014}, {5}},
        {prop::kAutoSceneModeStatus,
         {{0, 0}, {1, 0x8010}, {2, 0x8011}, {3, 0x8012}, {4, 0x8013}, {5, 0x8020}},
         {1, 0x8014},
         {6}},
        {prop::kExternalFlashStatusD122, {{0, 0}, {1, 3}, {2, 2}}, {1, 4}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Values are built at the width of the row's type, as the bytes are compared whole.
        const std::size_t s = SizeOf(GetPropertyDataType(c.index));
        for (auto [module, camera] : c.pairs) {
            // The module value is checked from a record of its own, and the encoder gets another,
            // so neither direction can lean on what the other left behind.
            PropertyPart p = Part(c.index);
            ASSERT_TRUE(ParsePropertyDesc(PtpBytes().Le(camera, s).Bytes(), p, 1)) << camera;
            EXPECT_EQ(p.value, module);
            EXPECT_EQ(Encode(c.index, module), PtpBytes().Le(camera, s).Bytes());
        }
        // A camera value without a partner makes the read fail; it is not replaced by a default.
        for (std::uint32_t camera : c.unlistedCamera) {
            PropertyPart p = Part(c.index);
            EXPECT_FALSE(ParsePropertyDesc(PtpBytes().Le(camera, s).Bytes(), p, 1)) << camera;
        }
        for (std::int32_t module : c.unlistedModule) EXPECT_TRUE(Encode(c.index, module).empty()) << module;
    }
}

TEST(CamletPropertyCodec, PictureSizesAreNumberedByTheirTexts) {
    const char* labels[] = {"6000x4000", "4496x3000", "2992x2000"};
    for (std::int32_t v = 0; v < 3; ++v) {
        PropertyPart p = Part(prop::kImageSize);
        // 7 is no valid number here, so a result of 0 for the first label proves that the parser
        // wrote it.
        p.value = 7;
        ASSERT_TRUE(ParsePropertyDesc(PtpBytes().Str(labels[v]).Bytes(), p, 1));
        EXPECT_EQ(p.value, v);
        EXPECT_EQ(Encode(prop::kImageSize, v), PtpBytes().Str(labels[v]).Bytes());
    }
    PropertyPart p = Part(prop::kImageSize);
    // Starts from 2 to show that an unknown text overwrites the old value with 0 and does not
    // leave it standing.
    p.value = 2;
    ASSERT_TRUE(ParsePropertyDesc(PtpBytes().Str("1920x1080").Bytes(), p, 1));
    EXPECT_EQ(p.value, 0);  // an unknown size reads as the first
    // Writing is stricter than reading: numbers outside 0..2 have no text and give no bytes.
    EXPECT_TRUE(Encode(prop::kImageSize, 3).empty());
    EXPECT_TRUE(Encode(prop::kImageSize, -1).empty());
}

TEST(CamletPropertyCodec, LensAperturesReadInTenths) {
    for (std::uint16_t index : {prop::kLensMaxApertureMin, prop::kLensMaxApertureMax}) {
        PropertyPart p = Part(index);
        // The camera sends hundredths and the record holds tenths: 1600 / 10 = 160, which is f/16.
        ASSERT_TRUE(ParsePropertyDesc(PtpBytes().U16(1600).Bytes(), p, 1));
        EXPECT_EQ(p.value, 160);
    }
}

// ---- descriptors --------------------------------------------------------------------------------

TEST(CamletPropertyCodec, ListRowsTakeValueDefaultAndEnumeration) {
    // 64-bit fields hold both signed values and the full unsigned 32-bit range before they are
    // narrowed to the row's width.
    struct Case {
        std::uint16_t index;
        std::int64_t def, current;
        std::vector<std::int64_t> values;
    };
    const Case cases[] = {
        {prop::kCompressionSetting, 2, 4, {0, 1, 2, 4, 5, 6, 7}},
        {prop::kAFModeAtLiveView, 0, 3, {0, 1, 2, 3, 4}},
        {prop::kExposureIndex, 200, 6400, {100, 200, 6400, 25600}},
        {prop::kImagetone, 1, 209, {1, 2, 201, 209}},
        {prop::kChangedImagetone, 0, 0, {}},
        {prop::kShutterSpeed, 0x0001003C, 0xFFFFFFFF, {0x001E0001, 0x00010FA0, 0xFFFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        PropertyPart p = Part(c.index);
        ASSERT_TRUE(ParsePropertyDesc(EnumDesc(c.index, c.def, c.current, c.values).Bytes(), p, 1));
        // The cast follows the record's signed field: a shutter speed of 0xFFFFFFFF is expected as
        // -1. Default and current value differ in all rows but the changed picture style, so
        // mixing up their order would show.
        EXPECT_EQ(p.value, static_cast<std::int32_t>(c.current));
        EXPECT_EQ(p.defaultValue, static_cast<std::int32_t>(c.def));
        std::vector<std::int32_t> expected;
        for (std::int64_t v : c.values) expected.push_back(static_cast<std::int32_t>(v));
        EXPECT_EQ(List(p), expected);
        // Writing takes the current value alone; the list and the default just read must not
        // affect the bytes.
        EXPECT_EQ(Encode(p), PtpBytes().Le(c.current, SizeOf(GetPropertyDataType(c.index))).Bytes());
    }
}

TEST(CamletPropertyCodec, ListsAreCutToTheRecordAndToWhatWasReceived) {
    std::vector<std::int64_t> many;
    // The entries equal their positions, so the last one kept tells which part of the list
    // survived: 0..63 stay and the other 36 are dropped.
    for (int i = 0; i < 100; ++i) many.push_back(i);
    PropertyPart p = Part(prop::kImagetone);
    ASSERT_TRUE(ParsePropertyDesc(EnumDesc(prop::kImagetone, 1, 1, many).Bytes(), p, 1));
    EXPECT_EQ(p.listCount, 64);
    EXPECT_EQ(p.list[63], 63);

    // Cleared before each parse, so entries of the previous list cannot pass for new ones.
    p = Part(prop::kImagetone);
    // 2000 entries are announced and three sent. The bytes received set the limit here, well
    // before the record's 64.
    ASSERT_TRUE(ParsePropertyDesc(EnumDesc(prop::kImagetone, 1, 2, {5, 6, 7}, 2000).Bytes(), p, 1));
    EXPECT_EQ(List(p), (std::vector<std::int32_t>{5, 6, 7}));

    // A half value at the end is not an entry.
    std::vector<std::uint8_t> half = EnumDesc(prop::kImagetone, 1, 2, {5, 6}, 3).Bytes();
    // The third of three announced entries is one byte long, too short for a value of this type.
    half.push_back(7);
    p = Part(prop::kImagetone);
    ASSERT_TRUE(ParsePropertyDesc(half, p, 1));
    EXPECT_EQ(List(p), (std::vector<std::int32_t>{5, 6}));

    // No form at all: value and default, no entries.
    std::vector<std::uint8_t> bare = EnumDesc(prop::kImagetone, 1, 2, {}).Bytes();
    // Takes off the form byte and the two bytes of the zero count, so the answer ends right after
    // the current value.
    bare.resize(bare.size() - 3);
    p = Part(prop::kImagetone);
    ASSERT_TRUE(ParsePropertyDesc(bare, p, 1));
    EXPECT_EQ(p.value, 2);
    EXPECT_EQ(p.listCount, 0);
}

TEST(CamletPropertyCodec, DescriptorsShorterThanTheirFixedFieldsFail) {
    for (std::uint16_t index :
         {prop::kExposureIndex, prop::kFlexibleProgram, prop::kFNumber, prop::kExposureBiasCompensation,
          prop::kMovieWindNoiseReduction, prop::kRemainContinuousShooting}) {
        SCOPED_TRACE(index);
        // An enumeration is built even for the range rows. The cuts fall before the form, so its
        // kind makes no difference.
        const std::vector<std::uint8_t> answer = EnumDesc(index, 1, 2, {1, 2}).Bytes();
        // The fixed head takes five bytes: code, type and the get/set byte. A cut at 5 leaves no
        // default, and at 6 a one-byte row has its default but still lacks the current value.
        for (std::size_t cut : {std::size_t{0}, std::size_t{5}, std::size_t{6}}) {
            PropertyPart p = Part(index);
            EXPECT_FALSE(ParsePropertyDesc(std::span(answer).first(cut), p, 1)) << cut;
        }
    }
}

// The flexible program's signed range spelled out; a step that does not move upwards gives the
// minimum alone, and the list ends at the record's 64 entries.
TEST(CamletPropertyCodec, FlexibleProgramSpellsOutItsRange) {
    // Only the first entries are spelled out and the count covers the rest: -30..30 by 2 gives 60
    // / 2 + 1 = 31. From -128 to 127 by 1 there would be 256 entries, of which 64 fit. From 120 by
    // 5 the list stops at 125, as 130 is past both the maximum and the type.
    struct Case {
        std::int64_t lo, hi, step;
        std::vector<std::int32_t> head;
        std::size_t count;
    };
    const Case cases[] = {
        {-30, 30, 2, {-30, -28, -26}, 31},
        {-3, 3, 3, {-3, 0, 3}, 3},
        {-4, 3, 3, {-4, -1, 2}, 3},  // the maximum is never reached
        {5, 9, 0, {5}, 1},
        {5, 9, -1, {5}, 1},
        {9, 5, 1, {}, 0},
        {-128, 127, 1, {-128, -127}, 64},
        {120, 127, 5, {120, 125}, 2},  // the next step would leave the signed byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lo);
        SCOPED_TRACE(c.step);
        PropertyPart p = Part(prop::kFlexibleProgram);
        ASSERT_TRUE(ParsePropertyDesc(RangeDesc(prop::kFlexibleProgram, 1, 0, -6, c.lo, c.hi, c.step).Bytes(), p, 1));
        EXPECT_EQ(p.value, -6);
        // Must stop the test on a mismatch, because the next line reads entries from the list.
        ASSERT_EQ(p.listCount, c.count);
        EXPECT_EQ(std::vector<std::int32_t>(p.list, p.list + c.head.size()), c.head);
    }
    // -6 goes out as 256 - 6 = 250, or 0xFA. The next value, 128, is one more than a signed byte
    // can hold.
    EXPECT_EQ(Encode(prop::kFlexibleProgram, -6), (std::vector<std::uint8_t>{0xFA}));
    EXPECT_TRUE(Encode(prop::kFlexibleProgram, 128).empty());
}

TEST(CamletPropertyCodec, ApertureInTenthsAndNoneForAnUnreadableLens) {
    PropertyPart p = Part(prop::kFNumber);
    ASSERT_TRUE(ParsePropertyDesc(EnumDesc(prop::kFNumber, 560, 800, {350, 560, 800, 2200}).Bytes(), p, 1));
    // Hundredths become tenths for current value, default and list alike, so 800 reads as 80.
    // Writing multiplies again and must give back the same 800.
    EXPECT_EQ(p.value, 80);
    EXPECT_EQ(p.defaultValue, 56);
    EXPECT_EQ(List(p), (std::vector<std::int32_t>{35, 56, 80, 220}));
    EXPECT_EQ(Encode(p), PtpBytes().U16(800).Bytes());

    p = Part(prop::kFNumber);
    // 0xFFFF as the current value overrides the rest of the answer. The default 560 and both
    // entries are valid, yet the record gets -1 for value and default and a list holding -1 alone.
    ASSERT_TRUE(ParsePropertyDesc(EnumDesc(prop::kFNumber, 560, 0xFFFF, {350, 560}).Bytes(), p, 1));
    EXPECT_EQ(p.value, -1);
    EXPECT_EQ(p.defaultValue, -1);
    EXPECT_EQ(List(p), (std::vector<std::int32_t>{-1}));
    EXPECT_TRUE(Encode(p).empty());  // "none" cannot be set
}

TEST(CamletPropertyCodec, ExposureCompensationInSixths) {
    PropertyPart p = Part(prop::kExposureBiasCompensation);
    ASSERT_TRUE(ParsePropertyDesc(
        EnumDesc(prop::kExposureBiasCompensation, 0, 333, {-1000, -666, -333, 0, 333, 666, 1000}).Bytes(), p, 1));
    // The camera counts in thousandths and rounds its thirds, so the conversion must round too:
    // 333 * 6 / 1000 is 1.998 and has to become 2, where cutting off would give 1.
    EXPECT_EQ(List(p), (std::vector<std::int32_t>{-6, -4, -2, 0, 2, 4, 6}));
    EXPECT_EQ(p.value, 2);

    p = Part(prop::kExposureBiasCompensation);
    // A mark no conversion could produce here, so it shows whether the value was touched.
    p.value = 99;
    // 250 is not among the entries sent. The parse still succeeds and fills the list, so success
    // alone does not mean that the value is new.
    ASSERT_TRUE(
        ParsePropertyDesc(EnumDesc(prop::kExposureBiasCompensation, 0, 250, {-500, 0, 500, 1500}).Bytes(), p, 1));
    EXPECT_EQ(List(p), (std::vector<std::int32_t>{-3, 0, 3, 9}));
    EXPECT_EQ(p.value, 99);  // the current value is not listed: unchanged

    // 8 sixths are one and a third stops, 1333 thousandths. Negative values travel as 16-bit two's
    // complement: -3 sixths is -500, sent as 0xFE0C.
    EXPECT_EQ(Encode(prop::kExposureBiasCompensation, 8), PtpBytes().U16(1333).Bytes());
    EXPECT_EQ(Encode(prop::kExposureBiasCompensation, -3), PtpBytes().U16(static_cast<std::uint16_t>(-500)).Bytes());
    EXPECT_EQ(Encode(prop::kExposureBiasCompensation, -12), PtpBytes().U16(static_cast<std::uint16_t>(-2000)).Bytes());
    // Thirds of a stop are multiples of two sixths and halves are multiples of three. These are
    // neither, so no camera value belongs to them.
    for (std::int32_t sixths : {7, 5, 1, -1, -5})
        EXPECT_TRUE(Encode(prop::kExposureBiasCompensation, sixths).empty()) << sixths;
}

TEST(CamletPropertyCodec, RangeRowsTakeTheirLimitsFromTheDescriptor) {
    PropertyPart p = Part(prop::kMovieWindNoiseReduction);
    // The record starts with zeros and no table limits, so the maximum of 1 can only come from the
    // descriptor.
    ASSERT_TRUE(ParsePropertyDesc(RangeDesc(prop::kMovieWindNoiseReduction, 1, 0, 1, 0, 1, 1).Bytes(), p, 1));
    EXPECT_EQ(p.getSet, 1);
    EXPECT_EQ(p.value, 1);
    EXPECT_EQ(p.defaultValue, 0);
    EXPECT_EQ(p.minimum, 0);
    EXPECT_EQ(p.maximum, 1);

    p = Part(prop::kRemainContinuousShooting);
    // Default, current value and limits are chosen to tell the fields apart: 100 stands before 37
    // in the answer, and a swap would show.
    ASSERT_TRUE(ParsePropertyDesc(RangeDesc(prop::kRemainContinuousShooting, 0, 100, 37, 0, 100, 1).Bytes(), p, 1));
    EXPECT_EQ(p.getSet, 0);
    EXPECT_EQ(p.value, 37);
    EXPECT_EQ(p.defaultValue, 100);
    EXPECT_EQ(p.minimum, 0);
    EXPECT_EQ(p.maximum, 100);
}

TEST(CamletPropertyCodec, LensTypeTakesTheLowWordOfA64BitDescriptor) {
    PropertyPart p = Part(prop::kLensType);
    // First at the width the table gives for this row; the answer after it carries the same
    // property in eight bytes.
    ASSERT_TRUE(ParsePropertyDesc(RangeDesc(prop::kLensType, 0, 0, 0x93, 0, 255, 1).Bytes(), p, 1));
    EXPECT_EQ(p.value, 0x93);

    const std::vector<std::uint8_t> wide =
        PtpBytes().DescHead(ptp::dpc::kLensType, 0x0008, 0).U64(0).U64(0x1234000001C3ull).U8(1).U64(0).U64(511).U64(1);
    p = Part(prop::kLensType);
    ASSERT_TRUE(ParsePropertyDesc(wide, p, 1));
    // Of 0x1234000001C3 the low 32 bits are 0x000001C3. The upper part is dropped and does not
    // make the read fail.
    EXPECT_EQ(p.value, 0x1C3);
    p = Part(prop::kLensType);
    // Five bytes of head and eight of default leave three for the current value. Even these low
    // bytes are not used, since the field is incomplete.
    EXPECT_FALSE(ParsePropertyDesc(std::span(wide).first(16), p, 1));
}

// ---- texts --------------------------------------------------------------------------------------

TEST(CamletPropertyCodec, TextsKeepTheirLowBytesWithinTheRecord) {
    // Strings start with a count of 16-bit units that includes the terminator. In the last row
    // 0x4142 keeps only its low byte 0x42, the letter B. A string that ends early keeps the whole
    // units received.
    struct Case {
        std::vector<std::uint8_t> answer;
        std::string expected;
    };
    const std::string longText(100, 'x');
    std::vector<std::uint8_t> cut = PtpBytes().Str("Orvel camera").Bytes();
    cut.resize(1 + 2 * 5 + 1);  // five units and half of the sixth
    const Case cases[] = {
        {PtpBytes().Str("J. Smith").Bytes(), "J. Smith"},
        {PtpBytes().Str("").Bytes(), ""},
        {PtpBytes().Str(longText).Bytes(), std::string(66, 'x')},  // the last byte stays a terminator
        {cut, "Orvel"},
        {{1}, ""},  // a terminator announced and not sent
        {PtpBytes().U8(3).U16(0x4142).U16(0x0043).U16(0).Bytes(), "BC"},
    };
    for (std::uint16_t index : {prop::kUserComment, prop::kArtistName, prop::kCopyrightInfo}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.expected);
            PropertyPart p = Part(index);
            // Fills the text with a visible character, so a terminator the parser fails to write
            // is not hidden by zeros already there.
            std::memset(p.text, '#', sizeof p.text);
            ASSERT_TRUE(ParsePropertyDesc(c.answer, p, 1));
            EXPECT_EQ(std::string(p.text, p.textLength), c.expected);
            EXPECT_EQ(p.text[sizeof p.text - 1], 0);
            // Both ways of finding the end must agree: the stored length and the first zero byte.
            EXPECT_EQ(std::strlen(p.text), c.expected.size());
        }
        PropertyPart empty = Part(index);
        // Without the count byte there is no string, and the read fails. An answer of just that
        // byte still reads as an empty text.
        EXPECT_FALSE(ParsePropertyDesc({}, empty, 1));
    }
}

TEST(CamletPropertyCodec, TextsGoOutAsPtpStringsOfAtMostTheRecordsLength) {
    PropertyPart p = Part(prop::kArtistName);
    std::memcpy(p.text, "Ann", 3);
    p.textLength = 3;
    EXPECT_EQ(Encode(p), PtpBytes().Str("Ann").Bytes());
    p.textLength = 0;
    // An empty text is not an empty answer: the count 1 covers the terminator, and its two zero
    // bytes follow.
    EXPECT_EQ(Encode(p), (std::vector<std::uint8_t>{1, 0, 0}));
    std::memset(p.text, 'y', sizeof p.text);
    // 67 characters are the most that go out, one more than the 66 kept on reading. With the
    // terminator this makes 1 + 2 * 68 = 137 bytes.
    p.textLength = 67;
    EXPECT_EQ(Encode(p), PtpBytes().Str(std::string(67, 'y')).Bytes());
    p.textLength = 68;
    // One character more is refused whole, not cut to fit.
    EXPECT_TRUE(Encode(p).empty());
}

// ---- writing ------------------------------------------------------------------------------------

TEST(CamletPropertyCodec, ValuesTheirTypeCannotCarryAreNotWritten) {
    // Most rows sit at the edge of a type, such as 255 and 256. The aperture 6554 would fit in 16
    // bits itself, but in hundredths it is 65540 and does not. A shutter speed of -1 is the bit
    // pattern 0xFFFFFFFF and is written. Exposure index 70000 passes CheckPropertySet, so it is
    // the encoder that stops it.
    struct Case {
        std::uint16_t index;
        std::int32_t value;
        bool written;
    };
    const Case cases[] = {
        {prop::kWBFluorescentType, 255, true},   {prop::kWBFluorescentType, 256, false},
        {prop::kWBFluorescentType, -1, false},   {prop::kInternalFlashComp, -128, true},
        {prop::kInternalFlashComp, -129, false}, {prop::kWBTuneAuto, 65535, true},
        {prop::kExposureIndex, 70000, false},    {prop::kBurstNumber, -1, false},
        {prop::kShutterSpeed, -1, true},         {prop::kFNumber, 6554, false},
    };
    for (const Case& c : cases) EXPECT_EQ(!Encode(c.index, c.value).empty(), c.written) << c.index << " " << c.value;

    PropertyPart p = Part(prop::kShutterSpeed);
    p.value = 1;
    // A shutter speed needs four bytes. With room for three, the encoder must report 0 and not a
    // partial value.
    std::uint8_t small[3];
    EXPECT_EQ(EncodePropertyValue(p, small, 1), 0u);
    PropertyPart text = Part(prop::kUserComment);
    text.textLength = 2;
    // Two characters and the terminator need 1 + 2 * 3 = 7 bytes, one more than there is.
    std::uint8_t six[6];
    EXPECT_EQ(EncodePropertyValue(text, six, 1), 0u);
}

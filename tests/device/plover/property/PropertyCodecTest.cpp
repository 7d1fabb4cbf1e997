/*
 * Checks the translation between the camera's property bytes and the module's property records in
 * both directions. The free functions for strings and exposure steps come first, because the
 * property tests further down meet the same byte forms again. A decoding test builds an answer
 * with PtpBytes, parses it into a zeroed record and compares value, default, limits and list; an
 * encoding test fills a record and compares the bytes written. The fixture builds the value lists
 * before each of its tests, since codes are translated through them. Failures are checked by their
 * reason code as well as by what they leave in the record.
 */
#include "tests/device/property/PtpBytes.h"
#include "device/plover/property/AllowedValues.h"
#include "device/property/ExposureCompCodec.h"
#include "device/plover/property/PropertyCodec.h"
#include "device/plover/property/PropertyTable.h"
#include "device/property/PtpString.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

using namespace ov;
using namespace ov::device;
using ov::device::test::PtpBytes;

namespace {

class PropertyCodec : public ::testing::Test {
protected:
    // The lists are built with the same argument, 1, that the parse and encode calls in these
    // tests receive, so both sides work from the same setup.
    void SetUp() override { BuildValueLists(1); }

    // The record is zeroed before the index is set, so a field the parser leaves alone reads as 0.
    // Tests that must tell "untouched" from "set to 0" store a marker in the field first.
    static PropertyDescription Desc(std::uint16_t index) {
        PropertyDescription d;
        std::memset(&d, 0, sizeof d);
        d.index = index;
        return d;
    }
    // Folds the parser's bool and its reason into one number: 0 for success, otherwise the reason
    // word. That lets a test compare success and failure in a single expectation.
    static DeviceControlResult Parse(const std::vector<std::uint8_t>& answer, PropertyDescription& d) {
        DeviceControlResult why = 0;
        return ParsePropertyDesc(answer, d, 1, &why) ? 0 : why;
    }
    // Copies just the first count entries, so leftovers behind them in the fixed array do not
    // enter the comparison. It relies on count being within the array's size.
    static std::vector<std::int32_t> List(const PropertyDescription& d) {
        return std::vector<std::int32_t>(d.list.values, d.list.values + d.count);
    }
};

}  // namespace

// ---- strings -------------------------------------------------------------------------------------

TEST(PtpStrings, DecodeKeepsTheLowBytesAndChecksBothSides) {
    // The count byte includes the terminator: three letters are sent as four units, hence the
    // count of 4 below. The reader must also end exactly behind the terminator, because other
    // fields can follow a string.
    std::vector<std::uint8_t> hello = PtpBytes().Str("Hi!");
    char dest[8];
    std::uint8_t count = 0;
    codec::ByteReader in(hello.data(), hello.size());
    ASSERT_TRUE(DecodePtpString(dest, in, count));
    EXPECT_EQ(count, 4);
    EXPECT_STREQ(dest, "Hi!");
    EXPECT_TRUE(in.AtEnd());

    struct Bad {
        std::vector<std::uint8_t> bytes;
        std::size_t destSize;
        DeviceControlResult why;
    };
    // Rows one and two fail on the input side, row three on the destination side. Eight letters
    // plus the terminator are nine units, one more than the eight bytes offered.
    const Bad bad[] = {
        {{}, 8, kPropAnswerTruncated},                        // no count byte
        {{5, 'a', 0, 'b', 0}, 8, kPropAnswerTruncated},       // five units announced, two sent
        {PtpBytes().Str("abcdefgh"), 8, kPropStringTooLong},  // nine units into eight bytes
    };
    for (const Bad& b : bad) {
        char small[8];
        // The filler makes the zeroing visible: without it, a zero in small[0] could be chance. In
        // the same way 77 shows that a failed decode leaves the caller's count alone.
        std::memset(small, 'x', sizeof small);
        codec::ByteReader r(b.bytes.data(), b.bytes.size());
        DeviceControlResult why = 0;
        count = 77;
        EXPECT_FALSE(DecodePtpString(std::span<char>(small, b.destSize), r, count, &why));
        EXPECT_EQ(why, b.why);
        EXPECT_EQ(count, 77);
        EXPECT_EQ(small[0], 0);  // zeroed, nothing copied past the count
    }
}

TEST(PtpStrings, EncodeWritesUnitsWithTheirTerminator) {
    std::uint8_t out[16];
    // An encoded string takes one count byte plus two bytes for each unit, terminator included.
    // "Ab" needs 1 + 2 * 3 = 7 bytes, the empty string 1 + 2 = 3, and seven letters 1 + 2 * 8 =
    // 17. A result of 0 therefore clearly means refusal, as even an empty text writes three bytes.
    ASSERT_EQ(EncodePtpString("Ab", out), 7u);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 7), (std::vector<std::uint8_t>{3, 'A', 0, 'b', 0, 0, 0}));
    EXPECT_EQ(EncodePtpString("", out), 3u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(EncodePtpString("abcdefg", out), 0u);  // 17 bytes into 16
    std::vector<std::uint8_t> big(600);
    // 254 letters are the longest text that can be sent: 255 units fill the count byte, and 1 + 2
    // * 255 gives 511 bytes. The 600-byte buffer makes sure that the next line fails on the count
    // and not on space.
    EXPECT_EQ(EncodePtpString(std::string(254, 'z'), big), 511u);
    EXPECT_EQ(EncodePtpString(std::string(255, 'z'), big), 0u);  // a count of 256 does not fit its byte
}

// ---- exposure compensation -----------------------------------------------------------------------

TEST(ExposureComp, CameraThousandthsBecomeSixths) {
    // The camera cuts thirds to whole thousandths, so plain integer division would miss: -1666 * 6
    // / 1000 is -9.996 and has to become -10. 250 would be one and a half sixths, lies on neither
    // a third nor a half stop, and gives 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {-1666, -10}, {-1333, -8}, {-1000, -6}, {-500, -3}, {0, 0},       {333, 2},     {1000, 6},
        {666, 4},     {-666, -4},  {1500, 9},   {250, 0},   {-2333, -14}, {32666, 196},
    };
    for (auto [camera, sixths] : cases) EXPECT_EQ(ExposureSixthsFromCamera(camera), sixths) << camera;
}

TEST(ExposureComp, SixthsBecomeThousandthsOrAreRefused) {
    struct Case {
        std::int32_t sixths;
        bool ok;
        std::int16_t camera;
    };
    // Only multiples of two sixths (thirds) or three sixths (halves) are accepted, so 1, 5 and 7
    // are refused. The result is cut towards zero: 8 * 1000 / 6 gives 1333 and -10 gives -1666.
    // 196 still fits with 32666, while 198 would need 33000, above the INT16 limit of 32767.
    const Case cases[] = {
        {8, true, 1333},    {-8, true, -1333},  {9, true, 1500}, {-3, true, -500}, {0, true, 0},   {6, true, 1000},
        {-10, true, -1666}, {2, true, 333},     {7, false, 0},   {1, false, 0},    {-1, false, 0}, {5, false, 0},
        {-7, false, 0},     {196, true, 32666}, {198, false, 0}, {-198, false, 0},  // beyond an INT16
    };
    for (const Case& c : cases) {
        std::int16_t camera = 0;
        EXPECT_EQ(ExposureCameraFromSixths(c.sixths, camera), c.ok) << c.sixths;
        if (c.ok) {
            EXPECT_EQ(camera, c.camera) << c.sixths;
            // Each accepted step must survive the way back, otherwise a value written to the
            // camera would read back as a different one.
            EXPECT_EQ(ExposureSixthsFromCamera(camera), c.sixths);
        }
    }
}

// ---- decoding: bare values of every type ----------------------------------------------------------

TEST_F(PropertyCodec, BareValuesOfEveryTypeAreReadAndTranslated) {
    struct Case {
        std::uint16_t index;
        std::vector<std::uint8_t> answer;
        std::int32_t value;
    };
    // Each answer here is the value alone, without a description head. Where a property has a
    // list, the camera's code is replaced by the module's number for it, and the lists differ by
    // property: 64000 is 21 for index 39, but 25 for index 46 in the ISO limit test. In the last
    // row 56 becomes 5, so the remainder is dropped, not rounded.
    const Case cases[] = {
        {55, PtpBytes().U8(0xFE), -2},          // INT8, sign kept
        {2, PtpBytes().U8(200), 200},           // UINT8 without a list
        {54, PtpBytes().U8(4), 8},              // UINT8 with a list
        {3, PtpBytes().U16(0x8010), 5},         // UINT16 with a list
        {16, PtpBytes().U16(6500), 6500},       // UINT16
        {220, PtpBytes().U32(0xFFFFFFFF), -1},  // INT32
        {39, PtpBytes().U32(64000), 21},        // UINT32 with a list
        {39, PtpBytes().U32(51200), 39},
        {246, PtpBytes().U64(0x1FF), 0x1FF},          // UINT64
        {40, PtpBytes().U64(0xF000870003C0000), 13},  // UINT64 with a list
        {250, PtpBytes().U16(56), 5},                 // tenths of a stop
    };
    for (const Case& c : cases) {
        PropertyDescription d = Desc(c.index);
        // A marker that no row expects, so a parse that reports success without storing a value is
        // noticed.
        d.value = 12345;
        EXPECT_EQ(Parse(c.answer, d), 0u) << c.index;
        EXPECT_EQ(d.value, c.value) << c.index;
    }
}

TEST_F(PropertyCodec, AValueOutsideItsListOrWithoutATypeFails) {
    PropertyDescription d = Desc(39);
    // A failed lookup must keep the previous value, here 7, rather than leave a half-translated
    // one behind.
    d.value = 7;
    EXPECT_EQ(Parse(PtpBytes().U32(123), d), kPropCannotDecode);
    EXPECT_EQ(d.value, 7);
    d = Desc(prop::kRawJpegTransferStatus);  // not a camera property
    EXPECT_EQ(Parse(PtpBytes().U8(1), d), kPropCannotDecode);
    // Unlike the transfer status, which has a table row but no camera type, index 252 has no row
    // at all. Both end in the same reason code.
    d = Desc(252);
    EXPECT_EQ(Parse(PtpBytes().U8(1), d), kPropCannotDecode);
}

TEST_F(PropertyCodec, StringsAndArrays) {
    PropertyDescription d = Desc(161);  // ArtistName
    ASSERT_EQ(Parse(PtpBytes().Str("Ansel"), d), 0u);
    // The stored length leaves the terminator out, although the count byte sent includes it:
    // "Ansel" is sent as 6 and stored as 5.
    EXPECT_EQ(d.list.textLength, 5);
    EXPECT_STREQ(d.list.text, "Ansel");
    d = Desc(161);
    // A count byte of 0 with nothing behind it is a valid empty text, not a truncated answer.
    ASSERT_EQ(Parse(PtpBytes().U8(0), d), 0u);
    EXPECT_EQ(d.list.textLength, 0);
    d = Desc(161);
    // The longest text the count byte allows: 254 letters plus the terminator. The zero expected
    // at position 254 shows that the record has room for both.
    ASSERT_EQ(Parse(PtpBytes().Str(std::string(254, 'q')), d), 0u);
    EXPECT_EQ(d.list.textLength, 254);
    EXPECT_EQ(d.list.text[254], 0);

    d = Desc(prop::kTimeCodeOrigin);
    // The default array comes first, then the current one, each led by a 32-bit element count. The
    // final zero byte lies behind the third current element and is not required; the truncation
    // test below parses an array answer without it.
    auto arrays = PtpBytes().DescHead(0xD1FD, 0x4002, 1).U32(2).U8(7).U8(8).U32(3).U8(1).U8(2).U8(255).U8(0);
    ASSERT_EQ(Parse(arrays, d), 0u);
    EXPECT_EQ(d.arrays.defaultCount, 2);
    EXPECT_EQ(d.arrays.defaults[1], 8);
    EXPECT_EQ(d.arrays.currentCount, 3);
    EXPECT_EQ(d.arrays.current[2], 255);
    EXPECT_EQ(d.getSet, 1);
}

// ---- decoding: descriptions -------------------------------------------------------------------------

TEST_F(PropertyCodec, RangeDescriptionsGiveValueDefaultAndLimits) {
    struct Case {
        std::uint16_t index;
        std::vector<std::uint8_t> answer;
        std::int32_t value, def, min, max;
        std::uint8_t getSet;
    };
    // After the head come default, current value and a form byte; form 1 is followed by minimum,
    // maximum and step. Default precedes current, so 200 then 150 in the second row means value
    // 150 and default 200. INT8 limits keep their sign: 0xEE is -18. In the last row the form byte
    // is 0, so no limits follow and the preset 0 to 360 must remain.
    const Case cases[] = {
        {42, PtpBytes().DescHead(0xD0AA, 2, 1).U8(0).U8(1).U8(1).U8(0).U8(1).U8(1), 1, 0, 0, 1, 1},
        {130, PtpBytes().DescHead(0xD069, 2, 0).U8(200).U8(150).U8(1).U8(1).U8(250).U8(1), 150, 200, 1, 250, 0},
        {232, PtpBytes().DescHead(0xD126, 1, 1).U8(0).U8(0xFA).U8(1).U8(0xEE).U8(6).U8(1), -6, 0, -18, 6, 1},
        {237, PtpBytes().DescHead(0xD1E6, 6, 1).U32(0).U32(1234).U8(1).U32(0).U32(9999).U32(1), 1234, 0, 0, 9999, 1},
        {176, PtpBytes().DescHead(0x5018, 4, 1).U16(100).U16(3).U8(1).U16(1).U16(100).U16(1), 3, 100, 1, 100, 0xEE},
        {203, PtpBytes().DescHead(0xD1B4, 4, 0).U16(360).U16(17).U8(0), 17, 360, 0, 360, 0},
    };
    for (const Case& c : cases) {
        PropertyDescription d = Desc(c.index);
        d.minimum = 0;
        d.maximum = 360;
        // Marks the access flag so that a skipped one shows. Index 176 sends 1 in its head but
        // keeps 0xEE, meaning that this property's flag is not taken from the answer.
        d.getSet = 0xEE;
        ASSERT_EQ(Parse(c.answer, d), 0u) << c.index;
        EXPECT_EQ(d.value, c.value) << c.index;
        EXPECT_EQ(d.defaultValue, c.def) << c.index;
        EXPECT_EQ(d.minimum, c.min) << c.index;
        EXPECT_EQ(d.maximum, c.max) << c.index;
        EXPECT_EQ(d.getSet, c.getSet) << c.index;
    }
}

TEST_F(PropertyCodec, EnumerationsListPositionsOfTheCamerasCodes) {
    // FlashMode: UINT16 codes listed in the camera's order, numbered by the module.
    PropertyDescription d = Desc(172);
    // Default 0x8010 and current 2, then form 2 with three codes. Under this property's list 2
    // becomes 5, 0x8011 becomes 2 and 0x8010 becomes 0, so the result {5, 2, 0} follows the
    // camera's order and is not sorted.
    auto flash = PtpBytes().DescHead(0x500C, 4, 1).U16(0x8010).U16(2).U8(2).U16(3).U16(2).U16(0x8011).U16(0x8010);
    ASSERT_EQ(Parse(flash, d), 0u);
    EXPECT_EQ(d.value, 5);
    EXPECT_EQ(d.defaultValue, 0);
    EXPECT_EQ(List(d), (std::vector<std::int32_t>{5, 2, 0}));
    EXPECT_EQ(d.getSet, 1);

    // ShutterSpeed: UINT32 without a list, passed through.
    d = Desc(167);
    // The second code has its top bit set. It is kept bit for bit in the signed field, where it
    // reads as a negative number, so comparisons need the cast.
    auto shutter =
        PtpBytes().DescHead(0xD100, 6, 1).U32(0x10FA0).U32(0x800100C8).U8(2).U16(2).U32(0x10FA0).U32(0x800100C8);
    ASSERT_EQ(Parse(shutter, d), 0u);
    EXPECT_EQ(d.value, static_cast<std::int32_t>(0x800100C8));
    EXPECT_EQ(List(d), (std::vector<std::int32_t>{0x10FA0, static_cast<std::int32_t>(0x800100C8)}));

    // A UINT8 enumeration whose code is missing from the list fails, but every entry is still tried.
    d = Desc(122);  // AFcPriority: 0 -> 0, 3 -> 1
    // The code 9 is the one without an entry. The 3 behind it still lands in slot 2, so a failing
    // entry does not shift those after it.
    auto af = PtpBytes().DescHead(0xD048, 2, 1).U8(3).U8(3).U8(2).U16(3).U8(0).U8(9).U8(3);
    EXPECT_EQ(Parse(af, d), kPropCannotDecode);
    EXPECT_EQ(d.value, 1);
    EXPECT_EQ(d.list.values[0], 0);
    EXPECT_EQ(d.list.values[2], 1);

    // MovieVignetteControl lists 100 as itself.
    d = Desc(110);
    // The code 4 becomes 3 while 100 stays 100, so numbers in this list are not simply positions
    // and must not be used as array indexes.
    ASSERT_EQ(Parse(PtpBytes().DescHead(0xD23E, 4, 1).U16(0).U16(100).U8(2).U16(2).U16(100).U16(4), d), 0u);
    EXPECT_EQ(d.value, 100);
    EXPECT_EQ(List(d), (std::vector<std::int32_t>{100, 3}));
}

TEST_F(PropertyCodec, PictureSizesAreListedTexts) {
    PropertyDescription d = Desc(prop::kImageSize);
    // Sizes are sent as texts and matched as a whole: the default "6048x4024" is number 0,
    // "3840x2160" is 12 and the current "1920x1080" is 13.
    auto sizes = PtpBytes()
                     .DescHead(0x5003, 0xFFFF, 1)
                     .Str("6048x4024")
                     .Str("1920x1080")
                     .U8(2)
                     .U16(3)
                     .Str("3840x2160")
                     .Str("1920x1080")
                     .Str("6048x4024");
    ASSERT_EQ(Parse(sizes, d), 0u);
    EXPECT_EQ(d.value, 13);
    EXPECT_EQ(d.defaultValue, 0);
    EXPECT_EQ(List(d), (std::vector<std::int32_t>{12, 13, 0}));
    EXPECT_EQ(d.getSet, 0);  // not taken from a string description

    d = Desc(prop::kRawImageSize);
    // The enumeration is empty on purpose: the failure comes from the current size, not from a
    // listed one.
    auto raw = PtpBytes().DescHead(0xD0B6, 0xFFFF, 1).Str("6048x4024").Str("1920x1080").U8(2).U16(0);
    EXPECT_EQ(Parse(raw, d), kPropCannotDecode);  // the raw sizes have no movie-sized entry
}

TEST_F(PropertyCodec, MovieIsoLimitGivesPositionsOfItsExtremes) {
    PropertyDescription d = Desc(46);
    // The default is 51200 and the current value 64000. The four listed codes are out of order and
    // the last of them, 64000, has number 25 and not the expected maximum of 29, so the limits
    // cannot be read off the end of the list. The default's number 37 lies above that maximum and
    // is neither clamped nor refused, though 51200 is not among the four.
    auto iso =
        PtpBytes().DescHead(0xD0AE, 6, 1).U32(51200).U32(64000).U8(2).U16(4).U32(6400).U32(0x32000).U32(200).U32(64000);
    d.count = 99;
    ASSERT_EQ(Parse(iso, d), 0u);
    EXPECT_EQ(d.value, 25);
    EXPECT_EQ(d.defaultValue, 37);
    EXPECT_EQ(d.minimum, 0);
    EXPECT_EQ(d.maximum, 29);
    EXPECT_EQ(d.count, 99);  // the list itself is not kept
}

TEST_F(PropertyCodec, FlexibleProgramListsItsSteps) {
    struct Case {
        std::int8_t min, max, step;
        DeviceControlResult result;
        std::vector<std::int32_t> list;
    };
    // The camera sends a range, which the decoder expands from minimum by step while it stays
    // within maximum. With -2 to 3 by 2 that gives -2, 0 and 2, as 4 would be past the end. A step
    // of 0 and a reversed range succeed with an empty list, whereas a negative step has to be
    // refused before the expansion starts.
    const Case cases[] = {
        {-3, 3, 3, 0, {-3, 0, 3}},
        {-2, 3, 2, 0, {-2, 0, 2}},
        {-3, 3, 0, 0, {}},                       // no step: no list
        {3, -3, 1, 0, {}},                       // empty range
        {-128, 127, 1, kPropTooManyValues, {}},  // 256 steps do not fit
        {-3, 3, -1, kPropCannotDecode, {}},      // a range that never ends
    };
    for (const Case& c : cases) {
        PropertyDescription d = Desc(prop::kFlexibleProgram);
        d.minimum = -30;
        d.maximum = 30;
        auto b = PtpBytes()
                     .DescHead(0xD109, 1, 1)
                     .U8(0)
                     .U8(0xFF)
                     .U8(1)
                     .U8(static_cast<std::uint8_t>(c.min))
                     .U8(static_cast<std::uint8_t>(c.max))
                     .U8(static_cast<std::uint8_t>(c.step));
        EXPECT_EQ(Parse(b, d), c.result) << int(c.min) << ".." << int(c.max) << "/" << int(c.step);
        // The list is compared for failing rows too: a refused range must leave count at 0, not a
        // partly filled list.
        EXPECT_EQ(List(d), c.list);
        if (!c.result) {
            EXPECT_EQ(d.value, -1);
            EXPECT_EQ(d.minimum, -30);  // the table's limits stay
        }
    }
}

TEST_F(PropertyCodec, ApertureAndExposureLists) {
    PropertyDescription d = Desc(prop::kFNumber);
    // An enumeration announcing no entries still yields one list element, -1. The code 0xFFFF also
    // turns into -1 here instead of 65535.
    ASSERT_EQ(Parse(PtpBytes().DescHead(0x5007, 4, 1).U16(0xFFFF).U16(0xFFFF).U8(2).U16(0), d), 0u);
    EXPECT_EQ(List(d), (std::vector<std::int32_t>{-1}));
    EXPECT_EQ(d.value, -1);
    EXPECT_EQ(d.defaultValue, -1);

    d = Desc(prop::kMovieAperture);
    ASSERT_EQ(Parse(PtpBytes().DescHead(0xD1A9, 4, 1).U16(280).U16(560).U8(2).U16(3).U16(280).U16(560).U16(800), d),
              0u);
    EXPECT_EQ(List(d), (std::vector<std::int32_t>{280, 560, 800}));
    EXPECT_EQ(d.value, 560);
    EXPECT_EQ(d.defaultValue, 280);

    d = Desc(prop::kExposureBiasCompensation);
    // 42 and 9 are markers. The head sends access flag 1 and the answer a default of 0, yet
    // neither may reach the record for this property.
    d.defaultValue = 42;
    d.getSet = 9;
    auto ev = PtpBytes().DescHead(0x5010, 3, 1).U16(0).U16(static_cast<std::uint16_t>(-1333)).U8(2).U16(7);
    // The camera's thousandths are listed as sixths of a stop, for example 333 as 2 and -500 as
    // -3, in the order sent.
    for (int v : {-1666, -1333, -1000, -500, 0, 333, 1000}) ev.U16(static_cast<std::uint16_t>(v));
    ASSERT_EQ(Parse(ev, d), 0u);
    EXPECT_EQ(List(d), (std::vector<std::int32_t>{-10, -8, -6, -3, 0, 2, 6}));
    EXPECT_EQ(d.value, -8);
    EXPECT_EQ(d.defaultValue, 42);
    EXPECT_EQ(d.getSet, 9);
}

// ---- decoding: malformed answers ------------------------------------------------------------------

// Every answer cut short of what the decoder needs fails as truncated, never reading past it.
TEST_F(PropertyCodec, EveryCutOfAnAnswerFailsAsTruncated) {
    struct Case {
        std::uint16_t index;
        std::vector<std::uint8_t> answer;
    };
    // Each answer ends with the last byte the decoder needs; one spare byte would let the longest
    // cut succeed. That is why the range rows for 42 and 237 leave out the step, while the
    // flexible program keeps it, as its list cannot be built without one.
    const Case cases[] = {
        {2, PtpBytes().U8(3)},
        {39, PtpBytes().U32(6400)},
        {40, PtpBytes().U64(0xF000870003C0000)},
        {161, PtpBytes().Str("Ansel")},
        {42, PtpBytes().DescHead(0xD0AA, 2).U8(0).U8(1).U8(1).U8(0).U8(1)},
        {237, PtpBytes().DescHead(0xD1E6, 6).U32(0).U32(1234).U8(1).U32(0).U32(9999)},
        {46, PtpBytes().DescHead(0xD0AE, 6).U32(200).U32(200).U8(2).U16(2).U32(200).U32(250)},
        {172, PtpBytes().DescHead(0x500C, 4).U16(2).U16(2).U8(2).U16(2).U16(2).U16(4)},
        {prop::kFlexibleProgram, PtpBytes().DescHead(0xD109, 1).U8(0).U8(0).U8(1).U8(0xFD).U8(3).U8(1)},
        {prop::kMovieAperture, PtpBytes().DescHead(0xD1A9, 4).U16(280).U16(560).U8(2).U16(2).U16(280).U16(560)},
        {prop::kExposureBiasCompensation, PtpBytes().DescHead(0x5010, 3).U16(0).U16(0).U8(2).U16(2).U16(0).U16(333)},
        {prop::kTimeCodeOrigin, PtpBytes().DescHead(0xD1FD, 0x4002).U32(1).U8(7).U32(2).U8(1).U8(2)},
        {prop::kImageSize, PtpBytes()
                               .DescHead(0x5003, 0xFFFF)
                               .Str("3840x2160")
                               .Str("1920x1080")
                               .U8(2)
                               .U16(2)
                               .Str("3840x2160")
                               .Str("1920x1080")},
    };
    for (const Case& c : cases) {
        PropertyDescription whole = Desc(c.index);
        // The uncut answer has to parse first. Otherwise the cuts could fail for a reason that has
        // nothing to do with their length.
        ASSERT_EQ(Parse(c.answer, whole), 0u) << c.index;
        for (std::size_t cut = 0; cut < c.answer.size(); ++cut) {
            // A copy of exactly `cut` bytes, so that reading past it is seen by the sanitiser-free build too.
            std::vector<std::uint8_t> shorter(c.answer.begin(), c.answer.begin() + cut);
            PropertyDescription d = Desc(c.index);
            EXPECT_EQ(Parse(shorter, d), kPropAnswerTruncated) << c.index << " cut at " << cut;
        }
    }
}

TEST_F(PropertyCodec, CountsBeyondTheRecordFail) {
    struct Case {
        std::uint16_t index;
        std::vector<std::uint8_t> answer;
        DeviceControlResult why;
    };
    // Takes the announced count and the number of values really sent separately, so that a row can
    // make them disagree.
    auto enumOf = [](std::uint16_t n, std::size_t present) {
        PtpBytes b;
        b.DescHead(0xD100, 6).U32(1).U32(1).U8(2).U16(n);
        for (std::size_t i = 0; i < present; ++i) b.U32(1);
        return std::vector<std::uint8_t>(b.Bytes());
    };
    // Sends three labels whatever count is announced. labels(4) thus runs out of bytes, while
    // labels(129) must be refused for its count before the missing labels are noticed.
    auto labels = [](std::uint16_t n) {
        PtpBytes b;
        b.DescHead(0x5003, 0xFFFF).Str("3840x2160").Str("3840x2160").U8(2).U16(n);
        for (int i = 0; i < 3; ++i) b.Str("3840x2160");
        return std::vector<std::uint8_t>(b.Bytes());
    };
    // Counts are checked against the record's capacity before any element is read: 0xFFFF values
    // with only 40 present is reported as too many, not as truncated. 128 passes that check and
    // then fails on the missing last value. The arrays have a limit of their own, 64 elements.
    const Case cases[] = {
        {167, enumOf(129, 129), kPropTooManyValues},  // more values than the record holds
        {167, enumOf(0xFFFF, 40), kPropTooManyValues},
        {167, enumOf(128, 127), kPropAnswerTruncated},  // fits the record, not the answer
        {prop::kImageSize, labels(129), kPropTooManyValues},
        {prop::kImageSize, labels(4), kPropAnswerTruncated},
        {prop::kTimeCodeOrigin,
         PtpBytes().DescHead(0xD1FD, 0x4002).U32(65).Raw(std::vector<std::uint8_t>(65, 1)).U32(0), kPropArrayTooLong},
        {prop::kTimeCodeOrigin, PtpBytes().DescHead(0xD1FD, 0x4002).U32(0).U32(0xFFFFFFFF), kPropArrayTooLong},
        {prop::kTimeCodeOrigin, PtpBytes().DescHead(0xD1FD, 0x4002).U32(0).U32(64).U8(1), kPropAnswerTruncated},
        {161, PtpBytes().U8(255).U16('a'), kPropAnswerTruncated},
    };
    for (const Case& c : cases) {
        PropertyDescription d = Desc(c.index);
        EXPECT_EQ(Parse(c.answer, d), c.why) << c.index;
        // Holds after a failure as well, so code that walks count entries of a refused record
        // stays inside the array.
        EXPECT_LE(d.count, kOvPropertyMaxValues);
    }
    // 128 values and 64 elements are fine.
    PropertyDescription d = Desc(167);
    ASSERT_EQ(Parse(enumOf(128, 128), d), 0u);
    EXPECT_EQ(d.count, 128);
    d = Desc(prop::kTimeCodeOrigin);
    ASSERT_EQ(Parse(PtpBytes().DescHead(0xD1FD, 0x4002).U32(64).Raw(std::vector<std::uint8_t>(64, 3)).U32(0), d), 0u);
    EXPECT_EQ(d.arrays.defaultCount, 64);
    EXPECT_EQ(d.arrays.defaults[63], 3);
}

// ---- encoding ---------------------------------------------------------------------------------------

TEST_F(PropertyCodec, ValuesAreEncodedInTheCamerasForm) {
    struct Case {
        std::uint16_t index;
        std::int32_t value;
        std::vector<std::uint8_t> bytes;  // empty: refused
    };
    // Numbers go out with the low byte first: 0x8010 becomes 10 80, and 1333, which is 0x535,
    // becomes 35 05. Exposure steps are turned back into thousandths, so 8 sixths are sent as 1333
    // and -3 as -500, while 7 sixths have no such form and are refused.
    const Case cases[] = {
        {3, 5, {0x10, 0x80}},                                // UINT16 through its list
        {2, 9, {9}},                                         // UINT8 as it is
        {55, -2, {0xFE}},                                    // INT8
        {133, 0, {0xC8, 0x00, 0x01, 0x80}},                  // UINT32 through its list
        {40, 13, PtpBytes().U64(0xF000870003C0000)},         // UINT64 through its list
        {prop::kExposureBiasCompensation, 8, {0x35, 0x05}},  // 1333
        {prop::kMovieExposureComp, -3, {0x0C, 0xFE}},        // -500
        {prop::kImageSize, 12, PtpBytes().Str("3840x2160")},
        {prop::kExposureBiasCompensation, 7, {}},
        {65, 4, {}},  // allowed by the range, not listed
        {prop::kImageSize, 14, {}},
        {220, 1, {}},                           // INT32 is never written
        {prop::kRawJpegTransferStatus, 1, {}},  // no camera type
    };
    for (const Case& c : cases) {
        PropertyDescription d = Desc(c.index);
        d.value = c.value;
        std::uint8_t out[1024];
        DeviceControlResult why = 0;
        const std::size_t n = EncodePropertyValue(d, out, 1, &why);
        // A refused value returns a length of 0, which makes this vector empty and equal to the
        // row's empty bytes.
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + n), c.bytes) << c.index;
        if (c.bytes.empty()) {
            EXPECT_EQ(why, kPropCannotEncode) << c.index;
        }
    }
    PropertyDescription d = Desc(prop::kImageSize);
    d.value = 13;
    std::uint8_t out[64];
    // Encoding a size also changes the record passed in: the label "1920x1080" for number 13
    // leaves its length of 9 there.
    EncodePropertyValue(d, out, 1);
    EXPECT_EQ(d.list.textLength, 9);  // the label's length
}

TEST_F(PropertyCodec, TextsAndArraysAreEncodedWithinTheirLimits) {
    std::uint8_t out[1024];
    PropertyDescription d = Desc(162);  // CopyrightInfo
    std::strcpy(d.list.text, "(c) me");
    d.list.textLength = 6;
    ASSERT_EQ(EncodePropertyValue(d, out, 1), 15u);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 15), std::vector<std::uint8_t>(PtpBytes().Str("(c) me")));

    // Fills the whole field and leaves no terminator, so the encoder has to go by textLength. 254
    // letters give the full 511 bytes; 255 would need a unit count of 256.
    std::memset(d.list.text, 'w', sizeof d.list.text);
    d.list.textLength = 254;
    EXPECT_EQ(EncodePropertyValue(d, out, 1), 511u);
    d.list.textLength = 255;
    DeviceControlResult why = 0;
    EXPECT_EQ(EncodePropertyValue(d, out, 1, &why), 0u);
    EXPECT_EQ(why, kPropStringTooLong);

    d = Desc(prop::kTimeCodeOrigin);
    d.arrays.currentCount = 3;
    // Elements are wider in the record than on the wire. 0x101 is sent as 1, and the total is a
    // four-byte count plus three single bytes, 7 in all.
    d.arrays.current[0] = 0x101;  // the low byte goes
    d.arrays.current[1] = 2;
    d.arrays.current[2] = 3;
    ASSERT_EQ(EncodePropertyValue(d, out, 1), 7u);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 7), (std::vector<std::uint8_t>{3, 0, 0, 0, 1, 2, 3}));
    // The count is signed, so -1 has to be caught as well as 65, the first value above the limit.
    for (std::int32_t bad : {65, -1}) {
        d.arrays.currentCount = bad;
        EXPECT_EQ(EncodePropertyValue(d, out, 1, &why), 0u);
        EXPECT_EQ(why, kPropArrayTooLong);
    }
    d.arrays.currentCount = 64;
    // 64 elements need 4 + 64 = 68 bytes. One byte less is refused with 0 instead of writing a
    // shortened array.
    EXPECT_EQ(EncodePropertyValue(d, std::span<std::uint8_t>(out, 67), 1), 0u);  // does not fit the output
    EXPECT_EQ(EncodePropertyValue(d, std::span<std::uint8_t>(out, 68), 1), 68u);
}

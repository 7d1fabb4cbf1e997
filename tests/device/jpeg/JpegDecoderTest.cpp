// Behaviour of the decoder on hand-made streams and patched fixtures: header checks, MCU layouts, restart
// handling, block decoding edge cases and the refusals that keep the picture within its buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "JpegTestSupport.h"

namespace ov::jpeg::test {
namespace {

const std::vector<std::uint8_t> kCounts2At1 = {2};     // two codes of length 1: '0', '1'
const std::vector<std::uint8_t> kCounts3At2 = {0, 3};  // three codes of length 2: '00', '01', '10'

// Grey 16 x 8 picture (two MCUs), quantisation 1 everywhere. DC codes: '0' = category 0, '1' = category 4.
// AC codes: '00' = end of block, '01' = run 15 size 1, '10' = sixteen zeros.
JpegBuilder GreyHeaders(std::uint8_t dcSecondSymbol = 0x04) {
    JpegBuilder b;
    b.Soi()
        .Quant(0x00, 1)
        .Frame(16, 8, {1, 0x11, 0})
        .Huffman(0x00, kCounts2At1, {0x00, dcSecondSymbol})
        .Huffman(0x10, kCounts3At2, {0x00, 0xF1, 0xF0})
        .Scan({1, 0x00});
    return b;
}

// A DC-only block with DC 8 decodes to 8 x 4 (prescaled quantisation) >> 5 = 1, plus 128.
const std::string kBlockDc8 =
    "1"
    "1000"
    "00";
constexpr std::uint8_t kDc8Pixel = 129;

// Checks the 64 samples of one block in the top block row, at one byte per sample, so it suits
// grey pictures only. The offset blockX * 8 is not checked against the row: block 1 needs rows of
// at least 16 bytes.
bool BlockIs(const DecodeRun& run, unsigned blockX, std::uint8_t value) {
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x)
            if (run.picture[y * run.rowBytes + blockX * 8 + x] != value) return false;
    return true;
}

// Packs the first block's samples without the row stride, so the blocks of two runs can be
// compared with one EXPECT_EQ.
std::vector<std::uint8_t> Block0(const DecodeRun& run) {
    std::vector<std::uint8_t> out;
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x) out.push_back(run.picture[y * run.rowBytes + x]);
    return out;
}

TEST(JpegHeaders, ReportSizeComponentsAndWorkMemory) {
    JpegBuilder b = GreyHeaders();
    b.Bits(kBlockDc8 + kBlockDc8).Eoi();
    const DecodeRun run = Decode(b.bytes());
    ASSERT_TRUE(run.headers);
    EXPECT_EQ(run.width, 16);
    EXPECT_EQ(run.height, 8);
    EXPECT_EQ(run.components, 1u);
    // 256 per MCU block + (8 n + 8) per Huffman table of n codes.
    EXPECT_EQ(run.workSize, 256u + (8 * 2 + 8) + (8 * 3 + 8));
    EXPECT_EQ(run.rowBytes, 16u);
    EXPECT_EQ(run.result, JpegDecodeResult::Complete);
    EXPECT_TRUE(BlockIs(run, 0, kDc8Pixel));
    EXPECT_TRUE(BlockIs(run, 1, 2 * 1 + 128));  // predictor carried: 16 x 4 >> 5 = 2
}

// The stream is held as a function so that it is built, or its fixture loaded, while its own test
// runs and not during static initialisation.
struct HeaderFailure {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
};

// Wraps the caller's tables in a start marker, a scan header, two good DC 8 blocks and an end
// marker, so the only flaw is the one put in by the callback or the scan bytes. The callback must
// add the frame as well; nothing here does.
std::vector<std::uint8_t> GreyWith(const std::function<void(JpegBuilder&)>& tables,
                                   std::initializer_list<std::uint8_t> scan = {1, 0x00}) {
    JpegBuilder b;
    b.Soi();
    tables(b);
    b.Scan(scan).Bits(kBlockDc8 + kBlockDc8).Eoi();
    return b.bytes();
}

// Defines quantisation table 0, DC table 0 and AC table 0 and no others. Cases that select table 1
// rely on it being absent.
void StandardTables(JpegBuilder& b) {
    b.Quant(0x00, 1).Huffman(0x00, kCounts2At1, {0x00, 0x04}).Huffman(0x10, kCounts3At2, {0x00, 0xF1, 0xF0});
}

std::vector<std::uint8_t> Fixture(const char* name) { return LoadFixture(name); }

// Each name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores.
const HeaderFailure kHeaderFailures[] = {
    {"NoStartOfImage",
     [] {
         return JpegBuilder().Raw({0xFF, 0xD9}).bytes();
     }},
    {"Empty", [] { return std::vector<std::uint8_t>{}; }},
    {"EndOfImageBeforeAnyScan", [] { return JpegBuilder().Soi().Eoi().bytes(); }},
    {"EndOfImageAfterFrameBeforeScan",
     [] {
         JpegBuilder b;
         b.Soi();
         StandardTables(b);
         return b.Frame(16, 8, {1, 0x11, 0}).Eoi().bytes();
     }},
    {"DataEndBeforeScan", [] { return JpegBuilder().Soi().Quant(0x00, 1).bytes(); }},
    {"SegmentPastTheData",
     [] {
         // The length 0x1000 claims 4096 bytes, counting its own two, but only two bytes follow
         // it.
         return JpegBuilder().Soi().Raw({0xFF, 0xE0, 0x10, 0x00, 1, 2}).bytes();
     }},
    {"SegmentLengthBelowTwo",
     [] {
         // A segment length includes its own two bytes, so 2 is the smallest possible; subtracting
         // 2 from this 1 in unsigned arithmetic would wrap to a huge size.
         return JpegBuilder().Soi().Raw({0xFF, 0xE0, 0x00, 0x01, 0, 0}).bytes();
     }},
    {"FrameLengthBelowEight",
     [] {
         // The payload stops after precision 8, height 8 and width 16, with no component count: 5
         // bytes plus the 2 of the length make 7.
         return JpegBuilder().Soi().Segment(0xC0, {8, 0, 8, 0, 16}).bytes();
     }},
    {"Precision12",
     [] {
         return GreyWith([](JpegBuilder& b) {
             StandardTables(b);
             b.Frame(16, 8, {1, 0x11, 0}, 12);
         });
     }},
    {"FourFrameComponents",
     [] {
         return GreyWith([](JpegBuilder& b) {
             StandardTables(b);
             b.Frame(16, 8, {1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0, 4, 0x11, 0});
         });
     }},
    {"FrameShortOfItsComponents",
     [] {
         return GreyWith([](JpegBuilder& b) {
             StandardTables(b);
             // The count byte promises two components but one triple follows, giving a length of
             // 11 where 8 + 3 x 2 = 14 is needed.
             b.Segment(0xC0, {8, 0, 8, 0, 16, 2, 1, 0x11, 0});
         });
     }},
    {"QuantTable16Bit",
     [] {
         return GreyWith([](JpegBuilder& b) {
             // The high nibble of the table byte declares 16-bit entries. The 8-bit table 0 that
             // the frame uses still follows, so it cannot be the cause of the refusal.
             b.Quant(0x10, 1);
             StandardTables(b);
             b.Frame(16, 8, {1, 0x11, 0});
         });
     }},
    {"FourthQuantTable",
     [] {
         return GreyWith([](JpegBuilder& b) {
             // Tables 1 to 3 come first, which makes the usable table 0 from StandardTables the
             // fourth.
             b.Quant(0x01, 1).Quant(0x02, 1).Quant(0x03, 1);
             StandardTables(b);
             b.Frame(16, 8, {1, 0x11, 0});
         });
     }},
    {"QuantSegmentWithoutATable",
     [] {
         // Four bytes cannot hold a table, which takes one id byte and 64 entries.
         return JpegBuilder().Soi().Segment(0xDB, {0, 1, 2, 3}).bytes();
     }},
    {"SeventhHuffmanTable",
     [] {
         return GreyWith([](JpegBuilder& b) {
             // All six share one id, so with StandardTables the stream has eight definitions but
             // only three distinct ids.
             for (std::uint8_t id = 0; id < 6; ++id) b.Huffman(0x02, kCounts2At1, {0x00, 0x04});
             StandardTables(b);
             b.Frame(16, 8, {1, 0x11, 0});
         });
     }},
    {"HuffmanSymbolsOverrunSegment",
     [] {
         // The counts promise five symbols and the segment holds two.
         return JpegBuilder().Soi().Huffman(0x00, {5}, {0x00, 0x01}).bytes();
     }},
    {"RestartSegmentTooShort", [] { return JpegBuilder().Soi().Segment(0xDD, {}).bytes(); }},
    {"ScanOfTwoComponents",
     [] {
         return GreyWith(
             [](JpegBuilder& b) {
                 StandardTables(b);
                 b.Frame(16, 8, {1, 0x11, 0, 2, 0x11, 0});
             },
             {1, 0x00, 2, 0x00});
     }},
    {"ScanOfUnknownComponent",
     [] {
         return GreyWith(
             [](JpegBuilder& b) {
                 StandardTables(b);
                 b.Frame(16, 8, {1, 0x11, 0});
             },
             {9, 0x00});
     }},
    {"ComponentQuantTableMissing",
     [] {
         return GreyWith([](JpegBuilder& b) {
             StandardTables(b);
             // The last byte of the triple selects quantisation table 1, and only table 0 is
             // defined.
             b.Frame(16, 8, {1, 0x11, 1});
         });
     }},
    {"HuffmanTableMissing",
     [] {
         return GreyWith(
             [](JpegBuilder& b) {
                 StandardTables(b);
                 b.Frame(16, 8, {1, 0x11, 0});
             },
             {1, 0x11});
     }},
    {"TableByteIsDcHighAcLow",  // 0x10 asks for DC table 1 and AC table 0; only DC 0 / AC 0 exist
     [] {
         return GreyWith(
             [](JpegBuilder& b) {
                 StandardTables(b);
                 b.Frame(16, 8, {1, 0x11, 0});
             },
             {1, 0x10});
     }},
    {"SpectralEnd62",
     [] {
         JpegBuilder b;
         b.Soi();
         StandardTables(b);
         // A baseline scan must cover coefficients 0 to 63; this one ends one short.
         return b.Frame(16, 8, {1, 0x11, 0}).Scan({1, 0x00}, 0, 62).bytes();
     }},
    {"SuccessiveApproximation",
     [] {
         JpegBuilder b;
         b.Soi();
         StandardTables(b);
         return b.Frame(16, 8, {1, 0x11, 0}).Scan({1, 0x00}, 0, 63, 0x01).bytes();
     }},
    {"GreySampled2x2",
     [] {
         return GreyWith([](JpegBuilder& b) {
             StandardTables(b);
             // The byte 0x22 is accepted for the first of three components, as
             // LayoutFollowsSamplingAndFirstIdentifier shows, but not for a single grey one.
             b.Frame(16, 8, {1, 0x22, 0});
         });
     }},
    {"Sampling1x2", [] { return Fixture("c12_16x16.jpg"); }},
    {"ProgressiveFrameIsSkippedSoTheScanFails", [] { return Fixture("progressive_grey_16x16.jpg"); }},
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const HeaderFailure& c, std::ostream* os) { *os << c.name; }

class JpegHeaderFailure : public ::testing::TestWithParam<HeaderFailure> {};

// Only the refusal is checked, not its cause, so a case proves its rule only as long as everything
// else in its stream is valid.
TEST_P(JpegHeaderFailure, HeadersAreRefused) {
    const DecodeRun run = Decode(GetParam().bytes());
    EXPECT_FALSE(run.headers);
}

INSTANTIATE_TEST_SUITE_P(Cases, JpegHeaderFailure, ::testing::ValuesIn(kHeaderFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The accepting counterpart of TableByteIsDcHighAcLow: 0x01 must select DC table 0 and AC table 1,
// the only two tables defined. Swapped nibbles would look for DC 1 and AC 0 and find neither.
TEST(JpegHeaders, TableByteHighNibbleIsDcLowNibbleIsAc) {
    JpegBuilder b;
    b.Soi()
        .Quant(0x00, 1)
        .Frame(16, 8, {1, 0x11, 0})
        .Huffman(0x00, kCounts2At1, {0x00, 0x04})
        .Huffman(0x11, kCounts3At2, {0x00, 0xF1, 0xF0})
        .Scan({1, 0x01})
        .Bits(kBlockDc8 + kBlockDc8)
        .Eoi();
    JpegStream s;
    JpegInitStream(s, b.bytes().data(), b.bytes().size());
    JpegDecoder d;
    ASSERT_TRUE(JpegSetInput(d, s));
    std::uint16_t w = 0, h = 0;
    std::uint32_t comps = 0, work = 0;
    ASSERT_TRUE(JpegReadHeaders(d, w, h, comps, work));
    // The scan stores positions in the huffman array, not table ids, so the id has to be read back
    // from the entry. In classAndId the high nibble is the class (0 for DC, 1 for AC) and the low
    // nibble the number.
    EXPECT_EQ(d.huffman[d.scan[0].dc].classAndId, 0x00);
    EXPECT_EQ(d.huffman[d.scan[0].ac].classAndId, 0x11);
    // Decodes the same bytes from the start, to show that the selected tables also produce the
    // right pixels.
    const DecodeRun run = Decode(b.bytes());
    EXPECT_EQ(run.result, JpegDecodeResult::Complete);
    EXPECT_TRUE(BlockIs(run, 0, kDc8Pixel));
}

TEST(JpegHeaders, LayoutFollowsSamplingAndFirstIdentifier) {
    struct Row {
        std::vector<std::uint8_t> frame;
        JpegRoutine routine;
        std::uint8_t mcuWidth, mcuHeight, blocks;
    };
    // The first two rows share the same sampling and differ only in identifiers, so the first
    // identifier 72 is what selects the direct routine. Blocks per MCU are the first component's
    // horizontal times vertical factor plus one for each of the other two: 0x21 gives 2 + 2 = 4
    // and 0x22 gives 4 + 2 = 6.
    const Row rows[] = {
        {{72, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0}, JpegRoutine::Direct, 8, 8, 3},
        {{82, 0x11, 0, 71, 0x11, 0, 66, 0x11, 0}, JpegRoutine::Colour, 8, 8, 3},
        {{1, 0x21, 0, 2, 0x11, 0, 3, 0x11, 0}, JpegRoutine::Colour, 16, 8, 4},
        {{1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0}, JpegRoutine::Colour, 16, 16, 6},
    };
    for (const Row& row : rows) {
        const auto& ids = row.frame;
        JpegBuilder b;
        b.Soi();
        StandardTables(b);
        // The frame bytes are triples of identifier, sampling and quantisation table, so the
        // identifiers sit at 0, 3 and 6.
        b.Frame(40, 24, row.frame).Scan({ids[0], 0x00, ids[3], 0x00, ids[6], 0x00});
        JpegStream s;
        JpegInitStream(s, b.bytes().data(), b.bytes().size());
        JpegDecoder d;
        JpegSetInput(d, s);
        std::uint16_t w = 0, h = 0;
        std::uint32_t comps = 0, work = 0;
        ASSERT_TRUE(JpegReadHeaders(d, w, h, comps, work)) << int(ids[0]);
        EXPECT_EQ(d.layout.routine, row.routine) << int(ids[0]);
        EXPECT_EQ(d.layout.width, row.mcuWidth);
        EXPECT_EQ(d.layout.height, row.mcuHeight);
        EXPECT_EQ(comps, 3u);
        // 24 and 32 are the sizes of the two Huffman tables, of two and three codes. Six blocks
        // need 1536 + 56 = 1592 bytes.
        EXPECT_EQ(work, 256u * row.blocks + 24 + 32);
        // Rows are padded to whole MCUs: a width of 40 stays 40 (120 bytes) with MCUs 8 wide and
        // becomes 48 (144 bytes) with MCUs 16 wide.
        EXPECT_EQ(d.layout.rowBytes, 3u * ((40 + row.mcuWidth - 1) / row.mcuWidth * row.mcuWidth));
    }
}

// Streams for the first block's AC coefficients (the second block is DC 8 in all of them).
TEST(JpegBlocks, RunPastTheLastCoefficientEndsTheBlock) {
    // Runs of 15 then a value place coefficients 16, 32 and 48; a fourth would land on 64.
    const std::string threeThenEnd =
        "0"
        "011"
        "011"
        "011"
        "00";
    // The fourth value has no place in the block, but its bit must still be read. If it were left
    // in the stream, the next block would start one bit early and take it for a DC code.
    const std::string fourRuns =
        "0"
        "011"
        "011"
        "011"
        "011";  // value bit consumed, block ended
    // The position goes 1, 17, 33, 49, 65, so the fourth code ends the block. A decoder that still
    // waited for an end code would eat into the next block.
    const std::string zeroRuns =
        "0"
        "10"
        "10"
        "10"
        "10";  // 1 + 4 x 16 zeros passes 63: no end code
    // Each first block has DC category 0 and leaves the predictor at 0, so the second block gives
    // 129 only if decoding resumed on the right bit.
    auto decode = [](const std::string& first) {
        JpegBuilder b = GreyHeaders();
        b.Bits(first +
               "1"
               "1000"
               "00")
            .Eoi();  // second block: DC difference 8 from 0
        return Decode(b.bytes());
    };
    const DecodeRun reference = decode(threeThenEnd);
    const DecodeRun past = decode(fourRuns);
    const DecodeRun zeros = decode(zeroRuns);
    ASSERT_EQ(reference.result, JpegDecodeResult::Complete);
    ASSERT_EQ(past.result, JpegDecodeResult::Complete);
    ASSERT_EQ(zeros.result, JpegDecodeResult::Complete);
    // The out-of-range value must be dropped without a trace, neither wrapped nor clamped onto
    // another coefficient, so the block equals the one with three runs.
    EXPECT_EQ(Block0(past), Block0(reference));
    EXPECT_TRUE(BlockIs(zeros, 0, 128));
    // The stream stayed in step: the next block decodes as written.
    EXPECT_TRUE(BlockIs(reference, 1, kDc8Pixel));
    EXPECT_TRUE(BlockIs(past, 1, kDc8Pixel));
    EXPECT_TRUE(BlockIs(zeros, 1, kDc8Pixel));
}

TEST(JpegBlocks, CorruptDcCategoryStopsTheDecode) {
    // Symbol 0x11 is 17, and 17 value bits are supplied below, so the stop comes from the category
    // and not from running out of data.
    JpegBuilder b = GreyHeaders(0x11);  // DC code '1' names category 17: no such value exists
    b.Bits(
         "0"
         "00"
         "1"
         "11111111111111111"
         "00")
        .Eoi();
    const DecodeRun run = Decode(b.bytes());
    ASSERT_TRUE(run.headers);
    EXPECT_EQ(run.result, JpegDecodeResult::Stopped);
    EXPECT_TRUE(BlockIs(run, 0, 128));
    // 0xA5 is the value Decode fills the picture with by default, so finding it here means that
    // the block was never written.
    EXPECT_TRUE(BlockIs(run, 1, 0xA5));
}

TEST(JpegBlocks, DataEndingInTheScanStopsAfterTheLastWholeMcu) {
    JpegBuilder b = GreyHeaders();
    b.Bits(kBlockDc8);  // the second MCU is missing, and so is the end of image
    const DecodeRun run = Decode(b.bytes());
    // Data that ends before the scan fails the headers (DataEndBeforeScan); once the scan has
    // begun, the MCUs already decoded are kept and the result is Stopped.
    ASSERT_TRUE(run.headers);
    EXPECT_EQ(run.result, JpegDecodeResult::Stopped);
    EXPECT_TRUE(BlockIs(run, 0, kDc8Pixel));
    EXPECT_TRUE(BlockIs(run, 1, 0xA5));
}

TEST(JpegRestart, MarkersD0ToDfResumeWithPredictorsAtZero) {
    // The standard restart markers are D0 to D7, and the first in a scan is D0. Accepting D7 and
    // DF here shows that the decoder checks neither the sequence number nor the upper limit D7.
    for (std::uint8_t marker : {0xD0, 0xD7, 0xDF}) {
        JpegBuilder b;
        b.Soi();
        StandardTables(b);
        b.Frame(16, 8, {1, 0x11, 0}).Restart(1).Scan({1, 0x00}).Bits(kBlockDc8).Raw({0xFF, marker});
        b.Bits(kBlockDc8).Eoi();
        const DecodeRun run = Decode(b.bytes());
        ASSERT_EQ(run.result, JpegDecodeResult::Complete) << int(marker);
        EXPECT_TRUE(BlockIs(run, 0, kDc8Pixel));
        // With the predictor reset, the second block is 8 x 4 >> 5 = 1, giving 129; a carried
        // predictor would make it 16 x 4 >> 5 = 2, giving 130.
        EXPECT_TRUE(BlockIs(run, 1, kDc8Pixel)) << "predictor not reset at FF " << std::hex << int(marker);
    }
}

TEST(JpegRestart, MissingMarkerStopsAndLeavesTheRestUnwritten) {
    auto jpeg = LoadFixture("c420_restart_80x60.jpg");
    const DecodeRun whole = Decode(jpeg);
    ASSERT_EQ(whole.result, JpegDecodeResult::Complete);
    // The first restart marker after the scan header (entropy data never holds FF D0).
    const std::size_t sos = FindMarker(jpeg, 0xDA);
    ASSERT_NE(sos, std::string::npos);
    std::size_t rst = sos + 2;
    while (rst + 1 < jpeg.size() && !(jpeg[rst] == 0xFF && jpeg[rst + 1] == 0xD0)) ++rst;
    ASSERT_LT(rst + 1, jpeg.size());
    // Turns the restart marker into a different marker at the place where the decoder expects a
    // restart.
    jpeg[rst + 1] = 0xC4;

    // Two opposite fills are needed because a stray write could happen to equal one of them, but
    // it cannot equal both.
    const DecodeRun low = Decode(jpeg, 0x00);
    const DecodeRun high = Decode(jpeg, 0xFF);
    ASSERT_EQ(low.result, JpegDecodeResult::Stopped);
    // The interval before it (3 MCUs of 16 x 16 in the top MCU row) is written; nothing else is.
    for (std::size_t y = 0; y < 60; ++y) {
        for (std::size_t x = 0; x < whole.rowBytes; ++x) {
            const std::size_t at = y * whole.rowBytes + x;
            // Three MCUs of 16 pixels at 3 bytes each are the first 144 bytes of a row.
            if (y < 16 && x < 3 * 16 * 3) {
                ASSERT_EQ(low.picture[at], whole.picture[at]) << y << "," << x;
                ASSERT_EQ(high.picture[at], whole.picture[at]) << y << "," << x;
            } else {
                ASSERT_EQ(low.picture[at], 0x00) << y << "," << x;
                ASSERT_EQ(high.picture[at], 0xFF) << y << "," << x;
            }
        }
    }
}

TEST(JpegPicture, TwoByOneAt160x120FillsEveryByteOfThePicture) {
    const auto jpeg = LoadFixture("mosaic_c422_160x120.jpg");
    const DecodeRun low = Decode(jpeg, 0x00);
    const DecodeRun high = Decode(jpeg, 0xFF);
    ASSERT_EQ(low.result, JpegDecodeResult::Complete);
    EXPECT_EQ(low.rowBytes, 480u);
    // The picture is exactly full: 10 MCUs of 16 across and 15 of 8 down give 480 x 120 = 57,600
    // bytes. A byte left unwritten would be 0x00 in one run and 0xFF in the other.
    EXPECT_EQ(low.picture, high.picture);  // no byte kept its fill
}

TEST(JpegPicture, TwoByTwoAt160x120StopsAtTheLastPictureRow) {
    // Its last MCU row covers rows 112..127; rows 120..127 would lie past the 57,600 bytes. The picture
    // ends at a guard page, so a write beyond it would fault.
    const DecodeRun run = Decode(LoadFixture("c420_160x120.jpg"));
    EXPECT_EQ(run.result, JpegDecodeResult::Complete);
    // The rows use up the whole buffer, so there is no slack to absorb the eight extra rows of the
    // last MCU row.
    EXPECT_EQ(std::size_t{run.rowBytes} * run.height, kPictureBytes);
}

TEST(JpegPicture, PicturesWhoseRowsDoNotFitAreRefusedUnwritten) {
    struct Case {
        const char* file;
        std::size_t capacity;
    };
    // The first two need 61,440 bytes against 57,600. The second would fit exactly without
    // padding, as 120 x 160 x 3 is 57,600, so it proves that the check uses padded rows. The grey
    // one is a single byte short.
    const Case cases[] = {
        {"big_c422_160x128.jpg", kPictureBytes},   // 20,480 pixels: 480 x 128 bytes
        {"tall_c420_120x160.jpg", kPictureBytes},  // 19,200 pixels, but rows padded to 128: 384 x 160 bytes
        {"grey_160x120.jpg", 160 * 120 - 1},
    };
    for (const Case& c : cases) {
        const DecodeRun run = Decode(LoadFixture(c.file), 0x5A, c.capacity);
        // The headers still succeed, because the capacity is checked only when decoding begins.
        ASSERT_TRUE(run.headers) << c.file;
        EXPECT_EQ(run.result, JpegDecodeResult::Refused) << c.file;
        // Every byte still holds the fill, so the refusal comes before the first write and not
        // partway through.
        EXPECT_EQ(std::count(run.picture.begin(), run.picture.end(), 0x5A), std::ptrdiff_t(c.capacity)) << c.file;
    }
}

TEST(JpegPicture, DecodeNeedsReadHeadersAndEnoughWorkMemory) {
    std::vector<std::uint8_t> picture(kPictureBytes, 0x5A);
    JpegDecoder fresh;
    // 16,384 bytes are far more than the 1592 of the six-block layout tested above, so a lack of
    // work memory cannot explain the refusal of the fresh decoder.
    std::vector<std::int32_t> work(4096);
    EXPECT_EQ(JpegDecode(fresh, picture, work), JpegDecodeResult::Refused);

    const auto jpeg = LoadFixture("grey_160x120.jpg");
    JpegStream s;
    JpegInitStream(s, jpeg.data(), jpeg.size());
    JpegDecoder d;
    JpegSetInput(d, s);
    std::uint16_t w = 0, h = 0;
    std::uint32_t comps = 0, workSize = 0;
    ASSERT_TRUE(JpegReadHeaders(d, w, h, comps, workSize));
    // workSize is in bytes and the buffer holds 4-byte elements, so this is exactly one element
    // too small.
    std::vector<std::int32_t> shortWork(workSize / 4 - 1);
    EXPECT_EQ(JpegDecode(d, picture, shortWork), JpegDecodeResult::Refused);
    EXPECT_EQ(std::count(picture.begin(), picture.end(), 0x5A), std::ptrdiff_t(kPictureBytes));
    std::vector<std::int32_t> enough(workSize / 4);
    // The same decoder succeeds without reading the headers again, so a refused call must leave
    // its state and stream position usable.
    EXPECT_EQ(JpegDecode(d, picture, enough), JpegDecodeResult::Complete);
}

}  // namespace
}  // namespace ov::jpeg::test

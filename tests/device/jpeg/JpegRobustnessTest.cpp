// Whatever the camera sends, the decoder reads only its input and writes only the picture: every fixture
// cut at many lengths and with random bytes changed (fixed seed) must decode or fail cleanly. Input,
// picture and work memory each end at a guard page, so a single byte read or written past them faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "JpegTestSupport.h"

namespace ov::jpeg::test {
namespace {

const char* const kFiles[] = {
    "mosaic_c422_160x120", "mosaic_c420_64x48", "mosaic_c444_48x32",  "mosaic_grey_48x40",  "mosaic_direct_32x32",
    "grey_160x120",        "grey_odd_45x30",    "grey_table01_24x16", "grey_restart_40x24", "direct_40x32",
    "c420_160x120",        "c444_64x48",        "c422_odd_37x29",     "c420_restart_80x60", "std_grey_32x24",
    "std_c420_48x32",      "std_c444_32x24",    "big_c422_160x128",   "tall_c420_120x160",  "progressive_grey_16x16",
    "c12_16x16",
};

// A run that reports a consistent outcome: a refused picture is untouched, and nothing lies beyond the
// rows the headers announced.
void CheckRun(const DecodeRun& run, const std::string& what) {
    if (!run.headers) return;
    if (run.result == JpegDecodeResult::Refused) {
        for (std::uint8_t b : run.picture) ASSERT_EQ(b, 0xA5) << what;
        return;
    }
    const std::size_t used = std::size_t{run.rowBytes} * run.height;
    ASSERT_LE(used, run.picture.size()) << what;
    for (std::size_t i = used; i < run.picture.size(); ++i) ASSERT_EQ(run.picture[i], 0xA5) << what;
}

class JpegRobustness : public ::testing::TestWithParam<const char*> {};

TEST_P(JpegRobustness, TruncatedAnywhere) {
    const auto jpeg = LoadFixture(std::string(GetParam()) + ".jpg");
    // Every length through the headers and the start of the scan, then a spread through the rest.
    for (std::size_t length = 0; length < jpeg.size(); length += length < 1024 ? 1 : 13) {
        const std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + length);
        CheckRun(Decode(cut), "length " + std::to_string(length));
        if (HasFatalFailure()) return;
    }
}

TEST_P(JpegRobustness, RandomBytesChanged) {
    const auto jpeg = LoadFixture(std::string(GetParam()) + ".jpg");
    std::mt19937 random(0x7E57u);
    for (int round = 0; round < 150; ++round) {
        std::vector<std::uint8_t> bytes = jpeg;
        const unsigned changes = 1 + random() % 6;
        for (unsigned i = 0; i < changes; ++i) {
            // Half the changes hit the headers, where one byte decides the most.
            const std::size_t span = (random() & 1) ? std::min<std::size_t>(bytes.size(), 700) : bytes.size();
            const std::size_t at = random() % span;
            bytes[at] = (random() & 1) ? static_cast<std::uint8_t>(random()) : bytes[at] ^ (1u << (random() % 8));
        }
        CheckRun(Decode(bytes), "round " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, JpegRobustness, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace ov::jpeg::test

// The simulated camera's thumbnails (its own encoder) decode completely and look like what it painted:
// the two sides of GetThumb agree before the object-data command puts them together.
#include <gtest/gtest.h>

#include <cstdlib>

#include "JpegTestSupport.h"
#include "sim/jpeg/JpegEncoder.h"
#include "sim/jpeg/TestPicture.h"

namespace ov::jpeg::test {
namespace {

TEST(JpegSimThumbnail, EverySamplingDecodesCloseToThePaintedPicture) {
    struct Case {
        sim::JpegSampling sampling;
        bool jfif;
        std::uint32_t components;
    };
    const Case cases[] = {
        {sim::JpegSampling::H2V1, false, 3},  // as the simulated camera sends its thumbnails
        {sim::JpegSampling::H2V1, true, 3},  {sim::JpegSampling::H2V2, true, 3},
        {sim::JpegSampling::H1V1, true, 3},  {sim::JpegSampling::Grey, true, 1},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed : {1u, 7u}) {
            const sim::RgbImage painted = sim::PaintStill(160, 120, seed);
            const auto jpeg = sim::EncodeJpeg(painted, {75, c.sampling, c.jfif});
            const DecodeRun run = Decode(jpeg);
            ASSERT_TRUE(run.headers) << int(c.sampling);
            ASSERT_EQ(run.result, JpegDecodeResult::Complete) << int(c.sampling);
            ASSERT_EQ(run.components, c.components);
            ASSERT_EQ(run.rowBytes, 160 * c.components);
            // Lossy at quality 75 and sharp-edged: judge the mean, against the grey level for grey.
            double sum = 0;
            for (int y = 0; y < 120; ++y) {
                for (int x = 0; x < 160; ++x) {
                    const std::uint8_t* p = painted.At(x, y);
                    for (std::uint32_t k = 0; k < c.components; ++k) {
                        const int want = c.components == 1 ? (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000 : p[k];
                        sum += std::abs(run.picture[y * run.rowBytes + x * c.components + k] - want);
                    }
                }
            }
            EXPECT_LT(sum / (160.0 * 120 * c.components), 6.0) << int(c.sampling) << " seed " << seed;
        }
    }
}

}  // namespace
}  // namespace ov::jpeg::test

// The camera's thumbnails decode with the camera-control module's own thumbnail decoder into the
// 160 x 120 RGB picture it hands out, showing what the camera painted.
#include <gtest/gtest.h>

#include <cstdlib>

#include "device/jpeg/JpegDecoder.h"
#include "sim/camera/SimCamera.h"
#include "sim/jpeg/TestPicture.h"
#include "sim/model/CameraModel.h"
#include "sim/ptp/PtpCodes.h"

using namespace ov;

// Opens a PTP session on a simulated camera, adds three pictures and fetches each one's thumbnail
// by its handle. The JPEG answer then passes through the decoder in order: stream, input, headers,
// and the decode itself with work memory sized from the headers. The outcome is compared with the
// same painting made directly from the handle, so the camera's encoding and the decoder are judged
// together.
TEST(SimThumbnail, DecodesWithTheModulesDecoderToThePaintedPicture) {
    sim::SimCamera cam(sim::DefaultCameraModel());
    sim::PtpRequest open;
    open.code = sim::ptp::kOpenSession;
    open.paramCount = 1;
    open.params[0] = 1;
    ASSERT_EQ(cam.Transact(open).response, sim::ptp::kOk);
    for (std::uint32_t n = 0; n < 3; ++n) {
        sim::CameraObject o;
        o.handle = 0x28000100 + n;
        ASSERT_NE(cam.AddObject(o), 0u);
        sim::PtpRequest get;
        get.code = sim::ptp::kGetThumb;
        get.paramCount = 1;
        get.params[0] = o.handle;
        sim::PtpAnswer thumb = cam.Transact(get);
        ASSERT_EQ(thumb.response, sim::ptp::kOk);
        ASSERT_LE(thumb.data.size(), 57600u);

        jpeg::JpegStream stream;
        jpeg::JpegInitStream(stream, thumb.data.data(), thumb.data.size());
        jpeg::JpegDecoder decoder;
        ASSERT_TRUE(jpeg::JpegSetInput(decoder, stream));
        std::uint16_t w = 0, h = 0;
        std::uint32_t comps = 0, work = 0;
        ASSERT_TRUE(jpeg::JpegReadHeaders(decoder, w, h, comps, work));
        ASSERT_EQ(w, 160);
        ASSERT_EQ(h, 120);
        ASSERT_EQ(comps, 3u);
        std::vector<std::uint8_t> picture(57600);
        // The vector counts 32-bit elements, hence the division by 4; the extra one covers a
        // remainder, so 3101 becomes 776 elements or 3104 bytes.
        std::vector<std::int32_t> memory(work / 4 + 1);
        ASSERT_EQ(jpeg::JpegDecode(decoder, picture, memory), jpeg::JpegDecodeResult::Complete);

        sim::RgbImage painted = sim::PaintStill(160, 120, o.handle & 0x00FFFFFF);
        long error = 0;
        for (std::size_t i = 0; i < picture.size(); ++i) error += std::abs(picture[i] - painted.rgb[i]);
        // JPEG is lossy, so the mean error per colour byte is bounded instead of demanding
        // equality.
        EXPECT_LT(error / static_cast<long>(picture.size()), 8) << "thumbnail " << n;
    }
}

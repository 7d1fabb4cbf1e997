// The second family's live-view blocks as the webcam filter reads them: the filter's own reader finds
// the JPEG in the 50,304-byte block and decodes it, centred, into its 1024 x 768 frame.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <vector>

#include "camfeed/LiveViewPicture.h"
#include "sim/camera/SimCamera.h"
#include "sim/model/CameraModel.h"
#include "sim/ptp/PtpCodes.h"

using namespace ov;

namespace {

sim::PtpAnswer Call(sim::SimCamera& cam, std::uint16_t code, std::uint32_t param = 0) {
    sim::PtpRequest r;
    r.code = code;
    r.paramCount = code == sim::ptp::kOpenSession ? 1 : 0;
    r.params[0] = param;
    return cam.Transact(r);
}

bool Black(const std::vector<BYTE>& frame, int x, int y) {
    const BYTE* p = &frame[(static_cast<std::size_t>(y) * 1024 + x) * 3];
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

}  // namespace

TEST(SimLiveViewDecode, SecondFamilyBlocksDecodeWithTheFiltersReader) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    sim::SimCamera cam(*sim::FindCameraModel("curlew"));
    ASSERT_EQ(Call(cam, sim::ptp::kOpenSession, 1).response, sim::ptp::kOk);
    ASSERT_EQ(Call(cam, sim::ptp::kStartLiveView).response, sim::ptp::kOk);
    std::vector<BYTE> frames[2];
    for (auto& frame : frames) {
        sim::PtpAnswer block = Call(cam, sim::ptp::kGetLiveViewImageOld);
        ASSERT_EQ(block.response, sim::ptp::kOk);
        ASSERT_EQ(block.data.size(), 50304u);
        auto start = camfeed::FindJpegStart(block.data.data(), block.data.size());
        ASSERT_TRUE(start.has_value());
        EXPECT_EQ(*start, 128u);
        frame.assign(1024 * 768 * 3, 0x55);
        ASSERT_TRUE(
            camfeed::DecodeLiveViewFrame(block.data.data(), block.data.size(), frame.data(), 1024, 768, 1024 * 3));
        // 640 x 480 in the middle (columns 192 to 831, rows 144 to 623), black around it.
        EXPECT_TRUE(Black(frame, 10, 10));
        EXPECT_TRUE(Black(frame, 191, 400));
        EXPECT_FALSE(Black(frame, 200, 150));
        EXPECT_FALSE(Black(frame, 820, 610));
    }
    EXPECT_NE(frames[0], frames[1]);
    CoUninitialize();
}

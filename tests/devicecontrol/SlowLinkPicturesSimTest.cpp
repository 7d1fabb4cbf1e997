// Pictures that wait behind an announced one on a slow link (every transaction answered late), through each
// module file and a simulated camera of its family: a camera announces several large pictures at once, and
// a host that polls every 50 ms opens none of them. Each announced picture has its fair chance by the clock,
// not by a count of polls that the link makes long, and then lets the next one come: all come within
// seconds, in the camera's order, each once, and each is taken whole.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/devicecontrol/PictureHost.h"

namespace ov::hosttest {
namespace {

constexpr std::uint32_t kSlowMs = 400;
constexpr std::size_t kPictureSize = 768 * 1024;
constexpr DWORD kPollEveryMs = 50;
// Far more than they take (about 11 s for four, 17 s for six), far less than a count of polls made them
// take (about 22 s each).
constexpr ULONGLONG kWithinMs = 45000;

struct SlowCase {
    const char* name;
    testsupport::SimFamily family;
    Where where;
    int pictures;
};

class SlowLinkPicturesTest : public PictureHost, public ::testing::WithParamInterface<SlowCase> {
protected:
    SlowLinkPicturesTest() : PictureHost(GetParam().family, GetParam().where) {}
};

TEST_P(SlowLinkPicturesTest, WaitingPicturesComeOneAfterAnotherWithinSeconds) {
    const int count = GetParam().pictures;
    ASSERT_TRUE(sim_.OvSimDelay(camera_, OV_SIM_ANY_OPERATION, kSlowMs, OV_SIM_FOREVER));
    std::vector<std::uint32_t> handles;
    std::vector<std::vector<std::uint8_t>> bytes;
    for (int i = 0; i < count; ++i) {
        bytes.push_back(PictureBytes(130 + i, kPictureSize));
        handles.push_back(TakePicture(bytes.back(), "SLOW0101.JPG"));
        ASSERT_NE(handles.back(), 0u);
    }
    const auto allCame = [&] {
        return std::all_of(handles.begin(), handles.end(), [](std::uint32_t h) { return Announcements(h) != 0; });
    };
    const ULONGLONG from = GetTickCount64();
    while (!allCame() && GetTickCount64() - from < kWithinMs) {
        Step();
        Sleep(kPollEveryMs);
    }
    const ULONGLONG tookMs = GetTickCount64() - from;
    std::vector<std::uint64_t> announced;
    for (const std::uint64_t id : AddChildEvents(kSourceEvents)) {
        if (std::find(handles.begin(), handles.end(), static_cast<std::uint32_t>(id)) != handles.end())
            announced.push_back(id);
    }
    std::printf("%zu of %d announced in %llu ms\n", announced.size(), count, static_cast<unsigned long long>(tookMs));
    EXPECT_EQ(announced, std::vector<std::uint64_t>(handles.begin(), handles.end())) << "not each once, in order";
    for (int i = 0; i < count; ++i) EXPECT_TRUE(TakeWhole(handles[i], bytes[i])) << i;
    EXPECT_TRUE(failedSteps_.empty()) << "a step failed with " << failedSteps_.front();
}

const SlowCase kSlowCases[] = {
    {"CamletB_OnCard", kPlover, Where::Card, 4},
    {"CamletB_InMemory", kPlover, Where::Memory, 6},
    {"Camlet_OnCard", kCurlew, Where::Card, 4},
    {"Camlet_InMemory", kCurlew, Where::Memory, 6},
};
INSTANTIATE_TEST_SUITE_P(Hosts, SlowLinkPicturesTest, ::testing::ValuesIn(kSlowCases),
                         [](const ::testing::TestParamInfo<SlowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ov::hosttest

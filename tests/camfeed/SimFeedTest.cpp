// The filter as it ships: ovlivefeed.ax beside the real CamletB.tnx and Camlet.tnx and the simulated
// OvtPTP.dll, one simulated camera of either family plugged in, the filter in a running DirectShow
// graph. The camera's live-view blocks are replaced by blocks holding fixture JPEGs, so every frame can
// be compared with libjpeg's decode of the very JPEG the camera served.
#include "SimFeedSupport.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

class SimFeed : public SimFeedFixture, public ::testing::WithParamInterface<Family> {
protected:
    SimFeed() : SimFeedFixture(GetParam()) {}
};

// Both modules lie in the filter's folder: the one that cannot open the camera is passed over and
// unloaded, whichever the folder lists first.
TEST_P(SimFeed, FramesCarryTheCamerasLiveViewAndFollowItsPictures) {
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    ASSERT_NO_FATAL_FAILURE(Serve("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_TRUE(UntilPicture(small_)) << "the camera's 640x480 picture never reached the frames";
    ExpectPictureInFrame(frames_.After(2), small_);
    EXPECT_TRUE(CameraState().liveViewOn);
    EXPECT_TRUE(Loaded(GetParam().module));
    EXPECT_FALSE(Loaded(GetParam().otherModule)) << "the module without a camera stays loaded";

    if (GetParam().fullPictureFits) {
        ASSERT_NO_FATAL_FAILURE(Serve("live_1024x768.jpg"));
        ASSERT_TRUE(UntilPicture(full_)) << "the camera's next picture never reached the frames";
        ExpectPictureInFrame(frames_.After(2), full_);
    }

    // The camera's own pictures: each block a new JPEG, so the frames keep changing.
    ASSERT_NO_FATAL_FAILURE(Serve(nullptr));
    ASSERT_TRUE(frames_.Until([&](const std::vector<BYTE>& f) { return !PictureInFrame(f, Second()); }));
    const std::uint32_t served = CameraState().liveViewFrames;
    std::vector<BYTE> first = frames_.After(1);
    EXPECT_TRUE(frames_.Until([&](const std::vector<BYTE>& f) { return f != first; }, 60)) << "the frames froze";
    EXPECT_GT(CameraState().liveViewFrames, served);
    EXPECT_FALSE(ShowsPlaceholder(frames_.After(1)));
}

TEST_P(SimFeed, PulledCameraGivesThePlaceholderAndItsReturnLiveFramesInTheSameGraph) {
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    ASSERT_NO_FATAL_FAILURE(Serve("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_TRUE(UntilPicture(small_));

    const std::uint32_t pulled = camera_;
    ASSERT_NO_FATAL_FAILURE(Pull());
    ASSERT_TRUE(UntilPlaceholder()) << "the frames kept the pulled camera's picture";
    ExpectPlaceholder(frames_.After(3));
    // The placeholder streams and the filter keeps looking for a camera, but the dead session hears
    // nothing more.
    const std::uint32_t logged = sim_.OvSimLogCount();
    ExpectPlaceholder(frames_.After(30));
    EXPECT_EQ(TransactionsFor(pulled, logged), 0u);

    ASSERT_NO_FATAL_FAILURE(PlugInAgain());
    ASSERT_NO_FATAL_FAILURE(Serve(SecondName()));
    ASSERT_TRUE(UntilPicture(Second())) << "the camera plugged in again never reached the frames";
    ExpectPictureInFrame(frames_.After(2), Second());
    EXPECT_TRUE(CameraState().liveViewOn);
}

TEST_P(SimFeed, ProhibitedLiveViewShowsThePlaceholderWhileTheCameraStaysOpen) {
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    ASSERT_NO_FATAL_FAILURE(Serve("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_TRUE(UntilPicture(small_));
    const OvSimCameraState before = CameraState();

    ASSERT_TRUE(sim_.OvSimSetProperty(camera_, ov::ptp::dpc::kLiveViewProhibit, 1));
    ASSERT_TRUE(UntilPlaceholder()) << "a prohibition value left the live frames on";
    ExpectPlaceholder(frames_.After(3));
    const OvSimCameraState during = CameraState();
    EXPECT_EQ(during.openSessions, before.openSessions) << "the camera must stay open";
    EXPECT_TRUE(during.ptpSessionOpen);

    ASSERT_TRUE(sim_.OvSimSetProperty(camera_, ov::ptp::dpc::kLiveViewProhibit, 0));
    ASSERT_NO_FATAL_FAILURE(Serve(SecondName()));
    ASSERT_TRUE(UntilPicture(Second())) << "clearing the prohibition did not bring live frames back";
}

// A camera's live view takes a moment to give its first picture (its first reads answered busy, or not in
// live view): until then the frames show the placeholder, on the first run as after a stop and run, and
// never a black frame.
TEST_P(SimFeed, TheFirstPictureFollowsThePlaceholderNeverABlackFrame) {
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    ASSERT_NO_FATAL_FAILURE(Serve("live_640x480.jpg"));
    const std::uint16_t notYet = GetParam().model ? ov::ptp::rc::kNotLiveView : ov::ptp::rc::kDeviceBusy;
    ASSERT_TRUE(sim_.OvSimFailResponse(camera_, GetParam().liveViewOperation, notYet, 0, nullptr, 10));
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_TRUE(UntilPicture(small_));
    EXPECT_EQ(frames_.BlackFrames(), 0) << "a black frame before the first picture";
    EXPECT_GT(frames_.Placeholders(), 0);
    graph_.Stop();
    ASSERT_TRUE(SUCCEEDED(graph_.control->Run()));
    ASSERT_TRUE(frames_.Until([](const std::vector<BYTE>& f) { return ShowsPlaceholder(f); }, 30));
    ASSERT_TRUE(UntilPicture(small_));
    EXPECT_EQ(frames_.BlackFrames(), 0) << "a black frame after a stop and run";
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, SimFeed, ::testing::Values(kPlover, kCurlew),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

// ---- a busy camera --------------------------------------------------------------------------------------------

struct BusyCase {
    const char* name;
    Family family;
    std::uint16_t answer;  // what the camera answers its live-view reads while busy
};

class BusyCamera : public SimFeedFixture, public ::testing::WithParamInterface<BusyCase> {
protected:
    BusyCamera() : SimFeedFixture(GetParam().family) {}
};

// A camera that focuses, takes or writes a picture answers its live-view reads busy. For a moment (ten
// answers of a tenth of a second each: longer than a failing camera is given, fewer frames than the
// feed's bound for an old picture) its last picture stays; for longer, the placeholder shows; either
// way the camera's session stays open, and its first picture afterwards is live again.
TEST_P(BusyCamera, KeepsItsLastPictureAndItsSessionAndGoesLiveAtItsNextPicture) {
    const std::uint16_t op = GetParam().family.liveViewOperation;
    const std::uint16_t busy = GetParam().answer;
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    ASSERT_NO_FATAL_FAILURE(Serve("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_TRUE(UntilPicture(small_));
    const OvSimCameraState before = CameraState();
    const std::uint32_t mark = sim_.OvSimLogCount();

    const int placeholders = frames_.Placeholders();
    ASSERT_TRUE(sim_.OvSimDelay(camera_, op, 100, 10));
    ASSERT_TRUE(sim_.OvSimFailResponse(camera_, op, busy, 0, nullptr, 10));
    ASSERT_TRUE(frames_.Until([&](const std::vector<BYTE>&) { return LiveViewAnswersFrom(mark, busy) == 10; },
                              kWhileTheCameraOpens));
    const std::uint32_t afterBusy = sim_.OvSimLogCount();
    ASSERT_TRUE(
        frames_.Until([&](const std::vector<BYTE>&) { return LiveViewAnswersFrom(afterBusy, ov::ptp::rc::kOk) > 0; },
                      kWhileTheCameraOpens));
    ExpectPictureInFrame(frames_.After(2), small_);
    EXPECT_EQ(frames_.Placeholders(), placeholders) << "the placeholder while the camera was busy for a moment";
    EXPECT_EQ(SessionChangesFrom(mark), 0u) << "the busy camera's session was closed or opened again";

    // Busy for long: the placeholder, and the session stays.
    ASSERT_TRUE(sim_.OvSimFailResponse(camera_, op, busy, 0, nullptr, OV_SIM_FOREVER));
    ASSERT_TRUE(UntilPlaceholder()) << "a camera busy for long kept its old picture";
    ExpectPlaceholder(frames_.After(3));
    EXPECT_EQ(SessionChangesFrom(mark), 0u) << "the busy camera's session was closed or opened again";

    // Its next picture is live at once.
    ASSERT_NO_FATAL_FAILURE(Serve(SecondName()));
    ASSERT_TRUE(UntilPicture(Second(), kWhileTheCameraOpens));
    EXPECT_EQ(SessionChangesFrom(mark), 0u) << "the busy camera's session was closed or opened again";
    const OvSimCameraState after = CameraState();
    EXPECT_EQ(after.openSessions, before.openSessions);
    EXPECT_TRUE(after.ptpSessionOpen);
    EXPECT_TRUE(after.liveViewOn);
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, BusyCamera,
                         ::testing::Values(BusyCase{"plover_device_busy", kPlover, ov::ptp::rc::kDeviceBusy},
                                           BusyCase{"curlew_device_busy", kCurlew, ov::ptp::rc::kDeviceBusy},
                                           BusyCase{"curlew_out_of_live_view", kCurlew, ov::ptp::rc::kNotLiveView}),
                         [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

// ---- pictures taken while the webcam runs ----------------------------------------------------------------

constexpr std::int64_t kSaveToCard = 0, kSaveToComputer = 1;
constexpr std::uint32_t kCardStorage = 0x00010001;  // as the camera reports its card

// A frame of the camera's own live view: neither the placeholder nor black.
bool IsLive(const std::vector<BYTE>& frame) {
    return !frame.empty() && !ShowsPlaceholder(frame) &&
           std::any_of(frame.begin(), frame.end(), [](BYTE b) { return b != 0; });
}

// The filter on a camera whose user takes pictures with the camera's own button. The smallest live-view
// picture: the camera paints a new one for every frame.
class PictureFeedFixture : public SimFeedFixture {
protected:
    using SimFeedFixture::SimFeedFixture;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimFeedFixture::SetUp());
        const DWORD smallest = 1;
        ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, ov::camfeed::kSettingsKey, ov::camfeed::kImageSizeValue, REG_DWORD,
                                  &smallest, sizeof smallest),
                  ERROR_SUCCESS);
    }

    void SetSaveMedia(std::int64_t media) {
        ASSERT_TRUE(sim_.OvSimSetProperty(camera_, ov::ptp::dpc::kSaveMedia, media));
    }
    // Pictures taken where the camera's setting puts them: its memory (saving to the computer) or its card.
    void TakePictures(int count) {
        std::int64_t media = 0;
        ASSERT_TRUE(sim_.OvSimGetProperty(camera_, ov::ptp::dpc::kSaveMedia, &media));
        const bool card = media == kSaveToCard;
        for (int i = 0; i < count; ++i) {
            OvSimObject picture{};
            picture.storageId = card ? kCardStorage : 0;
            const std::uint32_t handle = sim_.OvSimAddObject(
                camera_, &picture, card ? ov::ptp::ev::kObjectAddedInCard : ov::ptp::ev::kObjectAddedInSdram);
            ASSERT_NE(handle, 0u);
            const std::uint16_t complete = card ? ov::ptp::ev::kCaptureComplete : ov::ptp::ev::kCaptureCompleteRecInSdram;
            ASSERT_TRUE(sim_.OvSimQueueEvent(camera_, complete, 0, nullptr));
            pictures_.push_back(handle);
        }
    }
    void ExpectPicturesKept() {
        for (std::uint32_t handle : pictures_)
            EXPECT_TRUE(sim_.OvSimObjectExists(camera_, handle)) << "picture " << std::hex << handle << " was lost";
    }
    // A live frame that differs from the last one seen; false when none came within the frames.
    bool UntilNewLiveFrame(int frames = 120) {
        return frames_.Until(
            [&](const std::vector<BYTE>& f) {
                const bool fresh = IsLive(f) && f != lastLive_;
                if (fresh) lastLive_ = f;
                return fresh;
            },
            frames);
    }
    // New live frames keep coming: one at once, and again after each number of frames (a bounded
    // stand-in for watching for seconds).
    void ExpectLiveFramesKeepComing() {
        EXPECT_TRUE(UntilNewLiveFrame()) << "no live frame after the pictures";
        for (int later : {20, 60, 150}) {
            for (int passed = 0; passed < later; passed += 30) frames_.After(30);
            EXPECT_TRUE(UntilNewLiveFrame()) << "no new live frame " << later << " frames later";
        }
    }

    std::vector<std::uint32_t> pictures_;
    std::vector<BYTE> lastLive_;
};

enum class When { MidStream, AtStartUp, BeforeStopAndRun, AfterASwitchOfTheMedia };

struct PictureCase {
    const char* name;
    Family family;
    int pictures;
    When when;
    std::int64_t media;  // where the camera saves them
};

class PicturesWhileStreaming : public PictureFeedFixture, public ::testing::WithParamInterface<PictureCase> {
protected:
    PicturesWhileStreaming() : PictureFeedFixture(GetParam().family) {}
};

TEST_P(PicturesWhileStreaming, KeepLiveViewGoingAndStayOnTheCamera) {
    const PictureCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    if (c.when != When::AfterASwitchOfTheMedia) {
        ASSERT_NO_FATAL_FAILURE(SetSaveMedia(c.media));
    }
    ASSERT_NO_FATAL_FAILURE(Serve(nullptr));
    ASSERT_NO_FATAL_FAILURE(Run());
    if (c.when == When::AtStartUp) {
        ASSERT_NO_FATAL_FAILURE(TakePictures(c.pictures));
    }
    ASSERT_TRUE(UntilNewLiveFrame(kWhileTheCameraOpens)) << "live view never appeared";
    switch (c.when) {
    case When::MidStream:
        ASSERT_NO_FATAL_FAILURE(TakePictures(c.pictures));
        break;
    case When::BeforeStopAndRun:
        ASSERT_NO_FATAL_FAILURE(TakePictures(c.pictures));
        frames_.After(10);
        graph_.Stop();
        ExpectPicturesKept();
        ASSERT_TRUE(SUCCEEDED(graph_.control->Run()));
        break;
    case When::AfterASwitchOfTheMedia:
        // The user changes where the camera saves while the webcam runs, then takes pictures.
        ASSERT_NO_FATAL_FAILURE(SetSaveMedia(c.media));
        frames_.After(10);
        ASSERT_NO_FATAL_FAILURE(TakePictures(c.pictures));
        break;
    case When::AtStartUp:
        break;
    }
    ExpectLiveFramesKeepComing();
    ExpectPicturesKept();
    EXPECT_TRUE(CameraState().liveViewOn);
}

// The first family's live view needs the camera's events, and with them the module hears of every new
// picture; the filter never opens one, so one in the camera's memory is never read and stays there as
// well as one on the card. The second family's webcam takes no events at all.
const PictureCase kPictureCases[] = {
    {"plover_one_mid_stream", kPlover, 1, When::MidStream, kSaveToCard},
    {"plover_two_mid_stream", kPlover, 2, When::MidStream, kSaveToCard},
    {"plover_five_mid_stream", kPlover, 5, When::MidStream, kSaveToCard},
    {"plover_one_at_start_up", kPlover, 1, When::AtStartUp, kSaveToCard},
    {"plover_five_at_start_up", kPlover, 5, When::AtStartUp, kSaveToCard},
    {"plover_two_before_stop_and_run", kPlover, 2, When::BeforeStopAndRun, kSaveToCard},
    {"plover_five_before_stop_and_run", kPlover, 5, When::BeforeStopAndRun, kSaveToCard},
    {"plover_one_mid_stream_to_the_computer", kPlover, 1, When::MidStream, kSaveToComputer},
    {"plover_five_mid_stream_to_the_computer", kPlover, 5, When::MidStream, kSaveToComputer},
    {"plover_two_at_start_up_to_the_computer", kPlover, 2, When::AtStartUp, kSaveToComputer},
    {"plover_two_before_stop_and_run_to_the_computer", kPlover, 2, When::BeforeStopAndRun, kSaveToComputer},
    {"plover_two_after_a_switch_to_the_computer", kPlover, 2, When::AfterASwitchOfTheMedia, kSaveToComputer},
    {"curlew_one_mid_stream", kCurlew, 1, When::MidStream, kSaveToComputer},
    {"curlew_five_mid_stream", kCurlew, 5, When::MidStream, kSaveToComputer},
    {"curlew_two_at_start_up", kCurlew, 2, When::AtStartUp, kSaveToComputer},
    {"curlew_two_before_stop_and_run", kCurlew, 2, When::BeforeStopAndRun, kSaveToComputer},
    {"curlew_five_before_stop_and_run", kCurlew, 5, When::BeforeStopAndRun, kSaveToCard},
    {"curlew_two_after_a_switch_to_the_computer", kCurlew, 2, When::AfterASwitchOfTheMedia, kSaveToComputer},
};
INSTANTIATE_TEST_SUITE_P(Pictures, PicturesWhileStreaming, ::testing::ValuesIn(kPictureCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// ---- the camera lost after a picture ----------------------------------------------------------------------

// The link dies (every transaction of the camera fails, until the test mends it) or the cable is pulled.
// A dead link is met first by one call, the feed's own or the module's on its own thread, and the
// others meet it next: a single failed transaction, which the next call would not repeat, is no loss.
enum class Loss { DeadLink, Pull };

struct LossCase {
    const char* name;
    Family family;
    Loss loss;
    std::uint16_t firstToMeetIt;  // the operation that meets the dead link first; 0: whichever comes
};

class CameraLostAfterAPicture : public PictureFeedFixture, public ::testing::WithParamInterface<LossCase> {
protected:
    CameraLostAfterAPicture() : PictureFeedFixture(GetParam().family) {}

    // Every transaction of the camera fails from now on. With an operation, that one fails first and the
    // rest once a call of it has met the failure: which call meets the dead link first is then the test's
    // choice, not the threads'.
    void KillTheLink(std::uint16_t first) {
        const std::uint32_t from = sim_.OvSimLogCount();
        if (first) {
            ASSERT_TRUE(sim_.OvSimFailTransport(camera_, first, OV_SIM_STATUS_IO_FAILURE, OV_SIM_FOREVER));
            ASSERT_TRUE(UntilFailed(first, from)) << "no call of operation " << std::hex << first << " met the dead link";
        }
        ASSERT_TRUE(sim_.OvSimFailTransport(camera_, OV_SIM_ANY_OPERATION, OV_SIM_STATUS_IO_FAILURE, OV_SIM_FOREVER));
    }
    // Waits (a minute at most) for a transaction of the operation from a log position on that the transport
    // failed.
    bool UntilFailed(std::uint16_t operation, std::uint32_t from) {
        for (const ULONGLONG limit = GetTickCount64() + 60000; GetTickCount64() < limit; Sleep(10)) {
            for (; from < sim_.OvSimLogCount(); ++from) {
                OvSimLogEntry e{};
                if (sim_.OvSimLogRead(from, &e) && e.deviceId == camera_ && e.operation == operation &&
                    e.status == OV_SIM_STATUS_IO_FAILURE)
                    return true;
            }
        }
        return false;
    }
};

TEST_P(CameraLostAfterAPicture, ShowsThePlaceholderAndLiveViewAgainOnceTheCameraIsBack) {
    const LossCase& c = GetParam();
    // The module reads a new picture ahead on a thread of its own, as soon as it hears of it.
    const bool readAheadFirst = c.firstToMeetIt == ov::ptp::op::kGetPartialObject;
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    ASSERT_NO_FATAL_FAILURE(Serve(nullptr));
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_TRUE(UntilNewLiveFrame(kWhileTheCameraOpens));
    if (readAheadFirst) {
        const std::uint32_t from = sim_.OvSimLogCount();
        ASSERT_TRUE(sim_.OvSimFailTransport(camera_, c.firstToMeetIt, OV_SIM_STATUS_IO_FAILURE, OV_SIM_FOREVER));
        ASSERT_NO_FATAL_FAILURE(TakePictures(1));
        ASSERT_TRUE(UntilFailed(c.firstToMeetIt, from)) << "the picture was not read ahead";
        ASSERT_NO_FATAL_FAILURE(KillTheLink(0));
    } else {
        ASSERT_NO_FATAL_FAILURE(TakePictures(1));
        ASSERT_TRUE(UntilNewLiveFrame());
        if (c.loss == Loss::DeadLink) {
            ASSERT_NO_FATAL_FAILURE(KillTheLink(c.firstToMeetIt));
        } else {
            ASSERT_NO_FATAL_FAILURE(Pull());
        }
    }
    ASSERT_TRUE(UntilPlaceholder()) << "the frames kept the lost camera's picture";
    ExpectPlaceholder(frames_.After(30));
    if (c.loss == Loss::DeadLink) {
        ASSERT_TRUE(sim_.OvSimClearFaults());
    } else {
        ASSERT_NO_FATAL_FAILURE(PlugInAgain());
    }
    EXPECT_TRUE(UntilNewLiveFrame(kWhileTheCameraOpens)) << "live view did not come back";
    ExpectLiveFramesKeepComing();
    ExpectPicturesKept();
}

INSTANTIATE_TEST_SUITE_P(
    Losses, CameraLostAfterAPicture,
    ::testing::Values(LossCase{"plover_transport_failure", kPlover, Loss::DeadLink, 0},
                      LossCase{"plover_transport_failure_met_by_the_live_view_read", kPlover, Loss::DeadLink,
                               ov::ptp::op::kGetLiveViewImageEx},
                      LossCase{"plover_transport_failure_met_by_the_event_poll", kPlover, Loss::DeadLink,
                               ov::ptp::op::kGetEventEx},
                      LossCase{"plover_transport_failure_met_by_the_read_ahead", kPlover, Loss::DeadLink,
                               ov::ptp::op::kGetPartialObject},
                      LossCase{"plover_pulled", kPlover, Loss::Pull, 0},
                      LossCase{"curlew_transport_failure", kCurlew, Loss::DeadLink, 0},
                      LossCase{"curlew_transport_failure_met_by_the_live_view_read", kCurlew, Loss::DeadLink,
                               ov::ptp::op::kGetLiveViewImageOld},
                      LossCase{"curlew_pulled", kCurlew, Loss::Pull, 0}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

}  // namespace

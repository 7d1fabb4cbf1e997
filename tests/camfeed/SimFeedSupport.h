#pragma once
// The shipped filter beside both modules and the simulated OvtPTP.dll, with a simulated camera of either
// family plugged in, in a running DirectShow graph (SimFeedTest.cpp tells more).
#include "contracts/PtpCodes.h"
#include "FeedTestSupport.h"
#include "GraphTestSupport.h"
#include "camfeed/FeedNames.h"
#include "camfeed/FilterIds.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include "tests/support/PluggedCamera.h"
#include "tests/support/SimLibrary.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

// A camera family as the filter meets it: the simulator's model, the module that drives it, how the
// camera reads out and lays out its live-view block, and whether the 1024x768 fixture fits in one.
struct Family {
    const char* model;  // null: the first family
    const wchar_t* plugOptions;  // the device tool's, for the system's view of the camera
    const wchar_t* module;
    const wchar_t* otherModule;
    std::uint16_t liveViewOperation;
    bool fullPictureFits;
    const char* name;
};

const Family kPlover{nullptr, L"", L"CamletB.tnx", L"Camlet.tnx", ov::ptp::op::kGetLiveViewImageEx, true, "plover"};
const Family kCurlew{"curlew", L"--model curlew", L"Camlet.tnx", L"CamletB.tnx", ov::ptp::op::kGetLiveViewImageOld, false, "curlew"};

constexpr std::uint32_t kHeaderBytes = 384;       // as the first family lays out its blocks
constexpr std::uint32_t kCurlewHeader = 128;      // the second family: a fixed block
constexpr std::uint32_t kCurlewBlock = 50304;

// The second family's block: width, height and JPEG length big-endian, zeros to the JPEG, zeros after.
inline std::vector<std::uint8_t> CurlewBlock(const std::vector<std::uint8_t>& jpeg, std::uint16_t width,
                                      std::uint16_t height) {
    std::vector<std::uint8_t> block(kCurlewBlock, 0);
    const std::uint32_t length = static_cast<std::uint32_t>(jpeg.size());
    const std::uint8_t header[8] = {std::uint8_t(width >> 8),  std::uint8_t(width),        std::uint8_t(height >> 8),
                                    std::uint8_t(height),      std::uint8_t(length >> 24), std::uint8_t(length >> 16),
                                    std::uint8_t(length >> 8), std::uint8_t(length)};
    std::copy(std::begin(header), std::end(header), block.begin());
    if (jpeg.size() <= kCurlewBlock - kCurlewHeader) std::copy(jpeg.begin(), jpeg.end(), block.begin() + kCurlewHeader);
    return block;
}

// The shipped filter in a graph with a camera of the family, camera and graph driven by the test.
class SimFeedFixture : public ::testing::Test {
protected:
    explicit SimFeedFixture(const Family& family) : family_(family), plugged_{family.plugOptions} {}
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        // Kept loaded for the whole test: the module loads the same file, and its own unload must not
        // reset the cameras.
        ASSERT_TRUE(sim_.Load());
        sim_.OvSimReset();
        // The largest live-view size, so the camera's own pictures fill the frame.
        const DWORD size = 3;
        ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, ov::camfeed::kSettingsKey, ov::camfeed::kImageSizeValue, REG_DWORD,
                                  &size, sizeof size),
                  ERROR_SUCCESS);
        ASSERT_TRUE(small_.Load("live_640x480.ref"));
        ASSERT_TRUE(full_.Load("live_1024x768.ref"));
    }
    void TearDown() override {
        graph_ = TestGraph{};
        filter_.Reset();
        factory_.Reset();
        filterDll_.Unload();
        plugged_.Pull();
        if (sim_.OvSimReset) sim_.OvSimReset();
        CoUninitialize();
    }

    void PlugIn() {
        camera_ = sim_.OvSimAddCamera(family_.model);
        ASSERT_NE(camera_, 0u);
        ASSERT_TRUE(plugged_.PlugIn());
    }
    // As a USB cable pulled: the transport notifies the open session and fails it for good, stops listing
    // the camera, and the system reports the device change.
    void Pull() {
        ASSERT_TRUE(sim_.OvSimRemoveCamera(camera_));
        ASSERT_TRUE(plugged_.Pull());
    }
    // The same camera plugged in again: listed under a new id, the system reports the change.
    void PlugInAgain() {
        camera_ = sim_.OvSimPlugInCamera(camera_);
        ASSERT_NE(camera_, 0u);
        ASSERT_TRUE(plugged_.PlugIn());
    }
    // Transactions the transport saw for a device from a log position on.
    std::uint32_t TransactionsFor(std::uint32_t device, std::uint32_t from) {
        std::uint32_t n = 0;
        for (std::uint32_t i = from; i < sim_.OvSimLogCount(); ++i) {
            OvSimLogEntry e{};
            if (sim_.OvSimLogRead(i, &e) && e.deviceId == device) ++n;
        }
        return n;
    }
    // What the module sent the camera from a log position on that opens, closes or gives up a session:
    // PTP session opens and closes, and the end-of-control write of the save-media property.
    std::uint32_t SessionChangesFrom(std::uint32_t from) {
        std::uint32_t n = 0;
        for (std::uint32_t i = from; i < sim_.OvSimLogCount(); ++i) {
            OvSimLogEntry e{};
            if (!sim_.OvSimLogRead(i, &e) || e.deviceId != camera_) continue;
            if (e.operation == ov::ptp::op::kOpenSession || e.operation == ov::ptp::op::kCloseSession ||
                (e.operation == ov::ptp::op::kSetDevicePropValue && e.params[0] == ov::ptp::dpc::kSaveMedia))
                ++n;
        }
        return n;
    }
    // The camera's answers to its live-view read from a log position on: refused with the code, and OK.
    std::uint32_t LiveViewAnswersFrom(std::uint32_t from, std::uint16_t response) {
        std::uint32_t n = 0;
        for (std::uint32_t i = from; i < sim_.OvSimLogCount(); ++i) {
            OvSimLogEntry e{};
            if (sim_.OvSimLogRead(i, &e) && e.deviceId == camera_ && e.operation == family_.liveViewOperation &&
                e.response == response)
                ++n;
        }
        return n;
    }
    // From now on the camera serves this fixture JPEG as its live view (its own picture when null).
    void Serve(const char* jpegName) {
        ASSERT_TRUE(sim_.OvSimClearFaults());
        if (!jpegName) return;
        const std::vector<std::uint8_t> jpeg = Fixture(jpegName);
        const std::vector<std::uint8_t> block =
            family_.model ? CurlewBlock(jpeg, 640, 480) : CameraBlock(jpeg, kHeaderBytes);
        ASSERT_TRUE(sim_.OvSimReplaceData(camera_, family_.liveViewOperation, block.data(),
                                          static_cast<std::uint32_t>(block.size()), OV_SIM_FOREVER));
    }
    // A second fixture picture to serve: the 1024x768 one where the family's block has room for it.
    const char* SecondName() const { return family_.fullPictureFits ? "live_1024x768.jpg" : "live_640x480.jpg"; }
    const ReferencePicture& Second() const { return family_.fullPictureFits ? full_ : small_; }
    static bool Loaded(const wchar_t* module) { return GetModuleHandleW(module) != nullptr; }
    std::vector<std::uint8_t> Fixture(const char* name) { return ReadFileBytes(FixturePath(name)); }
    OvSimCameraState CameraState() {
        OvSimCameraState s{};
        EXPECT_TRUE(sim_.OvSimGetCameraState(camera_, &s));
        return s;
    }

    // The shipped filter from the folder of the modules, through its class factory, in a running graph.
    void Run() {
        ASSERT_TRUE(filterDll_.LoadFromFolder(ov::os::ThisModuleFolder(), L"ovlivefeed.ax"));
        using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
        auto get = filterDll_.Resolve<GetClassObject>("DllGetClassObject");
        ASSERT_NE(get, nullptr);
        ASSERT_EQ(get(ov::camfeed::CLSID_OrvelLivefeed, IID_IClassFactory, factory_.PutVoid()), S_OK);
        ASSERT_EQ(factory_->CreateInstance(nullptr, IID_IBaseFilter, filter_.PutVoid()), S_OK);
        ASSERT_NO_FATAL_FAILURE(graph_.Create(filter_.Get(), unused_));
        ASSERT_EQ(graph_.grabber->SetCallback(&frames_, 0), S_OK);
        ASSERT_NO_FATAL_FAILURE(graph_.ConnectByHand());
        // As capture applications run it: the renderer shows each frame at its time, 30 frames/s at most.
        if (withClock_) {
            ASSERT_EQ(graph_.graph->SetDefaultSyncSource(), S_OK);
        }
        ASSERT_TRUE(SUCCEEDED(graph_.control->Run()));
    }

    // Waits for a camera being opened or its live view started: how long that takes depends on the
    // machine, not on how many frames the graph makes meanwhile, so only the minute limit bounds it.
    static constexpr int kWhileTheCameraOpens = 1 << 30;

    bool UntilPicture(const ReferencePicture& ref, int frames = kWhileTheCameraOpens) {
        return frames_.Until([&](const std::vector<BYTE>& f) { return PictureInFrame(f, ref); }, frames);
    }
    bool UntilPlaceholder() {
        return frames_.Until([](const std::vector<BYTE>& f) { return ShowsPlaceholder(f); });
    }

    const Family family_;
    bool withClock_ = false;  // Run: with the graph's clock, else as fast as frames come
    ov::testsupport::SimLibrary sim_;
    ov::os::Library filterDll_;
    std::uint32_t camera_ = 0;
    ov::testsupport::PluggedCamera plugged_;
    ReferencePicture small_, full_;
    ComPtr<IClassFactory> factory_;
    ComPtr<IBaseFilter> filter_;
    FrameCollector unused_{0};
    LatestFrame frames_;
    TestGraph graph_;
};

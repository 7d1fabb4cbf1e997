// The filter as an application meets it: a copy of ovlivefeed.ax in a folder of its own beside the
// fake camera module, created through its class factory and run in a graph.
#include "FeedTestSupport.h"
#include "GraphTestSupport.h"
#include "camfeed/FeedNames.h"
#include "camfeed/FilterIds.h"
#include "camfeed/ImageSizeSetting.h"
#include "tests/camfeed/fakemodule/FakeCameraControl.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>

namespace {

std::wstring BinFolder() {
    wchar_t buffer[MAX_PATH * 2] = {};
    DWORD n = GetEnvironmentVariableW(L"OV_BIN_DIR", buffer, MAX_PATH * 2);
    if (n > 0 && n < MAX_PATH * 2 && buffer[0] == L'/') {
        std::string unixPath;
        for (DWORD i = 0; i < n; ++i) unixPath += static_cast<char>(buffer[i]);
        return DosPath(unixPath);
    }
    if (n > 0 && n < MAX_PATH * 2) return buffer;
    n = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 2);
    std::wstring exe(buffer, n);
    return exe.substr(0, exe.find_last_of(L"\\/"));
}

std::wstring FakeModulePath() { return DosPath(OV_FAKE_MODULE_DIR) + L"\\fake_camera.tnx"; }

std::vector<std::uint8_t> Fixture(const char* name) { return ReadFileBytes(FixturePath(name)); }

class LiveFeedGraph : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        control = fakecam::OpenFreshControl();
        ASSERT_NE(control, nullptr);
        folder = NewTestFolder(L"ovfeed-");
        ASSERT_FALSE(folder.empty());
        ASSERT_TRUE(CopyFileW((BinFolder() + L"\\ovlivefeed.ax").c_str(), (folder + L"ovlivefeed.ax").c_str(), FALSE));
    }
    void TearDown() override {
        graph = TestGraph{};
        filter.Reset();
        if (dll) FreeLibrary(dll);
        for (const auto& name : files) DeleteFileW((folder + name).c_str());
        DeleteFileW((folder + L"ovlivefeed.ax").c_str());
        RemoveDirectoryW(folder.c_str());
        CoUninitialize();
    }

    void AddModule(const std::wstring& name, const std::wstring& into = L"") {
        const std::wstring target = (into.empty() ? folder : into) + name;
        ASSERT_TRUE(CopyFileW(FakeModulePath().c_str(), target.c_str(), FALSE)) << "cannot copy the fake module";
        if (into.empty()) files.push_back(name);
    }
    void ShowPicture(const std::vector<std::uint8_t>& block) {
        ASSERT_LE(block.size(), fakecam::kMaxPicture);
        control->pictureBytes = 0;
        std::memcpy(control->picture, block.data(), block.size());
        control->pictureBytes = static_cast<LONG>(block.size());
    }
    // The filter from the copy, through its class factory, in a running graph.
    void Run() {
        dll = LoadLibraryW((folder + L"ovlivefeed.ax").c_str());
        ASSERT_NE(dll, nullptr);
        using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
        auto get = reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(dll, "DllGetClassObject")));
        ASSERT_NE(get, nullptr);
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(get(ov::camfeed::CLSID_OrvelLivefeed, IID_IClassFactory, factory.PutVoid()), S_OK);
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IBaseFilter, filter.PutVoid()), S_OK);
        ASSERT_NO_FATAL_FAILURE(graph.Create(filter.Get(), unused));
        ASSERT_EQ(graph.grabber->SetCallback(&frames, 0), S_OK);
        ASSERT_NO_FATAL_FAILURE(graph.ConnectByHand());
        ASSERT_TRUE(SUCCEEDED(graph.control->Run()));
    }

    // The camera is opened on the filter's retry thread while the frames show the placeholder: how long
    // that takes depends on the machine, not on the frames made meanwhile, so only the minute bounds it.
    bool UntilPicture(const ReferencePicture& ref) {
        return frames.Until([&](const std::vector<BYTE>& f) { return PictureInFrame(f, ref); }, 1 << 30);
    }

    fakecam::Control* control = nullptr;
    std::wstring folder;
    std::vector<std::wstring> files;
    HMODULE dll = nullptr;
    ComPtr<IBaseFilter> filter;
    FrameCollector unused{0};
    LatestFrame frames;
    TestGraph graph;
};

TEST_F(LiveFeedGraph, LiveViewPicturesAreCentredIntoTheFrames) {
    ReferencePicture small, large;
    ASSERT_TRUE(small.Load("live_640x480.ref"));
    ASSERT_TRUE(large.Load("live_1280x960.ref"));
    const DWORD sizeSetting = 1;
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, ov::camfeed::kSettingsKey, ov::camfeed::kImageSizeValue, REG_DWORD,
                              &sizeSetting, sizeof(sizeSetting)),
              ERROR_SUCCESS);
    control->hasImageStatus = 1;
    ShowPicture(CameraBlock(Fixture("live_640x480.jpg"), 0x200));
    AddModule(L"fake_camera.tnx");
    ASSERT_NO_FATAL_FAILURE(Run());

    ASSERT_TRUE(UntilPicture(small)) << "the camera's picture never reached the frames";
    ExpectPictureInFrame(frames.After(2), small);
    EXPECT_EQ(control->sourceOpens, 1);
    EXPECT_EQ(control->lastLiveViewValue, 3) << "live view switched on with 3";
    EXPECT_EQ(control->imageSizeIndex, 0) << "setting 1 picks the first size";

    // A larger picture shows its middle; a bare JPEG needs no header.
    ShowPicture(Fixture("live_1280x960.jpg"));
    ExpectPictureInFrame(frames.After(3), large);
    graph.Stop();
    EXPECT_GE(control->closes, 2) << "the stop closes source and module";
}

TEST_F(LiveFeedGraph, ProhibitedLiveViewShowsThePlaceholderUntilCleared) {
    ReferencePicture ref;
    ASSERT_TRUE(ref.Load("live_1024x768.ref"));
    ShowPicture(CameraBlock(Fixture("live_1024x768.jpg"), 0x40));
    control->prohibit = 1;
    AddModule(L"fake_camera.tnx");
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_TRUE(WaitFor([&] { return control->sourceOpens > 0; })) << "the camera was never opened";
    ExpectPlaceholder(frames.After(3));
    EXPECT_EQ(control->liveViewWrites, 0);
    EXPECT_EQ(control->sourceOpens, 1) << "the camera stays open while prohibited";
    EXPECT_EQ(control->closes, 0);

    control->prohibit = 0;
    ASSERT_TRUE(UntilPicture(ref)) << "the picture did not come once the prohibition was cleared";
    ExpectPictureInFrame(frames.After(2), ref);
    EXPECT_EQ(control->lastLiveViewValue, 3);
}

TEST_F(LiveFeedGraph, LiveViewLeftByTheCameraIsSwitchedOnAgain) {
    ShowPicture(CameraBlock(Fixture("live_640x480.jpg"), 0x200));
    AddModule(L"fake_camera.tnx");
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_TRUE(WaitFor([&] { return control->pictureReads > 0; }));
    // Live view off: no pictures are read, the frames keep what they had, and the feed re-arms.
    control->forcedStatus = 0;
    frames.After(2);
    const LONG reads = control->pictureReads;
    ReferencePicture ref;
    ASSERT_TRUE(ref.Load("live_640x480.ref"));
    ExpectPictureInFrame(frames.After(3), ref);
    EXPECT_EQ(control->pictureReads, reads);
    // The camera reports another live-view state: the feed asks for 3 again.
    const LONG writes = control->liveViewWrites;
    control->forcedStatus = 4;
    EXPECT_TRUE(WaitFor([&] { return control->liveViewWrites > writes; }));
    EXPECT_EQ(control->lastLiveViewValue, 3);
    control->forcedStatus = -1;
    EXPECT_TRUE(WaitFor([&] { return control->pictureReads > reads; }));
}

TEST_F(LiveFeedGraph, AModuleWithoutCameraIsPassedOver) {
    ReferencePicture ref;
    ASSERT_TRUE(ref.Load("live_640x480.ref"));
    ShowPicture(CameraBlock(Fixture("live_640x480.jpg"), 0x200));
    AddModule(L"nocamera.tnx");
    AddModule(L"fake_camera.tnx");
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_TRUE(UntilPicture(ref)) << "the camera's picture never reached the frames";
    ExpectPictureInFrame(frames.After(2), ref);
    EXPECT_EQ(control->sourceOpens, 1);
}

TEST_F(LiveFeedGraph, OnlyModulesNamedExactlyDotTnxInTheFiltersFolderAreLoaded) {
    ShowPicture(CameraBlock(Fixture("live_640x480.jpg"), 0x200));
    AddModule(L"camera.tnx1");
    AddModule(L"camera.tnxold");
    AddModule(L"camera.TNX");
    AddModule(L"nocamera.tnx");
    // A working module in the current folder and in a sub-folder is out of reach.
    const std::wstring sub = folder + L"modules\\";
    ASSERT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
    AddModule(L"fake_camera.tnx", sub);
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(sub.c_str()));
    ASSERT_NO_FATAL_FAILURE(Run());
    // The retry thread tries the folder's modules (nocamera.tnx among them); the stop waits for a try
    // under way, so what it loaded is known after it.
    ASSERT_TRUE(WaitFor([&] { return control->loads >= 1; })) << "nocamera.tnx is tried";
    ExpectPlaceholder(frames.After(3));
    SetCurrentDirectoryW(previous);
    graph.Stop();
    EXPECT_EQ(control->sourceOpens, 0) << "a module other than nocamera.tnx was loaded";
    DeleteFileW((sub + L"fake_camera.tnx").c_str());
    RemoveDirectoryW(sub.c_str());
}

TEST_F(LiveFeedGraph, TheMakersViewerKeepsTheCameraUntilItEnds) {
    ReferencePicture ref;
    ASSERT_TRUE(ref.Load("live_640x480.ref"));
    ShowPicture(CameraBlock(Fixture("live_640x480.jpg"), 0x200));
    AddModule(L"fake_camera.tnx");
    HANDLE viewer = CreateMutexA(nullptr, FALSE, ov::camfeed::kViewerMutexName);
    ASSERT_NE(viewer, nullptr);
    ASSERT_NO_FATAL_FAILURE(Run());
    ExpectPlaceholder(frames.After(3));
    EXPECT_EQ(control->loads, 0);
    CloseHandle(viewer);
    // The next retry of the open (about a second later) finds the camera free.
    ASSERT_TRUE(frames.Until([&](const std::vector<BYTE>& f) { return PictureInFrame(f, ref); }, 100000))
        << "the camera was not taken once the viewer ended";
    ExpectPictureInFrame(frames.After(2), ref);
}

}  // namespace

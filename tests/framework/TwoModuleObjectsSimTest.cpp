// Both module files through TARNEntryPoint over a simulated camera: one process opens the module twice
// (two hosts loading the same file). Closing one module object leaves the other working: it still lists
// the camera, and its open source still announces pictures whose items open and whose image arrives
// byte for byte. Only the last module object's close ends the camera's device layer. Two hosts on two
// threads may open and close module objects at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "contracts/CapabilityIds.h"
#include "contracts/DevCtrlCommon.h"
#include "contracts/PtpCodes.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "sim/camera/CameraObject.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kSourceEvents = 0x5E;
constexpr std::uint64_t kModuleEvents = 0xE1;
// Lists of a camera plugged in again, 0.1 s apart: the system's view of it may lag a moment.
constexpr int kLists = 50;
constexpr std::uint64_t kDataRef = 0xDA7A;
constexpr int kMaxSteps = 60;
constexpr std::uint32_t kItemImage = 1, kItemThumbnail = 8;
constexpr std::uint32_t kPictureSize = 300000;

// What the host's data procedure was handed of the image.
struct Received {
    std::uint32_t handle = 0;
    std::uint64_t imageBytes = 0;
    std::uint64_t wrongBytes = 0;  // image bytes that are not the camera's at their place
};
Received g_received;

std::int32_t OnData(std::uint64_t, TARNDataInfoRecord* info, void* data) {
    if (info->dataKind == kOvTARNDataKind_Thumbnail) return 0;
    g_received.wrongBytes += sim::WrongMadeUpBytes(g_received.handle, info->file.start, data, info->file.length);
    g_received.imageBytes += info->file.length;
    return 0;
}
std::int32_t OnProgress(std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t, std::uint32_t) { return 0; }

class TwoModuleObjectsSim : public testsupport::CamletSimTest,
                            public ::testing::WithParamInterface<testsupport::ModuleCase> {
protected:
    TwoModuleObjectsSim() : CamletSimTest(0x77, GetParam().family) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        g_received = Received{};
    }

    // The cameras the module object lists.
    std::vector<std::uint32_t> Listed(TARNObjectRecord* module) {
        TARNEnumRecord children{};
        EXPECT_EQ(Entry(module, kOvTARNCommand_CapGet, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
        std::vector<std::uint32_t> ids(children.elementCount);
        children.elements = ids.data();
        if (!ids.empty()) {
            EXPECT_EQ(
                Entry(module, kOvTARNCommand_CapGetArray, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children)),
                0);
        }
        return ids;
    }
    std::int32_t Close(TARNObjectRecord* record) { return Entry(record, kOvTARNCommand_Close, 0, 0, 0); }
    std::uint32_t CapCount(TARNObjectRecord* object) {
        std::uint32_t count = 0;
        EXPECT_EQ(Entry(object, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)), 0);
        return count;
    }

    // A new picture on the camera's card, announced on source_; its item opens, so does its thumbnail,
    // and its image arrives whole, the camera's bytes.
    void ExpectTheSourceTakesANewPicture() {
        OvSimObject picture{};
        picture.fileName = "TWO_0001.JPG";
        picture.size = kPictureSize;
        picture.storageId = sim::kStorageCard;  // stays in the camera when read through
        std::uint32_t handle = 0;
        ASSERT_NO_FATAL_FAILURE(AnnounceObject(picture, &handle, kMaxSteps));
        g_received = Received{handle};
        const DataProcedures procedures{reinterpret_cast<void*>(&OnProgress), reinterpret_cast<void*>(&OnData),
                                        kDataRef};
        ASSERT_NO_FATAL_FAILURE(OpenDataObject(handle, kItemThumbnail, &item_, &thumbnail_, procedures));
        ASSERT_EQ(Close(&thumbnail_), 0);
        ASSERT_NO_FATAL_FAILURE(OpenDataChild(&item_, kItemImage, &image_, procedures));
        Entry(&image_, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0);
        StepUntil(&image_, kMaxSteps, [] { return !Results(kOvTARNCommand_CapStart).empty(); });
        EXPECT_EQ(Results(kOvTARNCommand_CapStart), std::vector<std::int32_t>{0});
        EXPECT_EQ(g_received.imageBytes, kPictureSize);
        EXPECT_EQ(g_received.wrongBytes, 0u);
        ASSERT_EQ(Close(&image_), 0);
        ASSERT_EQ(Close(&item_), 0);
    }

    // Records the fixture closes at the end when the test did not.
    TARNObjectRecord moduleA_{}, sourceA_{}, item_{}, thumbnail_{}, image_{};
};

// Module objects A and B; B's source open; A closed (with a source of its own on the same camera still
// open, or none). A's source, if any, closes cleanly; B still lists the camera and its source works. Once B's
// source is closed, B lists the camera again from a new scan; after B is closed too, a new module
// object opens and lists the camera.
TEST_P(TwoModuleObjectsSim, ClosingOneModuleObjectLeavesTheOtherWorking) {
    for (const bool aHasASource : {false, true}) {
        SCOPED_TRACE(aHasASource ? "A with a source of its own" : "A without a source");
        ASSERT_NO_FATAL_FAILURE(AddCamera());
        moduleA_ = BlankRecord(0xA);
        ASSERT_EQ(Open(nullptr, 0, &moduleA_), 0);
        ASSERT_NO_FATAL_FAILURE(OpenModule());  // B, in moduleRecord_
        std::uint32_t cameraId = 0;
        ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId));
        ASSERT_EQ(Listed(&moduleA_), std::vector<std::uint32_t>{cameraId});
        ASSERT_NO_FATAL_FAILURE(OpenCamera(cameraId, 0x5B));
        ASSERT_NO_FATAL_FAILURE(Listen(&source_, kSourceEvents));
        // The camera's session is B's; A's source only counts it once more, and is the same camera's source:
        // the same capabilities, an event procedure of its own.
        sourceA_ = BlankRecord(0x5A);
        if (aHasASource) {
            ASSERT_EQ(Open(&moduleA_, cameraId, &sourceA_), 0);
            EXPECT_EQ(CapCount(&sourceA_), CapCount(&source_));
            ASSERT_NO_FATAL_FAILURE(Listen(&sourceA_, kSourceEvents + 1));
        }

        ASSERT_EQ(Close(&moduleA_), 0);
        if (aHasASource) {
            EXPECT_EQ(Close(&sourceA_), 0);
        }

        EXPECT_EQ(Listed(&moduleRecord_), std::vector<std::uint32_t>{cameraId});
        ASSERT_NO_FATAL_FAILURE(ExpectTheSourceTakesANewPicture());
        ASSERT_EQ(Close(&source_), 0);
        EXPECT_EQ(Listed(&moduleRecord_), std::vector<std::uint32_t>{cameraId}) << "a new scan after the source";
        ASSERT_EQ(Close(&moduleRecord_), 0);

        ASSERT_NO_FATAL_FAILURE(OpenModule());
        ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId));
        ASSERT_EQ(Close(&moduleRecord_), 0);
        ASSERT_TRUE(sim_.OvSimRemoveCamera(camera_));
    }
}

// Two hosts of one process (a camera program beside the webcam filter), each on its own thread, open and
// close module objects of the file at once, many times: every open and close succeeds. First with no
// other module object, so that the device layer opens and closes under both; then beside a module object
// held open with a source, which keeps working. After the last close the device layer is closed.
TEST_P(TwoModuleObjectsSim, TwoThreadsOpenAndCloseModuleObjectsAtOnce) {
    constexpr int kRounds = 150;
    const auto devCtrl = module_.Resolve<OvDevCtrlEntryProc>(kOvDevCtrlEntryName);
    ASSERT_NE(devCtrl, nullptr);
    // Whether the module's device layer is closed: a module open of it then succeeds (and is undone).
    auto layerClosed = [&] {
        ModuleOpenRecord open{module_.Get()};
        if (devCtrl(kOvDevCtrl_OpenModule, &open) != 0) return false;
        return devCtrl(kOvDevCtrl_CloseModule, nullptr) == 0;
    };
    std::atomic<int> failures{0};
    auto host = [&] {
        for (int round = 0; round < kRounds; ++round) {
            TARNObjectRecord module = BlankRecord(0xC0);
            if (entry_(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module), nullptr, 0) != 0) {
                ++failures;
                continue;
            }
            if (entry_(&module, kOvTARNCommand_Close, 0, 0, 0, nullptr, 0) != 0) ++failures;
        }
    };
    auto twoHosts = [&] {
        std::thread first(host), second(host);
        first.join();
        second.join();
    };
    ASSERT_NO_FATAL_FAILURE(AddCamera());

    twoHosts();
    EXPECT_EQ(failures.load(), 0) << "opens or closes failed";
    EXPECT_TRUE(layerClosed()) << "the device layer outlived the last module object";

    failures = 0;
    ASSERT_NO_FATAL_FAILURE(OpenModule());
    std::uint32_t cameraId = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId));
    ASSERT_NO_FATAL_FAILURE(OpenCamera(cameraId, 0x5B));
    ASSERT_NO_FATAL_FAILURE(Listen(&source_, kSourceEvents));
    twoHosts();
    EXPECT_EQ(failures.load(), 0) << "opens or closes failed";
    EXPECT_FALSE(layerClosed()) << "the device layer closed under a module object still open";
    ASSERT_NO_FATAL_FAILURE(ExpectTheSourceTakesANewPicture());
    ASSERT_EQ(Close(&source_), 0);
    EXPECT_EQ(Listed(&moduleRecord_), std::vector<std::uint32_t>{cameraId});
    ASSERT_EQ(Close(&moduleRecord_), 0);
    EXPECT_TRUE(layerClosed()) << "the device layer outlived the last module object";
    ExpectNoCameraSessionOpen();
}

// Two hosts, each with a module object of its own on its own thread, list the cameras and open and close
// the camera's source at the same time: every call answers as for one host, and nothing crashes.
TEST_P(TwoModuleObjectsSim, TwoThreadsListCamerasAndOpenTheSourceAtOnce) {
    constexpr int kRounds = 100;
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    std::atomic<int> failures{0};
    auto host = [&](bool opensSource) {
        TARNObjectRecord module = BlankRecord(0xC0);
        if (entry_(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module), nullptr, 0) != 0) {
            ++failures;
            return;
        }
        for (int round = 0; round < kRounds; ++round) {
            TARNEnumRecord children{};
            std::uint32_t ids[4] = {};
            if (entry_(&module, kOvTARNCommand_CapGet, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children),
                       nullptr, 0) != 0 ||
                children.elementCount != 1) {
                ++failures;
                continue;
            }
            children.elements = ids;
            if (entry_(&module, kOvTARNCommand_CapGetArray, kOvCapId_Children, kOvTARNDataType_EnumPtr,
                       Ptr(&children), nullptr, 0) != 0) {
                ++failures;
                continue;
            }
            if (!opensSource) continue;
            TARNObjectRecord source = BlankRecord(0x5C);
            if (entry_(&module, kOvTARNCommand_Open, ids[0], kOvTARNDataType_ObjectPtr, Ptr(&source), nullptr, 0) != 0) {
                ++failures;
                continue;
            }
            if (entry_(&source, kOvTARNCommand_Close, 0, 0, 0, nullptr, 0) != 0) ++failures;
        }
        if (entry_(&module, kOvTARNCommand_Close, 0, 0, 0, nullptr, 0) != 0) ++failures;
    };
    std::thread lister([&] { host(false); }), opener([&] { host(true); });
    lister.join();
    opener.join();
    EXPECT_EQ(failures.load(), 0) << "calls failed";
    ExpectNoCameraSessionOpen();
}

// Hosts A and B have sources of the camera open when it is pulled; B hears of it and closes its source, A
// keeps its own. Plugged in again, the camera is listed and B opens it; A's close of its old source, whose
// session the pull cut off, leaves B's new one alone: B's source takes a new picture. Then A opens the
// camera again, and after the last close no session is open.
TEST_P(TwoModuleObjectsSim, ACameraPulledFromUnderTwoHostsComesBackToBoth) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    moduleA_ = BlankRecord(0xA);
    ASSERT_EQ(Open(nullptr, 0, &moduleA_), 0);
    ASSERT_NO_FATAL_FAILURE(OpenModule());  // B, in moduleRecord_
    ASSERT_NO_FATAL_FAILURE(Listen(&moduleRecord_, kModuleEvents));
    std::uint32_t cameraId = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId));
    sourceA_ = BlankRecord(0x5A);
    ASSERT_EQ(Open(&moduleA_, cameraId, &sourceA_), 0);
    ASSERT_NO_FATAL_FAILURE(OpenCamera(cameraId, 0x5B));
    ASSERT_NO_FATAL_FAILURE(Listen(&source_, kSourceEvents));

    ASSERT_TRUE(sim_.OvSimRemoveCamera(camera_));
    ASSERT_TRUE(plugged_.Pull());
    EXPECT_TRUE(StepUntil(&source_, kMaxSteps, [] { return !EventData(kOvTARNEvent_RemoveChild, kModuleEvents).empty(); }))
        << "B never heard that the camera was pulled";
    ASSERT_EQ(Close(&source_), 0);

    camera_ = sim_.OvSimPlugInCamera(camera_);
    ASSERT_NE(camera_, 0u);
    ASSERT_TRUE(plugged_.PlugIn());
    // The camera listed again, as one the sources of either host can open.
    auto openListed = [&](TARNObjectRecord* module, TARNObjectRecord* source, std::uint64_t ref) {
        std::int32_t result = -1;
        for (int list = 0; list < kLists && result != 0; ++list) {
            const std::vector<std::uint32_t> ids = Listed(module);
            *source = BlankRecord(ref);
            if (ids.size() == 1) result = Open(module, ids[0], source);
            if (result != 0) Sleep(100);
        }
        return result;
    };
    ASSERT_EQ(openListed(&moduleRecord_, &source_, 0x5B), 0) << "B cannot open the camera plugged in again";
    ASSERT_NO_FATAL_FAILURE(Listen(&source_, kSourceEvents));

    EXPECT_EQ(Close(&sourceA_), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectTheSourceTakesANewPicture());
    ASSERT_EQ(openListed(&moduleA_, &sourceA_, 0x5A), 0) << "A cannot open the camera plugged in again";
    ASSERT_EQ(Close(&sourceA_), 0);
    ASSERT_EQ(Close(&source_), 0);
    ASSERT_EQ(Close(&moduleA_), 0);
    ASSERT_EQ(Close(&moduleRecord_), 0);
    ExpectNoCameraSessionOpen();
}

// Host A hears that its camera was pulled; host B lists the cameras meanwhile, and again once the camera
// is plugged in again, and opens it. A's source, told that its camera is gone, answers so whatever B's
// lists found, never that it names no camera, until A closes it.
TEST_P(TwoModuleObjectsSim, ASourceToldItsCameraIsGoneAnswersSoWhateverAnotherHostLists) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    ASSERT_NO_FATAL_FAILURE(OpenModule());  // A, in moduleRecord_
    ASSERT_NO_FATAL_FAILURE(Listen(&moduleRecord_, kModuleEvents));
    std::uint32_t cameraId = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId));
    ASSERT_NO_FATAL_FAILURE(OpenCamera(cameraId, 0x5A));
    ASSERT_NO_FATAL_FAILURE(Listen(&source_, kSourceEvents));
    moduleA_ = BlankRecord(0xB);  // B's module object
    ASSERT_EQ(Open(nullptr, 0, &moduleA_), 0);

    ASSERT_TRUE(sim_.OvSimRemoveCamera(camera_));
    ASSERT_TRUE(plugged_.Pull());
    ASSERT_TRUE(StepUntil(&source_, kMaxSteps, [] { return !EventData(kOvTARNEvent_RemoveChild, kModuleEvents).empty(); }))
        << "A never heard that the camera was pulled";
    char name[256] = {};
    auto expectGone = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_Name, kOvTARNDataType_StringPtr, Ptr(name)),
                  kOvTARNResult_DeviceRemoved);
        EXPECT_NE(Entry(&source_, kOvTARNCommand_Async, 0, 0, 0), kOvTARNResult_BadValue);
    };
    expectGone("before B lists");
    EXPECT_TRUE(Listed(&moduleA_).empty());
    expectGone("after B's list without the camera");

    camera_ = sim_.OvSimPlugInCamera(camera_);
    ASSERT_NE(camera_, 0u);
    ASSERT_TRUE(plugged_.PlugIn());
    std::vector<std::uint32_t> listed;
    for (int list = 0; list < kLists && listed.empty(); ++list) {
        listed = Listed(&moduleA_);
        if (listed.empty()) Sleep(100);
    }
    ASSERT_EQ(listed.size(), 1u) << "B does not list the camera plugged in again";
    sourceA_ = BlankRecord(0x5B);  // B's source
    ASSERT_EQ(Open(&moduleA_, listed[0], &sourceA_), 0);
    expectGone("after B opened the camera plugged in again");
    EXPECT_EQ(Entry(&sourceA_, kOvTARNCommand_CapGet, kOvCapId_Name, kOvTARNDataType_StringPtr, Ptr(name)), 0);
    EXPECT_EQ(Close(&source_), 0);
    EXPECT_EQ(Close(&sourceA_), 0);
    EXPECT_EQ(Close(&moduleA_), 0);
    EXPECT_EQ(Close(&moduleRecord_), 0);
    ExpectNoCameraSessionOpen();
}

// One host reads its camera's name over and over while two other hosts, each with a module object of its
// own on its own thread, list the cameras over and over (each list builds the module's list of cameras anew,
// where the name is read from): every read answers the camera's name.
TEST_P(TwoModuleObjectsSim, ANameReadMeetsOtherHostsCameraLists) {
    constexpr ULONGLONG kRunMs = 3000;
    constexpr int kListers = 2;
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    ASSERT_NO_FATAL_FAILURE(OpenModule());
    std::uint32_t cameraId = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId));
    ASSERT_NO_FATAL_FAILURE(OpenCamera(cameraId, 0x5B));
    char name[256] = {};
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_Name, kOvTARNDataType_StringPtr, Ptr(name)), 0);
    ASSERT_NE(name[0], '\0');

    std::atomic<bool> stop{false};
    std::atomic<int> lists{0}, listFailures{0};
    auto lister = [&] {
        TARNObjectRecord module = BlankRecord(0xC0);
        if (entry_(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module), nullptr, 0) != 0) {
            ++listFailures;
            return;
        }
        while (!stop) {
            TARNEnumRecord children{};
            if (entry_(&module, kOvTARNCommand_CapGet, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children),
                       nullptr, 0) != 0)
                ++listFailures;
            ++lists;
        }
        if (entry_(&module, kOvTARNCommand_Close, 0, 0, 0, nullptr, 0) != 0) ++listFailures;
    };
    std::vector<std::thread> listers;
    for (int i = 0; i < kListers; ++i) listers.emplace_back(lister);
    int reads = 0, wrong = 0;
    std::int32_t lastWrong = 0;
    const ULONGLONG end = GetTickCount64() + kRunMs;
    while (GetTickCount64() < end) {
        char read[256] = {};
        const std::int32_t result =
            entry_(&source_, kOvTARNCommand_CapGet, kOvCapId_Name, kOvTARNDataType_StringPtr, Ptr(read), nullptr, 0);
        if (result != 0 || std::strcmp(read, name) != 0) {
            ++wrong;
            lastWrong = result;
        }
        ++reads;
    }
    stop = true;
    for (std::thread& t : listers) t.join();
    EXPECT_GT(lists.load(), 0) << "the hosts never met";
    EXPECT_EQ(wrong, 0) << "of " << reads << " name reads beside " << lists.load()
                        << " lists; the last wrong one answered " << lastWrong;
    EXPECT_EQ(listFailures.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModules, TwoModuleObjectsSim, ::testing::ValuesIn(testsupport::kBothModules),
                         testsupport::ModuleCaseName);

}  // namespace
}  // namespace ov::hosttest

// Camlet.tnx's TARNEntryPoint on a simulated camera of the second family whose answers fail, come busy
// or describe an odd object: one object the module cannot read ahead or describe never stops the
// pictures after it, a busy or failed read is no lost camera and loses no picture, an event list over
// its bound still lets the pictures through, a camera pulled while the host listens to no source event
// is noticed, and a camera stays listed however often its source is opened and closed.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "contracts/PtpCodes.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "sim/camera/CameraObject.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

using namespace ov::ptp;

constexpr std::uint64_t kSourceEvents = 0xC5;
constexpr std::uint64_t kModuleEvents = 0xE1;
constexpr std::uint64_t kDataRef = 0xDA7A;
constexpr std::uint32_t kBatteryLevel = 49;
constexpr std::uint32_t kChildren = 7;
constexpr std::uint32_t kChunk = 0x200000;
constexpr std::uint32_t kPicture = 2 * kChunk + 1000;  // three chunks
constexpr std::uint16_t kBusy = rc::kDeviceBusy, kGeneralError = rc::kGeneralError;
constexpr int kMaxSteps = 60;
// What the host is answered for an object the module does not recognise (its error kind 11).
constexpr std::int32_t kNotRecognised = -116;

// What the host's data procedure received of the picture being acquired.
struct Received {
    std::uint32_t handle = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> blocks;  // start, length
    std::uint64_t wrongBytes = 0;
};
Received g_received;

std::int32_t OnData(std::uint64_t, TARNDataInfoRecord* info, void* data) {
    g_received.blocks.emplace_back(info->file.start, info->file.length);
    g_received.wrongBytes += sim::WrongMadeUpBytes(g_received.handle, info->file.start, data, info->file.length);
    return 0;
}
std::int32_t OnProgress(std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t, std::uint32_t) { return 0; }

// The blocks of a picture of that size, 2 MiB each.
std::vector<std::pair<std::uint32_t, std::uint32_t>> BlocksOf(std::uint32_t size) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> blocks;
    for (std::uint32_t start = 0; start < size; start += kChunk)
        blocks.emplace_back(start, std::min(kChunk, size - start));
    return blocks;
}

class CamletFaultsTest : public testsupport::CamletSimTest {
protected:
    CamletFaultsTest() : CamletSimTest(0x77, kCurlew) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        g_received = Received{};
    }

    // The camera opened as source_, the module's events heard; the source's too unless told not to.
    void OpenSource(bool sourceEvents = true) {
        ASSERT_NO_FATAL_FAILURE(AddCamera());
        ASSERT_NO_FATAL_FAILURE(OpenModule());
        ASSERT_NO_FATAL_FAILURE(Listen(&moduleRecord_, kModuleEvents));
        ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId_));
        ASSERT_NO_FATAL_FAILURE(OpenCamera(cameraId_, 0x50C));
        if (sourceEvents) {
            ASSERT_NO_FATAL_FAILURE(Listen(&source_, kSourceEvents));
        }
    }

    // A picture the camera holds in its memory and announces; its bytes are the camera's own pattern.
    std::uint32_t AddPicture(OvSimObject picture) {
        if (picture.size == 0 && picture.data == nullptr) picture.size = kPicture;
        const std::uint32_t handle = sim_.OvSimAddObject(camera_, &picture, ev::kObjectAddedInSdram);
        EXPECT_NE(handle, 0u);
        return handle;
    }
    bool Announced(std::uint32_t handle) {
        const auto added = AddChildEvents(kSourceEvents);
        return std::find(added.begin(), added.end(), handle) != added.end();
    }
    // Host Asyncs on the source until it announces the handle; the answers other than success, in order.
    std::vector<std::int32_t> StepUntilAnnounced(std::uint32_t handle) {
        std::vector<std::int32_t> failed;
        for (int step = 0; step < kMaxSteps && !Announced(handle); ++step) {
            const std::int32_t answer = Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
            if (answer != 0) failed.push_back(answer);
        }
        EXPECT_TRUE(Announced(handle)) << std::hex << handle;
        return failed;
    }
    // The source's commands until it announces the handle (they poll the camera at most every 200 ms);
    // their answers other than success, in order.
    std::vector<std::int32_t> PollByCommandsUntilAnnounced(std::uint32_t handle) {
        std::vector<std::int32_t> failed;
        for (int tries = 0; tries < 250 && !Announced(handle); ++tries) {
            if (const std::int32_t answer = Battery(); answer != 0) failed.push_back(answer);
            Sleep(20);
        }
        EXPECT_TRUE(Announced(handle)) << std::hex << handle;
        return failed;
    }
    // The ids the source lists as its children.
    std::vector<std::uint32_t> SourceChildren() {
        TARNEnumRecord children{};
        std::uint32_t none = 0;
        children.elements = &none;
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_CapGet, kChildren, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
        std::vector<std::uint32_t> ids(children.elementCount);
        if (ids.empty()) return ids;
        children.elements = ids.data();
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_CapGetArray, kChildren, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
        return ids;
    }
    std::int32_t Battery() {
        std::int32_t level = 0;
        return Entry(&source_, kOvTARNCommand_CapGet, kBatteryLevel, kOvTARNDataType_IntegerPtr, Ptr(&level));
    }

    // Opens the announced picture, acquires its image and closes it again: the acquire's result, the
    // blocks in g_received.
    std::int32_t AcquireAndClose(std::uint32_t handle) {
        g_received = Received{};
        g_received.handle = handle;
        OpenDataObject(handle, 1, &item_, &data_,
                       {reinterpret_cast<void*>(&OnProgress), reinterpret_cast<void*>(&OnData), kDataRef});
        if (HasFatalFailure()) return kOvTARNResult_Unexpected;
        Entry(&data_, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0);
        StepUntil(&data_, kMaxSteps, [] { return !Results(kOvTARNCommand_CapStart).empty(); });
        const std::vector<std::int32_t> results = Results(kOvTARNCommand_CapStart);
        EXPECT_EQ(Entry(&data_, kOvTARNCommand_Close, 0, 0, 0), 0);
        EXPECT_EQ(Entry(&item_, kOvTARNCommand_Close, 0, 0, 0), 0);
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? kOvTARNResult_Unexpected : results.front();
    }
    // The acquire delivers the picture whole, in its 2 MiB blocks.
    void ExpectAcquiredWhole(std::uint32_t handle, std::uint32_t size = kPicture) {
        EXPECT_EQ(AcquireAndClose(handle), 0);
        EXPECT_EQ(g_received.blocks, BlocksOf(size));
        EXPECT_EQ(g_received.wrongBytes, 0u);
    }

    // The camera answers `count` calls of the operation, after `skip` answered as usual, with the
    // response, or the transport fails them when the response is 0.
    struct Fault {
        std::uint16_t operation;
        std::uint16_t response;
        std::uint32_t skip = 0, count = 1;
    };
    void Inject(const Fault& f) {
        if (f.response == 0)
            ASSERT_TRUE(sim_.OvSimFailTransport(camera_, f.operation, OV_SIM_STATUS_IO_FAILURE, f.count));
        else
            ASSERT_TRUE(sim_.OvSimFailResponseAfter(camera_, f.operation, f.response, f.skip, f.count));
    }
    // The session is as it was: the camera still under the computer's control, never handed back, and
    // the host told of no removal.
    void ExpectSessionKept() {
        std::int64_t control = -1;
        sim_.OvSimGetProperty(camera_, dpc::kComputerControl, &control);
        EXPECT_EQ(control, 1);
        for (const OvSimLogEntry& e : sim_.Log())
            EXPECT_FALSE(e.operation == op::kSetDevicePropValue && e.params[0] == dpc::kSaveMedia) << "handed back";
        EXPECT_TRUE(EventData(kOvTARNEvent_RemoveChild, kModuleEvents).empty());
        EXPECT_EQ(Battery(), 0);
    }

    std::uint32_t cameraId_ = 0;
    TARNObjectRecord item_{};
    TARNObjectRecord data_{};
};

// An object the module cannot read (a width outside the size table, a handle of an unknown class) is
// dropped, whether a host step or a command's event poll meets it: the host hears nothing of it and the
// source lists no child of it, a command that met it answers why once (never "removed"), and the next
// picture is announced and acquired. One whose description the camera refuses for a moment (its general
// error) is kept and announced once described, and an object of no bytes is announced and acquired as
// what it is.
TEST_F(CamletFaultsTest, AnOddObjectDoesNotStopThePicturesAfterIt) {
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    struct Case {
        const char* what;
        bool refuseDescription;
        std::uint32_t width;  // 0: the camera's picture size
        bool unknownClass;
        bool noBytes;
        std::int32_t answer;  // of the command that meets it; 0: it is announced
    };
    const Case cases[] = {
        {"description refused for a moment", true, 0, false, false, 0},  // the camera's passing refusal
        {"width outside the size table", false, 600, false, false, kNotRecognised},
        {"handle of an unknown class", false, 0, true, false, kNotRecognised},
        {"no bytes", false, 0, false, true, 0},
    };
    static const std::uint8_t kNoBytes[1] = {};
    std::uint32_t unknownClass = 0x60000001;
    for (const bool byCommand : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byCommand ? ", met by a command" : ", met by a step"));
            OvSimObject picture{};
            picture.width = c.width;
            picture.height = c.width * 2 / 3;
            if (c.unknownClass) picture.handle = unknownClass++;
            if (c.noBytes) picture.data = kNoBytes;
            // Refused to the read-ahead and to the module's own try after it.
            if (c.refuseDescription) {
                ASSERT_NO_FATAL_FAILURE(Inject({op::kGetObjectInfo, kGeneralError, 0, 2}));
            }
            const std::uint32_t odd = AddPicture(picture);
            const std::uint32_t next = AddPicture({});
            const bool announced = c.answer == 0;
            const std::uint32_t first = announced ? odd : next;
            const std::vector<std::int32_t> failed =
                byCommand ? PollByCommandsUntilAnnounced(first) : StepUntilAnnounced(first);
            EXPECT_EQ(failed,
                      byCommand && !announced ? std::vector<std::int32_t>{c.answer} : std::vector<std::int32_t>{});
            EXPECT_EQ(SourceChildren(), std::vector<std::uint32_t>{first}) << "a dropped object leaves no child";
            if (announced) {
                if (c.noBytes) {
                    EXPECT_EQ(AcquireAndClose(odd), 0);
                    EXPECT_TRUE(g_received.blocks.empty());
                } else {
                    ExpectAcquiredWhole(odd);
                }
                EXPECT_TRUE(StepUntilAnnounced(next).empty());
            }
            EXPECT_EQ(Announced(odd), announced);
            ASSERT_NO_FATAL_FAILURE(ExpectAcquiredWhole(next));
            ASSERT_TRUE(sim_.OvSimClearFaults());
        }
    }
    ExpectSessionKept();
}

// A read-ahead whose description or a piece the camera answers busy (as while it still writes the
// picture), or fails or refuses once, whether a host step or the event poll of a capability command meets
// it: the read is tried again or made up straight from the camera, the command answers as usual, the
// picture is announced and arrives whole, and the camera is not taken for lost nor handed back.
TEST_F(CamletFaultsTest, ABusyOrFailedReadAheadLosesNeitherThePictureNorTheSession) {
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    struct Case {
        const char* what;
        Fault fault;
        bool byCommand;
    };
    const Case cases[] = {
        {"description busy", {op::kGetObjectInfo, kBusy}, true},
        {"description lost by the transport", {op::kGetObjectInfo, 0}, true},
        {"description refused once", {op::kGetObjectInfo, kGeneralError}, true},
        {"first piece busy", {op::kGetPartialObject, kBusy}, true},
        {"first piece lost by the transport", {op::kGetPartialObject, 0}, true},
        {"first piece refused once", {op::kGetPartialObject, kGeneralError}, true},
        {"first piece busy, met by a step", {op::kGetPartialObject, kBusy}, false},
        {"a later piece busy twice, met by a step", {op::kGetPartialObject, kBusy, 1, 2}, false},
        {"first piece lost by the transport, met by a step", {op::kGetPartialObject, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Inject(c.fault));
        const std::uint32_t handle = AddPicture({});
        EXPECT_TRUE((c.byCommand ? PollByCommandsUntilAnnounced(handle) : StepUntilAnnounced(handle)).empty());
        ASSERT_NO_FATAL_FAILURE(ExpectAcquiredWhole(handle));
        EXPECT_EQ(sim_.Refused(c.fault.operation, handle), std::vector<std::uint16_t>(c.fault.count, c.fault.response));
        ASSERT_TRUE(sim_.OvSimClearFaults());
    }
    const std::uint32_t next = AddPicture({});
    EXPECT_TRUE(StepUntilAnnounced(next).empty());
    ASSERT_NO_FATAL_FAILURE(ExpectAcquiredWhole(next));
    ExpectSessionKept();
}

// A camera pulled while the host has no event procedure on its source: the source's next command that
// reaches the camera answers 134 without a word to the transport, the module's event procedure hears of
// the removal once, every later command answers 134, and the source still closes.
TEST_F(CamletFaultsTest, ACameraPulledWhileTheSourceHasNoEventProcedureIsNoticed) {
    ASSERT_NO_FATAL_FAILURE(OpenSource(false));
    ASSERT_EQ(Battery(), 0);
    ASSERT_TRUE(sim_.OvSimRemoveCamera(camera_));
    ASSERT_TRUE(plugged_.Pull());
    const std::uint32_t logged = sim_.OvSimLogCount();
    EXPECT_EQ(Battery(), kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(EventData(kOvTARNEvent_RemoveChild, kModuleEvents), (std::vector<std::uint64_t>{cameraId_}));
    char name[256] = {};
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_CapGet, 9, kOvTARNDataType_StringPtr, Ptr(name)),
              kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(Battery(), kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(EventData(kOvTARNEvent_RemoveChild, kModuleEvents).size(), 1u);
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(sim_.OvSimLogCount(), logged) << "the dead session was sent a transaction";
}

}  // namespace
}  // namespace ov::hosttest

// The live-view capabilities of a source against a scripted camera: switching live view, its state,
// the ready flag of a picture and the picture itself, as the video-capture filter drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FakeLiveViewCamera.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/objectcaps/liveview/COvCapGetLiveViewImage.h"
#include "framework/objectcaps/liveview/COvCapLiveViewImageStatus.h"
#include "framework/objectcaps/liveview/COvCapLiveViewStatus.h"

namespace ov::captest {
namespace {

// Drives live-view status, picture and ready flag as a host would, by commands and by change
// reports, and compares result codes, fired events and the calls that reach the camera. The
// fixture puts an event procedure and the three capabilities on one camera; a test then scripts
// the camera's fields and runs commands. The capabilities depend on each other: switching live
// view on while a picture is ready opens CapGetArray on the picture, and switching it off closes
// it again. The wrapper here counts live objects in g_live, so TearDown can tell whether each one
// was destroyed.
template <class T>
class Counted : public T {
public:
    Counted() { ++g_live; }
    ~Counted() override { --g_live; }
};

using Status = Counted<COvCapLiveViewStatus>;
using ImageStatus = Counted<COvCapLiveViewImageStatus>;
using Image = Counted<COvCapGetLiveViewImage>;

class LiveViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        live_ = g_live;
        camera_ = new FakeLiveViewCamera;
        events_ = new FakeEventProc;
        camera_->Add(kOvCapId_EventProc, events_);
        status_ = Make<Status>(kOvCapId_LiveViewStatus);
        image_ = Make<Image>(kOvCapId_GetLiveViewImage);
        imageStatus_ = Make<ImageStatus>(kOvCapId_LiveViewImageStatus);
    }
    // The count is compared last, after the camera and the event procedure were released, because
    // a capability that is still held keeps g_live above live_.
    void TearDown() override {
        camera_->Detach();
        events_->Release();
        camera_->Release();
        EXPECT_EQ(g_live, live_);
    }
    // The local reference keeps the new object alive while it is added and is dropped afterwards.
    // The returned pointer is therefore borrowed: it is valid only as long as the camera holds its
    // own reference, and a test must not release it.
    template <class T>
    T* Make(u32 id) {
        T* cap = new T;
        cap->AddRef();
        camera_->Add(id, static_cast<IOvCapability*>(cap));
        cap->Release();
        return cap;
    }
    // The capability manager's order: ascending capability id.
    bool InitializeAll() { return status_->Initialize() && image_->Initialize() && imageStatus_->Initialize(); }
    i32 SetStatus(u32 value) { return RunCommand(status_, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }
    u32 GetStatus(i32* result) {
        // The seed is no status value, so a get that succeeds without writing shows up as 0xEEEE
        // and not as a believable 0.
        u32 value = 0xEEEE;
        *result = RunCommand(status_, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value));
        return value;
    }
    // The data type can be replaced so that a test can send a wrong one with an otherwise good
    // record.
    i32 GetPicture(TARNArrayRecord* record, u32 dataType = kOvTARNDataType_ArrayPtr) {
        return RunCommand(image_, kOvTARNCommand_CapGetArray, dataType, Ptr(record));
    }
    int Count(const char* call) const {
        return static_cast<int>(std::count(camera_->calls.begin(), camera_->calls.end(), call));
    }
    // Looks for the pair anywhere in the list, so neither order nor repeats are checked. Events
    // from earlier steps count too; clear the list first when the event must come from one
    // particular step.
    bool Fired(u32 event, u64 data) const {
        return std::find(events_->fired.begin(), events_->fired.end(), std::pair<u32, u64>{event, data}) !=
               events_->fired.end();
    }

    int live_ = 0;
    FakeLiveViewCamera* camera_ = nullptr;
    FakeEventProc* events_ = nullptr;
    Status* status_ = nullptr;
    Image* image_ = nullptr;
    ImageStatus* imageStatus_ = nullptr;
};

TEST_F(LiveViewTest, InitializeSetsThePictureModeAndSizesTheBufferPuttingTheCameraBack) {
    camera_->camera.modeHint = 1;
    camera_->camera.pictureSize = 2;
    camera_->camera.blockSize = 300;
    ASSERT_TRUE(InitializeAll());
    // Status: mode 5 (hint not 2). Sizing: mode 5, largest size, then the kept mode and size.
    EXPECT_EQ(camera_->modeWrites, (std::vector<i32>{5, 5, 5}));
    // Size 3 is written only for measuring; the 2 that was set before comes back as the last
    // write.
    EXPECT_EQ(camera_->sizeWrites, (std::vector<i32>{3, 2}));
    EXPECT_EQ(image_->BufferSize(), 300u);
    // CapGet fills in the description alone: 300 elements of one byte (8 bits) in a single
    // dimension, which is the camera's block size of 300.
    TARNArrayRecord header{};
    ASSERT_EQ(RunCommand(image_, kOvTARNCommand_CapGet, kOvTARNDataType_ArrayPtr, Ptr(&header)), 0);
    EXPECT_EQ(header.elementKind, kOvTARNArrayElement_Byte);
    EXPECT_EQ(header.elementCount, 300u);
    EXPECT_EQ(header.dimension1, 300u);
    EXPECT_EQ(header.dimension2, 0u);
    EXPECT_EQ(header.elementSize, 1u);
    EXPECT_EQ(header.bitsPerElement, 8u);
    // The buffer is sized, but live view is still off, so reading the picture is not offered yet.
    EXPECT_EQ(image_->Operations() & kOvTARNCapOperation_GetArray, 0u);
    EXPECT_EQ(status_->Current(), 0u);
}

TEST_F(LiveViewTest, WithoutTheOwnersIdsInitializeCannotBind) {
    camera_->withheld.push_back(kOvIID_IDControl);
    EXPECT_FALSE(status_->Initialize());
    EXPECT_EQ(ErrorKindToResult(&status_->Error()), -117);
}

TEST_F(LiveViewTest, StatusReadsTheCameraOnValueFirst) {
    ASSERT_TRUE(InitializeAll());
    struct Row {
        i32 on, status;
        u32 expected;
    };
    // With the on value 0 the answer is 0 whatever the status says. With it at 1, status 1 becomes
    // 3 and status 2 becomes 4.
    for (const Row& row : {Row{0, 1, 0}, Row{0, 2, 0}, Row{1, 1, 3}, Row{1, 2, 4}}) {
        camera_->camera.liveViewOn = row.on;
        camera_->camera.liveViewStatus = row.status;
        i32 result = 1;
        EXPECT_EQ(GetStatus(&result), row.expected) << row.on << "/" << row.status;
        EXPECT_EQ(result, 0);
    }
}

TEST_F(LiveViewTest, SetStartsAndEndsLiveViewAndRefusesOtherValues) {
    ASSERT_TRUE(InitializeAll());
    EXPECT_EQ(SetStatus(3), 0);
    EXPECT_EQ(SetStatus(3), 0);
    EXPECT_EQ(Count("StartLiveView"), 2);  // no comparison with the current value
    // A get can report 4, yet a set accepts only 3 and 0 of the values tried here. A refused value
    // leaves the current 3 in place.
    for (u32 bad : {1u, 2u, 4u}) {
        EXPECT_EQ(SetStatus(bad), -125) << bad;
        EXPECT_EQ(status_->Current(), 3u);
    }
    EXPECT_EQ(SetStatus(0), 0);
    EXPECT_EQ(Count("EndLiveView"), 1);
    EXPECT_EQ(status_->Current(), 0u);
}

TEST_F(LiveViewTest, CameraThatRefusesLiveViewKeepsTheValueAndIsNotStarted) {
    ASSERT_TRUE(InitializeAll());
    // The flag is scripted after opening, so the refusal with 178 comes from a check made when the
    // command runs.
    camera_->camera.statusFlags = kOvDeviceStatus_LiveViewRefused;
    EXPECT_EQ(SetStatus(3), 178);
    EXPECT_EQ(status_->Current(), 0u);
    EXPECT_EQ(Count("StartLiveView"), 0);
    // Every command on the picture is refused the same way.
    TARNArrayRecord header{};
    EXPECT_EQ(RunCommand(image_, kOvTARNCommand_CapGet, kOvTARNDataType_ArrayPtr, Ptr(&header)), 178);
}

TEST_F(LiveViewTest, PictureIsPermittedOnlyWhileOnAndReady) {
    ASSERT_TRUE(InitializeAll());
    std::vector<u8> host(100, 0x11);
    TARNArrayRecord record{kOvTARNArrayElement_Byte, 100, 100, 0, 0, 1, 8, host.data()};
    EXPECT_EQ(GetPicture(&record), -127);  // live view off
    TARNArrayRecord header{};
    // CapGet is allowed while live view is off, so here the wrong data type decides and the result
    // is -126, not -127.
    EXPECT_EQ(RunCommand(image_, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&header)), -126);

    // A change report brings the ready flag: event 6 for 0x8517; 0x8247 not yet (live view off).
    camera_->camera.imageStatus = 1;
    // The 99 is not what the camera holds; the flag that opens the picture further down is the
    // camera's 1.
    ASSERT_TRUE(imageStatus_->SetValue(99));
    EXPECT_TRUE(Fired(kOvCapEvent_ValueChanged, kOvCapId_LiveViewImageStatus));
    EXPECT_FALSE(Fired(kOvCapEvent_DescriptionChanged, kOvCapId_GetLiveViewImage));

    // Switching on while a picture is ready opens CapGetArray and tells the host.
    ASSERT_EQ(SetStatus(3), 0);
    EXPECT_TRUE(Fired(kOvCapEvent_DescriptionChanged, kOvCapId_GetLiveViewImage));
    EXPECT_NE(image_->Operations() & kOvTARNCapOperation_GetArray, 0u);

    // A buffer that is too small is refused as a whole: 63 against 64 gives -124, and the first
    // byte shows that no partial copy was made.
    record.elementCount = 63;  // one short of the 64-byte block
    EXPECT_EQ(GetPicture(&record), -124);
    EXPECT_EQ(host[0], 0x11);
    record.elementCount = 100;
    EXPECT_EQ(GetPicture(&record, kOvTARNDataType_EnumPtr), -126);
    ASSERT_EQ(GetPicture(&record), 0);
    EXPECT_EQ(std::count(host.begin(), host.end(), 0xA5), 64);
    EXPECT_EQ(host[64], 0x11);  // exactly the block, the rest untouched

    // The same event was already fired by switching on, so without this the check below would pass
    // on the old entry.
    events_->fired.clear();
    ASSERT_EQ(SetStatus(0), 0);
    EXPECT_TRUE(Fired(kOvCapEvent_DescriptionChanged, kOvCapId_GetLiveViewImage));
    EXPECT_EQ(GetPicture(&record), -127);
}

TEST_F(LiveViewTest, ImageStatusReportsListChangesAndValueChangesApart) {
    ASSERT_TRUE(InitializeAll());
    ASSERT_TRUE(imageStatus_->SetValue(0));  // nothing changed
    EXPECT_TRUE(events_->fired.empty());
    camera_->camera.imageStatusList = {0, 1, 2};
    ASSERT_TRUE(imageStatus_->SetValue(0));
    // Only the list grew while the value stayed, so a description change is the single event; a
    // value change would have added a second kind.
    EXPECT_EQ(events_->fired,
              (std::vector<std::pair<u32, u64>>{{kOvCapEvent_DescriptionChanged, kOvCapId_LiveViewImageStatus}}));
    // A camera count beyond its record's list is held to the list.
    camera_->camera.imageStatusList.assign(kOvDeviceValueMaxList + 20, 1);
    camera_->camera.imageStatusList[0] = 0;
    ASSERT_TRUE(imageStatus_->RefreshEnumFromDevice());
    // The camera reports 20 entries more than the limit, and the surplus is dropped without
    // failing the refresh.
    EXPECT_EQ(imageStatus_->ListSize(), kOvDeviceValueMaxList);
    // A value the camera's list lacks stays inside the list.
    camera_->camera.imageStatusList = {0, 1};
    camera_->camera.imageStatus = 9;
    ASSERT_TRUE(imageStatus_->RefreshEnumFromDevice());
    // The value 9 is not in {0, 1}. Which entry stands in for it is left open; the index just has
    // to stay below the list size of 2.
    EXPECT_LT(imageStatus_->CurrentIndex(), 2u);
}

TEST_F(LiveViewTest, ChangeReportOfTheStatusReadsTheCameraAndFiresOnlyOnChange) {
    ASSERT_TRUE(InitializeAll());
    ASSERT_TRUE(status_->SetValue(3));  // the passed value is not used: the camera is off
    EXPECT_EQ(status_->Current(), 0u);
    EXPECT_TRUE(events_->fired.empty());
    camera_->camera.liveViewOn = 1;
    ASSERT_TRUE(status_->SetValue(0));
    EXPECT_EQ(status_->Current(), 3u);
    EXPECT_TRUE(Fired(kOvCapEvent_ValueChanged, kOvCapId_LiveViewStatus));
}

TEST_F(LiveViewTest, BlockSizeBeyondTheLimitIsRefusedNotAllocated) {
    struct Row {
        u32 blockSize;
        u32 expectedBuffer;
    };
    // The rows sit at the edge: the limit itself is accepted, one byte more gives an empty buffer,
    // and so does the largest 32-bit size.
    for (const Row& row : {Row{COvCapGetLiveViewImage::kMaxPictureBytes, COvCapGetLiveViewImage::kMaxPictureBytes},
                           Row{COvCapGetLiveViewImage::kMaxPictureBytes + 1, 0}, Row{0xFFFFFFFFu, 0}}) {
        camera_->camera.blockSize = row.blockSize;
        ASSERT_TRUE(status_->Initialize());
        // A refused size does not fail the open; the picture is then empty.
        ASSERT_TRUE(image_->Initialize()) << row.blockSize;
        EXPECT_EQ(image_->BufferSize(), row.expectedBuffer);
        EXPECT_EQ(image_->Header().elementCount, row.expectedBuffer);
        if (row.expectedBuffer == 0) {
            // Initialize hides the refusal, so sizing is called directly to see its failure and
            // the error kind behind it.
            EXPECT_FALSE(image_->SizePictureBuffer());
            EXPECT_EQ(image_->Error().GetCode(), kOvErrorKind_SizeMismatch);
            EXPECT_EQ(camera_->sizeWrites.back(), camera_->camera.pictureSize);  // camera put back
        }
    }
}

TEST_F(LiveViewTest, SizingThatFailsBeforeAllocatingLeavesAnEmptyPictureThatCannotBeRead) {
    camera_->fail.push_back("GetLiveViewBufferSize");
    // The ready flag is set so that switching on permits the read. The refusal below then comes
    // from the empty buffer and not from a closed CapGetArray.
    camera_->camera.imageStatus = 1;
    ASSERT_TRUE(InitializeAll());
    EXPECT_EQ(image_->BufferSize(), 0u);
    ASSERT_EQ(SetStatus(3), 0);
    u8 host[4] = {1, 2, 3, 4};
    TARNArrayRecord record{kOvTARNArrayElement_Byte, 4, 4, 0, 0, 1, 8, host};
    EXPECT_NE(GetPicture(&record), 0);  // the device refuses a read of size 0
    EXPECT_EQ(host[0], 1);
}

}  // namespace
}  // namespace ov::captest

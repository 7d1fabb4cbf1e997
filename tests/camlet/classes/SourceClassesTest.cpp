// Camlet's own capabilities of the source and of camera objects, made by Camlet's factory on a
// scripted device control: live view (status, picture, size), camera type, movie data and pixel
// sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "CamletOwner.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/core/ErrorKindToResult.h"

namespace ov::curlew::classtest {

// Runs one command to its end in a single Operation call and gives 0 or the host's result code for
// the capability's error. A step other than Done counts as a failure, so it does not suit commands
// that need several steps. It stands outside the unnamed namespace because the live-view settings
// tests call it too.
i32 Host(COvCapBase* cap, u32 command, u32 dataType, TARNData data) {
    OvTask task = 0;
    const u32 step = cap->Operation(command, dataType, data, &task);
    if (step == kOvStep_Done) return 0;
    return ErrorKindToResult(&cap->Error());
}

namespace {

using testsupport::DeviceCall;
using testsupport::DeviceOp;
constexpr u32 kPicture = 50304;

class LiveViewTest : public ::testing::Test {
protected:
    // The handlers act as a small camera: start and end change cameraStatus_, and the status read
    // reports it. They are installed before InitializeAll, so any call made during it would be
    // answered and logged.
    void SetUp() override {
        status_ = owner_.Add(0x15316, kOvCapId_LiveViewStatus);
        image_ = owner_.Add(0x15323, kOvCapId_GetLiveViewImage);
        size_ = owner_.Add(0x153B9, kOvCapId_LiveViewImageSize);
        ASSERT_TRUE(status_ && image_ && size_);
        owner_.device.On(WrapperPosition::GetLiveViewStatus, [this](DeviceCall& c) {
            c.liveRecord->value.current = cameraStatus_;
            return true;
        });
        // The comma makes the handler return true after the assignment. In the end handler below,
        // returning the assigned 0 itself would report a failed call.
        owner_.device.On(CameraCommand::StartLiveView, [this](DeviceCall&) { return cameraStatus_ = 1, true; });
        owner_.device.On(CameraCommand::EndLiveView, [this](DeviceCall&) { return cameraStatus_ = 0, true; });
        owner_.device.On(DeviceOp::ReadLiveViewImage, [](DeviceCall& c) {
            // A fill of 0x5A differs from the zeros GetPicture puts in the block first, so
            // counting it tells how many bytes were really delivered.
            std::memset(c.request->buffer, 0x5A, c.request->size);
            return true;
        });
        ASSERT_TRUE(owner_.InitializeAll());
    }
    i32 SetStatus(u32 value) { return Host(status_, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }
    u32 GetStatus() {
        // A start value the camera never reports, so a get that succeeds without writing is
        // caught.
        u32 value = 0xEEEE;
        EXPECT_EQ(Host(status_, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)), 0);
        return value;
    }
    // The block is zeroed on each call, so bytes of an earlier picture cannot pass for new ones.
    // With elements of one byte, the count is also the size in bytes.
    i32 GetPicture(u32 count, std::vector<u8>* into) {
        into->assign(count, 0);
        TARNArrayRecord record{};
        record.elementSize = 1;
        record.elementCount = count;
        record.data = into->data();
        return Host(image_, kOvTARNCommand_CapGetArray, kOvTARNDataType_ArrayPtr, Ptr(&record));
    }

    CamletOwner owner_{kOvObjectKind_Source};
    COvCapBase* status_ = nullptr;
    COvCapBase* image_ = nullptr;
    COvCapBase* size_ = nullptr;
    // The camera's side of the status. It is separate from the value stored in status_, which a
    // test can change through SetValue without any camera command.
    i32 cameraStatus_ = 0;
};

TEST_F(LiveViewTest, ThreeStartsLiveViewAndReadsBackAsOneTwoIsRefused) {
    EXPECT_TRUE(owner_.device.calls.empty()) << "nothing is asked of the camera at Initialize";
    EXPECT_EQ(SetStatus(3), 0);
    EXPECT_EQ(owner_.device.CallsTo(CameraCommand::StartLiveView), 1);
    // The 1 comes from the camera: the start handler set cameraStatus_ to 1, and the get reads it
    // back in place of the 3 that was sent.
    EXPECT_EQ(GetStatus(), 1u);

    EXPECT_EQ(SetStatus(2), -125);
    EXPECT_EQ(status_->Error().GetCode(), 3u);
    // The sum of 1 is the start from the first set, so the refused value added neither a start nor
    // an end.
    EXPECT_EQ(owner_.device.CallsTo(CameraCommand::StartLiveView) + owner_.device.CallsTo(CameraCommand::EndLiveView), 1)
        << "a bad value reaches no camera command";
    EXPECT_EQ(dynamic_cast<IOvTransInteger*>(status_)->GetValue(), 1) << "the stored value stays";

    EXPECT_EQ(SetStatus(0), 0);
    EXPECT_EQ(owner_.device.CallsTo(CameraCommand::EndLiveView), 1);
    EXPECT_EQ(GetStatus(), 0u);
}

TEST_F(LiveViewTest, ThePictureIsTheFixedBlockAndNeedsLiveViewOnAndTheExactSize) {
    TARNArrayRecord header{};
    // The header can be read while live view is off; only fetching the picture itself is refused
    // below.
    ASSERT_EQ(Host(image_, kOvTARNCommand_CapGet, kOvTARNDataType_ArrayPtr, Ptr(&header)), 0);
    EXPECT_EQ(header.elementCount, kPicture);
    EXPECT_EQ(header.dimension1, kPicture);
    EXPECT_EQ(header.elementSize, 1);
    EXPECT_EQ(header.bitsPerElement, 8);

    std::vector<u8> block;
    EXPECT_EQ(GetPicture(kPicture, &block), -127) << "live view is off";

    // The camera reports live view on: the status takes the value as it comes and the picture
    // tells the host it can be read.
    ASSERT_TRUE(dynamic_cast<IOvTransInteger*>(status_)->SetValue(1));
    EXPECT_TRUE(owner_.events.Fired(kOvCapEvent_DescriptionChanged, kOvCapId_GetLiveViewImage));
    EXPECT_TRUE(owner_.events.Fired(kOvCapEvent_ValueChanged, kOvCapId_LiveViewStatus));

    // cameraStatus_ is still 0 here, as only the stored status was changed. The picture therefore
    // goes by the value held in status_ and does not depend on the camera's own answer.
    ASSERT_EQ(GetPicture(kPicture, &block), 0);
    EXPECT_EQ(std::count(block.begin(), block.end(), 0x5A), static_cast<long>(kPicture));
    // This refers into the call log, so it is checked before the reads below can add to that log.
    const DeviceCall& read = owner_.device.calls.back();
    EXPECT_EQ(read.op, DeviceOp::ReadLiveViewImage);
    EXPECT_EQ(read.deviceId, static_cast<i32>(CamletOwner::kSourceId));
    // One byte too many is refused as well as one too few, so the size must match exactly and a
    // larger block is no substitute.
    for (u32 wrong : {kPicture + 1, kPicture - 1}) {
        EXPECT_EQ(GetPicture(wrong, &block), -124) << wrong;
        EXPECT_EQ(std::count(block.begin(), block.end(), 0x5A), 0) << "nothing copied into a wrong-sized block";
    }
}

TEST_F(LiveViewTest, ThePictureRefusesOtherCommandsFormsAndANullRecordBeforeAsking) {
    // Live view is on first; otherwise the refusal for live view being off could hide the reason
    // each row is meant to show.
    ASSERT_TRUE(dynamic_cast<IOvTransInteger*>(status_)->SetValue(1));
    TARNArrayRecord header{};
    struct Case {
        u32 command;
        u32 dataType;
        TARNData data;
        u32 kind;
    };
    // Each row spoils one thing: the command, the data type or the record pointer, where 0 stands
    // for null. A failing row thus points to a single check.
    const Case cases[] = {
        {kOvTARNCommand_CapSet, kOvTARNDataType_ArrayPtr, Ptr(&header), kOvErrorKind_NotPermitted},
        {kOvTARNCommand_CapGetDefault, kOvTARNDataType_ArrayPtr, Ptr(&header), kOvErrorKind_NotPermitted},
        {kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&header), kOvErrorKind_WrongDataType},
        {kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(&header), kOvErrorKind_WrongDataType},
        {kOvTARNCommand_CapGet, kOvTARNDataType_ArrayPtr, 0, kOvErrorKind_BadValue},
        {kOvTARNCommand_CapGetArray, kOvTARNDataType_ArrayPtr, 0, kOvErrorKind_BadValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << "/" << c.dataType);
        // Cleared for each row so that the count below concerns this command alone.
        owner_.device.calls.clear();
        EXPECT_NE(Host(image_, c.command, c.dataType, c.data), 0);
        EXPECT_EQ(image_->Error().GetCode(), c.kind);
        EXPECT_EQ(owner_.device.CallsTo(DeviceOp::ReadLiveViewImage), 0);
    }
}

TEST_F(LiveViewTest, PictureSizeStartsAtTwoAndIgnoresSizesOutsideItsList) {
    u32 values[2] = {};
    TARNEnumRecord list{};
    list.elements = values;
    list.elementCount = 2;
    // The list of sizes is complete without the camera: no handler for the size read is installed
    // yet, and the call log must still be empty.
    ASSERT_EQ(Host(size_, kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&list)), 0);
    EXPECT_EQ(values[0], 1u);
    EXPECT_EQ(values[1], 2u);
    EXPECT_TRUE(owner_.device.calls.empty()) << "no camera traffic before the first get";

    i32 camera = 3;
    owner_.device.On(WrapperPosition::GetLiveViewImageSize, [&](DeviceCall& c) {
        c.liveRecord->value.current = camera;
        return true;
    });
    TARNEnumRecord header{};
    ASSERT_EQ(Host(size_, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&header)), 0);
    EXPECT_EQ(header.elementCount, 2u);
    // Index 1 is the starting size 2. The camera's 3 is not in the list {1, 2}, so the get
    // succeeds and keeps it; the 1 reported next is in the list and moves the index to 0.
    EXPECT_EQ(header.currentIndex, 1u) << "a size outside the list leaves the value";
    camera = 1;
    ASSERT_EQ(Host(size_, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&header)), 0);
    EXPECT_EQ(header.currentIndex, 0u);

    std::vector<i32> writes;
    owner_.device.On(WrapperPosition::SetLiveViewImageSize, [&](DeviceCall& c) {
        writes.push_back(c.record.value.current);
        return true;
    });
    // A set takes an index into {1, 2} and not a size: index 2 is past the end, index 1 writes
    // size 2 and index 0 writes size 1. The refused set leaves no entry in writes.
    EXPECT_EQ(Host(size_, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 2), -125) << "index 2 is out of range";
    EXPECT_EQ(Host(size_, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1), 0);
    EXPECT_EQ(Host(size_, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0), 0);
    EXPECT_EQ(writes, (std::vector<i32>{2, 1}));
}

TEST(CamletCameraTypeTest, TheSessionTypePicksTheCameraType) {
    struct Case {
        u32 sessionType, cameraType;
    };
    // Types 0 and 4 lie just outside the known 1 to 3. They still succeed and write 0, which the
    // start value 0xEEEE tells apart from leaving the host's variable alone.
    for (Case c : {Case{1, 256}, Case{2, 58}, Case{3, 59}, Case{0, 0}, Case{4, 0}}) {
        CamletOwner owner(kOvObjectKind_Source, c.sessionType);
        COvCapBase* type = owner.Add(0x15206, kOvCapId_CameraType);
        ASSERT_TRUE(type && owner.InitializeAll());
        u32 value = 0xEEEE;
        EXPECT_EQ(Host(type, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)), 0);
        EXPECT_EQ(value, c.cameraType) << "session type " << c.sessionType;
        // The last call, if there was one, must not be a wrapper call. The empty test comes first
        // because back() needs at least one entry.
        EXPECT_TRUE(owner.device.calls.empty() || owner.device.calls.back().op != DeviceOp::CallWrapper);
    }
}

// A movie object of a given size whose pieces the camera delivers as asked.
class MovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner_.device.On(DeviceOp::GetObjectInfo, [this](DeviceCall& c) {
            // The area is zeroed and laid over the record's value, so the object's size is the
            // only detail the camera gives.
            ObjectInfoArea info{};
            info.objectSize = movieBytes_;
            std::memcpy(&c.liveRecord->value, &info, sizeof info);
            return true;
        });
        owner_.device.On(DeviceOp::ReadVideoImage, [this](DeviceCall& c) {
            // The request is copied so that its fields can be checked after the call. No bytes are
            // put in the buffer, so these tests check sizes and flags and not content.
            requests_.push_back(*c.request);
            return true;
        });
        movie_ = owner_.Add(0x15399, kOvCapId_GetVideoImage);
        ASSERT_NE(movie_, nullptr);
        ASSERT_TRUE(owner_.InitializeAll());
    }
    // The record is reset on each call, so delivered cannot be left over from the piece before.
    // The wanted size must not exceed the 4194304 bytes of buffer_.
    i32 Take(u32 wanted, TARNVideoChunkRecord* record) {
        *record = TARNVideoChunkRecord{};
        record->length = wanted;
        record->buffer = buffer_.data();
        return Host(movie_, kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(record));
    }

    u32 movieBytes_ = 10000000;
    CamletOwner owner_{kOvObjectKind_Video};
    COvCapBase* movie_ = nullptr;
    std::vector<DataReadRequest> requests_;
    // Built with parentheses because braces around the number would ask for a single element of
    // that value.
    std::vector<u8> buffer_ = std::vector<u8>(4194304);
};

TEST_F(MovieTest, ReadsInTheHostsPiecesUntilNothingRemains) {
    EXPECT_EQ(movie_->CapabilityId(), 0x8317u) << "not CamletB's 0x8503";
    EXPECT_EQ(movie_->Operations(), kOvTARNCapOperation_Get | kOvTARNCapOperation_GetArray);
    EXPECT_EQ(movie_->Description().textId, 23930u);

    TARNVideoChunkRecord record{};
    ASSERT_EQ(Host(movie_, kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(&record)), 0);
    EXPECT_EQ(record.length, 10000000u);
    // The first two pieces take 8388608 of the 10000000 bytes, so the third asks for the full size
    // again but gets the remaining 1611392.
    for (u32 expected : {4194304u, 4194304u, 1611392u}) {
        ASSERT_EQ(Take(4194304, &record), 0);
        EXPECT_EQ(record.delivered, expected);
    }
    EXPECT_EQ(Take(4194304, &record), -125) << "nothing left";
    // Still three after four calls: the one with nothing left was refused before it reached the
    // camera.
    ASSERT_EQ(requests_.size(), 3u);
    for (const DataReadRequest& r : requests_) {
        EXPECT_EQ(r.sourceId, CamletOwner::kSourceId);
        EXPECT_EQ(r.objectHandle, CamletOwner::kItemId);
        EXPECT_EQ(r.requestType, 5);
        // Even the piece that uses up the movie is not marked as last; that mark belongs to the
        // read of size 0 in the next test.
        EXPECT_EQ(r.lastChunk, 0);
    }
    EXPECT_EQ(requests_[2].size, 1611392u);
}

TEST_F(MovieTest, AWantedSizeOfNothingSendsTheClosingReadAndOtherFormsAreRefused) {
    TARNVideoChunkRecord record{};
    ASSERT_EQ(Take(0, &record), 0);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].size, 0u);
    EXPECT_EQ(requests_[0].lastChunk, 1);

    // A wrong data type gives -126 and a command the capability does not offer gives -127, the
    // same pair the pixel sizes answer with.
    EXPECT_EQ(Host(movie_, kOvTARNCommand_CapGet, kOvTARNDataType_ArrayPtr, Ptr(&record)), -126);
    EXPECT_EQ(Host(movie_, kOvTARNCommand_CapSet, kOvTARNDataType_GenericPtr, Ptr(&record)), -127);
}

// Pixel sizes of images and movies by the camera object's size index.
TEST(CamletPixelsTest, TheSizeIndexPicksTheCamletSizes) {
    struct Case {
        u32 kind, classId, index, width, height;
    };
    // Images and movies have separate tables: index 4 has no image size and index 0 no movie size.
    // Such an index succeeds with 0 by 0, so the host must not take success to mean a usable size.
    const Case cases[] = {
        {kOvObjectKind_Image, 0x5428, 0, 6000, 4000}, {kOvObjectKind_Image, 0x5428, 1, 4496, 3000},
        {kOvObjectKind_Image, 0x5428, 2, 2992, 2000}, {kOvObjectKind_Image, 0x5428, 4, 0, 0},
        {kOvObjectKind_Video, 0x5531, 3, 640, 424},   {kOvObjectKind_Video, 0x5531, 5, 1920, 1080},
        {kOvObjectKind_Video, 0x5531, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.classId << " index " << std::dec << c.index);
        // A new owner for each row, so no object information read for an earlier index can be
        // reused.
        CamletOwner owner(c.kind);
        owner.device.On(DeviceOp::GetObjectInfo, [&](DeviceCall& call) {
            ObjectInfoArea info{};
            info.sizeIndex = c.index;
            std::memcpy(&call.liveRecord->value, &info, sizeof info);
            return true;
        });
        COvCapBase* pixels = owner.Add(c.classId, 44);
        ASSERT_TRUE(pixels && owner.InitializeAll());
        // The 7 by 7 start shows that an unknown index really writes zeros.
        TARNSizeRecord size{7, 7};
        EXPECT_EQ(Host(pixels, kOvTARNCommand_CapGet, kOvTARNDataType_SizePtr, Ptr(&size)), 0);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
    CamletOwner owner(kOvObjectKind_Image);
    COvCapBase* pixels = owner.Add(0x5428, 44);
    ASSERT_TRUE(pixels && owner.InitializeAll());
    TARNSizeRecord size{7, 7};
    EXPECT_EQ(Host(pixels, kOvTARNCommand_CapGet, kOvTARNDataType_Unsigned, Ptr(&size)), -126);
    EXPECT_EQ(size.width, 7u) << "a wrong data type leaves the record alone";
    EXPECT_EQ(Host(pixels, kOvTARNCommand_CapSet, kOvTARNDataType_SizePtr, Ptr(&size)), -127);
}

TEST(CamletResultsTest, CamletsOwnRowsAndTheSharedOnes) {
    struct Case {
        u32 kind, extra;
        i32 result;
    };
    // Neighbouring kinds can differ: 111 gives -117 but 112 gives 0, 125 gives 163 but 126 gives
    // 164, and 130 gives 0 but 131 gives -117. Kind 0 stays 0 even with an extra of 9, so the
    // extra alone never makes a failure there.
    const Case cases[] = {
        {64, 128, 128}, {75, 128, 128}, {111, 0, -117}, {125, 0, 163}, {131, 0, -117}, {164, 0, -117},
        {0, 9, 0},      {1, 0, -127},   {4, 0, -124},   {112, 0, 0},   {126, 0, 164},  {130, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh carrier for each row keeps the kind and extra of the row before out of the
        // result.
        COvError carrier;
        carrier.Set(c.kind, 0x00010001, c.extra);
        EXPECT_EQ(ErrorKindToResult(&carrier), c.result) << "kind " << c.kind;
    }
}

}  // namespace
}  // namespace ov::curlew::classtest

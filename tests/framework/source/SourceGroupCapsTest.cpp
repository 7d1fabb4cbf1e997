// The source's Children, the creatable-only Accept Disk Acquisition and Capture, and the camera-object
// capabilities raw/JPEG status, movie data and recording information, over a scripted camera.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeCameraOwner.h"
#include "OwnerFixture.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/COvCapBoolean.h"
#include "framework/capability/COvCapInteger.h"
#include "framework/objectcaps/source/COvCapAcceptDiskAcquisition.h"
#include "framework/objectcaps/source/COvCapCapture.h"
#include "framework/objectcaps/source/COvCapGetRecordingInfo.h"
#include "framework/objectcaps/source/COvCapGetVideoImageEx.h"
#include "framework/objectcaps/source/COvCapRawJpegImageStatus.h"
#include "framework/objectcaps/source/COvCapSourceChildren.h"

namespace ov::captest {
namespace {

// Runs the source's group of capabilities by host commands: the child list, the disk acquisition
// folder, the raw/JPEG status, movie data, recording information and the capture command. The
// owner plays the camera, with scripted fields, a list of operations that must fail and a list of
// interfaces it withholds, and it logs the calls it receives. Each test makes a capability, opens
// it with Initialize and then compares return codes, record contents and that log. Capture
// additionally watches sibling capabilities, which must be registered before it is opened. Movie
// reads keep state between commands, since each piece lowers what remains.
class SourceGroupCapsTest : public OwnerFixture<FakeCameraOwner> {
protected:
    // A sibling value the capability under test reads (and may watch).
    template <class T>
    T* Sibling(u32 id) {
        // The creation reference is given back after adding, so the result is borrowed from the
        // owner.
        auto* cap = new Faked<T>;
        cap->AddRef();
        cap->SetDescription(CapabilityDescription{id, 1, kAllOperations, 19802});
        owner_->Add(id, static_cast<IOvCapability*>(cap));
        cap->Release();
        return cap;
    }
};

// ---- Children -----------------------------------------------------------------------------------

TEST_F(SourceGroupCapsTest, SourceChildrenEnumerateAgainForTheArray) {
    owner_->camera.objects = {5, 9};
    auto* children = Make<COvCapSourceChildren>(7);
    ASSERT_TRUE(children->Initialize());
    TARNEnumRecord record{};
    // The first step of the two-step read: CapGet tells the host how many elements there are and
    // of what size, so that it can provide the memory.
    ASSERT_EQ(RunCommand(children, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&record)), 0);
    EXPECT_EQ(record.elementCount, 2u);
    EXPECT_EQ(record.elementKind, kOvTARNEnumElement_Unsigned);
    EXPECT_EQ(record.elementSize, 4u);

    // The number from CapGet can be out of date by the time the array is read. The ids are
    // enumerated anew, so 7 appears, in ascending order between 5 and 9.
    owner_->camera.objects.insert(7);  // announced after the CapGet
    u32 ids[3] = {};
    // On the way in the count is the room the host offers, here three ids.
    record.elementCount = 3;
    record.elements = ids;
    ASSERT_EQ(RunCommand(children, kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&record)), 0);
    EXPECT_EQ((std::vector<u32>(ids, ids + 3)), (std::vector<u32>{5, 7, 9}));
    // Three ids do not fit into room for two, so the call is refused with -124 instead of cutting
    // the list short.
    record.elementCount = 2;
    EXPECT_EQ(RunCommand(children, kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&record)), -124);
    EXPECT_EQ(RunCommand(children, kOvTARNCommand_CapSet, kOvTARNDataType_EnumPtr, Ptr(&record)), -127);
    EXPECT_EQ(RunCommand(children, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&record)), -126);

    // Without the source's ids nothing runs, whatever the command.
    owner_->withheld = {kOvIID_IDControl};
    owner_->calls.clear();
    EXPECT_EQ(RunCommand(children, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&record)), -117);
    // The same CapSet gave -127 before. Now -117 wins, so the ids are looked up ahead of any check
    // of the command.
    EXPECT_EQ(RunCommand(children, kOvTARNCommand_CapSet, kOvTARNDataType_EnumPtr, Ptr(&record)), -117);
    EXPECT_TRUE(owner_->calls.empty());
}

// ---- Accept Disk Acquisition ----------------------------------------------------------------------

TEST_F(SourceGroupCapsTest, DiskAcquisitionFolderIsSetReadAndHandedOn) {
    auto* disk = Make<COvCapAcceptDiskAcquisition>(kOvCapId_AcceptDiskAcquisition);
    ASSERT_TRUE(disk->Initialize());
    RecordingObserver observer;
    disk->Subject().Attach(&observer);

    char folder[] = "C:\\shots\\";
    ASSERT_EQ(RunCommand(disk, kOvTARNCommand_CapSet, kOvTARNDataType_GenericPtr, Ptr(folder)), 0);
    EXPECT_EQ(observer.calls, (std::vector<std::pair<u32, u32>>{{57, 1}}));
    char out[64];
    // The buffer is filled with a non-zero byte so that the string comparison succeeds only if the
    // capability wrote the terminator itself.
    std::memset(out, 'x', sizeof out);
    ASSERT_EQ(RunCommand(disk, kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(out)), 0);
    EXPECT_STREQ(out, folder);

    // The acquire command's way: the length first, then the text.
    u32 length = 0;
    // A null buffer asks for the length. The folder has 9 characters, and the length does not
    // include the terminator.
    ASSERT_TRUE(disk->GetData(nullptr, &length));
    EXPECT_EQ(length, 9u);
    // One less than the text needs: refused with -124 rather than shortened.
    length = 8;
    EXPECT_FALSE(disk->GetData(out, &length));
    EXPECT_EQ(ErrorKindToResult(&disk->Error()), -124);
    // The terminator is written in addition to the 9 characters counted, as the x-filled buffer
    // proves. A caller must therefore provide length + 1 bytes, here 10.
    length = 9;
    std::memset(out, 'x', sizeof out);
    ASSERT_TRUE(disk->GetData(out, &length));
    EXPECT_STREQ(out, folder);

    // Every command needs data type 19; only Get and Set are handled.
    EXPECT_EQ(RunCommand(disk, kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(out)), -126);
    EXPECT_EQ(RunCommand(disk, kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr(folder)), -126);
    // CapStart comes with the right data type, so it passes that check and fails as an unsupported
    // command with -127.
    EXPECT_EQ(RunCommand(disk, kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(folder)), -127);

    // A folder the acquire command could not join with a file name is refused; the old one stays.
    const std::string tooLong(256, 'd');
    EXPECT_EQ(RunCommand(disk, kOvTARNCommand_CapSet, kOvTARNDataType_GenericPtr, Ptr(tooLong.c_str())), -124);
    EXPECT_EQ(disk->Folder(), folder);
    // 254 characters and the backslash make 255, which is accepted; the 256 characters above were
    // one too many.
    const std::string longest = std::string(254, 'd') + "\\";
    EXPECT_EQ(RunCommand(disk, kOvTARNCommand_CapSet, kOvTARNDataType_GenericPtr, Ptr(longest.c_str())), 0);
    EXPECT_EQ(disk->Folder(), longest);
    // The observer is a local object and the capability outlives it, so it has to be detached
    // here.
    disk->Subject().Detach(&observer);
}

TEST_F(SourceGroupCapsTest, DiskAcquisitionNeedsTheDeviceControlAndIds) {
    // Each interface is withheld alone, so each of the two is needed on its own account and a
    // missing one gives the same -117.
    for (u32 missing : {kOvIID_RM5DeviceControl, kOvIID_IDControl}) {
        owner_->withheld = {missing};
        auto* disk = Make<COvCapAcceptDiskAcquisition>(kOvCapId_AcceptDiskAcquisition);
        EXPECT_FALSE(disk->Initialize());
        EXPECT_EQ(ErrorKindToResult(&disk->Error()), -117) << missing;
    }
}

// ---- Raw/JPEG status, movie data, recording information -------------------------------------------------

TEST_F(SourceGroupCapsTest, RawJpegStatusIsOneOnlyForFlagOne) {
    auto* status = Make<COvCapRawJpegImageStatus>(kOvCapId_RawJpegImageStatus);
    owner_->camera.flag = 1;
    ASSERT_TRUE(status->Initialize());
    TARNCapInfoRecord info{};
    status->GetCapInfo(&info);
    EXPECT_EQ(info.capId, 0x81B5u);
    EXPECT_EQ(info.visibility, 4u);
    // Only the exact flag 1 counts as true; 2 and 0xFF give 0 although they are not zero. The last
    // row goes back to 1 to show that each get reads the flag again.
    for (auto [flag, expected] : {std::pair<u8, u32>{1, 1}, {0, 0}, {2, 0}, {0xFF, 0}, {1, 1}}) {
        owner_->camera.flag = flag;
        // The seed 7 is neither possible answer, so a get that writes nothing is noticed.
        u32 out = 7;
        ASSERT_EQ(RunCommand(status, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&out)), 0);
        EXPECT_EQ(out, expected) << int(flag);
    }
    EXPECT_EQ(RunCommand(status, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1), -127);

    // An object missing from the cache cannot open.
    owner_->fail = {"GetObjectInfo"};
    // Opening reads the object as well, so the scripted failure already stops Initialize. The
    // separate id leaves the first capability in place.
    auto* missing = Make<COvCapRawJpegImageStatus>(kOvCapId_RawJpegImageStatus + 0x1000);
    EXPECT_FALSE(missing->Initialize());
    EXPECT_EQ(ErrorKindToResult(&missing->Error()), -125);
}

TEST_F(SourceGroupCapsTest, MovieIsReadInPiecesStraightIntoTheHostsBuffer) {
    auto* movie = Make<COvCapGetVideoImageEx>(kOvCapId_GetVideoImageEx);
    ASSERT_TRUE(movie->Initialize());
    TARNVideoDataRecord record{};
    // A marker to show that CapGet leaves the position field alone.
    record.position = 77;
    ASSERT_EQ(RunCommand(movie, kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(&record)), 0);
    EXPECT_EQ(record.length, 5000u);
    EXPECT_EQ(record.position, 77u) << "CapGet touches the length only";
    EXPECT_TRUE(owner_->camera.chunks.empty()) << "CapGet reads nothing";

    // The fill byte marks memory that was not written: with 1000 bytes asked for, index 999 must
    // hold data and index 1000 must still be 0xEE.
    std::vector<u8> buffer(6000, 0xEE);
    record = {};
    record.length = 1000;
    record.buffer = buffer.data();
    ASSERT_EQ(RunCommand(movie, kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(&record)), 0);
    EXPECT_EQ(record.delivered, 1000u);
    EXPECT_EQ(record.position, 0x1289ABCDEFull);
    // The scripted camera starts piece n at 16 * n and counts upward, so byte 999 of the first
    // piece is 1015, which is 247 in eight bits.
    EXPECT_EQ(buffer[999], static_cast<u8>(16 + 999));
    EXPECT_EQ(buffer[1000], 0xEE);
    ASSERT_EQ(RunCommand(movie, kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(&record)), 0);
    // What a read delivered is taken off the total: 5000 less 1000 leaves 4000.
    EXPECT_EQ(record.length, 4000u);

    // A camera that gives less than asked is asked again until the piece is complete.
    owner_->camera.pieceLimit = 300;
    // Clearing the log also starts the camera's piece numbers again, on which the byte check below
    // relies.
    owner_->camera.chunks.clear();
    record.length = 1000;
    record.buffer = buffer.data();
    ASSERT_EQ(RunCommand(movie, kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(&record)), 0);
    EXPECT_EQ(record.delivered, 1000u);
    ASSERT_EQ(owner_->camera.chunks.size(), 4u);
    // With at most 300 bytes a piece, 1000 bytes take 300 + 300 + 300 + 100, so the fourth request
    // asks only for the rest.
    EXPECT_EQ(owner_->camera.chunks[3].asked, 100u);
    EXPECT_EQ(buffer[300], static_cast<u8>(2 * 16));  // the second piece begins where the first ended

    // More wanted than remains: only what remains; then nothing is left to read.
    owner_->camera.pieceLimit = 0;
    // By now 2000 of the 5000 bytes are read. Of the 10000 wanted, 3000 are delivered, which also
    // stays within the buffer of 6000.
    record.length = 10000;
    ASSERT_EQ(RunCommand(movie, kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(&record)), 0);
    EXPECT_EQ(record.delivered, 3000u);
    EXPECT_EQ(movie->Remaining(), 0u);
    // Reading on at the end is an error, not a success with zero bytes, so a host should watch the
    // remaining length.
    EXPECT_EQ(RunCommand(movie, kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(&record)), -125);

    // Wrong data type: refused, record untouched.
    TARNVideoDataRecord untouched{1, 2, 3, nullptr};
    EXPECT_EQ(RunCommand(movie, kOvTARNCommand_CapGetArray, kOvTARNDataType_ArrayPtr, Ptr(&untouched)), -126);
    EXPECT_EQ(untouched.length, 3u);
    EXPECT_EQ(RunCommand(movie, kOvTARNCommand_CapSet, kOvTARNDataType_GenericPtr, Ptr(&untouched)), -127);
}

TEST_F(SourceGroupCapsTest, MovieEndOfTransferAndOversizedFiles) {
    // A size the object description cannot hold comes from the recording information.
    owner_->camera.objectSize = 0xFFFFFFFFu;
    // The object description has 32 bits for the size. When it is filled with ones, the movie
    // takes its total from here, a value that needs more than 32 bits.
    owner_->camera.recording.totalSize = 0x123456789LL;
    auto* movie = Make<COvCapGetVideoImageEx>(kOvCapId_GetVideoImageEx);
    ASSERT_TRUE(movie->Initialize());
    EXPECT_EQ(movie->Remaining(), 0x123456789ull);

    // Length 0 tells the camera the transfer ends: one closing piece, nothing delivered, nothing
    // written to the host, whatever the device layer says it read for itself.
    TARNVideoDataRecord record{};
    ASSERT_EQ(RunCommand(movie, kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(&record)), 0);
    ASSERT_EQ(owner_->camera.chunks.size(), 1u);
    EXPECT_EQ(owner_->camera.chunks[0].lastChunk, 1u);
    EXPECT_EQ(owner_->camera.chunks[0].asked, 0u);
    EXPECT_EQ(record.delivered, 0u);
    // The closing piece does not count as read data, so the remaining length is the same as
    // before.
    EXPECT_EQ(movie->Remaining(), 0x123456789ull);

    // A camera that delivers nothing ends the read instead of asking forever.
    owner_->camera.emptyPieces = true;
    // The log is emptied so that a single entry afterwards proves that the camera was asked once
    // and the loop stopped at the empty piece. Without that stop the missing byte count would
    // never shrink.
    owner_->camera.chunks.clear();
    std::vector<u8> buffer(64);
    record.length = buffer.size();
    record.buffer = buffer.data();
    ASSERT_EQ(RunCommand(movie, kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(&record)), 0);
    EXPECT_EQ(record.delivered, 0u);
    EXPECT_EQ(owner_->camera.chunks.size(), 1u);

    // Bytes wanted without a buffer are refused before the camera is asked.
    record.buffer = nullptr;
    owner_->camera.chunks.clear();
    EXPECT_EQ(RunCommand(movie, kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(&record)), -125);
    EXPECT_TRUE(owner_->camera.chunks.empty());

    // A failed piece fails the command.
    owner_->camera.emptyPieces = false;
    owner_->fail = {"ReadVideoImage"};
    record.buffer = buffer.data();
    EXPECT_EQ(RunCommand(movie, kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(&record)), -125);
}

TEST_F(SourceGroupCapsTest, RecordingInformationIsReadOnEveryGet) {
    auto* info = Make<COvCapGetRecordingInfo>(kOvCapId_GetRecordingInfo);
    ASSERT_TRUE(info->Initialize());
    // All fields start at 9, a value the scripted recording does not use, so each one must be
    // filled in by the get.
    TARNRecordingInfoRecord record{9, 9, 9};
    ASSERT_EQ(RunCommand(info, kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(&record)), 0);
    EXPECT_EQ(record.position, 2u);
    EXPECT_EQ(record.count, 5u);
    EXPECT_EQ(record.totalSize, 123456789012ull);
    // Changed after opening: the next get must show 42, which rules out an answer kept from
    // Initialize.
    owner_->camera.recording = {0, 1, 42};
    ASSERT_EQ(RunCommand(info, kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(&record)), 0);
    EXPECT_EQ(record.totalSize, 42u);
    EXPECT_EQ(RunCommand(info, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&record)), -126);
    EXPECT_EQ(RunCommand(info, kOvTARNCommand_CapGetArray, kOvTARNDataType_GenericPtr, Ptr(&record)), -127);

    // The same operation serves both the get and the opening, so this one failure makes the
    // command return -125 and keeps a new capability from opening.
    owner_->fail = {"GetRecordingInfo"};
    EXPECT_EQ(RunCommand(info, kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(&record)), -125);
    auto* missing = Make<COvCapGetRecordingInfo>(kOvCapId_GetRecordingInfo + 0x1000);
    EXPECT_FALSE(missing->Initialize());
}

// ---- Capture -------------------------------------------------------------------------------------

class CaptureTest : public SourceGroupCapsTest {
protected:
    // Registers all siblings before any capture capability is made, because its Initialize fails
    // if one that it watches is absent. The base SetUp comes first since it creates the owner.
    void SetUp() override {
        SourceGroupCapsTest::SetUp();
        for (u32 id : {0x81BDu, 49u, 0x8112u, 0x8144u, 0x8305u, 0x8110u, 0x8358u, 0x8512u, 0x823Eu, 0x8334u, 0x8272u}) {
            ints_[id] = Sibling<COvCapInteger>(id);
        }
        for (u32 id : {0x8421u, 0x8454u}) bools_[id] = Sibling<COvCapBoolean>(id);
    }
    // Availability is shown in two places, the Start operation and the read-only-now visibility
    // bit. Each call also checks that they agree, so a change that updates just one of them fails
    // here.
    bool Startable(COvCapCapture* capture) {
        const bool start = (capture->Operations() & kOvTARNCapOperation_Start) != 0;
        EXPECT_EQ(start, (capture->Description().visibility & kOvCapVisibility_ReadOnlyNow) == 0);
        return start;
    }
    std::map<u32, COvCapInteger*> ints_;
    std::map<u32, COvCapBoolean*> bools_;
};

TEST_F(CaptureTest, AvailabilityFollowsTheWatchedSettings) {
    auto* capture = Make<COvCapCapture>(kOvCapId_Capture);
    ASSERT_TRUE(capture->Initialize());
    EXPECT_TRUE(Startable(capture));
    struct Row {
        u32 id;
        i32 value;
        bool startable;
    };
    // The rows build on each other: a sibling keeps its value until a later row changes it, so
    // each group ends with a value that allows the shot. Exposure times hold the numerator in the
    // upper 16 bits and the denominator in the lower: (61 << 16) | 2 is 61/2, or 30.5 seconds, and
    // exceeds the limit of 30.
    const Row rows[] = {
        {0x8112, 777, false},             // bulb
        {0x8112, (40 << 16) | 1, false},  // 40 s
        {0x8112, (30 << 16) | 1, true},   // 30 s is still allowed
        {0x8112, (61 << 16) | 2, false},  // 30.5 s
        {0x8112, (1 << 16) | 4000, true},
        {0x8112, -1, true},  // codes are no time
        {0x8112, 999, true},
        {0x8112, 31 << 16, true},  // no denominator: no time either
        {0x8358, 1, false},
        {0x8358, 2, true},
        {0x8512, 1, false},
        {0x8512, 0, true},
    };
    for (const Row& row : rows) {
        events_->fired.clear();
        const bool before = Startable(capture);
        ASSERT_TRUE(ints_[row.id]->SetValue(row.value));  // observers are told with notification
        EXPECT_EQ(Startable(capture), row.startable) << std::hex << row.id << " " << row.value;
        const bool fired = !events_->fired.empty();
        // An event is expected only when availability flips. Going from 777 to 40 seconds stays
        // unavailable and must be silent, while the following 30 seconds makes the shot possible
        // again and fires.
        EXPECT_EQ(fired, before != row.startable);
        if (fired) {
            EXPECT_EQ(events_->fired[0], (std::pair<u32, u64>{267, 17}));
        }
    }
    ASSERT_TRUE(bools_[0x8421]->SetValue(true));
    EXPECT_FALSE(Startable(capture));
    ASSERT_TRUE(bools_[0x8421]->SetValue(false));
    EXPECT_TRUE(Startable(capture));

    // Live view with the selector 1 on a movie screen size 22 or 23, for models of mask bit 0 or 1.
    ASSERT_TRUE(ints_[0x823E]->SetValue(3));
    // The third condition is still missing at this point, so nothing is checked until the screen
    // size is set.
    ASSERT_TRUE(ints_[0x8334]->SetValue(1));
    ASSERT_TRUE(ints_[0x8272]->SetValue(23));
    EXPECT_FALSE(Startable(capture));
    ASSERT_TRUE(ints_[0x8272]->SetValue(21));
    EXPECT_TRUE(Startable(capture));
    ASSERT_TRUE(ints_[0x8272]->SetValue(22));
    EXPECT_FALSE(Startable(capture));
    // Ending live view lifts the lock although the selector and the screen size keep the values
    // that caused it.
    ASSERT_TRUE(ints_[0x823E]->SetValue(0));
    EXPECT_TRUE(Startable(capture));
}

TEST_F(CaptureTest, TheLiveViewRuleOnlyHoldsForModelsOfMaskBitsZeroAndOne) {
    // The value 4 has only bit 2 set, so neither bit 0 nor bit 1 applies.
    owner_->mask = 4;
    // These are the three settings that made capture unavailable in the test above, this time in
    // place before opening.
    ints_[0x823E]->SetValue(3);
    ints_[0x8334]->SetValue(1);
    ints_[0x8272]->SetValue(22);
    auto* capture = Make<COvCapCapture>(kOvCapId_Capture);
    ASSERT_TRUE(capture->Initialize());
    EXPECT_TRUE(Startable(capture));
}

TEST_F(CaptureTest, StartChecksTheCameraThenShootsWithTheSaveMedia) {
    // This sibling's value travels with the shot: the 2 must arrive at the camera as the first
    // parameter.
    ints_[0x8305]->SetValue(2);
    auto* capture = Make<COvCapCapture>(kOvCapId_Capture);
    ASSERT_TRUE(capture->Initialize());
    ASSERT_EQ(RunCommand(capture, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0), 0);
    ASSERT_EQ(owner_->camera.captures.size(), 1u);
    EXPECT_EQ(owner_->camera.captures[0].deviceId, static_cast<i32>(FakeCameraOwner::kSourceId));
    EXPECT_EQ(owner_->camera.captures[0].param1, 2);
    // The order matters: the device status is checked first, so that a failed check can stop the
    // shot before the camera is told to capture.
    EXPECT_EQ(owner_->calls, (std::vector<std::string>{"CheckDeviceStatus", "Capture"}));
    // The flash status goes from 0 to 1 once, and the host hears of it.
    EXPECT_EQ(ints_[0x81BD]->GetValue(), 1);
    EXPECT_EQ(events_->fired, (std::vector<std::pair<u32, u64>>{{6, 0x81BD}}));
    events_->fired.clear();
    // The status is already 1, so a second shot changes nothing and the host is not told again.
    ASSERT_EQ(RunCommand(capture, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0), 0);
    EXPECT_TRUE(events_->fired.empty());

    // A status failure stops the shot unless its flags let it go on.
    owner_->camera.statusOk = false;
    owner_->camera.statusFlags = 0;
    EXPECT_EQ(RunCommand(capture, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0), -125);
    // Still the two shots from before, so the failed status check ended the command before the
    // capture call.
    EXPECT_EQ(owner_->camera.captures.size(), 2u);
    // The check itself still fails, but with flag 1 the shot is taken, which raises the number to
    // three.
    owner_->camera.statusFlags = 1;
    EXPECT_EQ(RunCommand(capture, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0), 0);
    EXPECT_EQ(owner_->camera.captures.size(), 3u);

    // A refusal for the camera's state counts as done; other failures fail.
    owner_->camera.statusOk = true;
    // The host gets 0 for this kind even though no picture was taken, so success of CapStart does
    // not prove a shot. Kind 3 below is passed on as -125.
    owner_->camera.captureFailKind = kOvErrorKind_DeviceStateRefused;
    EXPECT_EQ(RunCommand(capture, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0), 0);
    owner_->camera.captureFailKind = 3;
    EXPECT_EQ(RunCommand(capture, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0), -125);

    // Unavailable: refused before the camera is asked.
    owner_->camera.captureFailKind = 0;
    // The sibling's change withdraws Start at once, and the command ends with -127 without even
    // the status check, as the empty call log shows.
    ints_[0x8358]->SetValue(1);
    owner_->calls.clear();
    EXPECT_EQ(RunCommand(capture, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0), -127);
    EXPECT_TRUE(owner_->calls.empty());
    // CapGet is refused as well; capture has no value to read.
    EXPECT_EQ(RunCommand(capture, kOvTARNCommand_CapGet, kOvTARNDataType_Null, 0), -127);
}

TEST_F(CaptureTest, EveryWatchedSiblingMustExist) {
    // The owner's map holds a counted reference behind a plain pointer, so it must be given back
    // by hand before the entry is erased. The pointer kept in ints_ must not be used after this.
    owner_->capabilities.at(0x8272)->Release();
    owner_->capabilities.erase(0x8272);
    auto* capture = Make<COvCapCapture>(kOvCapId_Capture);
    EXPECT_FALSE(capture->Initialize());
    EXPECT_EQ(ErrorKindToResult(&capture->Error()), -117);
}

}  // namespace
}  // namespace ov::captest

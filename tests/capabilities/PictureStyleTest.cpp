// The picture-style classes on the scripted device control: data blocks read, written and read as
// default for stills and movies, and deleting a custom movie style.
#include <gtest/gtest.h>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/interfaces/IOvTransGeneric.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

// The four capabilities under test come first. The ids after them name sibling capabilities, which
// the tests push values into to switch writing on and off.
constexpr u32 kStillData = kOvCapId_ImagetoneDataEx2;
constexpr u32 kMovieData = kOvCapId_MovieImagetoneDataEx2;
constexpr u32 kDelete = kOvCapId_DeleteMovieCustomImagetone;
constexpr u32 kMovieStyle = kOvCapId_MovieImagetone;
constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kSpotWB = kOvCapId_SpotWBMode;
constexpr u32 kLogOutput = kOvCapId_MovieLogOutput;
constexpr u32 kMode = kOvCapId_ExposureMode;

// Each test scripts the camera through control_ and builds the capabilities with Bench().Create().
// It then drives them with Operate and checks the outcome in three places: the control's call log,
// the bench's events and the error kind kept by the capability. The control lives for the whole
// test, while Bench() can be called again for a fresh object, so the log and the scripted failures
// carry over from one bench to the next.
class PictureStyles : public ::testing::Test {
protected:
    void SetUp() override {
        // The control is built by its member initializer before SetUp runs, so it is already
        // counted. Taking 1 off gives the count expected once TearDown has released it.
        liveAtStart_ = g_live - 1;
        // The camera answers the block's own length.
        control_->Answer(Position(WrapperPosition::GetImagetoneDataEx2),
                         [this](DeviceValueRecord& r) { r.data.length = blockLength_; });
        // The handler reads movieStyle_ at each call, so a test changes what the camera reports by
        // assigning to the field, with no new handler.
        control_->Answer(GetSlotOf(kMovieStyle), [this](DeviceValueRecord& r) { movieStyle_.FillInto(r); });
    }
    void TearDown() override {
        // The order matters. The bench goes first because its capabilities use the control, the
        // global start values are emptied so the next test does not inherit them, and the live
        // count is compared after the last release.
        bench_.reset();
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
    }

    PropertyBench& Bench() {
        // The new bench is built before the assignment destroys the old one, so for a moment both
        // use the same control.
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithSiblings({kRecording, kSpotWB, kLogOutput, kMode, kOvCapId_UserMode1,
                                           kOvCapId_UserMode2, kOvCapId_UserMode3});
        for (u32 id : {kStillData, kMovieData, kDelete, kMovieStyle}) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    // The lookup goes to the current bench, so a pointer fetched before another Bench() call must
    // not be used after it.
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    // The record is passed by address and is also the output: a read writes the block's length
    // into its size field.
    u32 Run(u32 id, u32 command, TARNImagetoneDataRecord& record) {
        return Operate(Cap(id), command, kOvTARNDataType_GenericPtr, Ptr(&record));
    }
    u32 Delete(u32 entry) { return Operate(Cap(kDelete), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, entry); }

    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    // Kept different from the 614 bytes the tests offer as buffer, so a size of 36 can only have
    // come from the camera's answer.
    i32 blockLength_ = 36;
    // The current style 100 is missing from the reported values {1, 2} on purpose: the capability
    // has to find it in its own list.
    ScriptedList movieStyle_{.current = 100, .settable = 1, .values = {1, 2}, .defaultValue = 1};
    std::unique_ptr<PropertyBench> bench_;
    int liveAtStart_ = 0;
};

TEST_F(PictureStyles, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(Bench().Create()) << bench_->Object().error.GetCode();
    struct Case {
        u32 id;
        u32 type;
        u32 operations;
        const char* text;
    };
    // Bit 4 of the operations is the right to write: 0x16 is 16+4+2 and 14 is 8+4+2, and a barred
    // movie style drops to 10. The delete has that bit alone, which agrees with its refusing both
    // kinds of read.
    for (const Case& c : {Case{kStillData, kOvTARNCapType_Generic, 0x16, "ImagetoneDataEx2"},
                          Case{kMovieData, kOvTARNCapType_Generic, 0x16, "MovieImagetoneDataEx2"},
                          Case{kDelete, kOvTARNCapType_Unsigned, 4, "Delete Movie Custom Imagetone"},
                          Case{kMovieStyle, kOvTARNCapType_Enum, 14, "Movie Imagetone"}}) {
        SCOPED_TRACE(c.text);
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(Cap(c.id))->GetCapInfo(&info));
        EXPECT_EQ(c.id, info.capId);
        EXPECT_EQ(c.type, info.capType);
        EXPECT_EQ(4u, info.visibility);
        EXPECT_EQ(c.operations, info.operations);
        EXPECT_STREQ(c.text, info.description);
    }
    // Before the first delete the entry reads 1, and the call count below shows that the camera
    // was not asked for it.
    EXPECT_EQ(1, ValueOf(Cap(kDelete)));
    EXPECT_EQ(1u, control_->calls.size()) << "only the movie style is read at Initialize";
}

TEST_F(PictureStyles, DataBlocksReadWriteAndReadTheirDefaultWithTheMovieFlag) {
    ASSERT_TRUE(Bench().Create());
    u8 block[614] = {};
    struct Case {
        u32 id;
        u32 command;
        u32 writeFlag;
        u16 position;
        i32 param2;
        i32 movieFlag;
    };
    // A plain read and a default read share this position. What tells them apart is param2, 0 for
    // the current block and 1 for the default.
    const u16 get = Position(WrapperPosition::GetImagetoneDataEx2);
    const u16 set = Position(WrapperPosition::SetImagetoneDataEx2);
    // On a write param2 carries the low byte of the write flag, so 0x100 is sent as 0 and 0x1 as
    // 1. The movie flag depends on the capability alone, whatever the command.
    const Case cases[] = {
        {kStillData, kOvTARNCommand_CapGet, 0, get, 0, 0},
        {kMovieData, kOvTARNCommand_CapGet, 0, get, 0, 1},
        {kStillData, kOvTARNCommand_CapGetDefault, 0, get, 1, 0},
        {kMovieData, kOvTARNCommand_CapGetDefault, 0, get, 1, 1},
        {kStillData, kOvTARNCommand_CapSet, 0x100, set, 0, 0},  // only the low byte counts
        {kMovieData, kOvTARNCommand_CapSet, 0x1, set, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << c.command);
        // The 5 must arrive as param1, and 0x77 is a marker in a field that the capability has to
        // leave alone.
        TARNImagetoneDataRecord record{5, sizeof block, c.writeFlag, 0x77, HostAddress(block)};
        ASSERT_EQ(kOvStep_Done, Run(c.id, c.command, record));
        const testsupport::DeviceCall& call = control_->calls.back();
        EXPECT_EQ(c.position, call.code);
        EXPECT_EQ(5, call.record.param1);
        EXPECT_EQ(c.param2, call.record.param2);
        EXPECT_EQ(c.movieFlag, call.record.pictureStyleParam);
        EXPECT_EQ(static_cast<void*>(block), call.record.data.data);
        // The log holds the record as it was sent: even for reads it shows the 614 offered,
        // although the scripted answer then puts 36 in the live record.
        EXPECT_EQ(614, call.record.data.length);
        EXPECT_EQ(c.command == kOvTARNCommand_CapSet ? 614u : 36u, record.size) << "the block's own length";
        EXPECT_EQ(0x77u, record.reserved);
    }

    // No buffer: kind 3, and a refused write leaves the stored record as it was.
    for (u32 command : {kOvTARNCommand_CapSet, kOvTARNCommand_CapGet, kOvTARNCommand_CapGetDefault}) {
        // The write comes first, so the stored record is inspected before a read without a buffer
        // could have touched it. The last good write to the still block left the address of block
        // there.
        SCOPED_TRACE(command);
        TARNImagetoneDataRecord record{5, 614, 0, 0, 0};
        EXPECT_EQ(kOvStep_Failed, Run(kStillData, command, record));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kStillData)));
        if (command != kOvTARNCommand_CapSet) continue;
        TARNImagetoneDataRecord stored{};
        u32 size = sizeof stored;
        ASSERT_TRUE(QueryRef<IOvTransGeneric>(Cap(kStillData), kOvIID_TransGeneric)->GetData(&stored, &size));
        EXPECT_EQ(HostAddress(block), stored.buffer) << "the record before the refused write";
    }

    // A default read the camera refuses with 112 still hands the record back.
    control_->Fail(WrapperPosition::GetImagetoneDataEx2, 112);
    TARNImagetoneDataRecord record{7, 614, 0, 0x99, HostAddress(block)};
    EXPECT_EQ(kOvStep_Done, Run(kMovieData, kOvTARNCommand_CapGetDefault, record));
    EXPECT_EQ(0x99u, record.reserved);
    // This replaces the 112 set above. The tolerance does not extend to 21, which fails the same
    // read and is handed on as the error kind.
    control_->Fail(WrapperPosition::GetImagetoneDataEx2, 21);
    EXPECT_EQ(kOvStep_Failed, Run(kMovieData, kOvTARNCommand_CapGetDefault, record));
    EXPECT_EQ(21u, ErrorKind(Cap(kMovieData)));
    // The camera is still set to fail with 21, yet the kind is the wrong data type, so the type is
    // checked before the camera is called.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kMovieData), kOvTARNCommand_CapGetDefault, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kMovieData)));
}

TEST_F(PictureStyles, DeletingSendsEachTimeAndOnlyCustomStyles) {
    ASSERT_TRUE(Bench().Create());
    ASSERT_EQ(kOvStep_Done, Delete(201));
    ASSERT_EQ(kOvStep_Done, Delete(201));
    // Deleting the same entry twice must reach the camera twice. A shortcut that skips a set to
    // the value already held would break this.
    ASSERT_EQ(2, control_->CallsTo(CameraCommand::DeleteMovieCustomImagetone));
    EXPECT_EQ(201, control_->calls.back().record.param1);
    EXPECT_EQ(1, control_->calls.back().record.param2);
    // 209 is the highest entry accepted, here passed by pointer, and it becomes the value that the
    // refusals below must leave in place.
    u32 entry = 209;
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kDelete), kOvTARNCommand_CapSet, kOvTARNDataType_UnsignedPtr, Ptr(&entry)));
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "a delete tells nobody";

    // 200 and 210 lie just outside the range 201 to 209. 8 and 100 are real entries of the movie
    // style list, but not ones that can be deleted.
    for (u32 bad : {200u, 210u, 8u, 100u}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(kOvStep_Failed, Delete(bad));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kDelete)));
        EXPECT_EQ(209, ValueOf(Cap(kDelete))) << "the previous entry put back";
    }
    // Two deletes of 201 and one of 209 make three, so the four bad entries were turned down
    // without a camera call.
    EXPECT_EQ(3, control_->CallsTo(CameraCommand::DeleteMovieCustomImagetone));
    control_->Fail(CameraCommand::DeleteMovieCustomImagetone, 112);
    // Done does not prove that the entry was stored: after 112 the call succeeds, yet the value
    // stays 209 and not 205.
    EXPECT_EQ(kOvStep_Done, Delete(205));
    control_->Fail(CameraCommand::DeleteMovieCustomImagetone, 21);
    EXPECT_EQ(kOvStep_Failed, Delete(206));
    EXPECT_EQ(209, ValueOf(Cap(kDelete))) << "a refused delete, even one counted as done, keeps the last";
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kDelete), kOvTARNCommand_CapSet, kOvTARNDataType_Integer, 201));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kDelete)));
    for (u32 command : {kOvTARNCommand_CapGet, kOvTARNCommand_CapGetDefault}) {
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(kDelete), command, kOvTARNDataType_UnsignedPtr, Ptr(&entry)));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kDelete)));
    }
}

TEST_F(PictureStyles, NothingIsWrittenWhileAMovieIsRecordedToTheCard) {
    ASSERT_TRUE(Bench().Create());
    bench_->Sibling(kRecording).Push(1);
    // The comparison includes the order in which the four report, which is not the order in which
    // Bench() adds them.
    EXPECT_EQ((Events{{267, kMovieStyle}, {267, kDelete}, {267, kStillData}, {267, kMovieData}}), bench_->TakeEvents());
    u8 block[36] = {};
    TARNImagetoneDataRecord record{5, sizeof block, 0, 0, HostAddress(block)};
    EXPECT_EQ(kOvStep_Failed, Run(kStillData, kOvTARNCommand_CapSet, record));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kStillData)));
    EXPECT_EQ(kOvStep_Done, Run(kStillData, kOvTARNCommand_CapGet, record)) << "reads go on";
    EXPECT_EQ(kOvStep_Failed, Delete(201));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kDelete)));
    // Pushing the value already held changes no capability's operations, so no event may follow.
    bench_->Sibling(kRecording).Push(1);
    EXPECT_TRUE(bench_->TakeEvents().empty());
    bench_->Sibling(kRecording).Push(0);
    // The end of the recording is announced like its start, once for each of the four.
    EXPECT_EQ(4u, bench_->TakeEvents().size());
    EXPECT_EQ(0x16u, Operations(Cap(kMovieData)));
}

TEST_F(PictureStyles, TheMovieStyleListIsFixedAndTheCamerasDefaultStandsInForAnUnlistedStyle) {
    ASSERT_TRUE(Bench().Create());
    IOvUnknown* style = Cap(kMovieStyle);
    TARNEnumRecord e{};
    // The caller asks in two steps: this read gives the count and the indexes, then the array read
    // fills a buffer of that size. Index 8 is style 100, after 1 to 8 at indexes 0 to 7.
    ASSERT_EQ(kOvStep_Done, Operate(style, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    EXPECT_EQ(38u, e.elementCount) << "the camera's own list is not used";
    EXPECT_EQ(8u, e.currentIndex);
    EXPECT_EQ(0u, e.defaultIndex);
    std::vector<u32> values(38);
    e.elements = values.data();
    ASSERT_EQ(kOvStep_Done, Operate(style, kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&e)));
    EXPECT_EQ((std::vector<u32>{1, 2, 3, 4, 5, 6, 7, 8, 100, 101}), std::vector<u32>(values.begin(), values.begin() + 10));
    EXPECT_EQ(209u, values.back());

    // The camera reports 150: its default (3) is taken instead; the observers hear of the change.
    NoticeCounter counter;
    // The counter is a local while the capability lives until TearDown, so it has to be detached
    // before the test ends.
    QueryRef<IOvIDObserverSubject>(style, kOvIID_IDObserverSubject)->Attach(&counter);
    movieStyle_.current = 150;
    movieStyle_.defaultValue = 3;
    // 150 is not in the list, so the default 3 is used, which sits at index 2. The value read that
    // follows finds nothing new, hence a single notice for the two reads.
    EXPECT_EQ(2u, CurrentIndex(style));
    EXPECT_EQ(3, ValueOf(style));
    EXPECT_EQ((std::vector<u32>{kMovieStyle}), counter.ids);
    QueryRef<IOvIDObserverSubject>(style, kOvIID_IDObserverSubject)->Detach(&counter);

    // A set writes the entry's style.
    ASSERT_EQ(kOvStep_Done, Operate(style, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 29));
    EXPECT_EQ(SetSlotOf(kMovieStyle), control_->calls.back().code);
    EXPECT_EQ(201, control_->calls.back().record.value.current);
    EXPECT_EQ(kOvStep_Failed, Operate(style, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 38));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(style));
}

TEST_F(PictureStyles, TheMovieStyleIsSetOnlyWhenNothingHoldsIt) {
    struct Case {
        const char* what;
        u32 sibling;
        i32 value;
    };
    for (const Case& c : {Case{"recording", kRecording, 1}, Case{"spot white balance", kSpotWB, 1},
                          Case{"movie log output", kLogOutput, 1}, Case{"a scene mode", kMode, 4}}) {
        SCOPED_TRACE(c.what);
        // A fresh bench for each case keeps the previous condition from holding the style as well.
        ASSERT_TRUE(Bench().Create());
        EXPECT_EQ(14u, Operations(Cap(kMovieStyle)));
        bench_->Sibling(c.sibling).Push(c.value);
        EXPECT_EQ(10u, Operations(Cap(kMovieStyle)));
        // The events are filtered because one sibling can move several capabilities: recording,
        // for instance, also withdraws the two data blocks and the delete.
        EXPECT_EQ((Events{{267, kMovieStyle}}), EventsOf(bench_->TakeEvents(), kMovieStyle));
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(kMovieStyle), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kMovieStyle)));
    }
    // The camera's flag: a get that finds it changed says so even without a notify flag.
    ASSERT_TRUE(Bench().Create());
    movieStyle_.settable = 0;
    // The capability learns of the cleared flag through this read, so it must come before the
    // check of the operations. The style itself is unchanged at index 8.
    EXPECT_EQ(8u, CurrentIndex(Cap(kMovieStyle)));
    EXPECT_EQ(10u, Operations(Cap(kMovieStyle)));
    EXPECT_EQ((Events{{267, kMovieStyle}}), bench_->TakeEvents());
}

TEST_F(PictureStyles, TheMovieStylesChangeReportNamesWhatChanged) {
    ASSERT_TRUE(Bench().Create());
    NoticeCounter counter;
    QueryRef<IOvIDObserverSubject>(Cap(kMovieStyle), kOvIID_IDObserverSubject)->Attach(&counter);
    struct Step {
        i32 style;
        i32 settable;
        Events events;
    };
    // Each step is compared with the one before it, so the order counts. A new style alone gives
    // 6, a changed settable flag alone gives 267, and both together give a single 4. The first
    // step repeats what Create() read and gives nothing.
    const Step steps[] = {
        {100, 1, {}},
        {101, 1, {{6, kMovieStyle}}},
        {101, 0, {{267, kMovieStyle}}},
        {102, 1, {{4, kMovieStyle}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.style);
        movieStyle_.current = s.style;
        movieStyle_.settable = s.settable;
        EXPECT_TRUE(Push(Cap(kMovieStyle), 555));
        EXPECT_EQ(s.style, ValueOf(Cap(kMovieStyle)));
        EXPECT_EQ(s.events, bench_->TakeEvents());
    }
    // This differs from a read that finds a changed style, which does notify the observers.
    EXPECT_TRUE(counter.ids.empty()) << "a change report tells no observer";
    QueryRef<IOvIDObserverSubject>(Cap(kMovieStyle), kOvIID_IDObserverSubject)->Detach(&counter);
    // The failure stays in force over several calls: it fails the change report and then also the
    // first read of the new bench.
    control_->Fail(GetSlotOf(kMovieStyle), 21);
    EXPECT_FALSE(Push(Cap(kMovieStyle)));
    EXPECT_FALSE(Bench().Create()) << "the first read must succeed";
    EXPECT_EQ(21u, bench_->Object().error.GetCode());
}

}  // namespace
}  // namespace ov::proptest

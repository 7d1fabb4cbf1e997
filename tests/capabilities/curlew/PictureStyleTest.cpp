// Camlet's picture-style classes: made by Camlet's factory; the data and information blocks, the
// changed-style list, the selected style and a deletion reaching the simulated camera (the vendor
// blocks in its log with their sizes); on the scripted device control the size and completeness rules,
// the forms a write is sent in, availability, and the camera-supplied changed list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "CamletPropertyFixture.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "contracts/PtpCodes.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/IOvTransGeneric.h"

namespace ov::curlew::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kData = kOvCapId_ImagetoneData;
constexpr u32 kDataEx = kOvCapId_ImagetoneDataEx;
constexpr u32 kInfo = kOvCapId_GetImgToneInfo;
constexpr u32 kChanged = kOvCapId_ChangedImagetone;
constexpr u32 kStyle = kOvCapId_Imagetone;
constexpr u32 kDelete = kOvCapId_DeleteCustomImagetone;
constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kMode = kOvCapId_ExposureMode;
constexpr u32 kDisplayError = kOvCapId_InfoDisplayErrStatus;

// A full style block is 610 bytes and a read with less room is refused, while the information
// block must be asked for at exactly 39. Every size in the tests sits on or just beside one of
// these limits.
constexpr u32 kBlock = 610;
constexpr u32 kInfoBlock = 39;

// All six classes, with their siblings as fakes.
void WithPictureStyles(PropertyBench& bench) {
    // The classes under test depend on these three values. Most tests leave the fakes alone, and
    // the availability tests push values into them to switch writing off and on.
    bench.WithEvents().WithSiblings({kRecording, kMode}).WithBooleanSibling(kDisplayError);
    for (u32 id : {kData, kDataEx, kInfo, kChanged, kStyle, kDelete}) WithCamletClass(bench, id);
}

// The record goes by address because it carries data both ways: the host fills in style, size and
// buffer address, and a block read writes the answered size back into it. The record and the
// buffer it points to must therefore outlive the call.
u32 HostRun(IOvUnknown* cap, u32 command, void* record) {
    return Operate(cap, command, kOvTARNDataType_GenericPtr, Ptr(record));
}

// ---- on the simulated camera ----

class PictureStyleSim : public CamletPropertySimTest {
protected:
    // The simulator's transactions with this operation code.
    std::vector<OvSimLogEntry> Logged(u16 operation) {
        // Entries are copied out in log order, so writes[0] in a test is the earlier write and the
        // counts cover everything the test has sent so far.
        std::vector<OvSimLogEntry> out;
        for (const OvSimLogEntry& e : sim.Transactions())
            if (e.operation == operation) out.push_back(e);
        return out;
    }
};

// The order of steps matters: style 201 is read while still unwritten to get its 32-byte head,
// then written, and only then do the changed list and the information block show it as holding
// data.
TEST_F(PictureStyleSim, BlocksTravelWithTheirSizesAndAWrittenStyleListsAsChanged) {
    PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
    WithPictureStyles(bench);
    ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();

    // A preset style is complete; a custom style the host never wrote holds only its head. A buffer
    // larger than the block is served too.
    std::vector<u8> block(1024, 0xEE);
    struct Read {
        u32 style;
        u32 size;
        u32 answered;
    };
    // Style 1 answers all 610 bytes. Style 201 answers 32 with the same room. Style 3 offers 1024
    // bytes and is still told 610, so byte 610 of the buffer must keep its 0xEE filler.
    for (const Read& r : {Read{1, kBlock, kBlock}, Read{201, kBlock, 32}, Read{3, 1024, kBlock}}) {
        SCOPED_TRACE(r.style);
        TARNImagetoneDataRecord record{r.style, r.size, 0, 0, HostAddress(block.data())};
        ASSERT_EQ(kOvStep_Done, HostRun(bench.Find(kData), kOvTARNCommand_CapGet, &record)) << ErrorKind(bench.Find(kData));
        EXPECT_EQ(r.answered, record.size);
        EXPECT_EQ(r.style, block[0]);
        EXPECT_EQ(0xEE, block[kBlock]) << "nothing past the block";
    }
    const std::vector<OvSimLogEntry> reads = Logged(ptp::op::kGetImagetoneData);
    ASSERT_EQ(3u, reads.size());
    // Even the read that answered 32 moved 610 bytes from the camera. The shorter size is the
    // class's judgement of the block's content, not a shorter transfer.
    for (const OvSimLogEntry& e : reads) EXPECT_EQ(kBlock, e.dataTransferred);

    // The plain form writes up to 609 bytes with form 0, the extended one the whole block with form 1.
    std::fill(block.begin(), block.end(), 0);
    block[0] = 201;
    // Only byte 31 is set and byte 30 stays 0, so the same content later counts as complete for
    // the extended class and as a bare head for the plain one.
    block[31] = 1;
    TARNImagetoneDataRecord plain{201, 609, 1, 0, HostAddress(block.data())};
    ASSERT_EQ(kOvStep_Done, HostRun(bench.Find(kData), kOvTARNCommand_CapSet, &plain)) << ErrorKind(bench.Find(kData));
    TARNImagetoneDataRecord extended{202, kBlock, 0, 0, HostAddress(block.data())};
    ASSERT_EQ(kOvStep_Done, HostRun(bench.Find(kDataEx), kOvTARNCommand_CapSet, &extended));
    const std::vector<OvSimLogEntry> writes = Logged(ptp::op::kCurlewSetImagetoneData);
    ASSERT_EQ(2u, writes.size());
    EXPECT_EQ(609u, writes[0].dataLength);
    // The operation's parameters are the style, the flag and the form, in that order. The plain
    // write with flag 1 gives 201, 1, 0, and the extended one with flag 0 gives 202, 0, 1.
    EXPECT_EQ((std::array<u32, 3>{201, 1, 0}), (std::array<u32, 3>{writes[0].params[0], writes[0].params[1], writes[0].params[2]}));
    EXPECT_EQ(kBlock, writes[1].dataLength);
    EXPECT_EQ((std::array<u32, 3>{202, 0, 1}), (std::array<u32, 3>{writes[1].params[0], writes[1].params[1], writes[1].params[2]}));

    // The extended style now reads complete by its own byte; the plain class still judges byte 30.
    TARNImagetoneDataRecord again{202, kBlock, 0, 0, HostAddress(block.data())};
    ASSERT_EQ(kOvStep_Done, HostRun(bench.Find(kDataEx), kOvTARNCommand_CapGet, &again));
    EXPECT_EQ(kBlock, again.size);
    // The record is reused, which works only in this order. The extended read leaves its size at
    // 610, whereas a plain read first would leave 32, too little room for the next read.
    ASSERT_EQ(kOvStep_Done, HostRun(bench.Find(kData), kOvTARNCommand_CapGet, &again));
    EXPECT_EQ(32u, again.size);

    // Both written styles are listed as changed, the last one current.
    EXPECT_EQ((std::vector<u32>{201, 202}), ListedValues(bench.Find(kChanged)));
    EXPECT_EQ(202, ValueOf(bench.Find(kChanged)));

    // The information block: exactly 39 bytes.
    std::array<u8, kInfoBlock> info{};
    TARNImgToneInfoRecord infoRecord{201, kInfoBlock, HostAddress(info.data())};
    ASSERT_EQ(kOvStep_Done, HostRun(bench.Find(kInfo), kOvTARNCommand_CapGet, &infoRecord)) << ErrorKind(bench.Find(kInfo));
    EXPECT_EQ(201, info[0]);
    EXPECT_EQ(1, info[3]) << "the style holds data now";
    const std::vector<OvSimLogEntry> infos = Logged(ptp::op::kGetImagetoneInfo);
    ASSERT_EQ(1u, infos.size());
    EXPECT_EQ(201u, infos[0].params[0]);
    EXPECT_EQ(kInfoBlock, infos[0].dataTransferred);

    // Deleting the custom style, and choosing a style.
    ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kDelete), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 201));
    const std::vector<OvSimLogEntry> deletes = Logged(ptp::op::kDeleteImagetone);
    ASSERT_EQ(1u, deletes.size());
    EXPECT_EQ(201u, deletes[0].params[0]);
    // The host sets an index, not a style number. Entry 8 of the list is style 202, and that
    // number is what the camera must end up holding.
    ASSERT_EQ(kOvStep_Done, SetIndex(bench.Find(kStyle), 8)) << ErrorKind(bench.Find(kStyle));
    i64 onCamera = 0;
    // The property is read straight from the simulator, so the check does not depend on what the
    // class itself remembers.
    ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kImagetone, &onCamera), 0);
    EXPECT_EQ(202, onCamera);
}

// A block or its information that the camera answers short is refused, and the host's buffer past what
// came is not passed off as the camera's; the next whole answer reads as usual.
TEST_F(PictureStyleSim, BlocksAnsweredShortAreRefused) {
    PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
    WithPictureStyles(bench);
    ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
    std::vector<u8> block(kBlock, 0xEE);
    std::array<u8, kInfoBlock> info{};
    struct Case {
        const char* what;
        u32 id;
        u16 operation;
        u32 cutTo;
    };
    // The cuts cover three kinds of short answer: 300 bytes, which still includes both
    // completeness bytes, no bytes at all, and 38 bytes, a single byte under the information
    // block's size.
    const Case cases[] = {
        {"style block cut", kData, ptp::op::kGetImagetoneData, 300},
        {"extended style block empty", kDataEx, ptp::op::kGetImagetoneData, 0},
        {"information cut", kInfo, ptp::op::kGetImagetoneInfo, kInfoBlock - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TARNImagetoneDataRecord style{1, kBlock, 0, 0, HostAddress(block.data())};
        TARNImgToneInfoRecord information{1, kInfoBlock, HostAddress(info.data())};
        // The two record types are laid out differently, so the pointer must match the class that
        // is going to read it.
        void* record = c.id == kInfo ? static_cast<void*>(&information) : static_cast<void*>(&style);
        // The last argument limits the cut to one answer. The second read below repeats the call
        // with the same record, so it also shows that a refusal leaves a size in the record which
        // the class still accepts.
        ASSERT_TRUE(sim.OvSimTruncateData(camera, c.operation, c.cutTo, 1));
        EXPECT_EQ(kOvStep_Failed, HostRun(bench.Find(c.id), kOvTARNCommand_CapGet, record));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(bench.Find(c.id)));
        EXPECT_EQ(kOvStep_Done, HostRun(bench.Find(c.id), kOvTARNCommand_CapGet, record)) << "whole again";
    }
}

// ---- on the scripted device control ----

class PictureStyles : public CamletScriptedTest {
protected:
    // The bench is kept in bench_ so that a test can later push sibling values and collect events.
    // Create is left to the caller, who can then assert on its result.
    PropertyBench& Bench() {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        WithPictureStyles(*bench_);
        return *bench_;
    }
    // The camera's block: the two completeness bytes.
    void CameraBlock(u8 byte30, u8 byte31) {
        // Both data classes read through this one slot, so an answer set here serves the extended
        // class too. The answer writes at offsets 30 and 31, so it needs a buffer of at least 32
        // bytes.
        control_->Answer(CamletGetSlotOf(kData), [byte30, byte31](ov::DeviceValueRecord& r) {
            auto* bytes = static_cast<u8*>(r.data.data);
            bytes[30] = byte30;
            bytes[31] = byte31;
        });
    }
    // Used to show that a refused record stopped inside the class: the sum must stay 0 after a
    // whole series of bad records.
    int DataCalls() {
        return control_->CallsTo(CamletGetSlotOf(kData)) + control_->CallsTo(CamletSetSlotOf(kData)) +
               control_->CallsTo(CamletGetSlotOf(kInfo));
    }
};

TEST_F(PictureStyles, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(Bench().Create()) << bench_->Object().error.GetCode();
    // The number before the name is the set of operations offered. The information class, which
    // refuses a set, has 2, and the deletion, which refuses a get, has 4.
    const CapInfoRow rows[] = {
        {kData, kOvTARNCapType_Generic, 4, 22, "Imagetone Data"},
        {kDataEx, kOvTARNCapType_Generic, 4, 22, "Imagetone DataEx"},
        {kInfo, kOvTARNCapType_Generic, 4, 2, "Get ImgTone Info"},
        {kChanged, kOvTARNCapType_Enum, 4, 10, "Changed Imagetone"},
        {kStyle, kOvTARNCapType_Enum, 4, 14, "Imagetone"},
        {kDelete, kOvTARNCapType_Unsigned, 4, 4, "Delete Custom Imagetone"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    // The log is checked after the descriptions were compared, so describing itself is also shown
    // to need no camera call.
    EXPECT_TRUE(control_->calls.empty()) << "no class asks the camera at Initialize";
    EXPECT_EQ(0, ValueOf(Cap(kChanged))) << "before the camera is asked";
    EXPECT_EQ(1, ValueOf(Cap(kStyle)));
    EXPECT_EQ(16u, ListedValues(Cap(kStyle)).size());
}

TEST_F(PictureStyles, ABlockIsCompleteByItsOwnByte) {
    ASSERT_TRUE(Bench().Create());
    struct Case {
        u32 id;
        u8 byte30;
        u8 byte31;
        u32 size;
    };
    // The byte has to be 1: a 2 in byte 30 still gives 32. The other class's byte does not help
    // either, since the plain class ignores a 1 in byte 31 and the extended class a 1 in byte 30.
    const Case cases[] = {
        {kData, 1, 0, kBlock}, {kData, 0, 1, 32}, {kData, 2, 1, 32},
        {kDataEx, 0, 1, kBlock}, {kDataEx, 1, 0, 32},
    };
    std::vector<u8> block(kBlock);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << int(c.byte30) << int(c.byte31));
        CameraBlock(c.byte30, c.byte31);
        for (u32 command : {kOvTARNCommand_CapGet, kOvTARNCommand_CapGetDefault}) {
            // The record is built anew for each command because the answer overwrites its size. A
            // leftover 32 would make the next read fail for lack of room.
            TARNImagetoneDataRecord record{4, kBlock, 0, 0x55, HostAddress(block.data())};
            ASSERT_EQ(kOvStep_Done, HostRun(Cap(c.id), command, &record));
            EXPECT_EQ(c.size, record.size);
            EXPECT_EQ(0x55u, record.reserved);
            const testsupport::DeviceCall& call = control_->calls.back();
            EXPECT_EQ(4, call.record.param1);
            // The second parameter is what tells a read of the default block (1) from one of the
            // current block (0). Both ask the camera for the full 610 bytes.
            EXPECT_EQ(command == kOvTARNCommand_CapGetDefault ? 1 : 0, call.record.param2);
            EXPECT_EQ(static_cast<i32>(kBlock), call.record.data.length);
        }
    }
}

TEST_F(PictureStyles, RecordsOfTheWrongSizeNeverReachTheCamera) {
    ASSERT_TRUE(Bench().Create());
    std::vector<u8> block(kBlock, 0xAB);
    struct Case {
        u32 id;
        u32 command;
        u32 size;
        bool buffer;
    };
    // Each size is one step outside what is accepted. A plain write needs 31 bytes and an extended
    // one 32, just enough to include byte 30 or byte 31, by which each class judges completeness.
    // The rows marked false have a valid size and lack only the buffer.
    const Case cases[] = {
        {kData, kOvTARNCommand_CapGet, 609, true},        {kData, kOvTARNCommand_CapGetDefault, 609, true},
        {kDataEx, kOvTARNCommand_CapGet, kBlock, false},  {kData, kOvTARNCommand_CapSet, 30, true},
        {kDataEx, kOvTARNCommand_CapSet, 31, true},       {kDataEx, kOvTARNCommand_CapSet, kBlock, false},
        {kInfo, kOvTARNCommand_CapGet, 38, true},         {kInfo, kOvTARNCommand_CapGet, 40, true},
        {kInfo, kOvTARNCommand_CapGet, kInfoBlock, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << c.command << std::dec << " " << c.size);
        const u64 buffer = c.buffer ? HostAddress(block.data()) : 0;
        TARNImagetoneDataRecord data{1, c.size, 0, 0, buffer};
        TARNImgToneInfoRecord info{1, c.size, buffer};
        void* record = c.id == kInfo ? static_cast<void*>(&info) : static_cast<void*>(&data);
        EXPECT_EQ(kOvStep_Failed, HostRun(Cap(c.id), c.command, record));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(c.id)));
    }
    EXPECT_EQ(0, DataCalls());
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](u8 b) { return b == 0xAB; })) << "the host's buffer untouched";

    // Other data types and commands.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kData), kOvTARNCommand_CapGet, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kData)));
    // This record would be valid for a get, so the refusal comes from the command and is reported
    // as not permitted, not as a bad value.
    TARNImgToneInfoRecord info{1, kInfoBlock, HostAddress(block.data())};
    EXPECT_EQ(kOvStep_Failed, HostRun(Cap(kInfo), kOvTARNCommand_CapSet, &info));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kInfo)));
}

TEST_F(PictureStyles, AWriteNamesItsFormAndTheFlagsLowByte) {
    ASSERT_TRUE(Bench().Create());
    std::vector<u8> block(kBlock);
    struct Case {
        u32 id;
        u32 size;
        u32 flag;
        i32 param2;
        i32 form;
    };
    // Only the flag's low byte counts, and it is reduced to 0 or 1: 0x100 has a low byte of 0 and
    // sends 0, while 0x2 sends 1. The form follows the class, whatever the size.
    for (const Case& c : {Case{kData, 31, 0x100, 0, 0}, Case{kData, 609, 0x2, 1, 0}, Case{kDataEx, 32, 1, 1, 1},
                          Case{kDataEx, kBlock, 0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " " << c.size);
        TARNImagetoneDataRecord record{205, c.size, c.flag, 0, HostAddress(block.data())};
        ASSERT_EQ(kOvStep_Done, HostRun(Cap(c.id), kOvTARNCommand_CapSet, &record));
        const testsupport::DeviceCall& call = control_->calls.back();
        EXPECT_EQ(CamletSetSlotOf(c.id), call.code);
        EXPECT_EQ(205, call.record.param1);
        EXPECT_EQ(c.param2, call.record.param2);
        EXPECT_EQ(c.form, call.record.pictureStyleParam);
        EXPECT_EQ(static_cast<i32>(c.size), call.record.data.length);
    }

    // A refusal restores the record the class held; 112 counts as done.
    TARNImagetoneDataRecord kept{1, kBlock, 0, 0, HostAddress(block.data())};
    ASSERT_EQ(kOvStep_Done, HostRun(Cap(kData), kOvTARNCommand_CapGet, &kept));
    // The camera's own error code, 21, must reach the host unchanged.
    control_->Fail(CamletSetSlotOf(kData), 21);
    TARNImagetoneDataRecord refused{2, 100, 0, 0, HostAddress(block.data())};
    EXPECT_EQ(kOvStep_Failed, HostRun(Cap(kData), kOvTARNCommand_CapSet, &refused));
    EXPECT_EQ(21u, ErrorKind(Cap(kData)));
    TARNImagetoneDataRecord stored{};
    u32 size = sizeof stored;
    ASSERT_TRUE(QueryRef<IOvTransGeneric>(Cap(kData), kOvIID_TransGeneric)->GetData(&stored, &size));
    // The earlier get left style 1 in the class. If the refused write were not rolled back, this
    // would be 2.
    EXPECT_EQ(1u, stored.entry);
    control_->Fail(CamletSetSlotOf(kData), kOvErrorKind_DeviceStateRefused);
    EXPECT_EQ(kOvStep_Done, HostRun(Cap(kData), kOvTARNCommand_CapSet, &refused));
}

TEST_F(PictureStyles, NothingIsWrittenWhileAMovieIsRecordedToTheCard) {
    ASSERT_TRUE(Bench().Create());
    bench_->Sibling(kRecording).Push(1);
    const Events events = bench_->TakeEvents();
    for (u32 id : {kData, kDataEx, kStyle, kDelete}) {
        // The comparison is with a list of exactly one event, so a class that announced the change
        // twice would fail as well.
        EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, id}}), EventsOf(events, id)) << std::hex << id;
    }
    std::vector<u8> block(kBlock);
    // 609 bytes is a size the plain class accepts for a write, so only the recording can be the
    // cause of the refusal. The size is raised to 610 afterwards because a read needs the whole
    // block.
    TARNImagetoneDataRecord record{5, 609, 0, 0, HostAddress(block.data())};
    EXPECT_EQ(kOvStep_Failed, HostRun(Cap(kData), kOvTARNCommand_CapSet, &record));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kData)));
    record.size = kBlock;
    EXPECT_EQ(kOvStep_Done, HostRun(Cap(kData), kOvTARNCommand_CapGet, &record)) << "reads go on";
    bench_->Sibling(kRecording).Push(0);
    EXPECT_EQ(22u, Operations(Cap(kDataEx)));
}

TEST_F(PictureStyles, TheStyleIsSetOnlyInTheFirstFourModesWithoutADisplayError) {
    ASSERT_TRUE(Bench().Create());
    struct Case {
        i32 mode;
        i32 displayError;
        i32 recording;
        bool settable;
    };
    // Modes 0 and 3 are the ends of the allowed range and 4 is the first value outside it. The
    // last three rows use allowed modes: a display error or recording state 1 blocks the set,
    // while recording state 2 does not.
    const Case cases[] = {{0, 0, 0, true},  {3, 0, 0, true},  {4, 0, 0, false}, {18, 0, 0, false},
                          {2, 1, 0, false}, {2, 0, 1, false}, {1, 0, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.displayError << " " << c.recording);
        // All three siblings are pushed for every case, so no state carries over from the case
        // before.
        bench_->Sibling(kMode).Push(c.mode);
        bench_->Sibling(kDisplayError).Push(c.displayError);
        bench_->Sibling(kRecording).Push(c.recording);
        EXPECT_EQ(c.settable, (Operations(Cap(kStyle)) & kOvTARNCapOperation_Set) != 0);
    }

    // A style the fixed list lacks leaves no current entry.
    control_->Answer(CamletGetSlotOf(kStyle), [](ov::DeviceValueRecord& r) { r.list.current = 8; });
    // The list has 16 entries, 0 to 15, so index 16 is one past the end and means that none is
    // current. The value then reads -1.
    EXPECT_EQ(16u, CurrentIndex(Cap(kStyle)));
    EXPECT_EQ(-1, ValueOf(Cap(kStyle)));
    control_->Answer(CamletGetSlotOf(kStyle), [](ov::DeviceValueRecord& r) { r.list.current = 203; });
    EXPECT_EQ(9u, CurrentIndex(Cap(kStyle)));
}

TEST_F(PictureStyles, TheChangedListIsTheCamerasBoundedByTheRecordsRoom) {
    ASSERT_TRUE(Bench().Create());
    struct Case {
        ScriptedList camera;
        std::vector<u32> listed;
        i32 last;
    };
    // A camera count beyond the record's room: the values the record holds, no more.
    std::vector<i32> many(kOvDeviceValueMaxList + 50, 201);
    // The last value that fits differs from the rest, so the expected 209 shows exactly where the
    // list ends. One entry fewer or more would end in 201.
    many[kOvDeviceValueMaxList - 1] = 209;
    // The camera's order is kept, not sorted, and the last entry is the current value: 202, 205,
    // 203 gives 203. An empty list gives 0.
    const Case cases[] = {
        {{.values = {202, 205, 203}}, {202, 205, 203}, 203},
        {{.values = {}}, {}, 0},
        {{.values = many}, std::vector<u32>(many.begin(), many.begin() + kOvDeviceValueMaxList), 209},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera.values.size());
        // The answer holds a reference to the case, so the array of cases must stay alive as long
        // as the class may still ask the camera.
        control_->Answer(CamletGetSlotOf(kChanged), [&c](ov::DeviceValueRecord& r) { c.camera.FillInto(r); });
        EXPECT_EQ(c.listed, ListedValues(Cap(kChanged)));
        EXPECT_EQ(c.last, ValueOf(Cap(kChanged)));
    }
    // The camera's report only tells the host the list changed.
    bench_->TakeEvents();
    EXPECT_TRUE(Push(Cap(kChanged), 205));
    // The pushed 205 brings no value event. The host learns only that the description changed and
    // has to read the list again.
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kChanged}}), bench_->TakeEvents());
}

TEST_F(PictureStyles, ADeletionSendsWhateverStyleTheHostNames) {
    ASSERT_TRUE(Bench().Create());
    // The style is not checked against a list, nor narrowed to a byte: 300 must arrive as 300,
    // where a single byte would leave 44.
    for (u32 style : {201u, 209u, 5u, 300u}) {
        SCOPED_TRACE(style);
        ASSERT_EQ(kOvStep_Done, Operate(Cap(kDelete), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, style));
        EXPECT_EQ(Position(CameraCommand::DeleteCustomImagetone), control_->calls.back().code);
        EXPECT_EQ(static_cast<i32>(style), control_->calls.back().record.param1);
    }
    // A deletion has nothing to read back, so the class offers only the set.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kDelete), kOvTARNCommand_CapGet, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kDelete)));
}

}  // namespace
}  // namespace ov::curlew::proptest

// The wireless flash-unit records on the scripted device control: the host record exchange, the
// query-then-data calls of the handle list and the attribute data, writes and the test firing.
#include <gtest/gtest.h>

#include <cstring>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/interfaces/IOvTransGeneric.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kHandles = kOvCapId_GetQKHandles;
constexpr u32 kAttrDesc = kOvCapId_GetQKAttrDesc;
constexpr u32 kAttrValue = kOvCapId_QKAttrValue;
constexpr u32 kGroupDesc = kOvCapId_GetQKGroupAttrDesc;
constexpr u32 kGroupValue = kOvCapId_QKGroupAttrValue;
constexpr u32 kTestFlash = kOvCapId_TestFlash;
constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kSpotWB = kOvCapId_SpotWBMode;

// Tests call Bench().Create(), then drive one capability through Get, Set or Operate and read what
// reached the camera from control_->calls. The answers scripted in SetUp read announced_,
// cameraHandles_ and cameraBytes_ when the camera is asked, so a test may change those fields
// between two calls. bench_ is null until Bench() has run, and Cap, Get and Set go through it.
class FlashUnitRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // The member initializer made control_ before SetUp runs, so g_live already counts it. One
        // less is the level to return to once TearDown has released it.
        liveAtStart_ = g_live - 1;
        // The camera's handle answer: a count, then the handles it has room for.
        control_->On(WrapperPosition::GetQKHandles, [this](testsupport::DeviceCall& call) {
            DeviceValueRecord& r = *call.liveRecord;
            // One count word, then the handles. The count comes from announced_ and not from the
            // size of the list, so a test can announce more handles than are sent.
            std::vector<u32> answer{announced_};
            answer.insert(answer.end(), cameraHandles_.begin(), cameraHandles_.end());
            // The copy is capped at the room the capability offered: three handles make 4 + 3 * 4
            // = 16 bytes, and 256 fill 1028 exactly. The length then becomes the bytes really
            // sent, which is how a count larger than the delivery can be noticed.
            const std::size_t bytes = std::min<std::size_t>(answer.size() * 4, static_cast<std::size_t>(r.data.length));
            std::memcpy(r.data.data, answer.data(), bytes);
            r.data.length = static_cast<i32>(bytes);
            return true;
        });
        for (u32 id : {kAttrDesc, kAttrValue, kGroupDesc, kGroupValue}) {
            control_->On(GetSlotOf(id), [this](testsupport::DeviceCall& call) {
                DeviceValueRecord& r = *call.liveRecord;
                // Noted before the length is overwritten below. Afterwards it would hold the reply
                // size, 7 by default, and no longer the room the query asked for.
                asked_.push_back(r.data.length);
                const std::size_t bytes = std::min<std::size_t>(cameraBytes_.size(), static_cast<std::size_t>(r.data.length));
                std::memcpy(r.data.data, cameraBytes_.data(), bytes);
                r.data.length = static_cast<i32>(bytes);
                return true;
            });
        }
    }
    void TearDown() override {
        // The bench goes first because it was built on control_. The sibling start values are
        // global, so they are cleared to keep one test's setting out of the next, and the live
        // count is compared once both bench and control have been let go.
        bench_.reset();
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
    }

    PropertyBench& Bench() {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        // The 7 above is the device id and 0x55 the third id. The test firing checks that both
        // arrive in the record sent to the camera.
        bench_->Object().ids.SetThirdId(0x55);
        // These two siblings decide what is permitted: attribute writes depend on both, the test
        // firing on spot white balance. Tests change them with Sibling(id).Push().
        bench_->WithEvents().WithSiblings({kRecording, kSpotWB});
        for (u32 id : {kHandles, kAttrDesc, kAttrValue, kGroupDesc, kGroupValue, kTestFlash}) {
            bench_->With(ClassIdOf(id), id);
        }
        return *bench_;
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    // Query and data call use the same command; the record's size and buffer address tell them
    // apart. The answer is written into the record passed in, so a table row is copied before it
    // is used here.
    template <class Record>
    u32 Get(u32 id, Record& record) {
        return Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(&record));
    }
    // Here the record's buffer address points at the host's bytes to send, not at room for an
    // answer.
    template <class Record>
    u32 Set(u32 id, Record& record) {
        return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_GenericPtr, Ptr(&record));
    }

    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    // Kept apart from cameraHandles_.size() on purpose; a test that changes the list must set this
    // as well if the two are to agree.
    u32 announced_ = 3;
    std::vector<u32> cameraHandles_{0x11, 0x22, 0x33};
    std::vector<u8> cameraBytes_{1, 2, 3, 4, 5, 6, 7};
    // The room in bytes offered by attribute queries, in call order. It stays empty when a request
    // was refused before the camera was asked.
    std::vector<i32> asked_;
    std::unique_ptr<PropertyBench> bench_;
    int liveAtStart_ = 0;
};

TEST_F(FlashUnitRecords, TheFactoryBuildsEachWhichDescribesItselfAndTradesItsRecord) {
    ASSERT_TRUE(Bench().Create()) << bench_->Object().error.GetCode();
    struct Case {
        u32 id;
        // A bit mask: 1 is start, 2 get and 4 set. So 6 can be read and written, 2 only read, and
        // the test firing only started.
        u32 operations;
        const char* text;
        u32 recordBytes;
    };
    const Case cases[] = {
        {kHandles, 2, "Get QKHandles", 24},        {kAttrDesc, 2, "Get QKAttr Desc", 24},
        {kAttrValue, 6, "QKAttr Value", 24},       {kGroupDesc, 2, "Get QKGroupAttr Desc", 24},
        {kGroupValue, 6, "QKGroupAttr Value", 24}, {kTestFlash, 1, "Test Flash", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(Cap(c.id))->GetCapInfo(&info));
        EXPECT_EQ(c.id, info.capId);
        EXPECT_EQ(kOvTARNCapType_Generic, info.capType);
        EXPECT_EQ(4u, info.visibility);
        EXPECT_EQ(c.operations, info.operations);
        EXPECT_STREQ(c.text, info.description);
        EXPECT_EQ(c.id != kTestFlash, static_cast<bool>(QueryRef<IOvDeviceValue>(Cap(c.id), kOvIID_DeviceValue)));

        // The stored record as the host reads it back: its size, too small a buffer, a copy.
        OvRef<IOvTransGeneric> generic = QueryRef<IOvTransGeneric>(Cap(c.id), kOvIID_TransGeneric);
        ASSERT_TRUE(generic);
        // SetData is given no length, so the array has the 24 bytes of the largest record and also
        // serves the shorter test-firing record.
        const u8 record[24] = {9, 8, 7, 6, 5, 4, 3, 2};
        ASSERT_TRUE(generic->SetData(record));
        u32 size = 0;
        // A null buffer asks for the size alone, which comes back through the second argument.
        ASSERT_TRUE(generic->GetData(nullptr, &size));
        u8 back[24] = {};
        if (c.id == kTestFlash) {
            EXPECT_TRUE(generic->GetData(back, &size));
            EXPECT_EQ(0, back[0]) << "the test firing hands nothing back";
            continue;
        }
        EXPECT_EQ(24u, size);
        // One byte short of the record must fail as a size mismatch and not hand back a truncated
        // copy.
        size = 23;
        EXPECT_FALSE(generic->GetData(back, &size));
        EXPECT_EQ(kOvErrorKind_SizeMismatch, ErrorKind(Cap(c.id)));
        size = 24;
        ASSERT_TRUE(generic->GetData(back, &size));
        EXPECT_EQ(0, std::memcmp(record, back, sizeof back));
        // A CapGet needs the address of a record; a plain unsigned value is refused by its data
        // type.
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(c.id), kOvTARNCommand_CapGet, kOvTARNDataType_Unsigned, 0));
        EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(c.id)));
    }
}

TEST_F(FlashUnitRecords, TheHandlesOfAGroupInTwoCalls) {
    ASSERT_TRUE(Bench().Create());
    struct Case {
        u32 group;
        bool accepted;
    };
    // Group 2 comes last because the data calls further down are matched against the most recent
    // accepted query.
    for (const Case& c : {Case{3, false}, Case{128, false}, Case{0, true}, Case{64, true}, Case{2, true}}) {
        SCOPED_TRACE(c.group);
        // Size and buffer address are zero, which makes this the query. The reserved word is
        // filled to show that it comes back unchanged while count and size are replaced, here by 3
        // and 3 * 4 = 12.
        TARNQKHandlesRecord query{c.group, 0, 0, 0xABCD, 0};
        EXPECT_EQ(c.accepted ? kOvStep_Done : kOvStep_Failed, Get(kHandles, query));
        if (!c.accepted) {
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kHandles)));
            continue;
        }
        EXPECT_EQ(3u, query.count);
        EXPECT_EQ(12u, query.size);
        EXPECT_EQ(0xABCDu, query.reserved);
        // Room for the count and 256 handles: 4 + 256 * 4. The log keeps the request as it was
        // made, since the scripted answer has cut the live length to 16 by now.
        ASSERT_EQ(1028, control_->calls.back().record.data.length);
        EXPECT_EQ(static_cast<i32>(c.group), control_->calls.back().record.param1);
    }

    // The data call must match the last query: group 2, three handles, room for them.
    u32 handles[5] = {};
    const u64 at = HostAddress(handles);
    struct Call {
        TARNQKHandlesRecord record;
        bool accepted;
    };
    // The accepted row must stay last: the refused ones check that the buffer is still zero, which
    // no longer holds after a successful copy.
    const Call calls[] = {
        {{2, 2, 8, 0, at}, false},    // one handle fewer
        {{1, 3, 12, 0, at}, false},   // another group
        {{2, 3, 11, 0, at}, false},   // too small
        {{2, 3, 12, 0, 0}, false},    // no buffer
        {{2, 3, 20, 0, at}, true},    // larger than needed
    };
    const int reads = control_->CallsTo(WrapperPosition::GetQKHandles);
    for (const Call& c : calls) {
        TARNQKHandlesRecord record = c.record;
        EXPECT_EQ(c.accepted ? kOvStep_Done : kOvStep_Failed, Get(kHandles, record));
        if (!c.accepted) {
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kHandles)));
            EXPECT_EQ(0u, handles[0]) << "buffer untouched";
        }
    }
    EXPECT_EQ((std::vector<u32>{0x11, 0x22, 0x33, 0, 0}), std::vector<u32>(handles, handles + 5));
    EXPECT_EQ(reads, control_->CallsTo(WrapperPosition::GetQKHandles)) << "data calls do not ask the camera";
}

// The count is checked against the handles received as well as the room. With 0xFFFFFFFF
// announced, 4 + count * 4 wraps to 0 in 32 bits, so a check on wrapped bytes would let it
// through. A count of 0 is a valid, empty answer.
TEST_F(FlashUnitRecords, AHandleCountTheAnswerCannotHoldIsRefused) {
    ASSERT_TRUE(Bench().Create());
    TARNQKHandlesRecord query{0, 0, 0, 0, 0};
    ASSERT_EQ(kOvStep_Done, Get(kHandles, query));
    struct Case {
        u32 announced;
        std::size_t sent;
        bool accepted;
    };
    // 256 fill the answer; more cannot be in it, and a count beyond the handles sent is not believed.
    for (const Case& c : {Case{256, 256, true}, Case{257, 256, false}, Case{0xFFFFFFFF, 256, false},
                          Case{5, 3, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.announced);
        announced_ = c.announced;
        // 256 handles and the count word fill the 1028 bytes exactly, so the rows announcing 256
        // and 257 differ in the count alone.
        cameraHandles_.assign(c.sent, 0x77);
        TARNQKHandlesRecord record{0, 0, 0, 0, 0};
        EXPECT_EQ(c.accepted ? kOvStep_Done : kOvStep_Failed, Get(kHandles, record));
        if (c.accepted) {
            EXPECT_EQ(c.announced, record.count);
        } else {
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kHandles)));
        }
    }
}

// A zero target multiplies the room by 256 for the two handle-based ids and by 7 for the two group
// ids, with 4 bytes added: 256 * 271 + 4 = 69380 for one attribute value, 7 * 271 + 4 = 1901 for
// groups. A zero attribute asks for the whole set of one target. The refused rows go past the end
// of an attribute range (0x1006, 0x400A), use the other family's attributes, or name group 3.
TEST_F(FlashUnitRecords, AttributeQueriesAskForRoomByTargetAndAttribute) {
    ASSERT_TRUE(Bench().Create());
    struct Case {
        u32 id;
        u32 target;
        u32 attribute;
        i32 bytes;  // 0: refused without asking the camera
    };
    const Case cases[] = {
        {kAttrDesc, 0, 0, 256 * 3140 + 4},  {kAttrDesc, 7, 0x1003, 795},    {kAttrDesc, 7, 0, 3144},
        {kAttrValue, 0, 0x1005, 256 * 271 + 4}, {kAttrValue, 9, 0, 1064},   {kGroupDesc, 0, 0, 7 * 7055 + 4},
        {kGroupDesc, 64, 0x4009, 795},      {kGroupValue, 4, 0, 2379},      {kGroupValue, 0, 0x4001, 7 * 271 + 4},
        {kAttrDesc, 7, 0x1006, 0},          {kAttrValue, 7, 0x4001, 0},     {kGroupDesc, 3, 0, 0},
        {kGroupValue, 1, 0x1001, 0},        {kGroupValue, 1, 0x400A, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << c.target << " " << c.attribute);
        // Emptied per row, so that comparing the whole vector below proves one single call as well
        // as its size.
        asked_.clear();
        TARNQKAttrRecord query{c.target, c.attribute, 0, 0, 0};
        EXPECT_EQ(c.bytes != 0 ? kOvStep_Done : kOvStep_Failed, Get(c.id, query));
        if (c.bytes == 0) {
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(c.id)));
            EXPECT_TRUE(asked_.empty());
            continue;
        }
        EXPECT_EQ((std::vector<i32>{c.bytes}), asked_);
        // The size handed back is what arrived, not the room asked for, so the host learns how
        // large a buffer its data call needs.
        EXPECT_EQ(7u, query.size) << "the bytes the camera sent";
        EXPECT_EQ(static_cast<i32>(c.target), control_->calls.back().record.param1);
        EXPECT_EQ(static_cast<i32>(c.attribute), control_->calls.back().record.param2);
    }
}

TEST_F(FlashUnitRecords, AttributeDataCallsReadTheKeptAnswer) {
    ASSERT_TRUE(Bench().Create());
    u8 buffer[10] = {};
    // This has a buffer and a size and is thus a data call. Without an earlier query there is no
    // kept answer to copy from, so it fails.
    TARNQKAttrRecord early{5, 0x1002, 10, 0, HostAddress(buffer)};
    EXPECT_EQ(kOvStep_Failed, Get(kAttrValue, early)) << "nothing asked yet";

    TARNQKAttrRecord query{5, 0x1002, 0, 0, 0};
    ASSERT_EQ(kOvStep_Done, Get(kAttrValue, query));
    // Changed after the query: had a data call gone to the camera, the buffer would hold three
    // nines instead of 1 to 7.
    cameraBytes_ = {9, 9, 9};  // the kept answer is read, not the camera
    struct Call {
        TARNQKAttrRecord record;
        bool accepted;
    };
    // Target and attribute must both match the query, and the buffer must hold the 7 kept bytes; 6
    // is refused, 10 is accepted.
    const Call calls[] = {
        {{5, 0x1003, 10, 0, HostAddress(buffer)}, false},  // another attribute of the unit
        {{6, 0x1002, 10, 0, HostAddress(buffer)}, false},  // another unit
        {{5, 0x1002, 6, 0, HostAddress(buffer)}, false},   // too small
        {{5, 0x1002, 10, 0, 0}, false},
        {{5, 0x1002, 10, 0, HostAddress(buffer)}, true},
    };
    for (const Call& c : calls) {
        TARNQKAttrRecord record = c.record;
        EXPECT_EQ(c.accepted ? kOvStep_Done : kOvStep_Failed, Get(kAttrValue, record));
        if (c.accepted) {
            // Set to the bytes copied, although the host offered 10. The last three bytes of the
            // buffer keep their zeros.
            EXPECT_EQ(7u, record.size);
        }
    }
    EXPECT_EQ((std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 0, 0, 0}), std::vector<u8>(buffer, buffer + 10));
    TARNQKAttrRecord again{5, 0x1002, 10, 0, HostAddress(buffer)};
    EXPECT_EQ(kOvStep_Done, Get(kAttrValue, again)) << "the answer stays for further data calls";

    control_->Fail(GetSlotOf(kAttrValue), 112);
    // The 0x99 marks the host's record, to show that it comes back as it was when the camera
    // answers with kind 112.
    TARNQKAttrRecord refused{5, 0x1002, 0, 0x99, 0};
    EXPECT_EQ(kOvStep_Done, Get(kAttrValue, refused)) << "kind 112 counts as done, the record handed back";
    EXPECT_EQ(0x99u, refused.reserved);
}

TEST_F(FlashUnitRecords, WritesSendTheHostBytesAndFollowRecordingAndSpotWhiteBalance) {
    ASSERT_TRUE(Bench().Create());
    u8 data[4] = {1, 2, 3, 4};
    TARNQKAttrRecord write{8, 0x4002, 4, 0, HostAddress(data)};
    ASSERT_EQ(kOvStep_Done, Set(kGroupValue, write));
    const DeviceValueRecord& sent = control_->calls.back().record;
    EXPECT_EQ(SetSlotOf(kGroupValue), control_->calls.back().code);
    EXPECT_EQ(8, sent.param1);
    EXPECT_EQ(0x4002, sent.param2);
    EXPECT_EQ(4, sent.data.length);
    // The camera call gets the host's own buffer and not a copy, so those bytes must stay valid
    // while the write runs.
    EXPECT_EQ(static_cast<void*>(data), sent.data.data);

    // A refused or empty write leaves the record as it was.
    OvRef<IOvTransGeneric> generic = QueryRef<IOvTransGeneric>(Cap(kGroupValue), kOvIID_TransGeneric);
    // 21 is a failure from the camera, reported under its own number. 0 scripts no failure and
    // writes zero bytes instead, which is refused as a bad value.
    for (u32 kind : {21u, 0u}) {
        SCOPED_TRACE(kind);
        TARNQKAttrRecord bad{1, 0x4003, kind != 0 ? 4u : 0u, 0, HostAddress(data)};
        if (kind != 0) control_->Fail(SetSlotOf(kGroupValue), kind);
        EXPECT_EQ(kOvStep_Failed, Set(kGroupValue, bad));
        EXPECT_EQ(kind != 0 ? kind : kOvErrorKind_BadValue, ErrorKind(Cap(kGroupValue)));
        TARNQKAttrRecord stored{};
        u32 size = sizeof stored;
        ASSERT_TRUE(generic->GetData(&stored, &size));
        // Still target 8 from the write that succeeded, not the 1 of the failed one: the record is
        // stored only when the write goes through.
        EXPECT_EQ(8u, stored.target);
        // Lifts the scripted failure, so that the refusals in the sibling part below can come from
        // the permission alone.
        control_->Succeed(SetSlotOf(kGroupValue));
    }

    // Set goes while a movie is recorded to the card or spot white balance is measured; Get stays.
    for (u32 sibling : {kRecording, kSpotWB}) {
        SCOPED_TRACE(sibling);
        // Drops earlier events, so that what is taken after the push was caused by it.
        bench_->TakeEvents();
        bench_->Sibling(sibling).Push(1);
        const Events events = bench_->TakeEvents();
        for (u32 id : {kAttrValue, kGroupValue}) {
            // 6 without the set bit 4 leaves 2. One event of kind 4 tells the host to look at each
            // id again.
            EXPECT_EQ(2u, Operations(Cap(id)));
            EXPECT_EQ((Events{{4, id}}), EventsOf(events, id));
        }
        EXPECT_EQ(kOvStep_Failed, Set(kGroupValue, write));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kGroupValue)));
        TARNQKAttrRecord query{8, 0x4002, 0, 0, 0};
        EXPECT_EQ(kOvStep_Done, Get(kGroupValue, query));
        // Back to 0 before the next sibling, so that either one is shown to withdraw Set by
        // itself.
        bench_->Sibling(sibling).Push(0);
        EXPECT_EQ(6u, Operations(Cap(kGroupValue)));
        EXPECT_EQ((Events{{4, kGroupValue}}), EventsOf(bench_->TakeEvents(), kGroupValue));
    }
}

TEST_F(FlashUnitRecords, TheTestFiringSendsTheHostsParametersUnlessSpotWhiteBalanceIsOn) {
    // Set before Bench() builds the siblings, so the capability already finds spot white balance
    // on when it initializes.
    g_siblingStartValues[kSpotWB] = 1;
    ASSERT_TRUE(Bench().Create());
    EXPECT_EQ(0u, Operations(Cap(kTestFlash)));
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "Initialize says nothing";
    TARNTestFlashRecord fire{0x1234, 0x5678};
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kTestFlash), kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&fire)));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kTestFlash)));
    // The refusal comes before the camera is asked, so nothing fires.
    EXPECT_EQ(0, control_->CallsTo(CameraCommand::TestFlash));

    // The push restores the start operation and queues one event, unlike the silent evaluation at
    // creation.
    bench_->Sibling(kSpotWB).Push(0);
    EXPECT_EQ((Events{{4, kTestFlash}}), EventsOf(bench_->TakeEvents(), kTestFlash));
    // Only the record's own data type is read as the record: any other (a value, or an address of a
    // value) is kind 2, and nothing is read.
    for (u32 dataType : {kOvTARNDataType_Unsigned, kOvTARNDataType_BooleanPtr}) {
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(kTestFlash), kOvTARNCommand_CapStart, dataType, Ptr(&fire)));
        EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kTestFlash)));
    }
    EXPECT_EQ(0, control_->CallsTo(CameraCommand::TestFlash));
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kTestFlash), kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&fire)));
    ASSERT_EQ(1, control_->CallsTo(CameraCommand::TestFlash));
    const DeviceValueRecord& sent = control_->calls.back().record;
    EXPECT_EQ(7, sent.deviceId);
    EXPECT_EQ(0x55u, sent.thirdId);
    // The two host words go out unchanged as the two parameters, next to the ids given in Bench().
    EXPECT_EQ(0x1234, sent.param1);
    EXPECT_EQ(0x5678, sent.param2);

    // Kind 112 counts as done here too, as for the attribute query, while 21 fails and is handed
    // on as the error kind.
    control_->Fail(CameraCommand::TestFlash, 112);
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kTestFlash), kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&fire)));
    control_->Fail(CameraCommand::TestFlash, 21);
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kTestFlash), kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&fire)));
    EXPECT_EQ(21u, ErrorKind(Cap(kTestFlash)));
}

}  // namespace
}  // namespace ov::proptest

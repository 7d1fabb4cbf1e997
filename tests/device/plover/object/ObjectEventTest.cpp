// Device object: the event poll's translation of device events, the property-change rules, the
// capability of each property and event delivery through GetEvent.
#include "device/plover/object/DeviceEventTranslation.h"
#include "ObjectFakeEntry.h"

namespace ov::test {
namespace {

// Scripts one device event at a time through the fake entry, polls, and compares what the device
// object queued. Answer installs the event, PollEvents fetches and translates it, and Drain or
// PopEvent takes the results out; GetEvent polls and pops in one call. PollEvents returns true
// when it queued nothing and false when it queued an event or an error. Camera status is kept
// between polls, so SetStatus has to set the starting flags before a change is tested.
class DeviceObjectEvents : public DeviceObjectTest {
protected:
    // The next poll hands out this event.
    void Answer(std::int32_t kind, std::int32_t p1, std::int32_t p2, std::uint16_t index = 0, std::int32_t value = 0) {
        // Captured by value because the handler outlives this call. It stays installed, so each
        // later poll gets the same event again until another answer replaces it.
        fake.On(kOvDevCtrl_PollEvents, [=](void* r) -> std::uint32_t {
            auto& poll = *static_cast<EventPollRecord*>(r);
            poll.eventKind = kind;
            poll.param1 = p1;
            poll.param2 = p2;
            poll.property.index = index;
            poll.property.value = value;
            return 0;
        });
    }
    // An empty queue pops as an all-zero record, which ends the loop. A queued all-zero event
    // looks the same and would also end it, so a test that expects one pops by count.
    std::vector<DeviceEventRecord> Drain() {
        std::vector<DeviceEventRecord> out;
        for (;;) {
            DeviceEventRecord e;
            device->PopEvent(&e.kind, &e.param1, &e.param2);
            if (e == DeviceEventRecord{}) return out;
            out.push_back(e);
        }
    }
    // The open itself reads property 208, and the fake answers 208 * 10 + 1 = 2081, or 0x821, so
    // the status does not start at 0. What this poll returns and queues is dropped, leaving the
    // next change to stand alone.
    void SetStatus(std::int32_t flags) {
        Answer(3, 208, 0, 208, flags);
        device->PollEvents(1, 0);
        Drain();
    }
};

// p1 and p2 are distinct and not 0, so each row shows which of them is passed on: kind 9 keeps
// both, kind 10 drops p2, and kinds 6 and 7 use neither and become 128 with 0 or 1.
TEST_F(DeviceObjectEvents, DeviceEventKindsTranslateByTable) {
    struct Row {
        std::int32_t kind;
        std::vector<DeviceEventRecord> queued;
    };
    const std::int32_t p1 = 0x58000011, p2 = 0x1003;
    const Row rows[] = {
        {1, {{96, p1, 0}}},
        {2, {}},
        {5, {{99, 0, 0}}},
        {6, {{128, 0, 0}}},
        {7, {{128, 1, 0}}},
        {8, {{129, p1, 0}}},
        {9, {{130, p1, p2}}},
        {10, {{138, p1, 0}}},
        {11, {{139, p1, 0}}},
        {12, {{140, p1, p2}}},
        {13, {{141, p1, p2}}},
        {14, {{148, p1, 0}}},
        {15, {{154, p1, p2}}},
        {16, {{153, p1, 0}}},
        {17, {{156, p1, 0}}},
        {18, {{157, p1, 0}}},
        {19, {{158, p1, p2}}},
        {20, {{159, p1, 0}}},
        {21, {{163, p1, 0}}},
        {22, {}},
        {-1, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        OpenCamera(1);
        Answer(row.kind, p1, p2);
        EXPECT_EQ(row.queued.empty(), device->PollEvents(1, 0));
        EXPECT_EQ(row.queued, Drain());
        device->CloseSession(1, 0);
    }
}

TEST_F(DeviceObjectEvents, PollSendsTheSessionAndTheWantedKind) {
    OpenCamera(1);
    EXPECT_TRUE(device->PollEvents(1, 7));  // the fake hands out nothing
    auto poll = fake.Of(kOvDevCtrl_PollEvents).at(0).As<EventPollRecord>();
    EXPECT_EQ(kOvDevCtrlSessionHandle, poll.session);
    EXPECT_EQ(7, poll.wantedKind);
    EXPECT_TRUE(Drain().empty());
}

// An error is queued as kind, location, detail. Class 5 maps to kind 9 and the low 24 bits,
// 0xF60044, are the detail; the location is read from LastError instead of being fixed here.
TEST_F(DeviceObjectEvents, AFailedPollQueuesItsErrorTriple) {
    OpenCamera(1);
    fake.Fail(kOvDevCtrl_PollEvents, 0x05F60044);
    EXPECT_FALSE(device->PollEvents(1, 0));
    auto e = LastError(device);
    EXPECT_EQ(9, e.kind);
    EXPECT_EQ((std::vector<DeviceEventRecord>{{9, e.location, 0xF60044}}), Drain());

    EXPECT_FALSE(device->PollEvents(2, 0));  // no session: kind 3, queued as well
    e = LastError(device);
    EXPECT_EQ(3, e.kind);
    EXPECT_EQ((std::vector<DeviceEventRecord>{{3, e.location, 0}}), Drain());
}

TEST_F(DeviceObjectEvents, PropertyChanges) {
    struct Row {
        std::int32_t kind;
        std::uint16_t index;
        std::int32_t value;
        std::vector<DeviceEventRecord> queued;
    };
    // Kind 3 queues 98 and kind 4 queues 110, with the capability id in place of the index. Index
    // 109 fans out into three events. An index with no capability, such as 166, queues nothing,
    // while one past the table, such as 252, queues an all-zero event.
    const Row rows[] = {
        {3, 2, 5, {{98, 0x8110, 5}}},
        {4, 2, 5, {{110, 0x8110, 5}}},
        {3, 172, 3, {{98, 0x0035, 3}}},
        {3, 251, -1, {{98, 0x8144, -1}}},
        {3, 109, 2, {{98, 0x8307, 2}, {98, 0x8308, 2}, {98, 0x850D, 2}}},
        {4, 109, 1, {{110, 0x8307, 1}, {110, 0x8308, 1}, {110, 0x850D, 1}}},
        {3, 166, 1, {}},
        {3, 190, 1, {}},
        {3, 196, 1, {}},
        {4, 231, 1, {}},
        {3, 252, 9, {{0, 0, 0}}},
        {3, 0xFFFF, 9, {{0, 0, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        OpenCamera(1);
        Answer(row.kind, 0, 0, row.index, row.value);
        // This return value is what tells a queued all-zero event from an empty queue, since both
        // pop as zeros.
        EXPECT_EQ(row.queued.empty(), device->PollEvents(1, 0));
        std::vector<DeviceEventRecord> got;
        for (std::size_t i = 0; i < row.queued.size(); ++i) {
            DeviceEventRecord e;
            device->PopEvent(&e.kind, &e.param1, &e.param2);
            got.push_back(e);
        }
        EXPECT_EQ(row.queued, got);
        EXPECT_TRUE(Drain().empty());
        device->CloseSession(1, 0);
    }
}

TEST_F(DeviceObjectEvents, CameraStatusChanges) {
    struct Row {
        const char* what;
        std::int32_t before;
        std::int32_t after;
        std::vector<DeviceEventRecord> queued;
    };
    // A bit 5 change queues its event besides the others, but bits 1 and 6 exclude each other:
    // 0x20 to 0x02 gives two events, 0x00 to 0x42 just the one for bit 1. An unchanged value is
    // still reported, and 0x800 is stored without an event.
    const Row rows[] = {
        {"unchanged", 0x22, 0x22, {{98, 0x8144, 0x22}}},
        {"bit 0 cleared", 0x01, 0x00, {{98, 0x8114, 0x7F000000}}},
        {"bit 1 set", 0x00, 0x02, {{98, 0x31, 1}}},
        {"bit 6 set", 0x00, 0x40, {{98, 0x8112, -1}}},
        {"bit 5 set", 0x00, 0x20, {{98, 0x8144, 0}}},
        {"bits 5 and 1", 0x20, 0x02, {{98, 0x8144, 0}, {98, 0x31, 1}}},
        {"bits 1 and 6: the first wins", 0x00, 0x42, {{98, 0x31, 1}}},
        {"other bits", 0x00, 0x800, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        OpenCamera(1);
        SetStatus(row.before);
        Answer(3, 0, 0, 208, row.after);
        EXPECT_EQ(row.queued.empty(), device->PollEvents(1, 0));
        EXPECT_EQ(row.queued, Drain());
        DeviceValueRecord status = Record();
        ASSERT_TRUE(device->GetDeviceStatus(status));
        EXPECT_EQ(row.after, status.value.current);
        device->CloseSession(1, 0);
    }
}

TEST_F(DeviceObjectEvents, StatusGainingBit0QueuesAnErrorInstead) {
    OpenCamera(1);
    // Clears bit 0, which the 0x821 read at the open had set; otherwise 0x03 would not gain it.
    SetStatus(0x02);
    Answer(3, 0, 0, 208, 0x03);
    EXPECT_FALSE(device->PollEvents(1, 0));
    auto e = LastError(device);
    EXPECT_EQ(11, e.kind);
    EXPECT_EQ((std::vector<DeviceEventRecord>{{11, e.location, e.detail}}), Drain());
    DeviceValueRecord status = Record();
    ASSERT_TRUE(device->GetDeviceStatus(status));
    EXPECT_EQ(0x03, status.value.current);
}

TEST(DeviceObjectCapabilities, PropertyIndexToCapabilityId) {
    const std::pair<std::uint32_t, std::uint16_t> rows[] = {
        {0, 0x8157}, {7, 0x8119},   {25, 0x8191},  {30, 0x8191},  {103, 0x8117}, {109, 0x850D},
        {166, 0},    {172, 0x0035}, {190, 0},      {196, 0},      {208, 0x8144}, {212, 0x0031},
        {231, 0},    {244, 0x8144}, {248, 0x8123}, {251, 0x8144}, {252, 0},      {70000, 0}};
    for (const auto& [index, capability] : rows) EXPECT_EQ(capability, PropertyIndexToCapabilityId(index)) << index;
    // 0 stands both for a listed index without a capability and for one past the table, so the
    // sweep stops at 251, the last listed.
    int none = 0;
    for (std::uint32_t i = 0; i < 252; ++i) none += PropertyIndexToCapabilityId(i) == 0;
    EXPECT_EQ(4, none);  // 166, 190, 196, 231
}

// ---- GetEvent -----------------------------------------------------------------------------------------

TEST_F(DeviceObjectEvents, GetEventIsTrueWhenNothingIsPending) {
    OpenCamera(1);
    EventPollRecord record;
    std::memset(&record, 0, sizeof(record));
    record.queuedBefore = 9;
    EXPECT_TRUE(device->GetEvent(1, record));
    EXPECT_EQ(0, record.queuedBefore);  // no event in the record
    EXPECT_EQ(0, record.eventKind);
    EXPECT_EQ(1u, fake.Count(kOvDevCtrl_PollEvents));

    DeviceEventRecord e{1, 1, 1};
    device->PopEvent(&e.kind, &e.param1, &e.param2);
    EXPECT_EQ(DeviceEventRecord{}, e);
}

TEST_F(DeviceObjectEvents, GetEventIsFalseWhenItHandsOutAnEvent) {
    OpenCamera(1);
    device->PushEvent(129, 0x11, 0x22);  // queued by an earlier poll: comes out first
    // Joins the queue behind 129 during the first GetEvent, which polls even with an event
    // waiting; the second call then hands it out as kind 96.
    Answer(1, 0x77, 0);
    EventPollRecord record;
    std::memset(&record, 0, sizeof(record));
    EXPECT_FALSE(device->GetEvent(1, record));
    EXPECT_EQ(1, record.queuedBefore);
    EXPECT_EQ(129, record.eventKind);
    EXPECT_EQ(0x11, record.param1);
    EXPECT_EQ(0x22, record.param2);

    // Ends the repetition of kind 1, so the queue runs dry after the second call.
    Answer(0, 0, 0);
    std::memset(&record, 0, sizeof(record));
    EXPECT_FALSE(device->GetEvent(1, record));
    EXPECT_EQ(96, record.eventKind);
    EXPECT_EQ(0x77, record.param1);

    EXPECT_TRUE(device->GetEvent(1, record));
    EXPECT_EQ(0, record.queuedBefore);
}

TEST_F(DeviceObjectEvents, GetEventIsFalseForAQueuedError) {
    OpenLayer();
    EventPollRecord record;
    std::memset(&record, 0, sizeof(record));
    EXPECT_FALSE(device->GetEvent(5, record));  // no session: the poll queued kind 3
    EXPECT_EQ(3, record.eventKind);
    EXPECT_EQ(1, record.queuedBefore);
    // Kinds 3 and 4 go to the property part: index = low 16 bits of the first value.
    auto e = LastError(device);
    // A location of 0xEE000C, say, would arrive as index 0x000C: the 0xEE part does not fit the
    // 16-bit field.
    EXPECT_EQ(static_cast<std::uint16_t>(e.location & 0xFFFF), record.property.index);
    EXPECT_EQ(e.detail, record.property.value);
    EXPECT_EQ(0, record.param1);
}

}  // namespace
}  // namespace ov::test

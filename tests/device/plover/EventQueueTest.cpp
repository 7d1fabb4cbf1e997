// Ordering, duplicates, the drop rule and the deferred list of the session's event queue.
#include "device/plover/session/SessionEventList.h"
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

using namespace ov::device;
using Events = std::vector<DeviceEventRecord>;

namespace {

Events ListOf(const SessionEventList& lists) { return {lists.Events().begin(), lists.Events().end()}; }

// Records what a release asks of its hooks. sized gets one entry per SizeDeferredObjects call; a
// handle enters queued before refuse is looked at, so queued tells what was asked, not what was
// accepted.
class RecordingHooks : public DeferredReleaseHooks {
public:
    std::vector<Events> sized;
    std::vector<std::uint32_t> queued;
    std::set<std::uint32_t> refuse;
    void SizeDeferredObjects(std::span<const DeviceEventRecord> deferred) override {
        // Copied, since the span shows the deferred records and these are gone after the release.
        sized.emplace_back(deferred.begin(), deferred.end());
    }
    bool QueueTransfer(std::uint32_t handle) override {
        queued.push_back(handle);
        return !refuse.count(handle);
    }
};

// Packs the class into the top five bits and the number into the low 27: Handle(5, 1) is
// 0x28000001 and Handle(11, 2) is 0x58000002. n must stay below 2^27, or it runs into the class.
constexpr std::int32_t Handle(std::uint32_t cls, std::uint32_t n) { return static_cast<std::int32_t>((cls << 27) | n); }

}  // namespace

// A lower number goes further forward. The kind alone does not settle it: kind 3 has priority 1, 2
// or 4 for the second fields 218, 205 and 243, and kind 12 needs 0x1003 as its third field. Kinds
// can share a priority, as 18, 19 and 20 share 0.
TEST(EventQueue, PriorityTableMatchesKindsAndFields) {
    struct Case {
        DeviceEventRecord e;
        int priority;
    };
    const Case cases[] = {
        {{18, 5, 5}, 0},  {{19, 0, 0}, 0},  {{20, 1, 0}, 0},  {{3, 218, 0}, 1}, {{3, 205, 9}, 2}, {{12, 7, 0x1003}, 3},
        {{3, 243, 0}, 4}, {{8, 1, 0}, 5},   {{1, 2, 0}, 6},   {{6, 0, 0}, 6},   {{9, 0, 0}, 7},   {{14, 0, 0}, 8},
        {{21, 0, 0}, 9},  {{16, 0, 0}, 10}, {{10, 0, 0}, 11}, {{11, 0, 0}, 12},
    };
    for (const auto& c : cases) {
        auto p = SessionEventList::PriorityOf(c.e);
        ASSERT_TRUE(p) << c.e.kind;
        EXPECT_EQ(*p, c.priority) << c.e.kind;
    }
    for (DeviceEventRecord none :
         {DeviceEventRecord{3, 7, 0}, {12, 0, 0x1004}, {15, 0, 0}, {17, 0, 0}, {2, 0, 0}, {5, 0, 0}})
        EXPECT_FALSE(SessionEventList::PriorityOf(none)) << none.kind;
}

TEST(EventQueue, FrontAndBackDropDuplicates) {
    SessionEventList lists;
    lists.QueueBack({5, 0, 0});
    lists.QueueBack({5, 0, 0});
    lists.QueueBack({3, 7, 0});
    lists.QueueBack({3, 7, 0});
    lists.QueueBack({3, 8, 0});
    lists.QueueFront({3, 8, 0});  // already there
    lists.QueueFront({7, 0, 0});
    // The repeated {3, 8, 0} was refused and did not move to the front.
    EXPECT_EQ(ListOf(lists), (Events{{7, 0, 0}, {5, 0, 0}, {3, 7, 0}, {3, 8, 0}}));
    // Priority insertion does not look for duplicates.
    lists.QueueByPriority({6, 0, 0}, nullptr);
    lists.QueueByPriority({6, 0, 0}, nullptr);
    EXPECT_EQ(lists.Size(), 6u);
}

TEST(EventQueue, InsertionByPriority) {
    struct Case {
        const char* name;
        Events before;
        DeviceEventRecord added;
        Events after;
    };
    // A record goes directly behind the last one whose priority number is not above its own, or to
    // the front if there is none. Kind 18 (priority 0) lands behind kind 20 although kind 1
    // (priority 6) stands before that, so the search must not stop at the first higher number.
    // Records without a priority are passed over, and an added one goes to the back.
    const Case cases[] = {
        {"empty list: front", {}, {3, 218, 0}, {{3, 218, 0}}},
        {"218 goes behind the last of priority 0 or 1",
         {{18, 1, 0}, {3, 218, 0}, {1, 5, 0}, {7, 0, 0}},
         {3, 218, 1},
         {{18, 1, 0}, {3, 218, 0}, {3, 218, 1}, {1, 5, 0}, {7, 0, 0}}},
        {"218 with only routine records: front",
         {{1, 5, 0}, {7, 0, 0}, {3, 9, 0}},
         {3, 218, 0},
         {{3, 218, 0}, {1, 5, 0}, {7, 0, 0}, {3, 9, 0}}},
        {"kind 18 behind the last priority-0 record",
         {{19, 0, 0}, {1, 5, 0}, {20, 0, 0}, {9, 0, 0}},
         {18, 4, 0},
         {{19, 0, 0}, {1, 5, 0}, {20, 0, 0}, {18, 4, 0}, {9, 0, 0}}},
        {"kind 18 with no priority-0 record: front",
         {{3, 218, 0}, {1, 5, 0}},
         {18, 4, 0},
         {{18, 4, 0}, {3, 218, 0}, {1, 5, 0}}},
        {"equal priority keeps arrival order",
         {{1, 5, 0}, {6, 0, 0}, {9, 0, 0}},
         {1, 6, 0},
         {{1, 5, 0}, {6, 0, 0}, {1, 6, 0}, {9, 0, 0}}},
        {"kind without a row goes to the back",
         {{18, 1, 0}, {9, 0, 0}},
         {15, 1, 2},
         {{18, 1, 0}, {9, 0, 0}, {15, 1, 2}}},
        {"kind 17 without a row", {{1, 5, 0}}, {17, 3, 0}, {{1, 5, 0}, {17, 3, 0}}},
        {"kind 12 with 0x1003 is prioritised", {{1, 5, 0}}, {12, 2, 0x1003}, {{12, 2, 0x1003}, {1, 5, 0}}},
        {"records without priority do not stop the walk",
         {{18, 0, 0}, {15, 0, 0}, {7, 0, 0}},
         {3, 205, 0},
         {{18, 0, 0}, {3, 205, 0}, {15, 0, 0}, {7, 0, 0}}},
    };
    for (const auto& c : cases) {
        SessionEventList lists;
        // QueueBack keeps the given order, so the starting list need not be sorted by priority.
        for (const auto& e : c.before) lists.QueueBack(e);
        lists.QueueByPriority(c.added, nullptr);
        EXPECT_EQ(ListOf(lists), c.after) << c.name;
    }
}

TEST(EventQueue, DropRuleKeepsTheListAtItsLimit) {
    // All kept property changes: the oldest one goes.
    SessionEventList kept;
    // These second fields give kind 3 a priority; the drop rule gives up other property changes
    // before them.
    const std::int32_t keptIndices[] = {205, 218, 243};
    // The running third field keeps the records distinct. Equal ones would be refused and the list
    // would not fill.
    for (std::size_t i = 0; i < SessionEventList::kLimit; ++i)
        kept.QueueBack({3, keptIndices[i % 3], static_cast<std::int32_t>(i)});
    kept.QueueBack({7, 0, 0});
    EXPECT_EQ(kept.Size(), SessionEventList::kLimit);
    EXPECT_EQ(kept.Events().front(), (DeviceEventRecord{3, 218, 1}));
    EXPECT_EQ(kept.Events().back(), (DeviceEventRecord{7, 0, 0}));

    // One ordinary property change among them goes, wherever it stands.
    SessionEventList mixed;
    for (std::size_t i = 0; i < SessionEventList::kLimit; ++i) {
        // Position 700 is neither the oldest nor the newest, so the drop has to search the list
        // for it.
        if (i == 700)
            mixed.QueueBack({3, 9, 0});
        else
            mixed.QueueBack({3, keptIndices[i % 3], static_cast<std::int32_t>(i)});
    }
    mixed.QueueFront({5, 0, 0});
    EXPECT_EQ(mixed.Size(), SessionEventList::kLimit);
    EXPECT_EQ(mixed.Events().front(), (DeviceEventRecord{5, 0, 0}));
    for (const auto& e : mixed.Events()) EXPECT_NE(e, (DeviceEventRecord{3, 9, 0}));
    EXPECT_EQ(mixed.Events()[1], (DeviceEventRecord{3, 205, 0}));  // the oldest kept one stayed

    // Priority insertion makes room too; other kinds count as the oldest record.
    SessionEventList plain;
    for (std::size_t i = 0; i < SessionEventList::kLimit; ++i) plain.QueueBack({1, static_cast<std::int32_t>(i), 0});
    plain.QueueByPriority({18, 0, 0}, nullptr);
    EXPECT_EQ(plain.Size(), SessionEventList::kLimit);
    EXPECT_EQ(plain.Events().front(), (DeviceEventRecord{18, 0, 0}));
    EXPECT_EQ(plain.Events()[1], (DeviceEventRecord{1, 1, 0}));
    // A duplicate is refused before anything is dropped.
    plain.QueueBack({18, 0, 0});
    // A drop ahead of the duplicate check would have brought {1, 2, 0} to this place.
    EXPECT_EQ(plain.Events()[1], (DeviceEventRecord{1, 1, 0}));
}

TEST(EventQueue, DeferredRecordsAreReleasedInFrontOfKind9) {
    SessionEventList lists;
    RecordingHooks hooks;
    lists.SetDefer(true);
    lists.QueueBack({7, 0, 0});
    lists.QueueByPriority({1, Handle(5, 1), 0}, &hooks);
    lists.QueueByPriority({8, Handle(11, 2), 0}, &hooks);
    lists.QueueByPriority({1, Handle(5, 3), 0}, &hooks);
    lists.QueueByPriority({18, 0, 0}, &hooks);
    // QueueBack ignores the defer flag. Of the priority insertions, kinds 1 and 8 were held and
    // kind 18 went straight in.
    EXPECT_EQ(ListOf(lists), (Events{{18, 0, 0}, {7, 0, 0}}));
    EXPECT_EQ(lists.Deferred().size(), 3u);
    EXPECT_TRUE(hooks.sized.empty());

    lists.SetDefer(false);
    lists.QueueByPriority({8, Handle(11, 4), 0}, &hooks);  // kind 8 is deferred even without the flag
    EXPECT_EQ(lists.Deferred().size(), 4u);
    lists.QueueByPriority({9, 0, 0}, &hooks);
    // Kind 9 (priority 7) takes its place behind kind 18 and before the record without a priority.
    // The four held ones go in directly before it, in order of arrival.
    EXPECT_EQ(ListOf(lists), (Events{{18, 0, 0},
                                     {1, Handle(5, 1), 0},
                                     {8, Handle(11, 2), 0},
                                     {1, Handle(5, 3), 0},
                                     {8, Handle(11, 4), 0},
                                     {9, 0, 0},
                                     {7, 0, 0}}));
    EXPECT_TRUE(lists.Deferred().empty());
    ASSERT_EQ(hooks.sized.size(), 1u);
    EXPECT_EQ(hooks.sized[0].size(), 4u);
    EXPECT_EQ(hooks.queued, (std::vector<std::uint32_t>{Handle(5, 1), Handle(5, 3)}));  // class-5 handles only
}

TEST(EventQueue, UnscheduledDeferredRecordsAreLeftOut) {
    SessionEventList lists;
    RecordingHooks hooks;
    hooks.refuse = {static_cast<std::uint32_t>(Handle(5, 1))};
    lists.SetDefer(true);
    lists.QueueByPriority({1, Handle(5, 1), 0}, &hooks);
    lists.QueueByPriority({1, Handle(5, 2), 0}, &hooks);
    // Kind 14 starts a release just as kind 9 does.
    lists.QueueByPriority({14, 3, 0}, &hooks);
    EXPECT_EQ(ListOf(lists), (Events{{1, Handle(5, 2), 0}, {14, 3, 0}}));

    SessionEventList all;
    RecordingHooks refuseAll;
    refuseAll.refuse = {static_cast<std::uint32_t>(Handle(5, 1))};
    all.SetDefer(true);
    all.QueueByPriority({1, Handle(5, 1), 0}, &refuseAll);
    all.QueueBack({11, 0, 0});
    all.QueueByPriority({9, 0, 0}, &refuseAll);
    // With its one held record refused the release adds nothing, yet kind 9 itself still goes in,
    // ahead of kind 11 (priority 12).
    EXPECT_EQ(ListOf(all), (Events{{9, 0, 0}, {11, 0, 0}}));
    // A refused record is dropped, not kept for a later release.
    EXPECT_TRUE(all.Deferred().empty());

    // Kind 9 with nothing deferred asks nothing.
    RecordingHooks idle;
    SessionEventList none;
    none.QueueByPriority({9, 0, 0}, &idle);
    EXPECT_TRUE(idle.sized.empty());
}

TEST(EventQueue, TakeRemoveClearAndReset) {
    SessionEventList lists;
    EXPECT_EQ(lists.Take(0), DeviceEventRecord{});
    lists.QueueBack({3, 7, 0});
    lists.QueueBack({7, 0, 0});
    EXPECT_EQ(lists.Take(7), DeviceEventRecord{});  // only the front record is looked at
    EXPECT_EQ(lists.Size(), 2u);
    // A non-zero kind must match the front record; 0 takes whatever is there.
    EXPECT_EQ(lists.Take(3), (DeviceEventRecord{3, 7, 0}));
    EXPECT_EQ(lists.Take(0), (DeviceEventRecord{7, 0, 0}));

    lists.QueueBack({1, 10, 0});
    lists.QueueBack({3, 7, 0});
    lists.QueueBack({8, 10, 0});
    lists.QueueBack({1, 11, 0});
    lists.QueueBack({6, 10, 0});
    lists.QueueBack({1, 10, 1});
    lists.SetDefer(true);
    // Held because of the flag, so that ResetForObject has a deferred record to discard.
    lists.QueueByPriority({1, 12, 0}, nullptr);
    lists.Remove({3, 7, 0});
    lists.Remove({3, 99, 0});
    lists.ResetForObject(10);
    // Kinds 1 and 8 with 10 as second field stay, in order. {1, 11, 0} goes because of its 11, and
    // {6, 10, 0} goes despite its 10 because of its kind.
    EXPECT_EQ(ListOf(lists), (Events{{1, 10, 0}, {8, 10, 0}, {1, 10, 1}}));
    EXPECT_TRUE(lists.Deferred().empty());
    lists.Clear();
    EXPECT_EQ(lists.Size(), 0u);
}

TEST(EventQueue, HeldRecordsCountAgainstTheLimitSoAReleaseStaysWithinIt) {
    // A long burst of clips added while the camera defers, then the release (the sequence fuzzing found).
    SessionEventList lists;
    RecordingHooks hooks;
    lists.QueueBack({7, 0, 0});
    // The limit covers queued and held records together. With a limit of 1024, the plain record
    // makes room at n = 1024, then 50 more additions push out the held numbers 1 to 50, which
    // leaves 51 as the oldest.
    for (std::uint32_t n = 1; n <= 1074; ++n) lists.QueueByPriority({8, Handle(11, n), 0}, &hooks);
    EXPECT_EQ(lists.Size() + lists.Deferred().size(), SessionEventList::kLimit);
    EXPECT_EQ(lists.Size(), 0u) << "the plain record made room first";
    EXPECT_EQ(lists.Deferred().front(), (DeviceEventRecord{8, Handle(11, 51), 0})) << "the oldest held went";
    lists.QueueByPriority({9, 0, 0}, &hooks);
    EXPECT_EQ(lists.Size(), SessionEventList::kLimit);
    EXPECT_TRUE(lists.Deferred().empty());
    EXPECT_EQ(lists.Events().back(), (DeviceEventRecord{9, 0, 0}));
    // Kind 9 needs a place too, so number 51 was given up before the release: 1023 held records
    // and kind 9 fill the list.
    EXPECT_EQ(lists.Events().front(), (DeviceEventRecord{8, Handle(11, 52), 0}));
    ASSERT_EQ(hooks.sized.size(), 1u);
    EXPECT_EQ(hooks.sized[0].size(), SessionEventList::kLimit - 1) << "the release is sized once per held record";

    // Once past the limit by any way, every addition brings the list back within it.
    for (int i = 0; i < 10; ++i) lists.QueueBack({3, 7, i});
    // The ten records differ in their third field, so none was refused as a duplicate and room had
    // to be made for them.
    EXPECT_EQ(lists.Size(), SessionEventList::kLimit);
}

TEST(EventQueue, ARecordIsHeldOnce) {
    SessionEventList lists;
    RecordingHooks hooks;
    lists.SetDefer(true);
    for (int round = 0; round < 3; ++round) {
        lists.QueueByPriority({8, Handle(11, 1), 0}, &hooks);
        lists.QueueByPriority({1, Handle(5, 2), 0}, &hooks);
    }
    // The second and third rounds found both records held already, so the order is that of the
    // first round.
    EXPECT_EQ(lists.Deferred(), (Events{{8, Handle(11, 1), 0}, {1, Handle(5, 2), 0}}));
    lists.QueueByPriority({14, 0, 0}, &hooks);
    EXPECT_EQ(ListOf(lists), (Events{{8, Handle(11, 1), 0}, {1, Handle(5, 2), 0}, {14, 0, 0}}));
    // Three attempts lead to one transfer, since the record was held, and so released, once.
    EXPECT_EQ(hooks.queued, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(Handle(5, 2))}));
}

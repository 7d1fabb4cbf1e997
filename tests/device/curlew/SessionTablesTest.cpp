// Camlet's session tables and codecs on their own: the event list, the response and status mappings, the
// operation table, the model texts and command 8's routing.
#include "device/curlew/CurlewIdentity.h"
#include "device/curlew/entry/DevCtrlCommands.h"
#include "device/curlew/OperationTable.h"
#include "device/curlew/ResultMapping.h"
#include "device/curlew/session/SessionEventList.h"
#include <gtest/gtest.h>
#include <vector>

using namespace ov::curlew;

namespace {

using Events = std::vector<SessionEvent>;

SessionEventList ListOf(const Events& events) {
    SessionEventList list;
    for (const auto& e : events) list.QueueBack(e);
    return list;
}

constexpr std::int32_t h = 0x2F000001, g = 0x2F000002, k = 0x58000003, y = 5;

}  // namespace

TEST(CamletEventList, FrontAndBackSkipDuplicatesAndMakeRoomAtCapacity) {
    auto list = ListOf({{2, 5}, {1, h}});
    list.QueueBack({2, 5});
    list.QueueFront({1, h});
    EXPECT_EQ(list.Snapshot(), (Events{{2, 5}, {1, h}}));

    // Others full without property changes: the oldest of them goes, never an object.
    SessionEventList full;
    full.QueueBack({1, h});
    for (std::int32_t i = 0; i < 256; ++i) EXPECT_FALSE(full.QueueBack({8, i}));
    EXPECT_EQ(full.QueueBack({6, 0}), (SessionEvent{8, 0}));  // what was lost is answered
    ASSERT_EQ(full.Size(), 257u);
    EXPECT_EQ(full.Snapshot().front(), (SessionEvent{1, h}));
    EXPECT_EQ(full.Snapshot()[1], (SessionEvent{8, 1}));
    EXPECT_EQ(full.Snapshot().back(), (SessionEvent{6, 0}));

    // Others full with property changes: the oldest of them goes, wherever it stands.
    SessionEventList mixed;
    for (std::int32_t i = 0; i < 254; ++i) mixed.QueueBack({8, i});
    mixed.QueueBack({2, 7});
    mixed.QueueBack({2, 8});
    EXPECT_EQ(mixed.QueueFront({5, 0}), (SessionEvent{2, 7}));
    ASSERT_EQ(mixed.Size(), 256u);
    const auto s = mixed.Snapshot();
    EXPECT_EQ(s.front(), (SessionEvent{5, 0}));
    EXPECT_EQ(s.back(), (SessionEvent{2, 8}));
    EXPECT_EQ(std::count(s.begin(), s.end(), SessionEvent{2, 7}), 0);
}

// A burst of pictures: objects never make room for another event, however many of the others come, and
// wait in their order beyond the others' bound; only past their own, far larger bound does an object
// stay out (answered as lost, so that its transfer request goes with it).
TEST(CamletEventList, ObjectsAreKeptBeyondTheOthersBound) {
    SessionEventList list;
    for (std::int32_t i = 0; i < 1000; ++i) EXPECT_FALSE(list.QueueByPriority({1, 0x28000000 + i})) << i;
    constexpr std::int32_t p = 1000;  // property indices of the changes, none of them the overtaking one
    for (std::int32_t i = 0; i < 300; ++i) {
        const auto lost = list.QueueBack({2, p + i});
        if (i < 256)
            EXPECT_FALSE(lost) << i;
        else
            EXPECT_EQ(lost, (SessionEvent{2, p + i - 256}));
    }
    ASSERT_EQ(list.Size(), 1256u);
    // Overtaking events find the others full: the first of them behind their place goes.
    EXPECT_EQ(list.QueueByPriority({8, y}), (SessionEvent{2, p + 44}));
    EXPECT_FALSE(list.QueueByPriority({7, k}));
    EXPECT_EQ(list.QueueByPriority({2, 90}), (SessionEvent{2, p + 45}));
    const auto s = list.Snapshot();
    ASSERT_EQ(s.size(), 1257u);
    EXPECT_EQ(s[0], (SessionEvent{8, y}));
    EXPECT_EQ(s[1], (SessionEvent{2, 90}));
    EXPECT_EQ(s[2], (SessionEvent{7, k}));
    for (std::int32_t i = 0; i < 1000; ++i) ASSERT_EQ(s[3 + static_cast<std::size_t>(i)], (SessionEvent{1, 0x28000000 + i}));

    SessionEventList bound;
    const auto objects = static_cast<std::int32_t>(SessionEventList::kObjectCapacity);
    for (std::int32_t i = 0; i < objects; ++i) bound.QueueByPriority({1, i});
    EXPECT_EQ(bound.QueueByPriority({1, objects}), (SessionEvent{1, objects}));
    EXPECT_EQ(bound.QueueBack({7, k}), (SessionEvent{7, k}));
    EXPECT_FALSE(bound.QueueBack({6, 0}));
    EXPECT_EQ(bound.Size(), SessionEventList::kObjectCapacity + 1);
    EXPECT_EQ(bound.Take(0), (SessionEvent{1, 0}));
    EXPECT_FALSE(bound.QueueByPriority({1, objects}));  // room again
    EXPECT_EQ(bound.Snapshot().back(), (SessionEvent{1, objects}));
}

TEST(CamletEventList, PriorityInsertion) {
    struct Case {
        Events before;
        SessionEvent added;
        Events after;
    };
    const Case cases[] = {
        {{{2, 5}, {1, h}, {8, y}}, {8, 0}, {{2, 5}, {1, h}, {8, y}, {8, 0}}},
        {{{2, 5}, {1, h}}, {8, 0}, {{8, 0}, {2, 5}, {1, h}}},
        {{}, {7, k}, {{7, k}}},
        // The recording-prohibition change overtakes everything but a finished recording.
        {{{8, 0}, {7, k}, {1, h}}, {2, 90}, {{8, 0}, {2, 90}, {7, k}, {1, h}}},
        {{{2, 90}, {2, 5}, {1, h}}, {7, k}, {{2, 90}, {7, k}, {2, 5}, {1, h}}},
        // Every other kind goes last, behind events of its own class; no duplicate test.
        {{{7, k}, {1, h}}, {1, h}, {{7, k}, {1, h}, {1, h}}},
    };
    for (const auto& c : cases) {
        auto list = ListOf(c.before);
        list.QueueByPriority(c.added);
        EXPECT_EQ(list.Snapshot(), c.after) << c.added.kind << "/" << c.added.value;
    }

    // Full others: the first lower-priority event that is not an object goes; one that goes last makes
    // room as the front and back insertions do, so the others never grow past 256.
    SessionEventList full;
    full.QueueBack({8, 1});
    for (std::int32_t i = 0; i < 3; ++i) full.QueueBack({1, i});
    for (std::int32_t i = 0; i < 255; ++i) full.QueueBack({5, i});
    EXPECT_EQ(full.QueueByPriority({8, 2}), (SessionEvent{5, 0}));
    auto s = full.Snapshot();
    ASSERT_EQ(s.size(), 259u);
    EXPECT_EQ(s[0], (SessionEvent{8, 1}));
    EXPECT_EQ(s[1], (SessionEvent{8, 2}));
    EXPECT_EQ(s[2], (SessionEvent{1, 0}));
    EXPECT_EQ(s[5], (SessionEvent{5, 1}));
    EXPECT_EQ(full.QueueBack({2, 33}), (SessionEvent{8, 1}));  // no property change: the oldest other
    EXPECT_EQ(full.QueueByPriority({6, 0}), (SessionEvent{2, 33}));
    s = full.Snapshot();
    ASSERT_EQ(s.size(), 259u);
    EXPECT_EQ(s.back(), (SessionEvent{6, 0}));
    EXPECT_EQ(s[0], (SessionEvent{8, 2}));
    for (std::int32_t i = 0; i < 300; ++i) full.QueueByPriority({6, 2000 + i});
    EXPECT_EQ(full.Size(), 259u);
    s = full.Snapshot();
    EXPECT_EQ(Events(s.begin(), s.begin() + 3), (Events{{1, 0}, {1, 1}, {1, 2}})) << "the objects stay";
}

TEST(CamletEventList, TakeRemoveAndResetForObject) {
    auto list = ListOf({{1, h}, {2, 3}, {7, k}, {1, g}});
    list.ResetForObject(static_cast<std::uint32_t>(h));
    EXPECT_EQ(list.Snapshot(), (Events{{1, h}, {7, k}}));

    EXPECT_EQ(list.Take(7), (SessionEvent{}));
    EXPECT_EQ(list.Take(1), (SessionEvent{1, h}));
    list.QueueBack({2, 4});
    list.Remove({7, k});
    EXPECT_EQ(list.Take(0), (SessionEvent{2, 4}));
    EXPECT_EQ(list.Take(0), (SessionEvent{}));
}

TEST(CamletResultMapping, ResponseCodes) {
    const std::pair<std::uint16_t, std::uint32_t> cases[] = {
        {0x0000, 0},          {0x2001, 0},          {0x2019, 0xFE002019}, {0xA200, 0x1600A200},
        {0x200C, 0x0600200C}, {0x200D, 0x0B00200D}, {0x2012, 0x0B002012}, {0x201C, 0x0B00201C},
        {0x201F, 0x0B00201F}, {0xA003, 0x0B00A003}, {0xA004, 0x0B00A004}, {0xA008, 0x0B00A008},
        {0x200E, 0x1500200E}, {0x2013, 0x11002013}, {0xA001, 0x0C00A001}, {0xA002, 0x0700A002},
        {0xA006, 0x0800A006}, {0xA007, 0x0900A007}, {0xA009, 0x0A00A009}, {0xA00B, 0x0F00A00B},
        {0xA00C, 0x0E00A00C}, {0xA00E, 0x1000A00E}, {0xA021, 0x1300A021}, {0xA022, 0x1400A022},
        {0x2002, 0x02002002}, {0x200F, 0x0200200F}, {0xA00A, 0x0200A00A},
    };
    for (const auto& [code, word] : cases)
        EXPECT_EQ(ov::device::MapResponseCode(kResponseTable, 0, code), word) << std::hex << code;
}

TEST(CamletResultMapping, TransportStatuses) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0x00000000, 0},          {0x0000FFFF, 0},          {0x00010001, 0xFE000000}, {0x00010002, 0x01000000},
        {0x00011002, 0x01000000}, {0x00011011, 0x01000000}, {0x00011001, 0x02000000}, {0x00011003, 0x02000000},
        {0x00011004, 0x02000000}, {0x00011006, 0x02000000}, {0x00011007, 0x02000000}, {0x00011005, 0x04000000},
        {0x00020005, 0x05000000}, {0x00021007, 0x05000000}, {0x00021008, 0x05000000}, {0x00031012, 0x05000000},
        {0x00011008, 0},          {0x00020001, 0},          {0x00031011, 0},          {0x10000000, 0},
    };
    for (const auto& [status, word] : cases) EXPECT_EQ(MapDriverResult(status), word) << std::hex << status;
}

TEST(CamletOperationTable, RowsAndRefusals) {
    const OperationSpec rows[] = {
        {0x1001, 0, DataPhase::FromCamera}, {0x101B, 3, DataPhase::FromCamera}, {0x1016, 1, DataPhase::ToCamera},
        {0x90C7, 0, DataPhase::FromCamera}, {0x90C9, 3, DataPhase::ToCamera},   {0x90CC, 2, DataPhase::FromCamera},
        {0x920C, 2, DataPhase::None},       {0x940C, 1, DataPhase::None},       {0x940E, 3, DataPhase::ToCamera},
    };
    for (const auto& row : rows) {
        auto found = ov::device::FindOperation(kOperationTable, row.code);
        ASSERT_TRUE(found) << std::hex << row.code;
        EXPECT_EQ(found->paramCount, row.paramCount);
        EXPECT_EQ(found->phase, row.phase);
    }
    // CamletB's operations are not Camlet's.
    for (std::uint16_t code : {0x0000, 0x90C0, 0x941C, 0x9428, 0x9435, 0x9422, 0x90CD})
        EXPECT_FALSE(ov::device::FindOperation(kOperationTable, code)) << std::hex << code;
}

TEST(CamletIdentity, ModelFlagsScanAndRemovalTexts) {
    const std::pair<const char*, std::int32_t> models[] = {
        {"CRL20", 1}, {"CRL30", 2}, {"CRL35", 2}, {"CRL50", 3}, {"CRL50 II", 3},
        {"CRL2", 0},  {"CRL200", 0}, {"PLV10", 0}, {"", 0},     {" CRL20", 0},
    };
    for (const auto& [model, flags] : models) EXPECT_EQ(ModelFlagsOf(model), flags) << model;
    EXPECT_EQ(ModelText(3), "CRL50");

    EXPECT_TRUE(IsSupportedHardwareId("USB\\VID_3C7A&PID_0A63&REV_0100"));
    EXPECT_TRUE(IsSupportedHardwareId("PTPIP\\ORVEL&PID_0000"));
    EXPECT_FALSE(IsSupportedHardwareId("USB\\VID_3C7A&PID_0A51&REV_0100"));  // CamletB's camera
    EXPECT_FALSE(IsSupportedHardwareId("USB\\VID_1234&PID_0A61"));

    EXPECT_TRUE(IsRemovalKey("ORVEL CRL35 CAMERA"));
    EXPECT_FALSE(IsRemovalKey("ORVEL PLV10"));
}

// An object the read-ahead does not hold (a direct one among them) is read from the camera and has nothing
// to abort or drop; one it holds goes by the head and the data type.
TEST(CamletObjectData, RoutesByTheReadAheadHandleAndType) {
    using R = ov::device::ObjectDataRoute;
    const TransferQueuePort::Head busyHead{0x2F000001, false}, readHead{0x2F000001, true},
        keptHead{0x2F000001, true, true};
    struct Case {
        std::uint32_t handle;
        bool held;
        std::int32_t type;
        std::optional<TransferQueuePort::Head> head;
        R route;
    };
    const Case cases[] = {
        {0x58000001, false, 3, readHead, R::NothingHeld},
        {0x5FFFFFFF, false, 4, {}, R::NothingHeld},
        {0x58000001, false, 0, {}, R::ReadObjectData},
        {0x58000001, false, 1, readHead, R::ReadObjectData},
        {0x2F000001, false, 0, keptHead, R::ReadObjectData},
        {0x2F000001, false, 1, busyHead, R::ReadObjectData},
        {0x2F000001, false, 3, {}, R::NothingHeld},
        {0x2F000001, false, 4, {}, R::NothingHeld},
        {0x2F000001, false, 6, {}, R::ReadObjectData},
        {0x2F000001, true, 0, readHead, R::QueuedObjectReadThrough},
        {0x2F000001, true, 0, keptHead, R::HeadThumbnail},
        {0x2F000002, true, 0, keptHead, R::QueuedObjectReadThrough},
        {0x2F000001, true, 0, busyHead, R::ReadObjectData},
        {0x2F000001, true, 1, {}, R::ReadQueuedChunk},
        {0x2F000001, true, 3, {}, R::AbortTransfer},
        {0x60000000, true, 4, {}, R::DropHeadTransfer},
        {0x2F000001, true, 2, {}, R::ReadObjectData},
        {0x2F000001, true, 5, {}, R::ReadObjectData},
        {0x2F000001, true, 6, {}, R::ReadObjectData},
        {0x2F000001, true, 9, {}, R::ReadObjectData},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ov::device::RouteObjectData(kQueuedObjectDataTypes, c.type, c.handle, c.held, c.head), c.route)
            << std::hex << c.handle << " held " << c.held << " type " << c.type;
    }
}

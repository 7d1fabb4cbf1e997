// Items and data objects through the real module file with the simulated camera plugged in: a
// picture the camera announces reaches the host once, opens as an item with the camera's values,
// lists and opens its data objects; a clip recorded to the card is marked removed when its item
// closes, which frees its place for the camera's next object.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "contracts/PtpCodes.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kSourceEvents = 0x5E;
constexpr std::uint64_t kItemEvents = 0x1E;
constexpr std::uint32_t kClipHandleClass = 11;
constexpr std::uint32_t kVideoObjectAdded = 265;
constexpr int kMaxSteps = 20;

class ItemSimTest : public testsupport::CamletSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x5005, kSourceEvents));
    }

    // Steps the source until the camera's next object is announced; 0 when none came.
    std::uint32_t AwaitAnnouncement() {
        const std::size_t before = AddChildEvents(kSourceEvents).size();
        for (int step = 0; step < kMaxSteps; ++step) {
            EXPECT_EQ(Entry(&source_, kOvTARNCommand_Async, 0, 0, 0), 0);
            const auto ids = AddChildEvents(kSourceEvents);
            if (ids.size() > before) return static_cast<std::uint32_t>(ids[before]);
        }
        return 0;
    }

    // A picture in the camera's memory, announced unless told otherwise.
    std::uint32_t AddPicture(const char* name, bool announce = true) {
        OvSimObject picture{};
        picture.fileName = name;
        picture.captureDate = "20240305T102030";
        picture.size = 1000000;
        return sim_.OvSimAddObject(camera_, &picture, announce ? ov::ptp::ev::kObjectAddedInSdram : 0);
    }

    template <class T>
    std::int32_t Get(TARNObjectRecord* object, std::uint32_t capability, std::uint32_t dataType, T* out) {
        return Entry(object, kOvTARNCommand_CapGet, capability, dataType, Ptr(out));
    }
};

TEST_F(ItemSimTest, AnnouncedPictureOpensAsAnItemWithItsDataObjects) {
    const std::uint32_t handle = AddPicture("ABCD0001.JPG");
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(AwaitAnnouncement(), handle);
    for (int step = 0; step < 5; ++step) Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
    EXPECT_EQ(AddChildEvents(kSourceEvents), (std::vector<std::uint64_t>{handle})) << "announced once";

    TARNObjectRecord item = BlankRecord(0x17E);
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_Open, handle, kOvTARNDataType_ObjectPtr, Ptr(&item)), 0);
    EXPECT_EQ(item.objectType, static_cast<std::uint32_t>(kOvTARNObjectType_Item));
    EXPECT_EQ(item.objectId, handle);

    std::uint32_t types = 0, bytes = 0;
    EXPECT_EQ(Get(&item, 12, kOvTARNDataType_UnsignedPtr, &types), 0);
    EXPECT_EQ(types, 0x9u);
    EXPECT_EQ(Get(&item, 14, kOvTARNDataType_UnsignedPtr, &bytes), 0);
    EXPECT_EQ(bytes, 1000000u + 57600u);
    TARNDateTimeRecord date{};
    EXPECT_EQ(Get(&item, 13, kOvTARNDataType_DateTimePtr, &date), 0);
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.month, 2) << "0-based";
    EXPECT_EQ(date.day, 5);
    EXPECT_EQ(date.hour, 10);
    EXPECT_EQ(date.minute, 20);
    EXPECT_EQ(date.second, 30);
    char name[256] = {};
    EXPECT_EQ(Get(&item, 9, kOvTARNDataType_StringPtr, name), 0);
    EXPECT_STREQ(name, "ABCD0001.JPG");

    TARNCallbackRecord callback{reinterpret_cast<void*>(&RecordEvent), kItemEvents};
    ASSERT_EQ(Entry(&item, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback)), 0);
    ASSERT_EQ(Entry(&item, kOvTARNCommand_EnumChildren, 0, 0, 0), 0);
    EXPECT_EQ(AddChildEvents(kItemEvents), (std::vector<std::uint64_t>{8, 1}));

    TARNObjectRecord image = BlankRecord(0x1A), thumbnail = BlankRecord(0x1B);
    ASSERT_EQ(Entry(&item, kOvTARNCommand_Open, 1, kOvTARNDataType_ObjectPtr, Ptr(&image)), 0);
    ASSERT_EQ(Entry(&item, kOvTARNCommand_Open, 8, kOvTARNDataType_ObjectPtr, Ptr(&thumbnail)), 0);
    EXPECT_EQ(image.objectType, static_cast<std::uint32_t>(kOvTARNObjectType_DataObject));
    EXPECT_EQ(thumbnail.objectId, image.objectId + 1) << "serial data-object ids";
    TARNObjectRecord video = BlankRecord(0x1C);
    EXPECT_EQ(Entry(&item, kOvTARNCommand_Open, 2, kOvTARNDataType_ObjectPtr, Ptr(&video)), -125) << "no data type";

    EXPECT_EQ(Get(&image, 14, kOvTARNDataType_UnsignedPtr, &bytes), 0);
    EXPECT_EQ(bytes, 1000000u);
    EXPECT_EQ(Get(&thumbnail, 14, kOvTARNDataType_UnsignedPtr, &bytes), 0);
    EXPECT_EQ(bytes, 57600u);
    EXPECT_EQ(Get(&thumbnail, 9, kOvTARNDataType_StringPtr, name), 0);
    EXPECT_STREQ(name, "ABCD0001.DAT");
    TARNSizeRecord size{};
    EXPECT_EQ(Get(&thumbnail, 44, kOvTARNDataType_SizePtr, &size), 0);
    EXPECT_EQ(size.width, 160u);
    EXPECT_EQ(size.height, 120u);
    EXPECT_EQ(Get(&image, 44, kOvTARNDataType_SizePtr, &size), 0);
    EXPECT_NE(size.width, 0u) << "the camera's picture size is in the table";

    EXPECT_EQ(Entry(&image, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(Entry(&thumbnail, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
}

// Closing a parent before its children leaves them orphaned: marked closed and told by event 5, but
// still the host's to close. Their commands and their Close must not reach what the parent let go of.
struct OrphanCase {
    const char* name;
    bool announced;    // the camera announced the item before the host opened it
    bool listening;    // an event procedure on the item
    bool dataObject;   // a thumbnail open under the item
    bool closeModule;  // the module goes first, the source with it
};

class OrphanedChildTest : public ItemSimTest, public ::testing::WithParamInterface<OrphanCase> {};

TEST_P(OrphanedChildTest, ClosesAfterItsParentAndAnswersOnTheWay) {
    const OrphanCase& c = GetParam();
    // One never announced is one the camera holds all the same: the open of a handle it does not have is
    // refused.
    const std::uint32_t handle = AddPicture("ABCD0003.JPG", c.announced);
    ASSERT_NE(handle, 0u);
    if (c.announced) {
        ASSERT_EQ(AwaitAnnouncement(), handle);
    }
    TARNObjectRecord item = BlankRecord(0x170);
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_Open, handle, kOvTARNDataType_ObjectPtr, Ptr(&item)), 0);
    if (c.listening) {
        TARNCallbackRecord callback{reinterpret_cast<void*>(&RecordEvent), kItemEvents};
        ASSERT_EQ(Entry(&item, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback)), 0);
    }
    TARNObjectRecord thumbnail = BlankRecord(0x171);
    if (c.dataObject) {
        ASSERT_EQ(Entry(&item, kOvTARNCommand_Open, 8, kOvTARNDataType_ObjectPtr, Ptr(&thumbnail)), 0);
    }

    TARNObjectRecord* parent = c.closeModule ? &moduleRecord_ : &source_;
    ASSERT_EQ(Entry(parent, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(parent->moduleRef, nullptr);
    if (!c.closeModule) {
        EXPECT_EQ(EventData(kOvTARNEvent_OrphanedChildren, kSourceEvents).size(), 1u);
    }

    // Still the host's records, marked closed.
    ASSERT_NE(item.moduleRef, nullptr);
    TARNObjectRecord up{};
    EXPECT_EQ(Entry(&item, kOvTARNCommand_GetParent, 0, kOvTARNDataType_ObjectPtr, Ptr(&up)),
              kOvTARNResult_ObjectClosed);
    std::uint32_t count = 0;
    EXPECT_EQ(Entry(&item, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)), 0);
    EXPECT_EQ(count, 6u);
    // The camera objects went with the source's session: the item's reads find nothing to read.
    char name[256] = {};
    EXPECT_NE(Get(&item, 9, kOvTARNDataType_StringPtr, name), 0);
    std::uint32_t bytes = 0;
    if (c.dataObject) {
        EXPECT_EQ(Get(&thumbnail, 14, kOvTARNDataType_UnsignedPtr, &bytes), 0) << "a thumbnail's size is its own";
        EXPECT_EQ(bytes, 57600u);
    }
    EXPECT_EQ(Entry(&item, kOvTARNCommand_Async, 0, 0, 0), 0);

    if (c.dataObject) {
        EXPECT_EQ(Entry(&thumbnail, kOvTARNCommand_Close, 0, 0, 0), 0);
    }
    EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(item.moduleRef, nullptr);
    if (c.closeModule) {
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Orphans, OrphanedChildTest,
                         ::testing::Values(OrphanCase{"Announced", true, false, false, false},
                                           OrphanCase{"NeverAnnounced", false, false, false, false},
                                           OrphanCase{"Listening", true, true, false, false},
                                           OrphanCase{"WithThumbnail", true, true, true, false},
                                           OrphanCase{"ModuleFirst", true, false, true, true}),
                         [](const ::testing::TestParamInfo<OrphanCase>& info) { return std::string(info.param.name); });

// Clips recorded to the card (handle class 11) are held back by the camera layer until the recording
// ends, when their sizes are known. The camera announces them either as added objects (the host hears
// of a video object) or, while the recording is flagged as going to the card, as new objects (the host
// hears of a child). Either way, closing the clip's item marks it removed in the cache, which lets its
// entry go and the camera's next object through.
struct ClipRoute {
    std::uint16_t announce;
    bool flagRecordingStart;
    std::uint32_t hostEvent;
};

class ClipRemovalTest : public ItemSimTest {
protected:
    void Run(const ClipRoute& route) {
        if (route.flagRecordingStart) {
            const std::uint32_t destination = 1;
            ASSERT_EQ(sim_.OvSimQueueEvent(camera_, ov::ptp::ev::kMovieRecordStarted, 1, &destination), 1);
        }
        OvSimObject clip{};
        clip.handleClass = kClipHandleClass;
        clip.fileName = "MVI_0001.MOV";
        clip.captureDate = "20240305T102030";
        clip.size = 3000000;
        const std::uint32_t handle = sim_.OvSimAddObject(camera_, &clip, route.announce);
        ASSERT_NE(handle, 0u);
        ASSERT_EQ(handle >> 27, kClipHandleClass);
        // The recording-to-card value changes with the start and the end of a recording; this source
        // does not hold it yet, so those steps fail. Their answers are not looked at here.
        for (int step = 0; step < 4; ++step) Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
        EXPECT_TRUE(EventData(route.hostEvent, kSourceEvents).empty()) << "held back while recording";

        const std::uint32_t end[2] = {handle, 0};
        ASSERT_EQ(sim_.OvSimQueueEvent(camera_, ov::ptp::ev::kMovieRecordComplete, 2, end), 1);
        StepUntil(&source_, kMaxSteps, [&] { return !EventData(route.hostEvent, kSourceEvents).empty(); });
        ASSERT_EQ(EventData(route.hostEvent, kSourceEvents), (std::vector<std::uint64_t>{handle}));

        TARNObjectRecord item = BlankRecord(0x17F);
        ASSERT_EQ(Entry(&source_, kOvTARNCommand_Open, handle, kOvTARNDataType_ObjectPtr, Ptr(&item)), 0);
        EXPECT_EQ(item.objectId, handle);
        std::uint32_t bytes = 0;
        EXPECT_EQ(Get(&item, 14, kOvTARNDataType_UnsignedPtr, &bytes), 0);
        EXPECT_GE(bytes, 3000000u);
        char name[256] = {};
        EXPECT_EQ(Get(&item, 9, kOvTARNDataType_StringPtr, name), 0);
        EXPECT_STREQ(name, "MVI_0001.MOV");

        // The camera drops the clip and takes a picture; the picture waits while the clip's item is open.
        ASSERT_EQ(sim_.OvSimRemoveObject(camera_, handle), 1);
        ASSERT_EQ(sim_.OvSimQueueEvent(camera_, ov::ptp::ev::kObjectRemoved, 1, &handle), 1);
        const std::uint32_t next = AddPicture("ABCD0002.JPG");
        ASSERT_NE(next, 0u);
        const auto childrenBefore = AddChildEvents(kSourceEvents);
        for (int step = 0; step < 5; ++step) EXPECT_EQ(Entry(&source_, kOvTARNCommand_Async, 0, 0, 0), 0);
        EXPECT_EQ(AddChildEvents(kSourceEvents), childrenBefore) << "one camera object at a time";

        // Closing marks the clip removed in the cache, which lets its entry go.
        ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
        EXPECT_EQ(AwaitAnnouncement(), next);
        auto expected = childrenBefore;
        expected.push_back(next);
        EXPECT_EQ(AddChildEvents(kSourceEvents), expected);
    }
};

TEST_F(ClipRemovalTest, AddedClipIsAVideoObjectAndClosingItFreesItsPlace) {
    Run({ov::ptp::ev::kObjectAdded, false, kVideoObjectAdded});
}

TEST_F(ClipRemovalTest, NewClipWhileRecordingToTheCardIsAChildAndClosingItFreesItsPlace) {
    Run({ov::ptp::ev::kObjectAddedInSdram, true, kOvTARNEvent_AddChild});
}

}  // namespace
}  // namespace ov::hosttest

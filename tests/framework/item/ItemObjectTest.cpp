// Items and data objects linked with the real class table, under a scripted source whose device
// control answers from a table of camera objects: the data objects an item lists, the values its
// capabilities read (once), serial data-object ids and the removal mark when an item closes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/capability/COvCapBase.h"
#include "framework/capability/HostData.h"
#include "framework/core/COvError.h"
#include "framework/core/ErrorKindToResult.h"
#include "framework/factory/ClassTable.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/manager/COvCapabilityManager.h"
#include "framework/manager/COvChildManager.h"
#include "framework/object/COvIDControl.h"
#include "framework/object/COvParent.h"
#include "tests/support/FakeDeviceControl.h"

namespace ov::itemtest {

// One camera object as the device control's cache describes it.
struct CameraObject {
    // With the defaults an item has data types 0x9: bit 1 for the image, because objectSize is not
    // zero, and bit 8 for the thumbnail, because thumbnailSize is not zero.
    u32 fileDataType = 1;
    u32 sizeIndex = 0;
    // An item reports objectSize plus thumbnailSize as its stored bytes, 1000000 + 57600 = 1057600
    // with the defaults, while the image and thumbnail data objects each report their own part.
    u32 objectSize = 1000000;
    u32 thumbnailSize = 57600;
    std::string name = "ABCD0001.JPG";
    // The month is one-based here, so this March reaches the host as month 2.
    ObjectDateTime date{2024, 3, 5, 10, 20, 30};
};

// Scripted contents and the record of what was asked of them. The handlers reach this through the
// global g_camera, so a test may add or change objects after the handlers are installed and the
// next read sees the change.
struct Camera {
    std::map<u32, CameraObject> objects;
    // Counted before the lookup, so a refused read counts as well. These reads are not written to
    // calls, which keeps that list down to opens, closes, marks and releases.
    int infoReads = 0, nameReads = 0, dateReads = 0;
    std::vector<std::string> calls;  // "open-data s,i,d,k", "mark h", "release h", "close-data"
};
Camera g_camera;
// Not reset between tests: a capability leaked by one test also fails the teardown of those that
// run after it in the same process.
int g_liveCaps = 0;

// The device control of the source: object reads from g_camera, unknown handles kind 3.
void ScriptSourceControl(testsupport::FakeDeviceControl& control) {
    using testsupport::DeviceCall;
    using testsupport::DeviceOp;
    // Both the device id and the handle have to match. The 7 is the source id that FakeObject sets
    // and items copy, so an item with a wrong source id is refused like an unknown handle. The
    // handlers capture this lambda by value because it is a local of this function, while control
    // is held by reference and must outlive the handlers.
    auto find = [&control](const DeviceCall& c) -> const CameraObject* {
        auto it = g_camera.objects.find(c.handle);
        if (c.deviceId == 7 && it != g_camera.objects.end()) return &it->second;
        control.Refuse(3);
        return nullptr;
    };
    control.On(DeviceOp::OpenDataObject, [](DeviceCall& c) {
        // Numbers are logged in decimal: the image of item 0x300 gives "open-data
        // 7,768,<data-object id>,3".
        g_camera.calls.push_back("open-data " + std::to_string(static_cast<u32>(c.deviceId)) + "," +
                                 std::to_string(c.handle) + "," + std::to_string(c.code) + "," +
                                 std::to_string(static_cast<i32>(c.value)));
        return true;
    });
    control.On(DeviceOp::CloseDataObject, [](DeviceCall&) {
        g_camera.calls.push_back("close-data");
        return true;
    });
    control.On(DeviceOp::ReleaseObject, [](DeviceCall& c) {
        g_camera.calls.push_back("release " + std::to_string(c.handle));
        return true;
    });
    // Marks and releases go into the same list as the other calls, so a test can compare their
    // order and not just their presence.
    control.On(DeviceOp::MarkItemRemoved, [](DeviceCall& c) {
        g_camera.calls.push_back("mark " + std::to_string(c.handle));
        return true;
    });
    control.On(DeviceOp::GetObjectInfo, [find](DeviceCall& c) {
        ++g_camera.infoReads;
        const CameraObject* o = find(c);
        if (o == nullptr) return false;
        ObjectInfoArea area{o->fileDataType, o->sizeIndex, o->objectSize, 0x800000, o->thumbnailSize, 0, 0};
        // The area is laid bytewise over the record's value, so its fields must keep the order and
        // sizes that the reader of the record expects.
        std::memcpy(&c.liveRecord->value, &area, sizeof area);
        return true;
    });
    control.On(DeviceOp::GetFileName, [find](DeviceCall& c) {
        ++g_camera.nameReads;
        const CameraObject* o = find(c);
        if (o == nullptr) return false;
        // Bounded by the caller's buffer: a longer name is cut and still terminated.
        std::snprintf(c.text, c.textSize, "%s", o->name.c_str());
        return true;
    });
    control.On(DeviceOp::GetDateTime, [find](DeviceCall& c) {
        ++g_camera.dateReads;
        const CameraObject* o = find(c);
        if (o == nullptr) return false;
        *c.date = o->date;
        return true;
    });
}

// What stands above an item: its parent source (ids, device control, a capability manager with
// the session type as mask) and the module above that (mask 0xCDCDCDCD).
class FakeObject final : public IOvUnknown {
public:
    // The module is built with neither parent nor control. A source gets the module as its parent,
    // and a null control makes it a source without device control.
    FakeObject(IOvUnknown* parent, IOvRM5DeviceControl* control, u32 mask) : control_(control) {
        link_.SetParent(parent);
        manager_.SetMask(mask);
        // Must stay equal to the device id that the scripted lookup accepts, otherwise the item
        // reads in these tests are refused.
        ids_.SetSourceId(7);
        ids_.SetKind(1);
    }
    // Answers with the member that implements the interface and counts the reference on this
    // object, so refs shows what the items still hold.
    i32 QueryInterface(u32 iid, void** out) override {
        *out = nullptr;
        switch (iid) {
        case kOvIID_Unknown:
            *out = this;
            break;
        case kOvIID_Error:
            *out = static_cast<IOvError*>(&error_);
            break;
        case kOvIID_Parent:
            *out = static_cast<IOvParent*>(&link_);
            break;
        case kOvIID_IDControl:
            *out = static_cast<IOvIDControl*>(&ids_);
            break;
        case kOvIID_CapabilityManager:
            *out = static_cast<IOvCapabilityManager*>(&manager_);
            break;
        case kOvIID_RM5DeviceControl:
            *out = control_;
            break;
        default:
            break;
        }
        // Catches an unknown interface id and also a null control_, which leaves *out null
        // although its case was taken. The count is raised after this check, so a failed query
        // owes no Release.
        if (*out == nullptr) return kOvE_NoInterface;
        AddRef();
        return kOvS_OK;
    }
    i32 AddRef() override { return ++refs; }
    i32 Release() override { return --refs; }  // lives on the test's stack

    // Starts at 1 for the test's own hold, the value to which teardown expects it to return.
    i32 refs = 1;

private:
    IOvRM5DeviceControl* control_;
    // Declared ahead of ids_ and manager_, which are given its address, so it is constructed
    // before them and destroyed after them.
    COvError error_{this};
    COvParent link_{this};
    COvIDControl ids_{this, &error_};
    COvCapabilityManager manager_{this, &error_};
};

// Stands in for the capabilities other parts of the system bring (acquire, vendor values).
class FakeCap final : public COvCapBase {
public:
    FakeCap() { ++g_liveCaps; }
    ~FakeCap() override { --g_liveCaps; }
    u32 CapType() const override { return 0; }
    // Refuses whatever is asked, so a test that reached one of these by mistake would get an error
    // and not a plausible value.
    u32 Operation(u32, u32, TARNData, OvTask*) override { return Fail(kOvErrorKind_NotPermitted); }
    bool Initialize() override { return true; }
};

namespace {
// Each row pairs a class id with the function that constructs it. A class id that an item or data
// object needs from outside the linked framework code has to be listed here.
constexpr ClassRow kLinked[] = {
    {0x5413, &Construct<FakeCap>},
    {0x1512B, &Construct<FakeCap>},
    {0x15399, &Construct<FakeCap>},
    {0x15438, &Construct<FakeCap>},
};
}  // namespace
}  // namespace ov::itemtest

namespace ov {
// The span points at a constant array with static lifetime, so it stays valid for as long as the
// class table uses it.
std::span<const ClassRow> LinkedClassRows() { return itemtest::kLinked; }
}  // namespace ov

namespace ov::itemtest {
namespace {

TARNData Ptr(void* p) { return static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(p)); }

// Turns the error held by the object itself into the host's result code. The temporary reference
// lives until the full expression ends, so the pointer is good during the conversion.
i32 ResultOf(IOvUnknown* object) { return ErrorKindToResult(QueryRef<IOvError>(object, kOvIID_Error).get()); }

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_camera = Camera{};
        ScriptSourceControl(control_);
    }
    void TearDown() override {
        // The items are locals of the test body and are gone by now, so a count above 1 means a
        // reference that was not given back.
        EXPECT_EQ(source_.refs, 1) << "every reference the items took on the source is given back";
        EXPECT_EQ(g_liveCaps, 0);
    }

    // An item for the handle, opened under the source as the source's child manager does.
    OvRef<IOvInitialize> NewItem(u32 handle) {
        void* made = nullptr;
        if (CreateInstance(kOvCLSID_ObjectItem, kOvIID_IDControl, &made) != kOvS_OK) return {};
        OvRef<IOvIDControl> ids(static_cast<IOvIDControl*>(made));
        // The source's ids are taken over first, then the item's own handle and kind are set on
        // top. This brings in source id 7, which the scripted device control checks and the data
        // objects inherit.
        ids->CopyFrom(&source_);
        ids->SetItemId(handle);
        ids->SetKind(kOvObjectKind_Item);
        // The item finds the device control through its parent, so this has to happen before
        // Initialize. The item is returned uninitialised and the tests make that call themselves.
        QueryRef<IOvParent>(ids.get(), kOvIID_Parent)->SetParent(&source_);
        return QueryRef<IOvInitialize>(ids.get(), kOvIID_Initialize);
    }

    // Opens a child through the object's child manager and initialises it.
    static OvRef<IOvInitialize> OpenChild(IOvUnknown* parent, u32 id) {
        OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(parent, kOvIID_ChildManager);
        void* made = nullptr;
        if (!children || !children->OpenChild(id, kOvIID_Initialize, &made)) return {};
        OvRef<IOvInitialize> child(static_cast<IOvInitialize*>(made));
        // A child that was opened but fails to initialise is dropped, and the caller sees an empty
        // reference just as when the open is refused.
        if (!child->Initialize()) return {};
        return child;
    }

    static std::vector<u32> ChildIds(IOvUnknown* object) {
        OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(object, kOvIID_ChildManager);
        std::vector<u32> ids;
        OvRef<IOvIDIterator> it(children->NewIdIterator());
        // The end is tested before the first read, so an item without data types gives an empty
        // vector.
        for (; !it->AtEnd(); it->Next()) ids.push_back(it->Current());
        return ids;
    }

    // The returned pointer is borrowed: the local reference ends here, so use it while the object
    // and its capability manager are still open.
    static IOvCapability* Cap(IOvUnknown* object, u32 capabilityId) {
        OvRef<IOvCapabilityManager> manager = QueryRef<IOvCapabilityManager>(object, kOvIID_CapabilityManager);
        OvRef<IOvCapability> cap = QueryRef<IOvCapability>(manager->Find(capabilityId), kOvIID_Capability);
        return cap.get();  // the manager keeps it
    }

    // CapGet: 0 when done, else the host result.
    static i32 Get(IOvUnknown* object, u32 capabilityId, u32 dataType, void* out) {
        IOvCapability* cap = Cap(object, capabilityId);
        // Distinguishes a capability that was not found from success (0) and from the negative
        // host results the tests expect.
        if (cap == nullptr) return 1;
        OvTask task = 0;
        // Any step other than done counts as failure, and the error is then read from the
        // capability, not from the object that owns it.
        if (cap->Operation(kOvTARNCommand_CapGet, dataType, Ptr(out), &task) == kOvStep_Done) return 0;
        return ErrorKindToResult(QueryRef<IOvError>(cap, kOvIID_Error).get());
    }

    // Takes the reference itself so that the caller's variable is emptied. Terminate comes first
    // because Reset may drop the last reference.
    static void Close(OvRef<IOvInitialize>& object) {
        object->Terminate();
        object.Reset();
    }

    // The test's own, never released to nothing.
    testsupport::FakeDeviceControl control_{1, false};
    // Comes before source_, which links to it as parent, and is therefore destroyed after it.
    FakeObject module_{nullptr, nullptr, 0xCDCDCDCDu};
    FakeObject source_{&module_, &control_, 1};
};

TEST_F(ItemTest, DataTypesSelectTheDataObjectsTheItemLists) {
    struct Row {
        u32 fileDataType, objectSize, thumbnailSize;
        u32 bits;
        std::vector<u32> children;
    };
    // Bit 1 is the image, 4 the video, 8 the thumbnail, and each bit is also the child id. In the
    // second row type 0x103 gives 4 and the thumbnail size gives 8, so 0xC and children 4 and 8. A
    // size of zero removes its bit, as the third row shows for the thumbnail and the last for
    // both.
    const Row rows[] = {
        {1, 1000000, 57600, 0x9, {1, 8}},
        {0x103, 5000000, 57600, 0xC, {4, 8}},
        {0x104, 5000000, 0, 0x4, {4}},
        {2, 0, 57600, 0x8, {8}},
        {1, 0, 0, 0, {}},
    };
    u32 handle = 0x100;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bits);
        // The handle is advanced first, so the rows use 0x101 to 0x105 and none reads an entry
        // left by the row before.
        g_camera.objects[++handle] = CameraObject{row.fileDataType, 0, row.objectSize, row.thumbnailSize};
        OvRef<IOvInitialize> item = NewItem(handle);
        ASSERT_TRUE(item && item->Initialize()) << ResultOf(item.get());
        EXPECT_EQ(ChildIds(item.get()), row.children);
        // Preset to a value no row expects, so an output left unwritten is noticed, above all in
        // the row whose bits are 0.
        u32 bits = 0xFFFF;
        EXPECT_EQ(Get(item.get(), 12, kOvTARNDataType_UnsignedPtr, &bits), 0);
        EXPECT_EQ(bits, row.bits);
        Close(item);
    }
}

TEST_F(ItemTest, ItemValuesComeFromTheCacheOnceWithAZeroBasedMonth) {
    g_camera.objects[0x200] = CameraObject{};
    OvRef<IOvInitialize> item = NewItem(0x200);
    ASSERT_TRUE(item && item->Initialize());
    // The second pass has to give the same answers from values already held; the read counters
    // after the loop prove that the camera was not asked again.
    for (int twice = 0; twice < 2; ++twice) {
        char name[256] = {};
        EXPECT_EQ(Get(item.get(), 9, kOvTARNDataType_StringPtr, name), 0);
        EXPECT_STREQ(name, "ABCD0001.JPG");
        TARNDateTimeRecord date;
        // Filled with a non-zero pattern so that the check on the reserved bytes passes if the
        // capability clears them itself.
        std::memset(&date, 0xEE, sizeof date);
        EXPECT_EQ(Get(item.get(), 13, kOvTARNDataType_DateTimePtr, &date), 0);
        EXPECT_EQ(date.year, 2024);
        EXPECT_EQ(date.month, 2);
        EXPECT_EQ(date.day, 5);
        EXPECT_EQ(date.hour, 10);
        EXPECT_EQ(date.minute, 20);
        EXPECT_EQ(date.second, 30);
        EXPECT_EQ(std::memcmp(date.reserved, "\0\0\0\0", 4), 0);
        u32 bytes = 0;
        EXPECT_EQ(Get(item.get(), 14, kOvTARNDataType_UnsignedPtr, &bytes), 0);
        EXPECT_EQ(bytes, 1057600u);
    }
    EXPECT_EQ(g_camera.nameReads, 1);
    EXPECT_EQ(g_camera.dateReads, 1);
    EXPECT_EQ(g_camera.infoReads, 2);  // data types at open, stored bytes once
    Close(item);
}

TEST_F(ItemTest, AReadTheCacheRefusesFailsWithItsKindAndListsNothing) {
    OvRef<IOvInitialize> item = NewItem(0x999);  // not in the cache
    // Opening succeeds although the data types could not be read; the refusal shows as an empty
    // child list and in the later CapGets.
    ASSERT_TRUE(item && item->Initialize());
    EXPECT_TRUE(ChildIds(item.get()).empty());
    u32 bytes = 0;
    char name[256] = {};
    // The lookup refuses with error kind 3, which the host sees as -125.
    EXPECT_EQ(Get(item.get(), 14, kOvTARNDataType_UnsignedPtr, &bytes), -125);
    EXPECT_EQ(Get(item.get(), 9, kOvTARNDataType_StringPtr, name), -125);
    Close(item);
}

TEST_F(ItemTest, DataObjectsCarryTheirValuesAndSerialIds) {
    // Size index 14 is the image's 8256 x 5504 and, for the movie below, 13 is the video's 1920 x
    // 1080. The thumbnail is 160 x 120 whatever the index.
    g_camera.objects[0x300] = CameraObject{1, 14, 1000000, 57600, "ABCD0001.RAW"};
    g_camera.objects[0x301] = CameraObject{0x103, 13, 7000000, 57600, "MOV_0002.MP4"};
    OvRef<IOvInitialize> photo = NewItem(0x300);
    OvRef<IOvInitialize> movie = NewItem(0x301);
    ASSERT_TRUE(photo && photo->Initialize() && movie && movie->Initialize());

    OvRef<IOvInitialize> image = OpenChild(photo.get(), 1);
    OvRef<IOvInitialize> thumbnail = OpenChild(photo.get(), 8);
    OvRef<IOvInitialize> video = OpenChild(movie.get(), 4);
    ASSERT_TRUE(image && thumbnail && video);

    OvRef<IOvIDControl> ids[] = {QueryRef<IOvIDControl>(image.get(), kOvIID_IDControl),
                                 QueryRef<IOvIDControl>(thumbnail.get(), kOvIID_IDControl),
                                 QueryRef<IOvIDControl>(video.get(), kOvIID_IDControl)};
    // The starting value is taken from the first object, so the test holds however many data
    // objects were opened earlier. The ids run on across items: the movie's video follows the
    // photo's thumbnail.
    const u32 first = ids[0]->GetDataObjectId();
    // Object kinds of image, thumbnail and video, which differ from the child ids 1, 8 and 4 used
    // to open them.
    const u32 kinds[] = {3, 4, 6};
    const u32 items[] = {0x300, 0x300, 0x301};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ids[i]->GetDataObjectId(), first + i);
        EXPECT_EQ(ids[i]->GetKind(), kinds[i]);
        EXPECT_EQ(ids[i]->GetItemId(), items[i]);
        EXPECT_EQ(ids[i]->GetSourceId(), 7u);
        // Indexing from 0 works because nothing but the three opens has been logged so far.
        EXPECT_EQ(g_camera.calls[i], "open-data 7," + std::to_string(items[i]) + "," + std::to_string(first + i) + "," +
                                         std::to_string(kinds[i]));
    }

    struct NameRow {
        IOvUnknown* object;
        const char* name;
        u32 bytes;
        TARNSizeRecord pixels;
    };
    const NameRow rows[] = {
        {image.get(), "ABCD0001.RAW", 1000000, {8256, 5504}},
        {thumbnail.get(), "ABCD0001.DAT", 57600, {160, 120}},
        {video.get(), "MOV_0002.MP4", 7000000, {1920, 1080}},
    };
    for (const NameRow& row : rows) {
        SCOPED_TRACE(row.name);
        char name[256] = {};
        EXPECT_EQ(Get(row.object, 9, kOvTARNDataType_StringPtr, name), 0);
        EXPECT_STREQ(name, row.name);
        u32 bytes = 0;
        EXPECT_EQ(Get(row.object, 14, kOvTARNDataType_UnsignedPtr, &bytes), 0);
        EXPECT_EQ(bytes, row.bytes);
        TARNSizeRecord size{1, 1};
        EXPECT_EQ(Get(row.object, 44, kOvTARNDataType_SizePtr, &size), 0);
        EXPECT_EQ(size.width, row.pixels.width);
        EXPECT_EQ(size.height, row.pixels.height);
        u32 wrong = 0;
        // Asking for the size with the wrong data type gives a result of its own, -126, not the
        // -125 of a refused read.
        EXPECT_EQ(Get(row.object, 44, kOvTARNDataType_UnsignedPtr, &wrong), -126);
    }

    // Pixels are looked up on every CapGet; sizes outside the tables are 0 x 0.
    g_camera.objects[0x300].sizeIndex = 29;
    g_camera.objects[0x301].sizeIndex = 0;
    for (IOvUnknown* object : {static_cast<IOvUnknown*>(image.get()), static_cast<IOvUnknown*>(video.get())}) {
        TARNSizeRecord size{1, 1};
        EXPECT_EQ(Get(object, 44, kOvTARNDataType_SizePtr, &size), 0);
        EXPECT_EQ(size.width, 0u);
        EXPECT_EQ(size.height, 0u);
    }

    // Data objects are closed before the items they were opened under.
    Close(image);
    Close(thumbnail);
    Close(video);
    Close(photo);
    Close(movie);
    // The image and the video tell the device control they closed; the thumbnail does not.
    int closes = 0;
    for (const std::string& call : g_camera.calls) closes += call == "close-data";
    EXPECT_EQ(closes, 2);
}

TEST_F(ItemTest, ThumbnailNameKeepsWhatComesBeforeTheFirstDot) {
    // The name is cut at the first dot, so "A.B.C" becomes "A.DAT" and ".HIDDEN", with nothing
    // before its dot, becomes ".DAT". A name without a dot is kept as it is and gets no extension.
    const std::pair<const char*, const char*> rows[] = {
        {"ABCD0001.JPG", "ABCD0001.DAT"}, {"A.B.C", "A.DAT"}, {"NODOT", "NODOT"}, {".HIDDEN", ".DAT"}};
    u32 handle = 0x400;
    for (const auto& [camera, shown] : rows) {
        g_camera.objects[++handle] = CameraObject{1, 0, 10, 57600, camera};
        OvRef<IOvInitialize> item = NewItem(handle);
        ASSERT_TRUE(item && item->Initialize());
        OvRef<IOvInitialize> thumbnail = OpenChild(item.get(), 8);
        ASSERT_TRUE(thumbnail);
        char name[256] = {};
        EXPECT_EQ(Get(thumbnail.get(), 9, kOvTARNDataType_StringPtr, name), 0);
        EXPECT_STREQ(name, shown);
        Close(thumbnail);
        Close(item);
    }
}

TEST_F(ItemTest, ChildIdsOtherThanTheDataTypeBitsAreRefused) {
    g_camera.objects[0x500] = CameraObject{};
    OvRef<IOvInitialize> item = NewItem(0x500);
    ASSERT_TRUE(item && item->Initialize());
    // The item has bits 1 and 8. Zero, an absent bit, a value with two bits set and a bit above
    // the known ones are all refused, and the error is left on the item.
    for (u32 id : {0u, 2u, 3u, 16u}) {
        OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(item.get(), kOvIID_ChildManager);
        void* made = nullptr;
        EXPECT_FALSE(children->OpenChild(id, kOvIID_Initialize, &made));
        EXPECT_EQ(ResultOf(item.get()), -125);
    }
    Close(item);
}

TEST_F(ItemTest, ClosingACameraDeletedObjectMarksItsEntryRemovedFirst) {
    // The handle's top five bits hold its class: (11 << 27) | 5 is 0x58000005. Classes 11 and 12
    // are marked removed on close and class 2 is not. The kept handle shares the low bits 5 with
    // the first, so the class alone makes the difference.
    const u32 deleted = (11u << 27) | 5;
    const u32 deleted2 = (12u << 27) | 6;
    const u32 kept = (2u << 27) | 5;
    for (u32 handle : {deleted, deleted2, kept}) g_camera.objects[handle] = CameraObject{};
    for (u32 handle : {deleted, deleted2, kept}) {
        SCOPED_TRACE(handle);
        g_camera.calls.clear();
        OvRef<IOvInitialize> item = NewItem(handle);
        ASSERT_TRUE(item && item->Initialize());
        // Fetched before Terminate so that the removal state can still be read afterwards. For the
        // same reason the item is terminated directly and not through Close, which would also drop
        // the reference.
        OvRef<IOvTARNObjectControl> state = QueryRef<IOvTARNObjectControl>(item.get(), kOvIID_TARNObjectControl);
        item->Terminate();
        const std::string h = std::to_string(handle);
        if (handle == kept) {
            EXPECT_EQ(g_camera.calls, (std::vector<std::string>{"release " + h}));
            EXPECT_FALSE(state->IsRemoved());
        } else {
            EXPECT_EQ(g_camera.calls, (std::vector<std::string>{"mark " + h, "release " + h}));
            EXPECT_TRUE(state->IsRemoved());
        }
    }
}

TEST_F(ItemTest, AnItemWithoutItsSourcesDeviceControlDoesNotOpen) {
    // Has the module above it but no device control, so the item's query for one is answered with
    // no interface. The item is created by hand because NewItem would place it under source_.
    FakeObject bare{&module_, nullptr, 1};
    void* made = nullptr;
    ASSERT_EQ(CreateInstance(kOvCLSID_ObjectItem, kOvIID_Initialize, &made), kOvS_OK);
    OvRef<IOvInitialize> item(static_cast<IOvInitialize*>(made));
    QueryRef<IOvParent>(item.get(), kOvIID_Parent)->SetParent(&bare);
    EXPECT_FALSE(item->Initialize());
    EXPECT_EQ(QueryRef<IOvError>(item.get(), kOvIID_Error)->GetCode(), 5u);
    // Terminate must also cope with an item whose Initialize failed, and the count below shows
    // that such an item gives back what it took on its parent.
    Close(item);
    EXPECT_EQ(bare.refs, 1);
}

}  // namespace
}  // namespace ov::itemtest

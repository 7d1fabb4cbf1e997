// The object cache, thumbnails, removal marks and data reads.
#include "tests/devicecontrol/FacadeFixture.h"

#include <vector>

#include "contracts/ErrorKinds.h"

namespace ov::test {
namespace {

// The handle goes into both objectHandle and param1. The cast keeps its bits, so 0x90000001 is a
// negative param1 but still the same handle.
DeviceValueRecord ObjectRecord(u32 handle) {
    DeviceValueRecord r{};
    r.deviceId = kCamera;
    r.objectHandle = handle;
    r.param1 = static_cast<i32>(handle);
    return r;
}

// Rewinds first, so an iterator already walked gives its full list again.
std::vector<u32> Walk(IOvIDIterator* it) {
    std::vector<u32> ids;
    for (it->Reset(); !it->AtEnd(); it->Next()) ids.push_back(it->Current());
    return ids;
}

TEST_F(FacadeTest, AMovieObjectReportsItsDataTypeAndRecordingValues) {
    // Kind 6 from the device has to come out as data type 0x104 and give the object recording
    // values; kind 1 in the next test stays 1 and gets none.
    CacheObject(0x90000001, 6, "MVI_0002.MOV");
    DeviceValueRecord r = ObjectRecord(0x90000001);
    ASSERT_TRUE(control->GetObjectInfo(&r));
    ObjectInfoArea info{};
    // The answer is laid over the record from value on, and copying it out reads it as the area
    // type without aliasing the record.
    std::memcpy(&info, &r.value, sizeof info);
    EXPECT_EQ(0x104u, info.fileDataType);
    EXPECT_EQ(2u, info.sizeIndex);
    EXPECT_EQ(123456u, info.objectSize);
    // The scripted device sets no block size, so 0x800000 is the control's own figure.
    EXPECT_EQ(0x800000u, info.blockSize);
    EXPECT_EQ(static_cast<u32>(kOvThumbnailSize), info.thumbnailSize);
    EXPECT_EQ(1, info.flag);

    ASSERT_TRUE(control->GetRecordingInfo(&r));
    RecordingInfoArea rec{};
    std::memcpy(&rec, &r.value, sizeof rec);
    EXPECT_EQ(3, rec.position);
    EXPECT_EQ(40, rec.count);
    // Wider than 32 bits (4886718345), so a total cut to an i32 on the way would show here.
    EXPECT_EQ(0x123456789LL, rec.totalSize);
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(FacadeTest, AnImageObjectIsType1WithoutRecordingValues) {
    CacheObject(7, 1);
    DeviceValueRecord r = ObjectRecord(7);
    ASSERT_TRUE(control->GetObjectInfo(&r));
    EXPECT_EQ(1, r.value.current);
    ASSERT_TRUE(control->GetRecordingInfo(&r));
    // The scripted entry offers position 3 and count 40 for this object too; the zeros show that
    // an image does not take them over.
    EXPECT_EQ(0, r.value.current);
    EXPECT_EQ(0, r.value.defaultValue);
}

TEST_F(FacadeTest, CachedNamesAndDatesNeedNoCameraAndAreBounded) {
    CacheObject(7, 1, "IMG_0001.JPG");
    DeviceValueRecord r = ObjectRecord(7);
    char name[256];
    ASSERT_TRUE(control->GetFileName(&r, name, sizeof name));
    EXPECT_STREQ("IMG_0001.JPG", name);
    // Prefilled so that a missing terminator shows: five bytes hold four characters and the
    // closing null, which turns IMG_0001.JPG into IMG_.
    char small[5] = {'x', 'x', 'x', 'x', 'x'};
    ASSERT_TRUE(control->GetFileName(&r, small, sizeof small));
    EXPECT_STREQ("IMG_", small);
    ObjectDateTime when{};
    ASSERT_TRUE(control->GetDateTime(&r, &when));
    EXPECT_EQ(2026, when.year);
    EXPECT_EQ(5, when.second);

    // Handle 8 was never described, so the four lookups refuse it; the kind is read once, after
    // the last of them.
    DeviceValueRecord unknown = ObjectRecord(8);
    EXPECT_FALSE(control->GetFileName(&unknown, name, sizeof name));
    EXPECT_FALSE(control->GetDateTime(&unknown, &when));
    EXPECT_FALSE(control->GetRecordingInfo(&unknown));
    EXPECT_FALSE(control->GetObjectInfo(&unknown));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(FacadeTest, ASecondCacheOfAHandleFailsWithoutAskingTheDevice) {
    CacheObject(7, 1);
    EXPECT_FALSE(control->CacheObjectInfo(ObjectIdTriple{kCamera, 0, 7}));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(FacadeTest, AFailedDescriptionReadLeavesTheCacheUnchanged) {
    fake.answers["GetObjectInfo"] = false;
    fake.errorKind = 32;
    // This time the device is asked, as kind 32 is its own error. Nothing may enter the cache
    // until the description is in hand.
    EXPECT_FALSE(control->CacheObjectInfo(ObjectIdTriple{kCamera, 0, 7}));
    EXPECT_EQ(32u, Kind());
    OvRef<IOvIDIterator> it(control->CreateObjectIterator(kCamera));
    EXPECT_EQ(0u, it->Count());
}

TEST_F(FacadeTest, AThumbnailIsReadOnceThenServedFromTheCache) {
    CacheObject(7, 1);
    fake.effects["ReadObjectData"] = [](void* p) {
        auto* q = static_cast<DataReadRequest*>(p);
        std::memset(q->buffer, 0x5A, kOvThumbnailSize);
        q->size = kOvThumbnailSize;
    };
    std::vector<u8> buffer(kOvThumbnailSize);
    DataReadRequest q{};
    q.sourceId = kCamera;
    q.objectHandle = 7;
    q.size = kOvThumbnailSize;
    q.buffer = buffer.data();
    ASSERT_TRUE(control->ReadThumbnail(&q));
    EXPECT_TRUE(control->IsThumbnailCached(kCamera, 7));

    // Wiped so that 0x5A afterwards can only have come from the cache, while the read count below
    // still stands at one.
    std::fill(buffer.begin(), buffer.end(), 0);
    ASSERT_TRUE(control->ReadThumbnail(&q));
    EXPECT_EQ(1u, fake.Count("ReadObjectData"));
    EXPECT_EQ(0x5A, buffer.front());
    EXPECT_EQ(0x5A, buffer.back());
}

// The copies move whole thumbnails: a smaller buffer is refused before anything is read, and a
// short delivery is not kept.
TEST_F(FacadeTest, AThumbnailCopyStaysWithinTheBufferAndTheDelivery) {
    CacheObject(7, 1);
    // The sixteen bytes past the thumbnail are a guard: a copy that runs over replaces their 0xEE.
    std::vector<u8> buffer(kOvThumbnailSize + 16, 0xEE);
    DataReadRequest q{};
    q.sourceId = kCamera;
    q.objectHandle = 7;
    q.size = kOvThumbnailSize - 1;
    q.buffer = buffer.data();
    EXPECT_FALSE(control->ReadThumbnail(&q));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
    EXPECT_TRUE(fake.calls.empty());

    // The call itself succeeds and only the returned size is short, so the control has to compare
    // sizes to refuse it.
    fake.effects["ReadObjectData"] = [](void* p) { static_cast<DataReadRequest*>(p)->size = 1000; };
    q.size = kOvThumbnailSize;
    EXPECT_FALSE(control->ReadThumbnail(&q));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
    EXPECT_FALSE(control->IsThumbnailCached(kCamera, 7));

    // Served from the cache, the copy ends at the thumbnail's size.
    std::vector<u8> thumb(kOvThumbnailSize, 0x11);
    ASSERT_TRUE(control->StoreThumbnail(kCamera, 7, thumb.data()));
    // With 16 bytes to spare the request still moves one thumbnail, and its size is lowered to
    // what was copied.
    q.size = kOvThumbnailSize + 16;
    ASSERT_TRUE(control->ReadThumbnail(&q));
    EXPECT_EQ(0x11, buffer[kOvThumbnailSize - 1]);
    EXPECT_EQ(0xEE, buffer[kOvThumbnailSize]);
    EXPECT_EQ(static_cast<u32>(kOvThumbnailSize), q.size);
}

TEST_F(FacadeTest, ADeletedPictureCannotBeDeletedTwice) {
    // Being pending is enough for a delete: the picture has no cached description here.
    control->AddPendingObject(9);
    DeviceValueRecord r = ObjectRecord(9);
    ASSERT_TRUE(control->DeleteDramImage(&r));
    EXPECT_EQ(CameraCommand::DeleteDramImage, fake.lastCommand);
    fake.calls.clear();
    // The mark left by the first delete answers with kind 55 before any camera command is sent,
    // whereas handle 10 below, never pending, gets the bad-value kind.
    EXPECT_FALSE(control->DeleteDramImage(&r));
    EXPECT_EQ(55u, Kind());
    EXPECT_FALSE(control->IsObjectAvailable(&r));
    EXPECT_EQ(55u, Kind());
    EXPECT_TRUE(fake.calls.empty());

    DeviceValueRecord unknown = ObjectRecord(10);
    EXPECT_FALSE(control->IsObjectAvailable(&unknown));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
}

// An object is pending only once described: one never described is no object to remove.
TEST_F(FacadeTest, RemovingAnObjectNeverDescribedIsRefused) {
    CacheObject(7, 1);
    const ObjectIdTriple ids{kCamera, 0, 9};
    // Handle 7 gives the camera a cached object, so the refusal is about handle 9 and not about an
    // empty camera.
    EXPECT_FALSE(control->RemoveObject(&ids));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
    EXPECT_FALSE(control->MarkTransferComplete(kCamera, 9));
    OvRef<IOvIDIterator> it(control->CreateObjectIterator(kCamera));
    EXPECT_EQ((std::vector<u32>{7}), Walk(it.get()));
}

TEST_F(FacadeTest, AReleasedObjectGoesWithItsItemOnlyWhenTaken) {
    CacheObject(7, 1);
    CacheObject(8, 1);
    CacheObject(9, 1);
    const ObjectIdTriple ids{kCamera, 0, 7};
    ASSERT_TRUE(control->RemoveObject(&ids));  // no open item: the mark alone
    OvRef<IOvIDIterator> before(control->CreateObjectIterator(kCamera));

    // 7 was taken; 8 the host let go of untaken, which gives up its read-ahead but keeps it the host's;
    // 9 it still holds.
    control->ReleaseObject(kCamera, 7);
    control->ReleaseObject(kCamera, 8);
    OvRef<IOvIDIterator> after(control->CreateObjectIterator(kCamera));
    EXPECT_EQ((std::vector<u32>{8, 9}), Walk(after.get()));
    // This iterator was made before the releases and still lists 7, so its ids may name objects
    // already gone.
    EXPECT_EQ((std::vector<u32>{7, 8, 9}), Walk(before.get()));  // each iterator keeps its own view

    // 7 went with its release: a second release finds nothing. 8 stays, described as before.
    control->Error().Set(0, 0, 0);
    control->ReleaseObject(kCamera, 7);
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
    DeviceValueRecord described = ObjectRecord(8);
    EXPECT_TRUE(control->GetObjectInfo(&described));
    EXPECT_TRUE(control->IsObjectAvailable(&described));
    control->ReleaseObject(kCamera, 8);  // released again after another open
    // The bad-value kind left by releasing 7 again is no longer there: the successful calls since
    // then have reset it, so a failure must be read before the next call.
    EXPECT_EQ(kOvErrorKind_None, Kind());
    OvRef<IOvIDIterator> later(control->CreateObjectIterator(kCamera));
    EXPECT_EQ((std::vector<u32>{8, 9}), Walk(later.get()));
    const ObjectIdTriple unknown{kCamera, 0, 77};
    EXPECT_FALSE(control->MarkItemRemoved(&unknown));
}

// A picture the host let go of untaken stays its to take, but without the thumbnail it read: a camera
// taking pictures for hours would otherwise keep one per picture until the source closes. Read again, it
// comes from the camera, and goes again with the next release.
TEST_F(FacadeTest, AnObjectLetGoOfKeepsItsDescriptionButNotItsThumbnail) {
    CacheObject(7, 1);
    fake.effects["ReadObjectData"] = [](void* p) {
        auto* q = static_cast<DataReadRequest*>(p);
        // A request without a buffer is not filled, yet it still reports the full size and so
        // counts as delivered.
        if (q->buffer != nullptr) std::memset(q->buffer, 0x5A, kOvThumbnailSize);
        q->size = kOvThumbnailSize;
    };
    std::vector<u8> buffer(kOvThumbnailSize);
    DataReadRequest q{};
    q.sourceId = kCamera;
    q.objectHandle = 7;
    q.buffer = buffer.data();
    // The second round proves that a released object can be read and cached afresh. The request is
    // filled in again each time because calls write into it, as the effect does with size.
    for (int open = 1; open <= 2; ++open) {
        q.requestType = kOvObjectData_Thumbnail;
        q.size = kOvThumbnailSize;
        ASSERT_TRUE(control->ReadThumbnail(&q)) << "open " << open;
        EXPECT_TRUE(control->IsThumbnailCached(kCamera, 7)) << "open " << open;
        control->ReleaseObject(kCamera, 7);
        EXPECT_FALSE(control->IsThumbnailCached(kCamera, 7)) << "open " << open;
        DeviceValueRecord described = ObjectRecord(7);
        EXPECT_TRUE(control->GetObjectInfo(&described)) << "open " << open;
    }
    EXPECT_EQ(0x5A, buffer.back());
}

TEST_F(FacadeTest, ClosingTheDeviceFreesTheCache) {
    CacheObject(7, 1);
    // This control never opened a session on the camera, and its cached objects go all the same.
    control->CloseDevice(kCamera);
    OvRef<IOvIDIterator> it(control->CreateObjectIterator(kCamera));
    EXPECT_EQ(0u, it->Count());
}

TEST_F(FacadeTest, AShortChunkLeavesTheDeliveredSizeInTheRequest) {
    fake.effects["ReadObjectData"] = [](void* p) { static_cast<DataReadRequest*>(p)->size = 100; };
    u8 buffer[256];
    DataReadRequest q{};
    q.sourceId = kCamera;
    q.requestType = kOvObjectData_Part;
    q.size = sizeof buffer;
    q.buffer = buffer;
    ASSERT_TRUE(control->ReadDataChunk(&q));
    EXPECT_EQ(100u, q.size);

    // The caller's request type is overwritten: EndDataRead turns Part into the drop request and
    // AbortDataRead turns that into the abort request, so a request reused for another read needs
    // its type set again.
    ASSERT_TRUE(control->EndDataRead(&q));
    EXPECT_EQ(kOvObjectData_DropTransfer, q.requestType);
    ASSERT_TRUE(control->AbortDataRead(&q));
    EXPECT_EQ(kOvObjectData_AbortTransfer, q.requestType);
}

}  // namespace
}  // namespace ov::test

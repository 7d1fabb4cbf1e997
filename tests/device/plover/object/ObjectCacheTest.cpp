// The object-cache entry operations: description and thumbnail copies, and the selector that keeps
// every request command but 0 away from the thumbnail.
#include "device/plover/object/ObjectCacheEntry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace ov::test {
namespace {

ObjectInfoRecord Info() {
    // The whole record is cleared, padding included, because a later test compares it byte by byte
    // with memcmp.
    ObjectInfoRecord info;
    std::memset(&info, 0, sizeof(info));
    info.handle = 0x58000001;
    info.year = 2024;
    info.month = 2;
    info.day = 29;
    info.hour = 23;
    info.minute = 59;
    info.second = 58;
    std::strcpy(info.fileName, "DSC_0001.JPG");
    // The size does not fit in 32 bits, so a copy that narrowed it would be noticed.
    info.recordingTotalSize = 1234567890123;
    return info;
}

TEST(DeviceObjectCache, PendingItem) {
    PendingObject pending;
    // All three flags start at 1, so the zeros found afterwards must come from InitPendingItem.
    pending.infoLoaded = pending.deleted = pending.transferComplete = 1;
    InitPendingItem(pending, 0x58000007);
    EXPECT_EQ(0x58000007u, GetPendingItemHandle(pending));
    // The OR is 0 only when each of the three flags is 0.
    EXPECT_EQ(0, pending.infoLoaded | pending.deleted | pending.transferComplete);
}

TEST(DeviceObjectCache, DescriptionCopies) {
    ObjectCacheEntry<ObjectInfoRecord> entry;
    ObjectInfoRecord out;
    ObjectDateTime date;
    // An entry without a description refuses both copies, the whole record and the date alone.
    EXPECT_FALSE(CopyCachedObjectInfo(entry, out));
    EXPECT_FALSE(CopyCachedObjectDate(entry, date));

    ObjectInfoRecord info = Info();
    ASSERT_TRUE(StoreCachedObjectInfo(entry, info));
    // The address is kept to show that the second store overwrites the same buffer. The changed
    // second, 1 in place of 58, shows that the new content did arrive.
    const ObjectInfoRecord* first = entry.info.get();
    info.second = 1;
    ASSERT_TRUE(StoreCachedObjectInfo(entry, info));  // the copy is reused
    EXPECT_EQ(first, entry.info.get());

    ASSERT_TRUE(CopyCachedObjectInfo(entry, out));
    EXPECT_EQ(0, std::memcmp(&info, &out, sizeof(out)));
    ASSERT_TRUE(CopyCachedObjectDate(entry, date));
    EXPECT_EQ(2024, date.year);
    EXPECT_EQ(29, date.day);
    EXPECT_EQ(1, date.second);
}

TEST(DeviceObjectCache, ThumbnailNeedsADescriptionAndSelectorZero) {
    // The output starts as 0xEE, so a refused copy can be seen to have left it alone.
    std::vector<std::uint8_t> picture(kOvThumbnailSize), out(kOvThumbnailSize, 0xEE);
    // Steps of 7 wrap at 256 and make neighbouring bytes differ, so a shifted or partial copy
    // would not match.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 7);
    ObjectCacheEntry<ObjectInfoRecord> entry;
    EXPECT_FALSE(StoreCachedThumbnail(entry, picture.data(), 0));  // no description yet
    EXPECT_EQ(nullptr, entry.thumbnail);

    ASSERT_TRUE(StoreCachedObjectInfo(entry, Info()));
    EXPECT_FALSE(CopyCachedThumbnail(entry, out.data(), 0));  // nothing stored yet
    EXPECT_EQ(nullptr, GetCachedData(entry, 0));
    // The description is present now, so the selector alone causes this refusal, and no buffer is
    // created.
    EXPECT_FALSE(StoreCachedThumbnail(entry, picture.data(), 1));
    EXPECT_EQ(nullptr, entry.thumbnail);

    ASSERT_TRUE(StoreCachedThumbnail(entry, picture.data(), 0));
    // A picture is stored by now, yet selector 2 still gets nothing.
    EXPECT_FALSE(CopyCachedThumbnail(entry, out.data(), 2));
    EXPECT_EQ(0xEE, out[0]);
    ASSERT_TRUE(CopyCachedThumbnail(entry, out.data(), 0));
    EXPECT_EQ(picture, out);
    // GetCachedData returns the entry's own buffer, not a copy, so the pointer depends on the
    // entry keeping its thumbnail.
    EXPECT_EQ(entry.thumbnail.get(), GetCachedData(entry, 0));
    EXPECT_EQ(nullptr, GetCachedData(entry, 3));
}

}  // namespace
}  // namespace ov::test

// Which object events of a session are new pictures: the camera's event again for a picture it still
// holds is not; one under a handle whose picture the camera freed (read to its last byte from its memory)
// or deleted is.
#include "device/session/AnnouncedPictures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ov;
using namespace ov::device;

namespace {

constexpr std::uint32_t kHandle = 0x28000007;
constexpr std::uint32_t kSize = 5000;

PictureDescription Described(std::uint32_t size, const char* name) {
    PictureDescription d;
    d.size = size;
    d.year = 2025;
    std::strncpy(d.fileName, name, sizeof d.fileName - 1);
    return d;
}

TEST(AnnouncedPicturesTest, AHandleIsFreeForANewPictureOnlyOnceTheCameraNoLongerHoldsItsPicture) {
    struct Case {
        const char* what;
        bool freedOnRead;
        std::uint16_t operation;
        std::uint32_t params[3];
        bool freed;
    };
    const Case cases[] = {
        {"a memory picture read to its last byte", true, ptp::op::kGetPartialObject, {kHandle, 4000, 1000}, true},
        {"a read asking past its end", true, ptp::op::kGetPartialObject, {kHandle, 4000, 2000}, true},
        {"a read stopping short", true, ptp::op::kGetPartialObject, {kHandle, 0, 4999}, false},
        {"a read of its whole", true, ptp::op::kGetObject, {kHandle, 0, 0}, true},
        {"a card picture read to its end", false, ptp::op::kGetPartialObject, {kHandle, 0, kSize}, false},
        {"a deletion", false, ptp::op::kDeleteImage, {kHandle, 0, 0}, true},
        {"another picture's deletion", false, ptp::op::kDeleteImage, {kHandle + 1, 0, 0}, false},
        {"its thumbnail", true, ptp::op::kGetThumb, {kHandle, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnnouncedPictures pictures;
        ASSERT_TRUE(pictures.Announce(kHandle, c.freedOnRead));
        EXPECT_FALSE(pictures.Announce(kHandle, c.freedOnRead)) << "its event again";
        pictures.Describe(kHandle, Described(kSize, "PIC_0001.JPG"));
        pictures.Answered(c.operation, c.params);
        EXPECT_EQ(pictures.Announce(kHandle, c.freedOnRead), c.freed);
    }
}

TEST(AnnouncedPicturesTest, ADescriptionTellsPicturesApartByNameSizeAndTime) {
    AnnouncedPictures pictures;
    EXPECT_FALSE(pictures.Description(kHandle).has_value()) << "never announced";
    pictures.Describe(kHandle, Described(kSize, "PIC_0001.JPG"));
    EXPECT_FALSE(pictures.Description(kHandle).has_value()) << "only announced pictures are described";
    ASSERT_TRUE(pictures.Announce(kHandle, false));
    EXPECT_FALSE(pictures.Description(kHandle).has_value());
    pictures.Describe(kHandle, Described(kSize, "PIC_0001.JPG"));
    ASSERT_TRUE(pictures.Description(kHandle).has_value());
    const PictureDescription first = *pictures.Description(kHandle);
    EXPECT_EQ(first, Described(kSize, "PIC_0001.JPG"));
    EXPECT_FALSE(first == Described(kSize, "PIC_0002.JPG"));
    EXPECT_FALSE(first == Described(kSize + 1, "PIC_0001.JPG"));
    PictureDescription later = first;
    later.second = 1;
    EXPECT_FALSE(first == later);
    pictures.Renew(kHandle, false);
    EXPECT_FALSE(pictures.Description(kHandle).has_value()) << "a new picture is described afresh";
}

}  // namespace

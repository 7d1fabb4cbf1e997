// Which object events of a session are new pictures. A repeated event waits to be judged by the camera's
// description: the camera's event again for a picture it still holds (or one whose copy the module keeps)
// is not new; one under a handle whose picture the camera freed (read to its last byte from its memory) or
// deleted is, and so is one the camera describes as another picture.
#include "device/session/AnnouncedPictures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ov;
using namespace ov::device;

namespace {

using Verdict = AnnouncedPictures::Verdict;
using Answer = AnnouncedPictures::Answer;

constexpr std::uint32_t kHandle = 0x28000007;
constexpr std::uint32_t kSize = 5000;
constexpr std::uint64_t kNow = 1000000;

PictureDescription Described(std::uint32_t size, const char* name) {
    PictureDescription d;
    d.size = size;
    d.year = 2025;
    std::strncpy(d.fileName, name, sizeof d.fileName - 1);
    return d;
}

const PictureDescription kFirst = Described(kSize, "PIC_0001.JPG");

// A picture announced and described, then its event again: waiting for its judgement.
void AnnouncedTwice(AnnouncedPictures& pictures, bool freedOnRead) {
    ASSERT_TRUE(pictures.Announce(kHandle, freedOnRead));
    pictures.Describe(kHandle, kFirst);
    EXPECT_FALSE(pictures.Announce(kHandle, freedOnRead)) << "a repeat is never new at once";
    ASSERT_EQ(std::vector<std::uint32_t>{kHandle}, pictures.Waiting());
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
        AnnouncedTwice(pictures, c.freedOnRead);
        pictures.Answered(c.operation, c.params);
        // The camera describes the handle as before.
        EXPECT_EQ(c.freed ? Verdict::NewPicture : Verdict::SamePicture,
                  pictures.Judge(kHandle, false, Answer::Described, kFirst, kFirst, kNow));
        EXPECT_TRUE(pictures.Waiting().empty());
    }
}

TEST(AnnouncedPicturesTest, AWaitingRepeatIsJudgedByTheCamerasAnswer) {
    struct Case {
        const char* what;
        bool gone;
        bool kept;
        Answer answer;
        PictureDescription now;
        Verdict verdict;
    };
    const PictureDescription renamed = Described(kSize, "PIC_0002.JPG");
    const PictureDescription resized = Described(kSize + 1, "PIC_0001.JPG");
    const Case cases[] = {
        {"described as before", false, false, Answer::Described, kFirst, Verdict::SamePicture},
        {"another name", false, false, Answer::Described, renamed, Verdict::NewPicture},
        {"another size", false, false, Answer::Described, resized, Verdict::NewPicture},
        {"freed, no copy, any description", true, false, Answer::Described, kFirst, Verdict::NewPicture},
        {"freed and kept, as before", true, true, Answer::Described, kFirst, Verdict::SamePicture},
        {"freed and kept, another picture", true, true, Answer::Described, renamed, Verdict::NewPicture},
        {"kept, no such object", true, true, Answer::NoSuchObject, {}, Verdict::SamePicture},
        {"freed, no such object", true, false, Answer::NoSuchObject, {}, Verdict::SamePicture},
        {"busy", false, false, Answer::Busy, {}, Verdict::Later},
        {"a passing error", true, true, Answer::Failed, {}, Verdict::Later},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnnouncedPictures pictures;
        AnnouncedTwice(pictures, true);
        if (c.gone) {
            const std::uint32_t params[3] = {kHandle, 0, 0};
            pictures.Answered(ptp::op::kGetObject, params);
        }
        const std::optional<PictureDescription> now =
            c.answer == Answer::Described ? std::optional(c.now) : std::nullopt;
        EXPECT_EQ(c.verdict, pictures.Judge(kHandle, c.kept, c.answer, kFirst, now, kNow));
        EXPECT_EQ(c.verdict == Verdict::Later, !pictures.Waiting().empty());
        if (c.verdict == Verdict::NewPicture) {
            EXPECT_EQ(now, pictures.Description(kHandle)) << "the new picture is described as now";
        }
    }
}

// A busy description rests every other for a while; a repeat waits, without a clock of its own, while the
// camera answers busy or a passing failure (the session's one bound of the handle's descriptions turns a
// failure past it into a refusal, DescriptionBound), and a refusal settles it; a new picture under a used
// handle starts afresh.
TEST(AnnouncedPicturesTest, ABusyLinkRestsDescriptionsAndARepeatWaitsUntilTheCameraTellsOrRefuses) {
    AnnouncedPictures pictures;
    AnnouncedTwice(pictures, false);
    EXPECT_TRUE(pictures.MayDescribe(kNow));
    EXPECT_EQ(Verdict::Later, pictures.Judge(kHandle, false, Answer::Busy, kFirst, std::nullopt, kNow));
    EXPECT_FALSE(pictures.MayDescribe(kNow + AnnouncedPictures::kRestAfterBusyMs - 1));
    EXPECT_TRUE(pictures.MayDescribe(kNow + AnnouncedPictures::kRestAfterBusyMs));

    EXPECT_FALSE(pictures.Announce(kHandle, false)) << "waiting already: its place kept";
    constexpr std::uint64_t kHour = 3600000;
    EXPECT_EQ(Verdict::Later, pictures.Judge(kHandle, false, Answer::Busy, kFirst, std::nullopt, kNow + kHour));
    EXPECT_EQ(Verdict::Later, pictures.Judge(kHandle, false, Answer::Failed, kFirst, std::nullopt, kNow + kHour));
    EXPECT_EQ(std::vector<std::uint32_t>{kHandle}, pictures.Waiting()) << "no clock of its own drops it";
    EXPECT_EQ(Verdict::SamePicture,
              pictures.Judge(kHandle, false, Answer::Unreadable, kFirst, std::nullopt, kNow + kHour));
    EXPECT_TRUE(pictures.Waiting().empty());

    EXPECT_TRUE(pictures.First(kHandle + 1));
    EXPECT_FALSE(pictures.First(kHandle + 1));
}

// A picture the bound gave up before the camera ever described it was never announced: at its next event
// any description makes it a new picture. One described meanwhile (a host's open of it) is judged as any.
TEST(AnnouncedPicturesTest, APictureGivenUpUndescribedIsNewAtItsNextEvent) {
    const PictureDescription renamed = Described(kSize, "PIC_0002.JPG");
    struct Case {
        const char* what;
        bool describedMeanwhile;
        PictureDescription now;
        Verdict verdict;
    };
    const Case cases[] = {
        {"never described", false, kFirst, Verdict::NewPicture},
        {"described meanwhile, alike", true, kFirst, Verdict::SamePicture},
        {"described meanwhile, another picture", true, renamed, Verdict::NewPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnnouncedPictures pictures;
        ASSERT_TRUE(pictures.Announce(kHandle, false));
        pictures.GivenUp(kHandle);
        if (c.describedMeanwhile) pictures.Describe(kHandle, kFirst);
        const std::optional<PictureDescription> earlier = pictures.Description(kHandle);
        EXPECT_FALSE(pictures.Announce(kHandle, false)) << "judged once the camera describes it";
        EXPECT_EQ(Verdict::Later, pictures.Judge(kHandle, false, Answer::Failed, earlier, std::nullopt, kNow));
        EXPECT_EQ(c.verdict, pictures.Judge(kHandle, false, Answer::Described, earlier, c.now, kNow));
        EXPECT_TRUE(pictures.Waiting().empty());
    }
}

// A movie the bound gave up before the camera ever described it is new again at its next event, once: a
// module that announces it at that event takes it afresh. One described meanwhile, or never given up, is not.
TEST(AnnouncedPicturesTest, AMovieGivenUpUndescribedIsNewOnceAtItsNextEvent) {
    constexpr std::uint32_t kMovie = 0x58000003;
    struct Case {
        const char* what;
        bool givenUp;
        bool describedMeanwhile;
        bool newAgain;
    };
    const Case cases[] = {
        {"given up, never described", true, false, true},
        {"given up, described meanwhile", true, true, false},
        {"never given up", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnnouncedPictures pictures;
        ASSERT_TRUE(pictures.FirstOrGivenUp(kMovie));
        if (c.givenUp) pictures.GivenUp(kMovie);
        if (c.describedMeanwhile) pictures.Describe(kMovie, kFirst);
        EXPECT_EQ(c.newAgain, pictures.FirstOrGivenUp(kMovie));
        EXPECT_FALSE(pictures.FirstOrGivenUp(kMovie)) << "new once";
        EXPECT_FALSE(pictures.First(kMovie));
        EXPECT_TRUE(pictures.Waiting().empty());
    }
}

TEST(AnnouncedPicturesTest, OnlyReadsAndDeletionsOfAnnouncedPicturesCount) {
    AnnouncedPictures pictures;
    const std::uint32_t params[3] = {kHandle, 0, 0};
    pictures.Answered(ptp::op::kGetObject, params);  // never announced: nothing to mark
    ASSERT_TRUE(pictures.Announce(kHandle, true));
    pictures.Answered(ptp::op::kGetDevicePropValue, params);  // another operation's first parameter
    EXPECT_FALSE(pictures.Announce(kHandle, true));
    EXPECT_EQ(Verdict::SamePicture, pictures.Judge(kHandle, false, Answer::Described, std::nullopt, kFirst, kNow));
    EXPECT_EQ(kFirst, pictures.Description(kHandle)) << "a picture first described now keeps it";
}

}  // namespace

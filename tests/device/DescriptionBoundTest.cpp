// The one bound of an object's descriptions in a session: only failures that say something count, busy
// spells never; past the bound the next such failure gives the object up; a description, the camera's word
// that it has no such object, or a new event starts the clock afresh. And who refused, one classifier.
#include "device/session/DescriptionBound.h"

#include <gtest/gtest.h>

using namespace ov;
using namespace ov::device;

namespace {

constexpr std::uint32_t kHandle = 0x28000009;
constexpr std::uint64_t kBound = DescriptionBound::kDescribeForMs;
constexpr DescriptionFailure kBusy = DescriptionFailure::Busy;
constexpr DescriptionFailure kPassing = DescriptionFailure::Passing;

TEST(DescriptionBoundTest, OnlyFailuresThatSaySomethingCount) {
    DescriptionBound bound;
    EXPECT_FALSE(bound.Answered(kHandle, &kBusy, 0));
    EXPECT_FALSE(bound.Answered(kHandle, &kBusy, 10 * kBound)) << "busy has no clock";
    EXPECT_FALSE(bound.Answered(kHandle, &kPassing, 10 * kBound)) << "the clock starts at the first such answer";
    EXPECT_FALSE(bound.Answered(kHandle, &kPassing, 10 * kBound + kBound / 2));
    EXPECT_FALSE(bound.Answered(kHandle, &kBusy, 10 * kBound + kBound / 2 + 1));
    EXPECT_FALSE(bound.Answered(kHandle, &kPassing, 50 * kBound)) << "a busy spell between them counts nothing";
    EXPECT_FALSE(bound.Answered(kHandle + 1, &kPassing, 50 * kBound)) << "each handle its own clock";
    EXPECT_TRUE(bound.Answered(kHandle, &kPassing, 50 * kBound + kBound / 2));
    EXPECT_TRUE(bound.Answered(kHandle, &kPassing, 50 * kBound + kBound)) << "given up, it stays so";

    bound.Renew(kHandle);
    EXPECT_FALSE(bound.Answered(kHandle, &kPassing, 60 * kBound)) << "a new event starts afresh";
    EXPECT_FALSE(bound.Answered(kHandle, nullptr, 60 * kBound + kBound - 1));
    EXPECT_FALSE(bound.Answered(kHandle, &kPassing, 61 * kBound)) << "described: afresh";
}

TEST(DescriptionBoundTest, WhoRefusedADescription) {
    constexpr std::uint32_t kRefusedClass = 0x0B;
    struct Case {
        const char* what;
        DeviceControlResult word;
        DescriptionFailure failure;
    };
    const Case cases[] = {
        {"transport busy", 0xFE000000, DescriptionFailure::Busy},
        {"device busy", 0xFE002019, DescriptionFailure::Busy},
        {"no such object", 0x16002009, DescriptionFailure::NoSuchObject},
        {"general error", 0x16002002, DescriptionFailure::Passing},
        {"transport: unknown device, device in use", 0x02000000, DescriptionFailure::Passing},
        {"transport: connection lost", 0x05000000, DescriptionFailure::Passing},
        {"not the read-ahead's head", 0x02F8025D, DescriptionFailure::Passing},
        {"a camera error of the refusal's class", 0x0B00A005, DescriptionFailure::Passing},
        {"the module's object table", 0x0BF50647, DescriptionFailure::Refused},
        {"the bound over", 0x0BF602B4, DescriptionFailure::Refused},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.failure, ClassifyDescriptionWord(c.word, kRefusedClass)) << c.what;
    }
}

}  // namespace

// The user comment and its enable flag on the scripted device control: the camera's 36-character
// field, printable characters only, the camera's character count bounded before anything is
// copied, and Set withdrawn during a card recording.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "SettingClassesBench.h"
#include "framework/capability/COvCapString.h"

namespace ov::proptest {
namespace {

constexpr u32 kComment = kOvCapId_UserComment;
constexpr u32 kEnable = kOvCapId_EnableComment;

// The casts step down without a run-time check, so cap must be a string capability. The text comes
// from what the object keeps, not from a get command, which lets a test compare it after a get has
// failed.
std::string TextOf(IOvUnknown* cap) {
    return static_cast<COvCapString*>(static_cast<COvCapBase*>(static_cast<IOvCapability*>(cap)))->Text();
}

class UserComment : public SettingClasses {
protected:
    void SetUp() override {
        SettingClasses::SetUp();
        // The camera keeps what it was sent and gives it back, with the count it claims.
        control_->On(SetSlotOf(kComment), [this](testsupport::DeviceCall& c) {
            held_.assign(c.liveRecord->text.text, static_cast<std::size_t>(c.liveRecord->text.length));
            return true;
        });
        control_->Answer(GetSlotOf(kComment), [this](DeviceValueRecord& r) {
            // The count and the bytes are scripted apart: with claimed_ at 3 and held_ at 255
            // characters, the record carries 255 bytes but says 3. While claimed_ is empty the
            // count is the true size.
            r.text.length = claimed_.value_or(static_cast<i32>(held_.size()));
            // The copy is bounded by the record's own field, so a long held_ cannot overrun it. No
            // terminator is added; the count alone tells where the text ends.
            std::memcpy(r.text.text, held_.data(), std::min(held_.size(), sizeof r.text.text));
        });
    }
    u32 SetText(const char* text) {
        return Operate(Cap(kComment), kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr(const_cast<char*>(text)));
    }
    // The command carries a bare pointer and no size, so the array reference makes the compiler
    // hold callers to 256 characters.
    u32 GetText(char (&buffer)[256]) {
        return Operate(Cap(kComment), kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(buffer));
    }

    std::string held_;
    std::optional<i32> claimed_;  // the camera's count, when it does not tell the truth
};

TEST_F(UserComment, ACommentIsSentAsThirtySixCharactersPaddedWithSpaces) {
    Create({kComment});
    EXPECT_EQ(0, control_->CallsTo(GetSlotOf(kComment))) << "Initialize reads nothing";
    EXPECT_EQ("", TextOf(Cap(kComment)));
    ASSERT_EQ(kOvStep_Done, SetText("abcd"));
    // 4 characters and 32 spaces make 36. held_ takes as many characters as the record's length
    // says, so this checks the count sent as well as the padding.
    EXPECT_EQ("abcd" + std::string(32, ' '), held_);
    char buffer[256] = {};
    ASSERT_EQ(kOvStep_Done, GetText(buffer));
    EXPECT_STREQ(("abcd" + std::string(32, ' ')).c_str(), buffer) << "as the camera gives it back";

    // Beyond 36 characters the text is cut, whatever it holds there.
    const std::string long40 = std::string(39, 'x') + "\t";
    // The tab is the 40th character, past the cut at 36, so the set succeeds. Checking the
    // characters before cutting would refuse this text.
    ASSERT_EQ(kOvStep_Done, SetText(long40.c_str()));
    EXPECT_EQ(std::string(36, 'x'), held_);
}

TEST_F(UserComment, ACharacterThatIsNotPrintableIsRefusedAndThePreviousTextStays) {
    Create({kComment});
    ASSERT_EQ(kOvStep_Done, SetText("before"));
    // Counted after the good set, so the comparison below covers the refused texts alone.
    const int writes = control_->CallsTo(SetSlotOf(kComment));
    // A control character in the middle, the code just above the printable ASCII range, and a byte
    // beyond ASCII at the end.
    for (const char* bad : {"tab\there", "\x7F", "caf\xE9"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(kOvStep_Failed, SetText(bad));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kComment)));
        // The object keeps the host's six characters without padding, while the camera's copy
        // checked below is filled up to 36.
        EXPECT_EQ("before", TextOf(Cap(kComment)));
    }
    EXPECT_EQ(writes, control_->CallsTo(SetSlotOf(kComment))) << "nothing sent";
    EXPECT_EQ("before" + std::string(30, ' '), held_);
}

TEST_F(UserComment, TheCamerasCountMustFitTheTextAndNothingIsCopiedBeyondIt) {
    Create({kComment});
    ASSERT_EQ(kOvStep_Done, SetText("kept"));
    // Written straight into the scripted camera, past the class, so the object still keeps the
    // four characters of "kept".
    held_ = std::string(255, 'c');
    struct Case {
        i32 claimed;
        u32 step;
        std::size_t length;  // of the text afterwards
    };
    // The failing counts come first because they expect the length 4 of "kept"; a successful get
    // replaces that text. 255 is the largest count that leaves room for a terminator in a
    // 256-character buffer, and 0 is a valid empty text.
    const Case cases[] = {
        {-1, kOvStep_Failed, 4}, {256, kOvStep_Failed, 4}, {0x7FFFFFFF, kOvStep_Failed, 4},
        {255, kOvStep_Done, 255}, {3, kOvStep_Done, 3},     {0, kOvStep_Done, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimed);
        claimed_ = c.claimed;
        char buffer[256] = {};
        EXPECT_EQ(c.step, GetText(buffer));
        if (c.step == kOvStep_Failed) {
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kComment)));
        }
        EXPECT_EQ(c.length, TextOf(Cap(kComment)).size());
    }
}

TEST_F(UserComment, TheEnableFlagReadsAnyWordButZeroAsTrueAndARecordingWithdrawsSetFromBoth) {
    i32 word = 5;
    control_->Answer(GetSlotOf(kEnable), [&](DeviceValueRecord& r) { r.value.current = word; });
    Create({kComment, kEnable});
    IOvUnknown* enable = Cap(kEnable);
    u8 value = 0;
    ASSERT_EQ(kOvStep_Done, Operate(enable, kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&value)));
    // The camera's 5 must arrive as exactly 1, not as the raw word.
    EXPECT_EQ(1, value);
    ASSERT_EQ(kOvStep_Done, Operate(enable, kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 0));
    EXPECT_EQ(0, Written(kEnable).back().value.current);

    // Drops earlier events, so the comparison below sees just those that the recording causes.
    bench_->TakeEvents();
    Sibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_EQ(0u, Operations(Cap(kComment)) & kSetOperation);
    EXPECT_EQ(0u, Operations(enable) & kSetOperation);
    // One event for each class, in the order the two were created.
    EXPECT_EQ((Events{{267, kComment}, {267, kEnable}}), bench_->TakeEvents());
    EXPECT_EQ(kOvStep_Failed, SetText("x"));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kComment)));
}

}  // namespace
}  // namespace ov::proptest

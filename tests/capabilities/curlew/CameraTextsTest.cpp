// Camlet's picture texts and their switches: made by Camlet's factory; on the scripted device control
// the camera's fields (cut, checked and padded on a write, trimmed on a read), a camera text longer
// than a text holds refused before anything is copied, and Set withdrawn during a card recording;
// over the simulated camera a text's way to the camera and back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ImageAndTextBench.h"
#include "contracts/PtpCodes.h"
#include "framework/capability/COvCapString.h"

namespace ov::curlew::proptest {
namespace {

using testsupport::DeviceCall;

constexpr u32 kComment = kOvCapId_UserComment;
constexpr u32 kArtist = kOvCapId_ArtistName;
constexpr u32 kCopyright = kOvCapId_CopyrightInfo;
constexpr u32 kEnableComment = kOvCapId_EnableComment;
constexpr u32 kEnableCopyright = kOvCapId_EnableCopyright;

// Gives the held text without asking the camera. The casts are unchecked: the object must be one
// of the three text classes, and a switch passed here would be undefined behaviour.
std::string TextOf(IOvUnknown* cap) {
    return static_cast<COvCapString*>(static_cast<COvCapBase*>(static_cast<IOvCapability*>(cap)))->Text();
}

u32 SetText(IOvUnknown* cap, const std::string& text) {
    // The data word carries a plain char pointer, hence the const_cast. The pointer is good only
    // for the length of this call.
    return Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr(const_cast<char*>(text.c_str())));
}

// Returns only the outcome of the read; tests look at the text through TextOf. The buffer takes
// the longest text, 255 characters, and its terminator.
u32 GetText(IOvUnknown* cap) {
    char buffer[256] = {};
    return Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(buffer));
}

class CameraTexts : public ImageAndTextBench {
protected:
    // What the camera was sent through a text's set wrapper, as text.
    std::string Sent(u32 id) {
        const auto written = Written(CamletSetSlotOf(id));
        // A marker instead of an empty string, so that a write that never happened cannot be
        // mistaken for one that sent no characters.
        if (written.empty()) return "<nothing>";
        // Built from the length in the record, not up to a terminator, so that padding and cuts
        // show exactly as sent.
        return std::string(written.back().text.text, static_cast<std::size_t>(written.back().text.length));
    }
};

TEST_F(CameraTexts, EveryClassIsMadeFromItsClassIdAndDescribesItself) {
    Create({kComment, kArtist, kCopyright, kEnableComment, kEnableCopyright});
    const CapInfoRow rows[] = {
        {kComment, kOvTARNCapType_String, 5, 6, "User Comment"},
        {kArtist, kOvTARNCapType_String, 5, 6, "Artist Name"},
        {kCopyright, kOvTARNCapType_String, 5, 6, "Copyright Information"},
        {kEnableComment, kOvTARNCapType_Boolean, 4, 22, "Enable Comment"},
        {kEnableCopyright, kOvTARNCapType_Boolean, 4, 22, "Enable Copyright"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    for (u32 id : {kComment, kArtist, kCopyright}) {
        EXPECT_EQ("", TextOf(Cap(id)));
        EXPECT_EQ(0, control_->CallsTo(CamletGetSlotOf(id))) << "nothing read when it opened";
    }
}

TEST_F(CameraTexts, AWriteSendsTheFieldCutAndPaddedWithSpaces) {
    Create({kComment, kArtist, kCopyright});
    struct Case {
        u32 id;
        std::string text;
        std::string sent;
    };
    const Case cases[] = {
        {kArtist, std::string(40, 'a'), std::string(36, 'a')},
        {kArtist, "0123456789", "0123456789" + std::string(26, ' ')},
        {kComment, "", std::string(36, ' ')},
        {kCopyright, std::string(60, 'c'), std::string(54, 'c')},
        {kCopyright, "(c) 2026 {Ann}", "(c) 2026 {Ann}" + std::string(40, ' ')},
        // Beyond the field nothing is looked at.
        {kComment, std::string(36, 'x') + "|~", std::string(36, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(kOvStep_Done, SetText(Cap(c.id), c.text)) << ErrorKind(Cap(c.id));
        EXPECT_EQ(c.sent, Sent(c.id));
    }
}

TEST_F(CameraTexts, ACharacterOutsideTheAcceptedSetIsRefusedAndNothingIsSent) {
    Create({kComment, kCopyright});
    // An accepted write first, so there is a held text that each refusal must leave alone and a
    // write count to compare with at the end.
    ASSERT_EQ(kOvStep_Done, SetText(Cap(kComment), "before"));
    const std::size_t writes = Written(CamletSetSlotOf(kComment)).size();
    // Braces pass in the test above while the bar, tilde, backslash, caret and grave accent do
    // not, so the accepted set is not simply printable ASCII. A control character and a byte above
    // 0x7F are refused too.
    for (const char* bad : {"a|b", "tilde~", "back\\slash", "caret^", "grave`", "tab\t", "caf\xE9"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(kOvStep_Failed, SetText(Cap(kComment), bad));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kComment)));
        EXPECT_EQ("before", TextOf(Cap(kComment)));
    }
    EXPECT_EQ(writes, Written(CamletSetSlotOf(kComment)).size());
    EXPECT_EQ(kOvStep_Failed, SetText(Cap(kCopyright), "x|y"));
}

TEST_F(CameraTexts, AReadDropsTrailingSpacesAndACameraTextTooLongIsNeverCopied) {
    std::string held;
    i32 claimed = 0;
    // The claimed length is set apart from the bytes supplied, so a row can claim far more than it
    // holds. Both are captured by reference and follow the current row.
    control_->Answer(CamletGetSlotOf(kArtist), [&](ov::DeviceValueRecord& r) {
        r.text.length = claimed;
        std::memcpy(r.text.text, held.data(), std::min(held.size(), sizeof r.text.text));
    });
    Create({kArtist});
    struct Case {
        std::string camera;
        i32 length;
        u32 step;
        std::string text;  // afterwards
    };
    // Rows build on each other: the three refused ones expect the 255 z's left by the row before
    // them. 255 is the last length accepted, 256 the first refused. A negative length must be
    // refused as well, not slip under the limit. Only trailing spaces go, so the one inside "A B"
    // stays, and a field of spaces reads as empty.
    const Case cases[] = {
        {"Ann" + std::string(33, ' '), 36, kOvStep_Done, "Ann"},
        {"A B  ", 5, kOvStep_Done, "A B"},
        {std::string(255, 'z'), 255, kOvStep_Done, std::string(255, 'z')},
        {std::string(256, 'y'), 256, kOvStep_Failed, std::string(255, 'z')},
        {"kept", 0x7FFFFFFF, kOvStep_Failed, std::string(255, 'z')},
        {"kept", -1, kOvStep_Failed, std::string(255, 'z')},
        {"     ", 5, kOvStep_Done, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        held = c.camera;
        claimed = c.length;
        EXPECT_EQ(c.step, GetText(Cap(kArtist)));
        if (c.step == kOvStep_Failed) {
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kArtist)));
        }
        EXPECT_EQ(c.text, TextOf(Cap(kArtist)));
    }
}

TEST_F(CameraTexts, ARecordingWithdrawsSetFromTextsAndSwitchesAndTheSwitchesReadAnyWordButZeroAsOn) {
    // The camera answers 2, neither 0 nor 1; the switch must still hand out exactly 1.
    control_->Answer(CamletGetSlotOf(kEnableCopyright), [](ov::DeviceValueRecord& r) { r.value.current = 2; });
    Create({kComment, kArtist, kCopyright, kEnableComment, kEnableCopyright});
    u8 on = 0;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kEnableCopyright), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&on)));
    EXPECT_EQ(1, on);

    bench_->TakeEvents();
    Sibling(kOvCapId_MovRecInCardStatus, 1);
    const Events withdrawn = {{267, kComment}, {267, kEnableComment}, {267, kEnableCopyright}, {267, kArtist},
                              {267, kCopyright}};
    Events fired = bench_->TakeEvents();
    // Both lists are sorted because the order in which the classes hear of the recording is not
    // part of what is tested, only that each fires once.
    std::sort(fired.begin(), fired.end());
    Events expected = withdrawn;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, fired);
    for (u32 id : {kComment, kArtist, kCopyright, kEnableComment, kEnableCopyright}) {
        EXPECT_EQ(0u, Operations(Cap(id)) & kOvTARNCapOperation_Set) << std::hex << id;
    }
    // The text itself would be acceptable; the error is NotPermitted, not BadValue, because the
    // recording has taken Set away.
    EXPECT_EQ(kOvStep_Failed, SetText(Cap(kArtist), "x"));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kArtist)));

    Sibling(kOvCapId_MovRecInCardStatus, 0);
    EXPECT_NE(0u, Operations(Cap(kArtist)) & kOvTARNCapOperation_Set);
    // One event for each of the five classes again, now that Set is back.
    EXPECT_EQ(5u, bench_->TakeEvents().size());
}

// --- Over the simulated camera ---

using CameraTextsSim = CamletPropertySimTest;

TEST_F(CameraTextsSim, ATextReachesTheCameraPaddedAndComesBackTrimmed) {
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        // The recording state is the one sibling these text classes are given here.
        bench.WithEvents().WithSiblings({kOvCapId_MovRecInCardStatus});
        for (u32 id : {kArtist, kCopyright}) WithCamletClass(bench, id);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();

        ASSERT_EQ(kOvStep_Done, SetText(bench.Find(kArtist), "Ann Example")) << ErrorKind(bench.Find(kArtist));
        char text[128] = {};
        ASSERT_NE(sim.OvSimGetPropertyText(camera, ptp::dpc::kArtistName, text, sizeof text), 0);
        // Eleven characters and 25 spaces fill the artist field of 36.
        EXPECT_EQ("Ann Example" + std::string(25, ' '), std::string(text));

        // Put into the camera directly and shorter than the 54-character field, so the trimming
        // cannot rely on a full field. The class holds the text only after the get that follows.
        ASSERT_NE(sim.OvSimSetPropertyText(camera, ptp::dpc::kCopyrightInfo, "(c) Curlew   "), 0);
        ASSERT_EQ(kOvStep_Done, GetText(bench.Find(kCopyright))) << ErrorKind(bench.Find(kCopyright));
        EXPECT_EQ("(c) Curlew", TextOf(bench.Find(kCopyright)));
    }
}

}  // namespace
}  // namespace ov::curlew::proptest

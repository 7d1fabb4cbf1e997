// Picture style, dynamic range, raw compression and the owner texts on the scripted device control:
// the fixed picture-style list, the values refused before anything is sent, when raw compression is
// settable, and how the artist and copyright texts are cut, vetted, padded and trimmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kStyle = kOvCapId_Imagetone;
constexpr u32 kDelete = kOvCapId_DeleteCustomImagetone;
constexpr u32 kTonalift = kOvCapId_Active_Tonalift;
constexpr u32 kVignette = kOvCapId_VignetteControl;
constexpr u32 kBitMode = kOvCapId_CompressRAWBitMode;
constexpr u32 kRawEx = kOvCapId_CompressRAWEx;
constexpr u32 kArtist = kOvCapId_ArtistName;
constexpr u32 kCopyright = kOvCapId_CopyrightInfo;
constexpr u32 kEnable = kOvCapId_EnableCopyright;
constexpr u32 kAll[] = {kStyle, kDelete, kTonalift, kVignette, kBitMode, kRawEx, kArtist, kCopyright, kEnable};

class PictureAndOwner : public ScriptedBenchTest {
protected:
    PropertyBench& Bench() {
        // Written before WithSiblings runs, so that the exposure mode's fake can start from 3.
        g_siblingStartValues[kOvCapId_ExposureMode] = 3;
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithSiblings({kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode, kOvCapId_RawImageSize,
                                           kOvCapId_ExposureMode});
        // The user modes are built as real classes on this bench, while the other capabilities
        // that these properties depend on are fakes.
        for (u32 id : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3}) bench_->With(ClassIdOf(id), id);
        for (u32 id : kAll) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    // For the list types the value is an index and not the camera's number: 30 on the picture
    // style sends 203. For the unsigned types it is the value itself.
    u32 SetValue(u32 id, u32 value) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }
    u32 SetText(u32 id, const std::string& text) {
        return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr(text.c_str()));
    }
    std::string GetText(u32 id) {
        // Zeroed, and large enough for the longest text a read returns, 255 characters and a
        // terminator.
        char buffer[256] = {};
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(buffer)));
        return buffer;
    }
    // The text of the last write as the camera received it.
    std::string Sent() {
        const DeviceValueRecord& r = control_->calls.back().record;
        return std::string(r.text.text, static_cast<std::size_t>(r.text.length));
    }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kOvTARNCapOperation_Set) != 0; }

};

TEST_F(PictureAndOwner, AllAreBuiltByTheFactoryAndDescribeThemselves) {
    ASSERT_TRUE(Bench().Create()) << bench_->Object().error.GetCode();
    const CapInfoRow rows[] = {
        {kStyle, kOvTARNCapType_Enum, 4, 14, "Imagetone"},
        {kDelete, kOvTARNCapType_Unsigned, 4, 4, "Delete Custom Imagetone"},
        {kTonalift, kOvTARNCapType_Unsigned, 4, 22, "Active Tonalift"},
        {kVignette, kOvTARNCapType_Unsigned, 4, 22, "Vignette Control"},
        {kBitMode, kOvTARNCapType_Unsigned, 4, 22, "Compress RAW  Bit Mode"},
        {kRawEx, kOvTARNCapType_Unsigned, 4, 22, "Compress RAW data"},
        {kArtist, kOvTARNCapType_String, 5, 6, "Artist Name"},
        {kCopyright, kOvTARNCapType_String, 5, 6, "Copyright Information"},
        {kEnable, kOvTARNCapType_Boolean, 4, 22, "Enable Copyright"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    for (u32 id : kAll) {
        const PropertyClassDescriptor* d = FindPropertyClassByCapability(id);
        // Classes without a get slot have no read to count. For the others, creating the bench
        // must not have asked the camera, so values arrive at the first get.
        if (d->getSlot != WrapperPosition::None) {
            EXPECT_EQ(0, control_->CallsTo(d->getSlot)) << "read when it opened";
        }
    }
}

TEST_F(PictureAndOwner, PictureStyleHasThirtySevenItems) {
    ASSERT_TRUE(Bench().Create());
    TARNEnumRecord e{};
    control_->Answer(GetSlotOf(kStyle), [](DeviceValueRecord& r) {
        r.list.current = 8;
        r.list.defaultValue = 1;
    });
    // The record starts zeroed, so this first get has no element buffer and returns just the count
    // and the current index. The second call fills the buffer that was sized from that count.
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kStyle), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    EXPECT_EQ(37u, e.elementCount);
    EXPECT_EQ(7u, e.currentIndex);
    std::vector<u32> items(37);
    e.elements = items.data();
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kStyle), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&e)));
    // The list has three runs: 1 to 8 at indices 0 to 7, 101 to 120 at 8 to 27, and 201 to 209 at
    // 28 to 36. That makes 8 + 20 + 9 = 37 entries.
    EXPECT_EQ(1u, items.front());
    EXPECT_EQ(101u, items[8]);
    EXPECT_EQ(120u, items[27]);
    EXPECT_EQ(201u, items[28]);
    EXPECT_EQ(209u, items.back());

    // A camera value outside the list gives way to the camera's default.
    control_->Answer(GetSlotOf(kStyle), [](DeviceValueRecord& r) {
        // 150 falls in the gap between the second and third run. The default 102 is the second
        // entry of the run that starts at index 8, hence index 9.
        r.list.current = 150;
        r.list.defaultValue = 102;
    });
    EXPECT_EQ(9u, CurrentIndex(Cap(kStyle)));
    ASSERT_EQ(kOvStep_Done, SetValue(kStyle, 30));
    // Index 28 is 201, so index 30 is 203. The last index is 36, which makes 37 the first one
    // refused.
    EXPECT_EQ(203, control_->calls.back().record.value.current);
    EXPECT_EQ(kOvStep_Failed, SetValue(kStyle, 37));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kStyle)));
}

TEST_F(PictureAndOwner, ValuesRefusedBeforeAnythingIsSent) {
    ASSERT_TRUE(Bench().Create());
    struct Case {
        u32 id;
        u32 value;
        bool sent;
    };
    // The deletion takes 201 to 209, the last run of the picture-style list, tested at both ends
    // and just outside them. The tonalift values have a hole: 3 and 6 pass while 4 and 7 do not,
    // so a simple upper bound would not do.
    const Case cases[] = {
        {kDelete, 200, false}, {kDelete, 201, true}, {kDelete, 205, true}, {kDelete, 209, true}, {kDelete, 210, false},
        {kTonalift, 0, true},  {kTonalift, 3, true}, {kTonalift, 4, false}, {kTonalift, 6, true}, {kTonalift, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Fetched before the calls are cleared, so that a read it might cause is not counted with
        // the set.
        const i32 before = ValueOf(Cap(c.id));
        control_->calls.clear();
        EXPECT_EQ(c.sent ? kOvStep_Done : kOvStep_Failed, SetValue(c.id, c.value));
        EXPECT_EQ(c.sent ? 1u : 0u, control_->calls.size());
        if (!c.sent) {
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(c.id)));
            EXPECT_EQ(before, ValueOf(Cap(c.id)));
        }
    }
    // A deletion is a request: the same style twice is sent twice, as the first parameter.
    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, SetValue(kDelete, 205));
    ASSERT_EQ(kOvStep_Done, SetValue(kDelete, 205));
    ASSERT_EQ(2, control_->CallsTo(CameraCommand::DeleteCustomImagetone));
    EXPECT_EQ(205, control_->calls.back().record.param1);
    EXPECT_EQ(0, control_->calls.back().record.param2);
}

TEST_F(PictureAndOwner, RawCompressionOnlyAtARawImageSize) {
    ASSERT_TRUE(Bench().Create());
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_RawImageSize).Push(1);
    EXPECT_FALSE(Settable(kBitMode));
    EXPECT_FALSE(Settable(kRawEx));
    // The whole queue is compared, so no other class on the bench may react to the image size. 267
    // is the availability event, and the two arrive in the order in which the classes were added.
    EXPECT_EQ((Events{{267, kBitMode}, {267, kRawEx}}), bench_->TakeEvents());
    // Back to a size that allows raw compression, and it stays there. The recording and the spot
    // white balance below are then the sole reason for what is blocked.
    bench_->Sibling(kOvCapId_RawImageSize).Push(26);
    EXPECT_TRUE(Settable(kBitMode));
    EXPECT_TRUE(Settable(kRawEx));
    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    for (u32 id : kAll) EXPECT_FALSE(Settable(id)) << id;
    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(0);
    bench_->Sibling(kOvCapId_SpotWBMode).Push(1);
    EXPECT_FALSE(Settable(kRawEx));
    EXPECT_TRUE(Settable(kDelete)) << "spot white balance does not stop a deletion";
}

TEST_F(PictureAndOwner, OwnerTextsAreCutVettedAndPaddedForTheCamera) {
    ASSERT_TRUE(Bench().Create());
    // 26 letters, 10 digits and 4 more letters make 40 characters, four beyond the artist field of
    // 36.
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    struct Case {
        u32 id;
        std::string text;
        u32 step;
        std::string sent;  // padded to the field
    };
    const Case cases[] = {
        {kArtist, "AB", kOvStep_Done, "AB" + std::string(34, ' ')},
        {kArtist, "", kOvStep_Done, std::string(36, ' ')},
        {kArtist, forty, kOvStep_Done, forty.substr(0, 36)},
        {kArtist, forty.substr(0, 39) + "\t", kOvStep_Done, forty.substr(0, 36)},
        {kArtist, "A\tB", kOvStep_Failed, ""},
        {kArtist, "A\x7F", kOvStep_Failed, ""},
        {kArtist, "\xC3\xA9", kOvStep_Failed, ""},
        {kCopyright, "(c) 2026 ", kOvStep_Done, "(c) 2026" + std::string(46, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Gives each case the same known text to start from, so that a refusal can be shown to
        // leave it in place.
        ASSERT_EQ(kOvStep_Done, SetText(c.id, "kept"));
        control_->calls.clear();
        EXPECT_EQ(c.step, SetText(c.id, c.text));
        if (c.step == kOvStep_Done) {
            ASSERT_EQ(1u, control_->calls.size());
            EXPECT_EQ(SetSlotOf(c.id), control_->calls.back().code);
            EXPECT_EQ(c.sent, Sent());
        } else {
            EXPECT_TRUE(control_->calls.empty());
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(c.id)));
            char buffer[256] = {};
            u32 length = sizeof buffer;
            // Asks the object for its stored text. The get command that GetText uses would go to
            // the camera and could hide what the refused set left behind.
            QueryRef<IOvTransString>(Cap(c.id), kOvIID_TransString)->GetValue(buffer, &length);
            EXPECT_STREQ("kept", buffer);
        }
    }
}

TEST_F(PictureAndOwner, OwnerTextsReadBackTrimmedAndBounded) {
    ASSERT_TRUE(Bench().Create());
    struct Case {
        i32 length;
        std::string camera;
        std::string read;
    };
    // The claimed length decides how much is read, not the text: 4 of "ABCDEFG" gives "ABCD". A
    // negative length gives an empty text, and a huge one is held to 255 characters. Trailing
    // spaces go last, so 54 spaces also read as empty.
    const Case cases[] = {
        {36, "AB" + std::string(34, ' '), "AB"},
        {54, std::string(54, ' '), ""},
        {4, "ABCDEFG", "ABCD"},
        {-3, "ABC", ""},
        {100000, std::string(300, 'x'), std::string(255, 'x')},
    };
    NoticeCounter counter;
    QueryRef<IOvIDObserverSubject>(Cap(kCopyright), kOvIID_IDObserverSubject)->Attach(&counter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        control_->Answer(GetSlotOf(kCopyright), [&c](DeviceValueRecord& r) {
            r.text.length = c.length;
            // Bounded by the record's own array, because the 300-character text may be longer than
            // it. The claimed length is left as the case says.
            std::memcpy(r.text.text, c.camera.data(), std::min(c.camera.size(), sizeof r.text.text));
        });
        EXPECT_EQ(c.read, GetText(kCopyright));
    }
    // One notice for each read, even where the result is an empty text.
    EXPECT_EQ(std::size(cases), counter.ids.size()) << "every read tells the observers";
    QueryRef<IOvIDObserverSubject>(Cap(kCopyright), kOvIID_IDObserverSubject)->Detach(&counter);

    control_->Answer(GetSlotOf(kEnable), [](DeviceValueRecord& r) { r.value.current = 2; });
    u8 on = 0;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kEnable), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&on)));
    EXPECT_EQ(1, on) << "any non-zero camera value";
}

TEST_F(PictureAndOwner, PeakingLevelsComeFromTheCamera) {
    constexpr u32 kPeaking = kOvCapId_DetectionPeaking;
    // The current value, the flag that decides whether it can be set, and the values on offer. The
    // current 5 is not among them, so the default 1 has to step in.
    ScriptedList camera{5, 1, {0, 1, 2, 3}};
    i32 cameraDefault = 1;
    control_->Answer(GetSlotOf(kPeaking), [&](DeviceValueRecord& r) {
        camera.FillInto(r);
        // Written after FillInto so that this default is the one that stands.
        r.list.defaultValue = cameraDefault;
    });
    // Built directly and not through Bench(), because this property needs none of the siblings or
    // the other classes.
    bench_ = std::make_unique<PropertyBench>(control_, 7);
    bench_->WithEvents().With(ClassIdOf(kPeaking), kPeaking);
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    IOvUnknown* peaking = Cap(kPeaking);
    ExpectCapInfo(peaking, {kPeaking, kOvTARNCapType_Enum, 4, 14, "DetectionPeaking"});
    EXPECT_EQ(1u, CurrentIndex(peaking)) << "an unlisted value gives way to the default";
    EXPECT_EQ(1, ValueOf(peaking));

    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, SetValue(kPeaking, 3));
    EXPECT_EQ(3, control_->calls.back().record.value.current);
    EXPECT_EQ(1u, control_->calls.size()) << "a get reads nothing";
    bench_->TakeEvents();

    struct Step {
        ScriptedList camera;
        std::vector<std::pair<u32, u32>> events;
        i32 value;
        bool settable;
    };
    // Each step starts from the state the last one left, so the order matters. With just the value
    // moving from 3 to 2 the event is 6; a changed flag or list gives 4; an identical report gives
    // none. In the last step neither 7 nor the default 1 is on the empty list, so the value is -1,
    // although the flag still allows a set.
    const Step steps[] = {
        {{2, 1, {0, 1, 2, 3}}, {{6, kPeaking}}, 2, true},
        {{2, 0, {0, 1, 2, 3}}, {{4, kPeaking}}, 2, false},
        {{2, 0, {0, 2}}, {{4, kPeaking}}, 2, false},
        {{2, 0, {0, 2}}, {}, 2, false},
        {{7, 1, {}}, {{4, kPeaking}}, -1, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.camera.values.size());
        camera = step.camera;
        EXPECT_TRUE(Push(peaking));
        EXPECT_EQ(step.events, bench_->TakeEvents());
        EXPECT_EQ(step.value, ValueOf(peaking));
        EXPECT_EQ(step.settable, Settable(kPeaking));
    }
    // When the camera's read fails, the push reports failure and the camera's own code, 41, is
    // passed on unchanged as the error kind.
    control_->Fail(GetSlotOf(kPeaking), 41);
    EXPECT_FALSE(Push(peaking));
    EXPECT_EQ(41u, ErrorKind(peaking));
}

}  // namespace
}  // namespace ov::proptest

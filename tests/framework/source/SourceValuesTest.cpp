// The source's plain live-view values and camera type: picture size among 1 to 3, the prohibition
// as the camera gives it, and the camera type from the session type.
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeLiveViewCamera.h"
#include "OwnerFixture.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/objectcaps/liveview/COvCapLiveViewImageSize.h"
#include "framework/objectcaps/liveview/COvCapLiveViewProhibit.h"
#include "framework/objectcaps/source/COvCapCameraType.h"
#include "framework/objectcaps/source/COvCapSourceValues.h"

namespace ov::captest {
namespace {

using SourceValuesTest = OwnerFixture<FakeLiveViewCamera>;

// Size values on the camera count from 1 while list indexes count from 0, so camera value 2 must
// show as index 1. The test follows that mapping in both directions, then makes the camera's write
// fail.
TEST_F(SourceValuesTest, PictureSizeIndexFollowsTheCameraAndStaysInTheList) {
    auto* size = Make<COvCapLiveViewImageSize>(kOvCapId_LiveViewImageSize);
    ASSERT_TRUE(size->Initialize());
    // Initialize itself writes to the camera: exactly one write, of size 3, the entry that the
    // records below give as the default index 2.
    EXPECT_EQ(owner_->sizeWrites, (std::vector<i32>{3}));
    struct Row {
        i32 camera;
        u32 index;
    };
    // Values 7 and 0 lie outside 1 to 3 and must read as index 2, the default, rather than as an
    // index beyond the three elements or a wrapped 0 - 1.
    for (const Row& row : {Row{2, 1}, Row{1, 0}, Row{3, 2}, Row{7, 2}, Row{0, 2}}) {
        owner_->camera.pictureSize = row.camera;
        TARNEnumRecord record{};
        ASSERT_EQ(RunCommand(size, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&record)), 0);
        EXPECT_EQ(record.currentIndex, row.index) << row.camera;
        EXPECT_EQ(record.elementCount, 3u);
        EXPECT_EQ(record.defaultIndex, 2u);
    }
    // CapSet by index writes the list entry.
    ASSERT_EQ(RunCommand(size, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0), 0);
    // Index 0 goes out as camera value 1.
    EXPECT_EQ(owner_->sizeWrites.back(), 1);
    // From here the camera refuses the write, so the CapSet to index 1 must fail and leave the
    // current index at the 0 set just before.
    owner_->fail.push_back("SetLiveViewImageSize");
    EXPECT_NE(RunCommand(size, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1), 0);
    EXPECT_EQ(size->CurrentIndex(), 0u);
}

TEST_F(SourceValuesTest, ProhibitionIsTheCameraValueReadOnEveryGet) {
    auto* prohibit = Make<COvCapLiveViewProhibit>(kOvCapId_LiveViewProhibit);
    ASSERT_TRUE(prohibit->Initialize());
    // 0x12345 needs more than 16 bits, so a value cut short or reduced to a yes-or-no flag would
    // show.
    for (i32 value : {0, 5, 0x12345}) {
        owner_->camera.prohibit = value;
        // A start value that is none of the tested ones proves that the get wrote its answer,
        // above all in the round where the camera gives 0.
        u32 out = 0xEEEE;
        ASSERT_EQ(RunCommand(prohibit, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&out)), 0);
        EXPECT_EQ(out, static_cast<u32>(value));
    }
    EXPECT_EQ(RunCommand(prohibit, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1), -127);
}

TEST_F(SourceValuesTest, CameraTypeComesFromTheSessionType) {
    u32 slot = 0;  // one capability per session type, each under its own id
    // With both bits set (3) the answer is the same 257 as for bit 1 alone; 87 appears just for
    // session type 2.
    for (auto [mask, expected] : {std::pair<u32, u32>{1, 257}, {2, 87}, {3, 257}}) {
        // The mask is in place before the capability is made and initialised, so the type is right
        // whichever of those steps reads it.
        owner_->mask = mask;
        auto* type = Make<COvCapCameraType>(kOvCapId_CameraType + 0x1000 * slot++);
        ASSERT_TRUE(type->Initialize());
        u32 out = 0;
        ASSERT_EQ(RunCommand(type, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&out)), 0);
        EXPECT_EQ(out, expected) << mask;
        EXPECT_EQ(type->Default(), expected);
    }
}

TEST_F(SourceValuesTest, NameIsReadFromTheCameraOnEveryGetAndInterfaceIsUsb) {
    auto* name = Make<COvCapSourceName>(9);
    auto* itf = Make<COvCapSourceInterface>(11);
    ASSERT_TRUE(name->Initialize());
    ASSERT_TRUE(itf->Initialize());
    char text[256] = {};
    ASSERT_EQ(RunCommand(name, kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(text)), 0);
    EXPECT_STREQ(text, "OV-1");
    // There is no second Initialize after the rename, so a name kept from the first get would
    // still read "OV-1".
    owner_->cameraName = "OV-2 renamed";
    ASSERT_EQ(RunCommand(name, kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(text)), 0);
    EXPECT_STREQ(text, "OV-2 renamed");
    // Two calls in all, one for each get, leave none for Initialize.
    EXPECT_EQ(std::count(owner_->calls.begin(), owner_->calls.end(), "GetDeviceName"), 2);
    owner_->fail.push_back("GetDeviceName");
    // A failed read is reported as -125; the name read last is not handed out in its place.
    EXPECT_EQ(RunCommand(name, kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(text)), -125);
    // GetDeviceName is still failing here, so this success shows that the interface text does not
    // depend on that call.
    ASSERT_EQ(RunCommand(itf, kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(text)), 0);
    EXPECT_STREQ(text, "USB");
}

TEST_F(SourceValuesTest, DataTypesAreImageVideoAndThumbnail) {
    auto* types = Make<COvCapSourceDataTypes>(12);
    ASSERT_TRUE(types->Initialize());
    u32 out = 0;
    ASSERT_EQ(RunCommand(types, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&out)), 0);
    // 13 is 1 + 4 + 8: the types come as bits of one value, not as a list.
    EXPECT_EQ(out, 13u);
    EXPECT_EQ(RunCommand(types, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1), -127);
    // Without the source's event procedure it cannot open.
    owner_->Detach();
    auto* orphan = Make<COvCapSourceDataTypes>(12);
    EXPECT_FALSE(orphan->Initialize());
    // The refused Initialize leaves its reason in the capability's own error object, from which
    // the result code -117 is derived.
    EXPECT_EQ(ErrorKindToResult(&orphan->Error()), -117);
}

}  // namespace
}  // namespace ov::captest

// A camera of the second family answering PTP on its own, without the transport around it: its
// datasets, its event list, its live-view block and its vendor operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "CameraDatasets.h"
#include "sim/camera/SimCamera.h"
#include "sim/model/CameraModel.h"
#include "sim/model/Identity.h"
#include "sim/ptp/PtpCodes.h"

using namespace ov::sim;
using namespace ov::sim::test;

namespace {

constexpr std::size_t kLiveViewBlockSize = 50304;

class CurlewCameraTest : public ::testing::Test {
protected:
    CurlewCameraTest() : cam(*FindCameraModel("curlew")) {
        EXPECT_EQ(cam.Transact(Req(ptp::kOpenSession, {1})).response, ptp::kOk);
    }
    std::vector<EventRecord> Events() { return cam.TakeEvents(1000); }
    PtpAnswer Send(std::uint16_t code, std::initializer_list<std::uint32_t> params, std::vector<std::uint8_t> data) {
        PtpRequest r = Req(code, params);
        r.phase = DataPhase::ToCamera;
        r.dataOut = std::move(data);
        return cam.Transact(r);
    }
    SimCamera cam;
};

std::uint32_t U32At(const std::vector<std::uint8_t>& d, std::size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

}  // namespace

// Each body names itself in DeviceInfo with its own model text and lists the family's operations,
// events and properties; the bodies differ in model text (up to the first blank) and USB product id.
TEST(CurlewBodies, DeviceInfoOfEachBodyNamesItAndListsTheFamilysOperations) {
    const std::uint16_t vendorOps[] = {0x90C1, 0x90C2, 0x90C3, 0x90C7, 0x90C8, 0x90C9, 0x90CC, 0x90CE,
                                       0x90CF, 0x9201, 0x9202, 0x9203, 0x9204, 0x9205, 0x9206, 0x9207,
                                       0x9209, 0x920A, 0x920B, 0x920C, 0x9400, 0x940C, 0x940E};
    std::set<std::string> cutTexts;
    std::set<std::uint16_t> productIds = {kPloverUsbProductId};
    for (const auto& body : kCurlewModels) {
        SCOPED_TRACE(body.key);
        const CameraModel* model = FindCameraModel(body.key);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->family, CameraFamilyKind::Curlew);
        EXPECT_EQ(model->usbProductId, body.usbProductId);
        SimCamera cam(*model);
        PtpAnswer a = cam.Transact(Req(ptp::kGetDeviceInfo));
        ASSERT_EQ(a.response, ptp::kOk);
        DeviceInfoParts d = ReadDeviceInfo(a.data);
        ASSERT_TRUE(d.whole);
        EXPECT_EQ(d.manufacturer, kManufacturer);
        const std::string& modelText = d.model;
        const auto& ops = d.operations;
        const auto& props = d.properties;
        EXPECT_EQ(modelText, body.identityText);
        cutTexts.insert(modelText.substr(0, modelText.find(' ')));
        productIds.insert(body.usbProductId);
        for (std::uint16_t op : vendorOps)
            EXPECT_NE(std::find(ops.begin(), ops.end(), op), ops.end()) << std::hex << op;
        EXPECT_EQ(ops.size(), 35u);  // the vendor operations and twelve standard ones, nothing of the first family's
        EXPECT_EQ(d.events, (std::vector<std::uint16_t>{0x4002, 0x4006, 0x400D, 0xC001, 0xC101, 0xC102, 0xC105}));
        EXPECT_EQ(props.size(), 114u);
        for (std::uint16_t code : {0x5011, 0xD1F0, 0xD163, 0xD201, 0xD1AC, 0xD1A4})
            EXPECT_NE(std::find(props.begin(), props.end(), code), props.end()) << std::hex << code;
    }
    EXPECT_EQ(cutTexts.size(), 4u);
    EXPECT_EQ(productIds.size(), 5u);
}

TEST(CurlewBodies, EveryPropertyDescribesItselfConsistently) {
    for (const auto& body : kCurlewModels) {
        SCOPED_TRACE(body.key);
        SimCamera cam(*FindCameraModel(body.key));
        ASSERT_EQ(cam.Transact(Req(ptp::kOpenSession, {1})).response, ptp::kOk);
        ExpectPropertiesDescribeThemselves(cam, {ptp::dpc::kChangedImagetone});
    }
}

// Where the family's types differ from the first family's, the values go out in the family's widths.
TEST_F(CurlewCameraTest, ValuesGoOutInTheFamilysTypes) {
    struct Case {
        std::uint16_t code;
        std::uint16_t type;
        std::size_t size;
    } cases[] = {
        {0xD183, ptp::kUInt8, 1},  {0xD0A0, ptp::kUInt8, 1}, {0xD1F1, ptp::kUInt16, 2}, {0xD102, ptp::kUInt8, 1},
        {0xD0C2, ptp::kUInt8, 1},  {0xD0E2, ptp::kUInt8, 1}, {0x5010, ptp::kInt16, 2},  {0xD100, ptp::kUInt32, 4},
        {0x500F, ptp::kUInt16, 2}, {0xD1F0, ptp::kUInt8, 1}, {0xD0B5, ptp::kUInt32, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.code);
        PtpAnswer d = cam.Transact(Req(ptp::kGetDevicePropDesc, {c.code}));
        ASSERT_EQ(d.response, ptp::kOk);
        EXPECT_EQ(d.data[2] | d.data[3] << 8, c.type);
        EXPECT_EQ(cam.Transact(Req(ptp::kGetDevicePropValue, {c.code})).data.size(), c.size);
    }
    // The newest body reports its lens type bits 64 bits wide.
    SimCamera newest(*FindCameraModel(kCurlewModels[3].key));
    ASSERT_EQ(newest.Transact(Req(ptp::kOpenSession, {1})).response, ptp::kOk);
    PtpAnswer lens = newest.Transact(Req(ptp::kGetDevicePropDesc, {0xD0E2}));
    EXPECT_EQ(lens.data[2] | lens.data[3] << 8, ptp::kUInt64);
}

// 0x90C7 answers the pending events in the short form: u16 count, then u16 code and one u32 parameter
// each; at most 256 per answer.
TEST_F(CurlewCameraTest, PendingEventsAnswerInTheShortForm) {
    Events();
    cam.QueueEvent({ptp::ev::kObjectAdded, {0x58000001}});
    cam.ChangeProperty(ptp::dpc::kLiveViewProhibit, PropValue::Num(1));
    cam.QueueEvent({ptp::ev::kCaptureCompleteRecInSdram, {}});
    cam.QueueEvent({ptp::ev::kMovieRecordComplete, {2, 7}});
    PtpAnswer a = cam.Transact(Req(ptp::kCheckEvent));
    ASSERT_EQ(a.response, ptp::kOk);
    EXPECT_EQ(a.data, (std::vector<std::uint8_t>{4, 0,    0x02, 0x40, 0x01, 0, 0, 0x58, 0x06, 0x40, 0xA4, 0xD1, 0,
                                                 0, 0x02, 0xC1, 0,    0,    0, 0, 0x05, 0xC1, 2,    0,    0,    0}));
    EXPECT_EQ(cam.Transact(Req(ptp::kCheckEvent)).data, (std::vector<std::uint8_t>{0, 0}));

    for (std::uint32_t i = 0; i < 300; ++i) cam.QueueEvent({ptp::ev::kObjectAdded, {0x58000000 + i}});
    PtpAnswer first = cam.Transact(Req(ptp::kCheckEvent));
    ASSERT_EQ(first.data.size(), 2u + 256u * 6u);  // what fills the host's 1,538 bytes
    EXPECT_EQ(first.data[0] | first.data[1] << 8, 256);
    PtpAnswer rest = cam.Transact(Req(ptp::kCheckEvent));
    EXPECT_EQ(rest.data[0] | rest.data[1] << 8, 44);
    EXPECT_EQ(U32At(rest.data, 4), 0x58000000u + 256u);
}

// The live-view picture: refused while live view is off; once on (after a moment of busy readiness
// polls) every answer is a block of exactly 50,304 bytes: a header, the JPEG, zeros.
TEST_F(CurlewCameraTest, LiveViewBlocksHaveTheFamilysFixedSize) {
    EXPECT_EQ(cam.Transact(Req(ptp::kGetLiveViewImageOld)).response, ptp::kNotLiveView);
    ASSERT_EQ(cam.Transact(Req(ptp::kStartLiveView)).response, ptp::kOk);
    EXPECT_EQ(cam.Transact(Req(ptp::kDeviceReady)).response, ptp::kDeviceBusy);
    EXPECT_EQ(cam.Transact(Req(ptp::kDeviceReady)).response, ptp::kDeviceBusy);
    EXPECT_EQ(cam.Transact(Req(ptp::kDeviceReady)).response, ptp::kOk);
    EXPECT_EQ(cam.PropertyNumber(0xD1A2), 1);

    struct Size {
        std::int64_t setting;
        int width, height;
    };
    std::vector<std::uint8_t> jpegs[3];
    const Size sizes[] = {{2, 640, 480}, {2, 640, 480}, {1, 320, 240}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        cam.SetInitialProperty(ptp::dpc::kLiveViewImageSize, PropValue::Num(sizes[i].setting));
        PtpAnswer a = cam.Transact(Req(ptp::kGetLiveViewImageOld));
        ASSERT_EQ(a.response, ptp::kOk);
        ASSERT_EQ(a.data.size(), kLiveViewBlockSize);
        ByteReader r(a.data.data(), a.data.size());
        std::uint16_t width = 0, height = 0;
        std::uint32_t length = 0;
        r.U16BE(width);
        r.U16BE(height);
        r.U32BE(length);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(width, sizes[i].width);
        EXPECT_EQ(height, sizes[i].height);
        ASSERT_LE(128u + length, kLiveViewBlockSize);
        // The first FF D8 of the block starts the JPEG (a reader that scans for it finds it there).
        const std::uint8_t soiMarker[] = {0xFF, 0xD8};
        auto soi = std::search(a.data.begin(), a.data.end(), std::begin(soiMarker), std::end(soiMarker));
        EXPECT_EQ(soi - a.data.begin(), 128);
        EXPECT_EQ(a.data[128 + length - 2], 0xFF);
        EXPECT_EQ(a.data[128 + length - 1], 0xD9);
        EXPECT_TRUE(std::all_of(a.data.begin() + 128 + length, a.data.end(), [](std::uint8_t b) { return b == 0; }));
        jpegs[i].assign(a.data.begin() + 128, a.data.begin() + 128 + length);
    }
    EXPECT_NE(jpegs[0], jpegs[1]);

    EXPECT_EQ(cam.Transact(Req(ptp::kEndLiveView)).response, ptp::kOk);
    EXPECT_EQ(cam.Transact(Req(ptp::kGetLiveViewImageOld)).response, ptp::kNotLiveView);
    EXPECT_EQ(cam.PropertyNumber(0xD1A2), 0);
    cam.ChangeProperty(ptp::dpc::kLiveViewProhibit, PropValue::Num(0x10));
    EXPECT_EQ(cam.Transact(Req(ptp::kStartLiveView)).response, ptp::kInvalidStatus);
}

// A release puts the picture where the save-media setting says; with a RAW + JPEG setting the JPEG
// (handle 0x2F......) comes with its RAW companion (0x0F......), which 0x940C moves to the card.
TEST_F(CurlewCameraTest, ReleaseAnnouncesThePictureAndItsRawCompanion) {
    Events();
    cam.SetInitialProperty(ptp::dpc::kSaveMedia, PropValue::Num(2));
    ASSERT_EQ(cam.Transact(Req(ptp::kInitiateCaptureRecInMedia, {0xFFFFFFFF, 0})).response, ptp::kOk);
    auto ev = Events();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].code, ptp::ev::kObjectAddedInSdram);
    EXPECT_EQ(ev[0].params[0] >> 24, 0x28u);
    EXPECT_EQ(ev[1].code, ptp::ev::kCaptureCompleteRecInSdram);

    cam.SetInitialProperty(ptp::dpc::kCompressionSetting, PropValue::Num(7));
    ASSERT_EQ(cam.Transact(Req(ptp::kInitiateCaptureRecInMedia, {0xFFFFFFFE, 0})).response, ptp::kOk);
    ev = Events();
    ASSERT_EQ(ev.size(), 3u);
    std::uint32_t jpeg = ev[0].params[0], raw = ev[1].params[0];
    EXPECT_EQ(ev[0].code, ptp::ev::kObjectAddedInSdram);
    EXPECT_EQ(ev[1].code, ptp::ev::kObjectAddedInSdram);
    EXPECT_EQ(jpeg >> 24, 0x2Fu);
    EXPECT_EQ(raw, (jpeg & 0x07FFFFFF) | 0x08000000);
    EXPECT_EQ(ev[2].code, ptp::ev::kCaptureCompleteRecInSdram);
    ASSERT_NE(cam.FindObject(raw), nullptr);
    EXPECT_EQ(cam.FindObject(raw)->format, ptp::kFormatRaw);
    EXPECT_EQ(cam.FindObject(raw)->width, 6000u);

    EXPECT_EQ(cam.Transact(Req(ptp::kTransferRawCompanion, {raw})).response, ptp::kOk);
    EXPECT_EQ(cam.FindObject(raw)->storageId, kStorageCard);
    EXPECT_EQ(cam.Transact(Req(ptp::kTransferRawCompanion, {0x0F00FFFF})).response, ptp::kInvalidObjectHandle);

    cam.SetInitialProperty(ptp::dpc::kSaveMedia, PropValue::Num(0));
    ASSERT_EQ(cam.Transact(Req(ptp::kInitiateCaptureRecInMedia, {0, 0})).response, ptp::kOk);  // prepares only
    EXPECT_TRUE(Events().empty());
    ASSERT_EQ(cam.Transact(Req(ptp::kInitiateCaptureRecInMedia, {0xFFFFFFFF, 0})).response, ptp::kOk);
    ev = Events();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].code, ptp::ev::kObjectAddedInCard);
    EXPECT_EQ(ev[1].code, ptp::ev::kObjectAddedInCard);
    EXPECT_EQ(ev[2].code, ptp::ev::kCaptureComplete);
}

// A recorded movie is announced with the standard object-added event (handle class 11) and then
// 0xC105; recording is refused while prohibited.
TEST_F(CurlewCameraTest, MovieRecordingAnnouncesTheMovie) {
    Events();
    cam.SetInitialProperty(ptp::dpc::kMovRecInCardProhibit, PropValue::Num(1));
    EXPECT_EQ(cam.Transact(Req(ptp::kStartMovieRecInCard)).response, ptp::kInvalidStatus);
    cam.SetInitialProperty(ptp::dpc::kMovRecInCardProhibit, PropValue::Num(0));
    EXPECT_EQ(cam.Transact(Req(ptp::kEndMovieRecInCard)).response, ptp::kInvalidStatus);
    ASSERT_EQ(cam.Transact(Req(ptp::kStartMovieRecInCard)).response, ptp::kOk);
    ASSERT_EQ(cam.Transact(Req(ptp::kEndMovieRecInCard)).response, ptp::kOk);
    auto ev = Events();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].code, ptp::ev::kObjectAdded);
    std::uint32_t movie = ev[0].params[0];
    EXPECT_EQ(movie >> 27, 11u);
    EXPECT_EQ(ev[1].code, ptp::ev::kMovieRecordComplete);
    EXPECT_EQ(ev[1].params, (std::vector<std::uint32_t>{0}));

    PtpAnswer info = cam.Transact(Req(ptp::kGetObjectInfo, {movie}));
    ASSERT_EQ(info.response, ptp::kOk);
    EXPECT_EQ(U32At(info.data, 26), 1920u);  // ImagePixWidth
    PtpAnswer part = cam.Transact(Req(ptp::kGetPartialObject, {movie, 0, 2 * 1024 * 1024}));
    ASSERT_EQ(part.response, ptp::kOk);
    EXPECT_EQ(part.data.size(), 2u * 1024 * 1024);
    PtpAnswer piece = cam.Transact(Req(ptp::kGetPartialObjectHighSpeed, {movie, 1000, 1}));
    EXPECT_EQ(piece.data.size(), 1000u);
}

// Picture styles: presets are complete, a custom style holds only its head until written; a write
// lands in the block and lists the style in 0xD201 (announced); custom styles can be deleted.
TEST_F(CurlewCameraTest, PictureStylesAreReadWrittenAndDeleted) {
    Events();
    PtpAnswer preset = cam.Transact(Req(ptp::kGetImagetoneData, {3, 0}));
    ASSERT_EQ(preset.response, ptp::kOk);
    ASSERT_EQ(preset.data.size(), 610u);
    EXPECT_EQ(preset.data[0], 3);
    EXPECT_EQ(preset.data[30], 1);
    EXPECT_EQ(preset.data[31], 1);
    PtpAnswer custom = cam.Transact(Req(ptp::kGetImagetoneData, {202, 0}));
    ASSERT_EQ(custom.data.size(), 610u);
    EXPECT_EQ(custom.data[30], 0);
    EXPECT_EQ(cam.Transact(Req(ptp::kGetImagetoneInfo, {202})).data[3], 0);

    std::vector<std::uint8_t> style(preset.data.begin(), preset.data.begin() + 609);
    style[0] = 202;
    style[2] = 1;
    EXPECT_EQ(Send(ptp::kPloverSetVendorData, {202, 1, 0}, std::vector<std::uint8_t>(610, 1)).response,
              ptp::kInvalidParameter);  // the short form is at most 609 bytes
    ASSERT_EQ(Send(ptp::kPloverSetVendorData, {202, 1, 0}, style).response, ptp::kOk);
    PtpAnswer back = cam.Transact(Req(ptp::kGetImagetoneData, {202, 0}));
    EXPECT_TRUE(std::equal(style.begin(), style.end(), back.data.begin()));
    EXPECT_EQ(cam.Transact(Req(ptp::kGetImagetoneData, {202, 1})).data[30], 0);  // factory data unchanged
    PtpAnswer info = cam.Transact(Req(ptp::kGetImagetoneInfo, {202}));
    ASSERT_EQ(info.data.size(), 39u);
    EXPECT_EQ(info.data[0], 202);
    EXPECT_EQ(info.data[3], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&info.data[4])), "Vivid");
    auto ev = Events();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0], (EventRecord{ptp::ev::kDevicePropChanged, {ptp::dpc::kChangedImagetone}}));
    EXPECT_EQ(cam.Describe(ptp::dpc::kChangedImagetone).values, (std::vector<PropValue>{PropValue::Num(202)}));

    EXPECT_EQ(cam.Transact(Req(ptp::kDeleteImagetone, {202})).response, ptp::kOk);
    EXPECT_EQ(cam.Transact(Req(ptp::kGetImagetoneData, {202, 0})).data[30], 0);
    EXPECT_EQ(cam.Transact(Req(ptp::kDeleteImagetone, {3})).response, ptp::kInvalidParameter);
    EXPECT_EQ(cam.Transact(Req(ptp::kGetImagetoneData, {8, 0})).response, ptp::kInvalidParameter);
    EXPECT_EQ(cam.Transact(Req(ptp::kGetImagetoneInfo, {210})).response, ptp::kInvalidParameter);
}

TEST_F(CurlewCameraTest, VendorCommandsAnswerAsTheCameraDoes) {
    cam.busyPolls = 1;
    EXPECT_EQ(cam.Transact(Req(ptp::kDeviceReady)).response, ptp::kDeviceBusy);
    EXPECT_EQ(cam.Transact(Req(ptp::kDeviceReady)).response, ptp::kOk);
    EXPECT_EQ(cam.Transact(Req(ptp::kSetCameraLock, {1})).response, ptp::kOk);
    EXPECT_EQ(cam.cameraLock, 1u);
    EXPECT_EQ(cam.Transact(Req(ptp::kDeleteImage, {0})).response, ptp::kOk);  // the deletion has finished
    EXPECT_EQ(cam.Transact(Req(ptp::kDeleteImage, {0x28001234})).response, ptp::kInvalidObjectHandle);
    EXPECT_EQ(cam.Transact(Req(ptp::kMfDrive, {1, 100})).response, ptp::kNotLiveView);
    EXPECT_EQ(Send(ptp::kSetWBPresetData, {1, 0x01000100, 4}, {1, 2, 3, 4}).response, ptp::kOk);
    EXPECT_EQ(Send(ptp::kSetWBPresetData, {1, 0x01000100, 5}, {1, 2, 3, 4}).response, ptp::kInvalidParameter);
    PtpAnswer date = cam.Transact(Req(ptp::kGetDevicePropValue, {ptp::dpc::kDateTime}));
    EXPECT_EQ(date.data.size(), 33u);  // the 15 characters, the terminator and the count
    // The first family's own operations are not this camera's.
    for (std::uint16_t op : {ptp::kGetEventEx, ptp::kGetLiveViewImageEx, ptp::kSetControlMode, ptp::kGetObjectSize})
        EXPECT_EQ(cam.Transact(Req(op)).response, ptp::kOperationNotSupported) << std::hex << op;
}

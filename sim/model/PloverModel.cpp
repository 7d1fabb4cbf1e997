// clang-format off
// (data tables: one row per line)
// The first camera family's model: an invented body that answers the maker's vendor operations.
#include "sim/model/CameraModel.h"
#include "sim/model/PropertyBuilders.h"
#include "sim/model/Identity.h"
#include "sim/ptp/PtpCodes.h"

namespace ov::sim {

// MakePlover appends these rows to those of PloverProperties. The declaration stands outside the
// unnamed namespace below, which would give the function internal linkage and make it a different
// one.
std::vector<PropertySpec> PloverSettingsProperties();

namespace {

using namespace ptp;
using namespace model;

// The first part of the property table; MakePlover adds the rest. Row order carries through to the
// property list of DeviceInfo. A code should appear once over both parts, because FindProperty
// returns the first match and a later row with the same code would never be found, though its code
// would still be listed.
std::vector<PropertySpec> PloverProperties() {
    // After the settable flag come the factory default and the current value, then the range or
    // the enumeration; the battery thus defaults to 100 but starts at 80. Units differ between
    // rows. Shutter speeds hold the numerator in the high 16 bits and the denominator in the low
    // 16, so 0x000100FA is 1/250 s and 0x001E0001 is 30 s. Exposure times count 1/10000 s, so the
    // starting value 40 is the same 1/250 s. F-numbers are in hundredths (560 is f/5.6) and
    // exposure bias in thousandths of a stop (-666 is about -2/3).
    return {
        // Power and status.
        Range(dpc::kBatteryLevel, kUInt8, false, 100, 80, 0, 100, 1),     // battery level
        Enum(dpc::kPowerSource, kUInt8, false, 0, 0, {0, 1}),            // power source: battery, mains
        Value(dpc::kDeviceStatus, kUInt32, false, 0, 0),                  // camera status bits
        Text(dpc::kDateTime, true, "20250101T000000", "20250301T101500"),  // clock
        Enum(dpc::kSaveMedia, kUInt8, true, 0, 0, {0, 1, 2}),          // save media: card, computer, both
        Value(dpc::kRemainCountInMedia, kUInt32, false, 0, 1234),               // pictures left on the card
        Range(dpc::kRemainContinuousShooting, kUInt16, false, 360, 100, 0, 360, 1),   // pictures left in the burst buffer
        Enum(dpc::kActiveSlot, kUInt8, false, 1, 1, {0, 1, 2, 3}),      // active card slot
        Range(dpc::kExposureStatus, kInt8, false, 0, 0, -60, 60, 1),        // exposure indicator
        Enum(dpc::kRetractableLensWarningStatus, kUInt8, false, 0, 0, {0, 1}),            // retractable lens warning

        // Live view.
        Enum(dpc::kLiveViewImageModeHint, kUInt8, false, 1, 1, {0, 1, 2}),         // live-view mode hint
        Enum(dpc::kLiveViewImageMode, kUInt8, true, 0, 0, {0, 5}),             // live-view image mode
        Range(dpc::kLiveViewStatus, kUInt8, false, 0, 0, 0, 1, 1),          // live-view status
        Value(dpc::kLiveViewProhibit, kUInt32, false, 0, 0),                  // live-view prohibition bits
        Enum(dpc::kLiveViewImageSize, kUInt8, true, 2, 2, {1, 2, 3}),          // live-view picture size
        Enum(dpc::kLiveViewOn, kUInt8, false, 0, 0, {0, 1}),            // live view on
        Enum(dpc::kLiveViewImageStatus, kUInt8, false, 0, 0, {0, 1}),            // live-view picture ready
        Enum(dpc::kLiveViewSelector, kUInt8, true, 0, 0, {0, 1}),             // live-view selector: photo, movie
        Enum(dpc::kLiveViewPhotoShootingMode, kUInt8, true, 0, 0, {0, 1}),             // live-view photo shooting mode
        Enum(dpc::kLiveViewZoomArea, kUInt16, true, 0, 0, {0, 1, 2, 3, 4, 5}),// live-view zoom area
        Enum(dpc::kChangeMonitorOffStatus, kUInt8, false, 0, 0, {0, 1}),            // monitor off
        Value(dpc::kMovRecInCardProhibit, kUInt32, false, 0, 0),                  // movie recording prohibition bits

        // Picture.
        TextEnum(dpc::kImageSize, true, "6048x4024", "6048x4024",
                 {"6048x4024", "4528x3016", "3024x2016", "3936x2624", "2944x1968", "1968x1312"}),
        Enum(dpc::kCompressionSetting, kUInt8, true, 2, 2, {0, 1, 2, 4, 5, 6, 7, 8}),  // compression
        Enum(dpc::kWhiteBalance, kUInt16, true, 2, 2, {2, 4, 5, 6, 7, 0x8010, 0x8011, 0x8012, 0x8013, 0x8016}),
        Enum(dpc::kImageColorSpace, kUInt8, true, 0, 0, {0, 1}),             // colour space

        // Exposure.
        Enum(dpc::kFNumber, kUInt16, true, 560, 560,
             {280, 320, 350, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1100, 1300, 1400, 1600, 1800, 2000, 2200}),
        Enum(dpc::kExposureMeteringMode, kUInt16, true, 3, 3, {2, 3, 4, 0x8010}),
        Enum(dpc::kFlashMode, kUInt16, true, 0x8010, 0x8010, {2, 4, 0x8010, 0x8011, 0x8012, 0x8013}),
        Enum(dpc::kExposureTime, kUInt32, true, 40, 40, {2, 3, 4, 5, 8, 10, 13, 17, 20, 25, 40, 50, 80, 100, 125, 166, 200, 333,
                                             500, 1000, 2000, 5000, 10000}),
        Enum(dpc::kExposureProgramMode, kUInt16, false, 2, 2, {1, 2, 3, 4, 0x8010, 0x8050, 0x8051, 0x8052}),
        Enum(dpc::kExposureBiasCompensation, kInt16, true, 0, 0, {-3000, -2666, -2333, -2000, -1666, -1333, -1000, -666, -333, 0, 333, 666,
                                          1000, 1333, 1666, 2000, 2333, 2666, 3000}),
        Enum(dpc::kStillCaptureMode, kUInt16, true, 1, 1, {1, 2, 0x8010, 0x8011, 0x8019}),
        Range(dpc::kBurstNumber, kUInt16, true, 1, 1, 1, 65535, 1),      // burst number
        Value(dpc::kFocalLength, kUInt32, false, 5000, 5000),            // focal length, 1/100 mm
        Enum(dpc::kFocusMode, kUInt16, false, 0x8010, 0x8010, {1, 0x8010, 0x8011, 0x8013}),
        Enum(dpc::kSensitivity, kUInt32, true, 400, 400, {100, 125, 160, 200, 250, 320, 400, 500, 640, 800, 1000, 1250, 1600,
                                               2000, 2500, 3200, 4000, 5000, 6400, 12800, 25600}),
        Enum(dpc::kShutterSpeed, kUInt32, true, 0x000100FA, 0x000100FA,
             {0x00010FA0, 0x00010C80, 0x000109C4, 0x000107D0, 0x00010640, 0x000104E2, 0x000103E8, 0x00010320,
              0x00010280, 0x000101F4, 0x00010190, 0x00010140, 0x000100FA, 0x000100C8, 0x000100A0, 0x0001007D,
              0x00010064, 0x00010050, 0x0001003C, 0x00010032, 0x00010028, 0x0001001E, 0x0001000F, 0x00010008,
              0x00010004, 0x00010002, 0x00010001, 0x00020001, 0x00040001, 0x00080001, 0x001E0001}),
        Range(dpc::kFlexibleProgram, kInt8, true, 0, 0, -15, 15, 3),         // flexible program
        Enum(dpc::kAEBracketingStep, kUInt8, true, 4, 4, {2, 3, 4, 6, 12, 18}),   // bracketing step
        Enum(dpc::kActive_Tonalift, kUInt16, true, 0, 0, {0xFFFF, 0, 2, 3, 4, 5}),
        Enum(dpc::kISOAutoHiLimit, kUInt32, true, 6400, 6400, {200, 400, 800, 1600, 3200, 6400, 12800, 25600}),
        Enum(dpc::kIsoControl, kUInt8, true, 1, 1, {0, 1}),             // ISO auto control
        Range(dpc::kInternalFlashComp, kInt8, true, 0, 0, -18, 6, 1),          // built-in flash compensation
        Range(dpc::kShootingLimit, kUInt8, true, 200, 200, 1, 200, 1),     // shooting limit
        Text(dpc::kUserComment, true, "", ""),                           // user comment
        Text(dpc::kArtistName, true, "", ""),                           // artist
        Text(dpc::kCopyrightInfo, true, "", ""),                           // copyright
        Bytes(dpc::kTimeCodeOrigin, true, {0, 0, 0, 0}),                    // time-code origin
    };
}

// MakePlover puts this list into DeviceInfo, where a PTP host looks up what the camera supports.
// It differs from the second family's in more than length: events and live-view pictures are
// fetched here with kGetEventEx and kGetLiveViewImageEx, where the other list has kCheckEvent and
// kGetLiveViewImageOld.
std::vector<std::uint16_t> PloverOperations() {
    return {kGetDeviceInfo, kOpenSession, kCloseSession, kGetStorageIds, kGetObjectHandles, kGetObjectInfo, kGetObject,
            kGetThumb, kDeleteObject, kGetDevicePropDesc, kGetDevicePropValue, kSetDevicePropValue, kGetPartialObject,
            kStartAutoFocusRelease, kAfDrive, kSetCameraLock, kDeleteImage, kDeviceReady, kSetPreWbData,
            kGetImagetoneData, kSetImagetoneData, kDeleteImagetone, kStartLiveView, kEndLiveView, kMfDrive,
            kChangeAfArea, kAfDriveCancel, kInitiateCaptureRecInMedia, kGetVendorStorageIds, kStartMovieRecInCard,
            kEndMovieRecInCard, kTerminateCapture, kGetPartialObjectHighSpeed, kStartSpotWb, kEndSpotWb,
            kChangeSpotWbArea, kMeasureSpotWb, kEndSpotWbResultDisp, kTransferRawCompanion, kGetQKHandles,
            kGetQKAttrDesc, kGetQKAttrValue, kSetQKAttrValue, kGetQKGroupAttrDesc, kGetQKGroupAttrValue,
            kSetQKGroupAttrValue, kTestFlash, kGetEventEx, kSaveCameraSetting, kGetObjectSize, kChangeMonitorOff,
            kGetLiveViewCompressedSize, kStartTrackingAfArea, kEndTrackingAfArea, kChangeApplicationMode,
            kGetLiveViewImageEx, kGetManualSettingLensData, kInitiatePixelMapping, kSetControlMode, kResetSettings};
}

}  // namespace

// The first family's one body.
CameraModel MakePlover() {
    // Brings the key, names, USB ids and the maker's common DeviceInfo fields. What is not set
    // below keeps the default of its member, such as 0 for the sizes and poll counts.
    CameraModel m = ModelOfBody(kPloverModel, CameraFamilyKind::Plover);
    m.properties = PloverProperties();
    // The loop keeps the returned temporary vector alive until it ends, so its rows can be moved
    // out instead of copied.
    for (auto& p : PloverSettingsProperties()) m.properties.push_back(std::move(p));
    // A reference into m, so everything written through d ends up in the returned model.
    auto& d = m.deviceInfo;
    d.operations = PloverOperations();
    // The last two, for an interrupted and a started movie recording, are not in the second
    // family's list.
    d.events = {ev::kObjectAdded, ev::kDevicePropChanged, ev::kCaptureComplete, ev::kObjectAddedInSdram,
                ev::kObjectAddedInCard, ev::kCaptureCompleteRecInSdram, ev::kMovieRecordComplete,
                ev::kMovieRecordInterrupted, ev::kMovieRecordStarted};
    // Has to run after both parts of the table are in m.properties, or the codes of the later part
    // would be missing from DeviceInfo. Deriving the list keeps it in step with the table when a
    // row is added or removed.
    for (const auto& p : m.properties) d.properties.push_back(p.code);
    d.captureFormats = {kFormatExifJpeg, kFormatRaw};
    // Wider than the capture formats: TIFF, MOV and associations, which PTP uses for folders, can
    // be stored objects but are not offered as formats for a capture.
    d.imageFormats = {kFormatExifJpeg, kFormatRaw, kFormatTiff, kFormatMov, kFormatAssociation};
    d.deviceVersion = "V1.00";
    d.serialNumber = "3000101";
    m.liveViewSizeProperty = dpc::kLiveViewImageSize;
    // The codes match the enumeration 1, 2, 3 of kLiveViewImageSize in the table, so a new value
    // there needs a row here; without one FindLiveViewSize returns null for it. The property
    // starts at 2, which gives 640x480.
    m.liveViewSizes = {{1, 320, 240}, {2, 640, 480}, {3, 1024, 768}};
    // The JPEG of a live-view block starts at offset 384 here but at 128 in the second family, so
    // a reader has to know which family it talks to.
    m.liveViewHeaderSize = 384;
    // One readiness poll is answered busy after live view starts, which makes a host poll again;
    // the second family answers two that way.
    m.liveViewStartBusyPolls = 1;
    m.captureBusyPolls = 1;
    // Fixed, and not derived from kImageSize: that property starts at 6048x4024 while the JPEG of
    // a release is 600x400, so the two should not be expected to agree.
    m.stillWidth = 600;
    m.stillHeight = 400;
    return m;
}

}  // namespace ov::sim

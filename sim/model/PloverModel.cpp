// clang-format off
// (data tables: one row per line)
// The first camera family's model: an invented body that answers the maker's vendor operations.
#include "sim/model/CameraModel.h"
#include "sim/model/PropertyBuilders.h"
#include "sim/model/Identity.h"
#include "sim/ptp/PtpCodes.h"

namespace ov::sim {

std::vector<PropertySpec> PloverSettingsProperties();

namespace {

using namespace ptp;
using namespace model;

std::vector<PropertySpec> PloverProperties() {
    return {
        // Power and status.
        Range(0x5001, kUint8, false, 100, 80, 0, 100, 1),     // battery level
        Enum(0xD101, kUint8, false, 0, 0, {0, 1}),            // power source: battery, mains
        Value(0xD102, kUint32, false, 0, 0),                  // camera status bits
        Text(0x5011, true, "20250101T000000", "20250301T101500"),  // clock
        Enum(0xD10B, kUint8, true, 0, 0, {0, 1, 2}),          // save media: card, computer, both
        Value(0xD1F1, kUint32, false, 0, 1234),               // pictures left on the card
        Range(0xD1B4, kUint16, false, 360, 100, 0, 360, 1),   // pictures left in the burst buffer
        Enum(0xD1F2, kUint8, false, 1, 1, {0, 1, 2, 3}),      // active card slot
        Range(0xD1B1, kInt8, false, 0, 0, -60, 60, 1),        // exposure indicator
        Enum(0xD09C, kUint8, false, 0, 0, {0, 1}),            // retractable lens warning

        // Live view.
        Enum(0xD12E, kUint8, false, 1, 1, {0, 1, 2}),         // live-view mode hint
        Enum(0xD1BC, kUint8, true, 0, 0, {0, 5}),             // live-view image mode
        Range(0xD1A2, kUint8, false, 0, 0, 0, 1, 1),          // live-view status
        Value(0xD1A4, kUint32, false, 0, 0),                  // live-view prohibition bits
        Enum(0xD1AC, kUint8, true, 2, 2, {1, 2, 3}),          // live-view picture size
        Enum(0xD1B8, kUint8, false, 0, 0, {0, 1}),            // live view on
        Enum(0xD1BB, kUint8, false, 0, 0, {0, 1}),            // live-view picture ready
        Enum(0xD1A6, kUint8, true, 0, 0, {0, 1}),             // live-view selector: photo, movie
        Enum(0xD1AD, kUint8, true, 0, 0, {0, 1}),             // live-view photo shooting mode
        Enum(0xD1BD, kUint16, true, 0, 0, {0, 1, 2, 3, 4, 5}),// live-view zoom area
        Enum(0xD1BA, kUint8, false, 0, 0, {0, 1}),            // monitor off
        Value(0xD0A4, kUint32, false, 0, 0),                  // movie recording prohibition bits

        // Picture.
        TextEnum(0x5003, true, "6048x4024", "6048x4024",
                 {"6048x4024", "4528x3016", "3024x2016", "3936x2624", "2944x1968", "1968x1312"}),
        Enum(0x5004, kUint8, true, 2, 2, {0, 1, 2, 4, 5, 6, 7, 8}),  // compression
        Enum(0x5005, kUint16, true, 2, 2, {2, 4, 5, 6, 7, 0x8010, 0x8011, 0x8012, 0x8013, 0x8016}),
        Enum(0xD032, kUint8, true, 0, 0, {0, 1}),             // colour space

        // Exposure.
        Enum(0x5007, kUint16, true, 560, 560,
             {280, 320, 350, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1100, 1300, 1400, 1600, 1800, 2000, 2200}),
        Enum(0x500B, kUint16, true, 3, 3, {2, 3, 4, 0x8010}),
        Enum(0x500C, kUint16, true, 0x8010, 0x8010, {2, 4, 0x8010, 0x8011, 0x8012, 0x8013}),
        Enum(0x500D, kUint32, true, 40, 40, {2, 3, 4, 5, 8, 10, 13, 17, 20, 25, 40, 50, 80, 100, 125, 166, 200, 333,
                                             500, 1000, 2000, 5000, 10000}),
        Enum(0x500E, kUint16, false, 2, 2, {1, 2, 3, 4, 0x8010, 0x8050, 0x8051, 0x8052}),
        Enum(0x5010, kInt16, true, 0, 0, {-3000, -2666, -2333, -2000, -1666, -1333, -1000, -666, -333, 0, 333, 666,
                                          1000, 1333, 1666, 2000, 2333, 2666, 3000}),
        Enum(0x5013, kUint16, true, 1, 1, {1, 2, 0x8010, 0x8011, 0x8019}),
        Range(0x5018, kUint16, true, 1, 1, 1, 65535, 1),      // burst number
        Value(0x5008, kUint32, false, 5000, 5000),            // focal length, 1/100 mm
        Enum(0x500A, kUint16, false, 0x8010, 0x8010, {1, 0x8010, 0x8011, 0x8013}),
        Enum(0xD0B4, kUint32, true, 400, 400, {100, 125, 160, 200, 250, 320, 400, 500, 640, 800, 1000, 1250, 1600,
                                               2000, 2500, 3200, 4000, 5000, 6400, 12800, 25600}),
        Enum(0xD100, kUint32, true, 0x000100FA, 0x000100FA,
             {0x00010FA0, 0x00010C80, 0x000109C4, 0x000107D0, 0x00010640, 0x000104E2, 0x000103E8, 0x00010320,
              0x00010280, 0x000101F4, 0x00010190, 0x00010140, 0x000100FA, 0x000100C8, 0x000100A0, 0x0001007D,
              0x00010064, 0x00010050, 0x0001003C, 0x00010032, 0x00010028, 0x0001001E, 0x0001000F, 0x00010008,
              0x00010004, 0x00010002, 0x00010001, 0x00020001, 0x00040001, 0x00080001, 0x001E0001}),
        Range(0xD109, kInt8, true, 0, 0, -15, 15, 3),         // flexible program
        Enum(0xD0C1, kUint8, true, 4, 4, {2, 3, 4, 6, 12, 18}),   // bracketing step
        Enum(0xD14E, kUint16, true, 0, 0, {0xFFFF, 0, 2, 3, 4, 5}),
        Enum(0xD183, kUint32, true, 6400, 6400, {200, 400, 800, 1600, 3200, 6400, 12800, 25600}),
        Enum(0xD054, kUint8, true, 1, 1, {0, 1}),             // ISO auto control
        Range(0xD126, kInt8, true, 0, 0, -18, 6, 1),          // built-in flash compensation
        Range(0xD069, kUint8, true, 200, 200, 1, 200, 1),     // shooting limit
        Text(0xD090, true, "", ""),                           // user comment
        Text(0xD072, true, "", ""),                           // artist
        Text(0xD073, true, "", ""),                           // copyright
        Bytes(0xD1FD, true, {0, 0, 0, 0}),                    // time-code origin
    };
}

std::vector<std::uint16_t> PloverOperations() {
    return {kGetDeviceInfo, kOpenSession, kCloseSession, kGetStorageIds, kGetObjectHandles, kGetObjectInfo, kGetObject,
            kGetThumb, kDeleteObject, kGetDevicePropDesc, kGetDevicePropValue, kSetDevicePropValue, kGetPartialObject,
            kStartAutoFocusRelease, kAfDrive, kChangeCameraMode, kDeleteImage, kDeviceReady, kSetPreWbData,
            kGetImagetoneData, kSetImagetoneData, kDeleteImagetone, kStartLiveView, kEndLiveView, kMfDrive,
            kChangeAfArea, kAfDriveCancel, kInitiateCaptureRecInMedia, kGetVendorStorageIds, kStartMovieRecInCard,
            kEndMovieRecInCard, kTerminateCapture, kGetPartialObjectHighSpeed, kStartSpotWb, kEndSpotWb,
            kChangeSpotWbArea, kMeasureSpotWb, kEndSpotWbResultDisp, kTransferRawCompanion, kGetQkHandles,
            kGetQkAttrDesc, kGetQkAttrValue, kSetQkAttrValue, kGetQkGroupAttrDesc, kGetQkGroupAttrValue,
            kSetQkGroupAttrValue, kTestFlash, kGetEventEx, kSaveCameraSetting, kGetObjectSize, kChangeMonitorOff,
            kGetLiveViewCompressedSize, kStartTrackingAfArea, kEndTrackingAfArea, kChangeApplicationMode,
            kGetLiveViewImageEx, kGetManualSettingLensData, kInitiatePixelMapping, kSetControlMode, kResetSettings};
}

}  // namespace

// The first family's one body.
CameraModel MakePlover() {
    CameraModel m = ModelOfBody(kPloverModel, CameraFamilyKind::Plover);
    m.properties = PloverProperties();
    for (auto& p : PloverSettingsProperties()) m.properties.push_back(std::move(p));
    auto& d = m.deviceInfo;
    d.operations = PloverOperations();
    d.events = {kEvObjectAdded, kEvDevicePropChanged, kEvCaptureComplete, kEvObjectAddedInSdram,
                kEvObjectAddedInCard, kEvCaptureCompleteRecInSdram, kEvMovieRecordComplete,
                kEvMovieRecordInterrupted, kEvMovieRecordStarted};
    for (const auto& p : m.properties) d.properties.push_back(p.code);
    d.captureFormats = {kFormatExifJpeg, kFormatRaw};
    d.imageFormats = {kFormatExifJpeg, kFormatRaw, kFormatTiff, kFormatMov, kFormatAssociation};
    d.deviceVersion = "V1.00";
    d.serialNumber = "3000101";
    m.liveViewSizeProperty = 0xD1AC;
    m.liveViewSizes = {{1, 320, 240}, {2, 640, 480}, {3, 1024, 768}};
    m.liveViewHeaderSize = 384;
    m.liveViewStartBusyPolls = 1;
    m.captureBusyPolls = 1;
    m.stillWidth = 600;
    m.stillHeight = 400;
    return m;
}

}  // namespace ov::sim

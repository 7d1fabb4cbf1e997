// clang-format off
// (data tables: one row per line)
// The second camera family's four bodies: the properties they share with their PTP types and forms,
// and what sets one body apart.
#include "sim/model/CameraModel.h"
#include "sim/model/PropertyBuilders.h"
#include "sim/model/Identity.h"
#include "sim/ptp/PtpCodes.h"

namespace ov::sim {

namespace {

using namespace ptp;
using namespace model;

// An exposure time as the camera reports it: (numerator << 16) | denominator seconds.
constexpr std::int64_t Sec(std::int64_t numerator, std::int64_t denominator) { return (numerator << 16) | denominator; }
constexpr std::int64_t kBulb = 0xFFFFFFFF;

std::vector<PropertySpec> CurlewProperties() {
    return {
        // Picture.
        TextEnum(kPropImageSize, true, "6000x4000", "6000x4000", {"6000x4000", "4496x3000", "2992x2000"}),
        Enum(kPropCompression, kUint8, true, 2, 2, {0, 1, 2, 4, 5, 6, 7}),  // JPEG basic/normal/fine, RAW, RAW + JPEG
        Enum(0xD032, kUint8, true, 0, 0, {0, 1}),             // colour space
        Enum(0xD149, kUint8, true, 1, 1, {0, 1}),             // compressed RAW bit mode
        Enum(kPropImagetone, kUint16, true, 1, 1, {1, 2, 3, 4, 5, 6, 7, 201, 202, 203, 204, 205, 206, 207, 208, 209}),
        Enum(kPropChangedImagetone, kUint16, false, 0, 0, {}),  // picture styles changed so far
        Enum(0xD14E, kUint8, true, 0, 0, {0, 1, 2, 3, 4, 5}), // tone lift
        Enum(0xD06B, kUint8, true, 0, 0, {0, 1}),             // long-exposure noise reduction
        Enum(0xD070, kUint8, true, 2, 2, {0, 1, 2, 3}),       // high-sensitivity noise reduction
        Enum(0xD0F8, kUint8, true, 0, 0, {0, 1}),             // automatic distortion control
        Enum(0xD0F7, kUint8, true, 1, 1, {0, 1, 2, 3}),       // vignette control
        Enum(0xD130, kUint8, true, 0, 0, {0, 1, 2, 3, 4, 5}), // high dynamic range
        Range(0xD0F9, kUint8, true, 13, 13, 0, 18, 1),        // scene mode
        Range(0xD037, kUint8, true, 11, 11, 0, 11, 1),        // effect mode
        Enum(0xD036, kUint8, true, 0, 0, {0, 1}),             // video mode
        Text(0xD090, true, "", ""),                           // user comment
        Range(0xD091, kUint8, true, 0, 0, 0, 1, 1),           // comment enabled
        Range(0xD053, kUint8, true, 0, 0, 0, 1, 1),           // copyright enabled
        Text(0xD072, true, "", ""),                           // artist
        Text(0xD073, true, "", ""),                           // copyright

        // White balance.
        Enum(0x5005, kUint16, true, 2, 2, {2, 6, 5, 4, 7, 0x8010, 0x8011, 0x8012, 0x8013}),
        Range(0xD017, kUint16, true, 612, 612, 0, 1224, 1),   // tune: auto
        Range(0xD018, kUint16, true, 612, 612, 0, 1224, 1),   // tune: incandescent
        Range(0xD14F, kUint8, true, 3, 3, 0, 6, 1),           // fluorescent type
        Range(0xD019, kUint16, true, 612, 612, 0, 1224, 1),   // tune: fluorescent
        Range(0xD01A, kUint16, true, 612, 612, 0, 1224, 1),   // tune: sunny
        Range(0xD01B, kUint16, true, 612, 612, 0, 1224, 1),   // tune: flash
        Range(0xD01C, kUint16, true, 612, 612, 0, 1224, 1),   // tune: cloudy
        Range(0xD01D, kUint16, true, 612, 612, 0, 1224, 1),   // tune: shade
        Range(0xD01F, kUint8, true, 0, 0, 0, 1, 1),           // preset number
        Value(0xD025, kUint32, false, 0x01000100, 0x01400120),  // gains of the preset (red, blue)
        Value(0xD026, kUint32, false, 0x01000100, 0x01200140),
        Range(0xD015, kUint8, true, 0, 0, 0, 1, 1),           // menu bank reset

        // Exposure.
        Enum(0x500E, kUint16, true, 2, 2, {2, 4, 3, 1, 0x8010, 0x8016, 0x8018, 0x8019}),  // program mode
        Enum(0xD100, kUint32, true, Sec(1, 60), Sec(1, 60),
             {Sec(30, 1), Sec(25, 1), Sec(20, 1), Sec(15, 1), Sec(13, 1), Sec(10, 1), Sec(8, 1), Sec(6, 1), Sec(5, 1),
              Sec(4, 1), Sec(3, 1), Sec(25, 10), Sec(2, 1), Sec(16, 10), Sec(15, 10), Sec(13, 10), Sec(1, 1),
              Sec(10, 13), Sec(10, 15), Sec(10, 16), Sec(1, 2), Sec(10, 25), Sec(1, 3), Sec(1, 4), Sec(1, 5), Sec(1, 6),
              Sec(1, 8), Sec(1, 10), Sec(1, 13), Sec(1, 15), Sec(1, 20), Sec(1, 25), Sec(1, 30), Sec(1, 40), Sec(1, 45),
              Sec(1, 50), Sec(1, 60), Sec(1, 80), Sec(1, 90), Sec(1, 100), Sec(1, 125), Sec(1, 160), Sec(1, 180),
              Sec(1, 200), Sec(1, 250), Sec(1, 320), Sec(1, 350), Sec(1, 400), Sec(1, 500), Sec(1, 640), Sec(1, 750),
              Sec(1, 800), Sec(1, 1000), Sec(1, 1250), Sec(1, 1500), Sec(1, 1600), Sec(1, 2000), Sec(1, 2500),
              Sec(1, 3000), Sec(1, 3200), Sec(1, 4000), kBulb}),  // shutter speed
        Enum(0x5007, kUint16, true, 560, 560,
             {350, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1100, 1300, 1400, 1600, 1800, 2000, 2200}),  // f-number, 1/100
        Range(0xD109, kInt8, true, 0, 0, -30, 30, 2),         // flexible program, sixths of a stop
        Enum(0x5010, kInt16, true, 0, 0, {-5000, -4666, -4333, -4000, -3666, -3333, -3000, -2666, -2333, -2000, -1666,
                                          -1333, -1000, -666, -333, 0, 333, 666, 1000, 1333, 1666, 2000, 2333, 2666,
                                          3000, 3333, 3666, 4000, 4333, 4666, 5000}),  // exposure bias, 1/1000 stop
        Enum(0x500B, kUint16, true, 3, 3, {3, 2, 4}),         // metering mode
        Enum(0x500F, kUint16, true, 200, 200, {100, 125, 160, 200, 250, 320, 400, 500, 640, 800, 1000, 1250, 1600,
                                               2000, 2500, 3200, 4000, 5000, 6400}),  // exposure index (ISO)
        Enum(0xD054, kUint8, true, 0, 0, {0, 1}),             // ISO auto control
        Enum(0xD16A, kUint8, true, 0, 0, {0, 1}),             // sensitivity auto (0 on)
        Range(0xD164, kUint8, true, 12, 12, 0, 28, 1),        // ISO auto: slowest shutter time
        Enum(0xD183, kUint8, true, 6, 6, {0, 1, 2, 3, 4, 5, 6}),  // ISO auto: high limit
        Range(0xD1F4, kInt8, true, 0, 0, -2, 2, 1),           // ISO auto: automatic slowest time
        Range(0xD0B5, kUint32, false, 200, 200, 100, 102400, 1),  // sensitivity in use
        Enum(0xD056, kUint8, true, 0, 0, {0, 1}),             // EV interval
        Range(0xD1B1, kInt8, false, 0, 0, -60, 60, 1),        // exposure indicator
        Range(0xD1B3, kUint8, false, 1, 1, 0, 1, 1),          // exposure indicator valid
        Range(0xD105, kUint8, false, 0, 0, 0, 1, 1),          // exposure locked
        Range(0xD0C0, kUint8, true, 0, 0, 0, 1, 1),           // bracketing on
        Range(0xD0C1, kUint8, true, 0, 0, 0, 7, 1),           // AE bracketing step
        Value(0xD0C2, kUint8, false, 4, 4),                   // AE bracketing count
        Enum(0xD0C4, kUint8, true, 1, 1, {0, 1, 2}),          // WB bracketing step
        Value(0xD0C5, kUint8, false, 2, 2),                   // WB bracketing count
        Value(0xD0C6, kUint8, false, 0, 0),                   // bracketing type
        Range(0xD0C3, kUint8, false, 1, 1, 1, 3, 1),          // shots left in the bracket
        Enum(0xD078, kUint8, true, 1, 1, {0, 1, 2, 3, 4}),    // bracketing variation

        // Focus.
        Enum(0x500A, kUint16, false, 0x8010, 0x8010, {1, 0x8010, 0x8011, 0x8012, 0x8013}),  // focus mode
        Enum(0x501C, kUint16, true, 0x8010, 0x8010, {2, 0x8010, 0x8011, 0x8012, 0x8013, 0x8014}),  // focus metering mode
        Enum(0xD161, kUint8, true, 2, 2, {0, 1, 2, 3, 4}),    // AF mode
        Enum(0xD061, kUint8, true, 0, 0, {0, 1, 2, 3, 4}),    // AF mode in live view
        Enum(0xD05D, kUint8, true, 1, 1, {0, 1, 2, 3}),       // focus area mode
        Range(0xD108, kUint8, true, 1, 1, 0, 39, 1),          // focus point
        Enum(0xD048, kUint8, true, 0, 0, {0, 1}),             // AF-C priority
        Range(0xD08D, kUint8, true, 0, 0, 0, 1, 1),           // AF area point
        Range(0xD104, kUint8, false, 0, 0, 0, 1, 1),          // focus locked

        // Shooting.
        Enum(0x5013, kUint16, true, 1, 1, {1, 2, 0x8010, 0x8011, 0x8014, 0x8015, 0x8016}),  // still capture mode
        Range(0x5018, kUint16, true, 1, 1, 1, 100, 1),        // burst number
        Range(0xD1B4, kUint8, false, 100, 100, 0, 100, 1),    // shots left in the burst buffer
        Enum(kPropSaveMedia, kUint8, true, 0, 0, {0, 1, 2}),  // card, computer, both
        Value(0xD1F1, kUint16, false, 1234, 1234),            // pictures left on the card
        Range(0xD092, kUint8, true, 0, 0, 0, 1, 1),           // inclination recorded
        Range(0xD10E, kUint8, false, 0, 0, 0, 3, 1),          // inclination
        Value(0xD102, kUint8, false, 0, 0),                   // camera status bits
        Range(0xD1B2, kUint8, false, 0, 0, 0, 1, 1),          // information display error
        Range(0xD1B0, kUint8, false, 0, 0, 0, 3, 1),          // blinking status
        Enum(0xD1B5, kUint16, false, 0, 0, {0, 0x8010, 0x8011, 0x8012, 0x8013, 0x8020}),  // automatic scene
        Text(kPropDateTime, true, "20250101T000000", "20250301T101500"),
        Range(0xD163, kUint8, true, 0, 0, 0, 1, 1),
        Enum(0xD1F0, kUint8, true, 0, 0, {0, 1}),             // computer in control

        // Power and lens.
        Range(0x5001, kUint8, false, 100, 80, 0, 100, 1),     // battery level
        Enum(0xD101, kUint8, false, 0, 0, {0, 1}),            // power source: battery, mains
        Value(0x5008, kUint32, false, 3500, 3500),            // focal length, 1/100 mm
        Value(0xD0E0, kUint16, false, 0, 100),                // lens identifier
        Range(0xD0E1, kUint8, false, 1, 1, 0, 1, 1),
        Range(0xD0E2, kUint8, false, 0, 2, 0, 255, 1),        // lens type bits
        Value(0xD0E3, kUint32, false, 1800, 1800),            // focal length range, 1/100 mm
        Value(0xD0E4, kUint32, false, 5500, 5500),
        Value(0xD0E5, kUint16, false, 350, 350),              // largest aperture at both ends, 1/100
        Value(0xD0E6, kUint16, false, 560, 560),
        Enum(0xD09C, kUint8, false, 0, 0, {0, 1}),            // retractable lens warning

        // Flash.
        Enum(0x500C, kUint16, true, 0x8010, 0x8010, {0x8010, 0x8011, 0x8012, 4, 0x8013, 2}),  // flash mode
        Enum(0xD167, kUint8, true, 0, 0, {0, 1, 2}),          // built-in flash mode
        Range(0xD126, kInt8, true, 0, 0, -18, 6, 1),          // built-in flash compensation
        Range(0xD1C0, kUint8, false, 0, 0, 0, 1, 1),          // built-in flash status
        Range(0xD1C1, kUint8, false, 0, 0, 0, 1, 1),
        Range(0xD12D, kInt8, false, 0, 0, 0, 1, 1),
        Range(0xD120, kUint8, false, 0, 0, 0, 1, 1),          // external flash status
        Range(0xD121, kUint8, false, 0, 0, 0, 1, 1),
        Enum(0xD122, kUint8, false, 0, 0, {0, 3, 2}),
        Range(0xD124, kInt8, false, 0, 0, -18, 18, 1),        // external flash compensation
        Enum(0xD125, kUint8, false, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7}),  // external flash mode

        // Live view.
        Range(0xD1A2, kUint8, false, 0, 0, 0, 1, 1),          // live-view status
        Value(kPropLiveViewProhibit, kUint32, false, 0, 0),   // live-view prohibition bits
        Enum(kPropLiveViewImageSize, kUint8, true, 2, 2, {1, 2}),  // 320 x 240, 640 x 480
        Range(0xD1A3, kUint8, true, 0, 0, 0, 5, 1),           // live-view zoom rate

        // Movie.
        Enum(0xD0A0, kUint8, true, 0, 0, {0, 1, 2, 3, 4, 5, 6}),  // screen size
        Range(0xD0A2, kUint8, true, 0, 0, 0, 5, 1),           // microphone
        Enum(0xD0A6, kUint8, true, 0, 0, {0, 1}),             // manual movie settings
        Enum(0xD0A7, kUint8, true, 0, 0, {0, 1}),             // movie quality
        Range(0xD0A8, kUint8, true, 15, 15, 1, 20, 1),        // microphone level
        Range(0xD0AA, kUint8, true, 0, 0, 0, 1, 1),           // wind noise reduction
        Value(kPropMovieRecProhibit, kUint32, false, 0, 0),   // movie recording prohibition bits
    };
}

std::vector<std::uint16_t> CurlewOperations() {
    return {kGetDeviceInfo, kOpenSession, kCloseSession, kGetStorageIds, kGetObjectHandles, kGetObjectInfo, kGetObject,
            kGetThumb, kGetDevicePropDesc, kGetDevicePropValue, kSetDevicePropValue, kGetPartialObject, kAfDrive,
            kChangeCameraMode, kDeleteImage, kCheckEventOld, kDeviceReady, kSendWbPresetData, kGetImagetoneData,
            kDeleteImagetone, kGetImagetoneInfo, kStartLiveView, kEndLiveView, kGetLiveViewImageOld, kMfDrive,
            kChangeAfArea, kAfDriveCancel, kInitiateCaptureRecInMedia, kGetVendorStorageIds, kStartMovieRecInCard,
            kEndMovieRecInCard, kTerminateCapture, kGetPartialObjectHighSpeed, kTransferRawCompanion,
            kSetVendorData940E};
}

CameraModel MakeCurlew(const ModelIdentity& body, const char* serialNumber) {
    CameraModel m = ModelOfBody(body, CameraFamilyKind::Curlew);
    m.properties = CurlewProperties();
    auto& d = m.deviceInfo;
    d.operations = CurlewOperations();
    d.events = {kEvObjectAdded, kEvDevicePropChanged, kEvCaptureComplete, kEvObjectAddedInSdram,
                kEvObjectAddedInCard, kEvCaptureCompleteRecInSdram, kEvMovieRecordComplete};
    d.captureFormats = {kFormatExifJpeg, kFormatRaw};
    d.imageFormats = {kFormatExifJpeg, kFormatRaw, kFormatMov, kFormatAssociation};
    d.deviceVersion = "V1.10";
    d.serialNumber = serialNumber;
    m.liveViewSizeProperty = kPropLiveViewImageSize;
    m.liveViewSizes = {{1, 320, 240}, {2, 640, 480}};
    m.liveViewHeaderSize = 128;
    m.liveViewStartBusyPolls = 2;
    m.captureBusyPolls = 1;
    m.stillWidth = 600;
    m.stillHeight = 400;
    return m;
}

}  // namespace

std::vector<CameraModel> MakeCurlewModels() {
    std::vector<CameraModel> models = {MakeCurlew(kCurlewModels[0], "4000201"), MakeCurlew(kCurlewModels[1], "4000301"),
                                       MakeCurlew(kCurlewModels[2], "4000351"), MakeCurlew(kCurlewModels[3], "4000501")};
    // The newest body reports its lens type bits 64 bits wide.
    for (auto& p : models.back().properties)
        if (p.code == 0xD0E2) p = model::Range(0xD0E2, ptp::kUint64, false, 0, 2, 0, 511, 1);
    return models;
}

}  // namespace ov::sim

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
        TextEnum(dpc::kImageSize, true, "6000x4000", "6000x4000", {"6000x4000", "4496x3000", "2992x2000"}),
        Enum(dpc::kCompressionSetting, kUInt8, true, 2, 2, {0, 1, 2, 4, 5, 6, 7}),  // JPEG basic/normal/fine, RAW, RAW + JPEG
        Enum(dpc::kImageColorSpace, kUInt8, true, 0, 0, {0, 1}),             // colour space
        Enum(dpc::kCompressRAWBitMode, kUInt8, true, 1, 1, {0, 1}),             // compressed RAW bit mode
        Enum(dpc::kImagetone, kUInt16, true, 1, 1, {1, 2, 3, 4, 5, 6, 7, 201, 202, 203, 204, 205, 206, 207, 208, 209}),
        Enum(dpc::kChangedImagetone, kUInt16, false, 0, 0, {}),  // picture styles changed so far
        Enum(dpc::kActive_Tonalift, kUInt8, true, 0, 0, {0, 1, 2, 3, 4, 5}), // tone lift
        Enum(dpc::kNoiseReduction, kUInt8, true, 0, 0, {0, 1}),             // long-exposure noise reduction
        Enum(dpc::kNoiseReductionHighISO, kUInt8, true, 2, 2, {0, 1, 2, 3}),       // high-sensitivity noise reduction
        Enum(dpc::kAutoDistortion, kUInt8, true, 0, 0, {0, 1}),             // automatic distortion control
        Enum(dpc::kVignetteControl, kUInt8, true, 1, 1, {0, 1, 2, 3}),       // vignette control
        Enum(dpc::kHDRMode, kUInt8, true, 0, 0, {0, 1, 2, 3, 4, 5}), // high dynamic range
        Range(dpc::kSceneMode, kUInt8, true, 13, 13, 0, 18, 1),        // scene mode
        Range(dpc::kEffectMode, kUInt8, true, 11, 11, 0, 11, 1),        // effect mode
        Enum(dpc::kVideoMode, kUInt8, true, 0, 0, {0, 1}),             // video mode
        Text(dpc::kUserComment, true, "", ""),                           // user comment
        Range(dpc::kEnableComment, kUInt8, true, 0, 0, 0, 1, 1),           // comment enabled
        Range(dpc::kEnableCopyright, kUInt8, true, 0, 0, 0, 1, 1),           // copyright enabled
        Text(dpc::kArtistName, true, "", ""),                           // artist
        Text(dpc::kCopyrightInfo, true, "", ""),                           // copyright

        // White balance.
        Enum(dpc::kWhiteBalance, kUInt16, true, 2, 2, {2, 6, 5, 4, 7, 0x8010, 0x8011, 0x8012, 0x8013}),
        Range(dpc::kWBTuneAuto, kUInt16, true, 612, 612, 0, 1224, 1),   // tune: auto
        Range(dpc::kWBTuneIncandescent, kUInt16, true, 612, 612, 0, 1224, 1),   // tune: incandescent
        Range(dpc::kWBFluorescentType, kUInt8, true, 3, 3, 0, 6, 1),           // fluorescent type
        Range(dpc::kWBTuneFluorescent, kUInt16, true, 612, 612, 0, 1224, 1),   // tune: fluorescent
        Range(dpc::kWBTuneSunny, kUInt16, true, 612, 612, 0, 1224, 1),   // tune: sunny
        Range(dpc::kWBTuneFlash, kUInt16, true, 612, 612, 0, 1224, 1),   // tune: flash
        Range(dpc::kWBTuneCloudy, kUInt16, true, 612, 612, 0, 1224, 1),   // tune: cloudy
        Range(dpc::kWBTuneShade, kUInt16, true, 612, 612, 0, 1224, 1),   // tune: shade
        Range(dpc::kWBPresetNumber, kUInt8, true, 0, 0, 0, 1, 1),           // preset number
        Value(dpc::kWBGainD025, kUInt32, false, 0x01000100, 0x01400120),  // gains of the preset (red, blue)
        Value(dpc::kWBGainD026, kUInt32, false, 0x01000100, 0x01200140),
        Range(dpc::kResetMenuBank, kUInt8, true, 0, 0, 0, 1, 1),           // menu bank reset

        // Exposure.
        Enum(dpc::kExposureProgramMode, kUInt16, true, 2, 2, {2, 4, 3, 1, 0x8010, 0x8016, 0x8018, 0x8019}),  // program mode
        Enum(dpc::kShutterSpeed, kUInt32, true, Sec(1, 60), Sec(1, 60),
             {Sec(30, 1), Sec(25, 1), Sec(20, 1), Sec(15, 1), Sec(13, 1), Sec(10, 1), Sec(8, 1), Sec(6, 1), Sec(5, 1),
              Sec(4, 1), Sec(3, 1), Sec(25, 10), Sec(2, 1), Sec(16, 10), Sec(15, 10), Sec(13, 10), Sec(1, 1),
              Sec(10, 13), Sec(10, 15), Sec(10, 16), Sec(1, 2), Sec(10, 25), Sec(1, 3), Sec(1, 4), Sec(1, 5), Sec(1, 6),
              Sec(1, 8), Sec(1, 10), Sec(1, 13), Sec(1, 15), Sec(1, 20), Sec(1, 25), Sec(1, 30), Sec(1, 40), Sec(1, 45),
              Sec(1, 50), Sec(1, 60), Sec(1, 80), Sec(1, 90), Sec(1, 100), Sec(1, 125), Sec(1, 160), Sec(1, 180),
              Sec(1, 200), Sec(1, 250), Sec(1, 320), Sec(1, 350), Sec(1, 400), Sec(1, 500), Sec(1, 640), Sec(1, 750),
              Sec(1, 800), Sec(1, 1000), Sec(1, 1250), Sec(1, 1500), Sec(1, 1600), Sec(1, 2000), Sec(1, 2500),
              Sec(1, 3000), Sec(1, 3200), Sec(1, 4000), kBulb}),  // shutter speed
        Enum(dpc::kFNumber, kUInt16, true, 560, 560,
             {350, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1100, 1300, 1400, 1600, 1800, 2000, 2200}),  // f-number, 1/100
        Range(dpc::kFlexibleProgram, kInt8, true, 0, 0, -30, 30, 2),         // flexible program, sixths of a stop
        Enum(dpc::kExposureBiasCompensation, kInt16, true, 0, 0, {-5000, -4666, -4333, -4000, -3666, -3333, -3000, -2666, -2333, -2000, -1666,
                                          -1333, -1000, -666, -333, 0, 333, 666, 1000, 1333, 1666, 2000, 2333, 2666,
                                          3000, 3333, 3666, 4000, 4333, 4666, 5000}),  // exposure bias, 1/1000 stop
        Enum(dpc::kExposureMeteringMode, kUInt16, true, 3, 3, {3, 2, 4}),         // metering mode
        Enum(dpc::kExposureIndex, kUInt16, true, 200, 200, {100, 125, 160, 200, 250, 320, 400, 500, 640, 800, 1000, 1250, 1600,
                                               2000, 2500, 3200, 4000, 5000, 6400}),  // exposure index (ISO)
        Enum(dpc::kIsoControl, kUInt8, true, 0, 0, {0, 1}),             // ISO auto control
        Enum(dpc::kSensitivityAuto, kUInt8, true, 0, 0, {0, 1}),             // sensitivity auto (0 on)
        Range(dpc::kISOAutoShutterTime, kUInt8, true, 12, 12, 0, 28, 1),        // ISO auto: slowest shutter time
        Enum(dpc::kISOAutoHiLimit, kUInt8, true, 6, 6, {0, 1, 2, 3, 4, 5, 6}),  // ISO auto: high limit
        Range(dpc::kISOAutoShutterTimeAutoValue, kInt8, true, 0, 0, -2, 2, 1),           // ISO auto: automatic slowest time
        Range(dpc::kISOControlSensitivity, kUInt32, false, 200, 200, 100, 102400, 1),  // sensitivity in use
        Enum(dpc::kEVInterval, kUInt8, true, 0, 0, {0, 1}),             // EV interval
        Range(dpc::kExposureStatus, kInt8, false, 0, 0, -60, 60, 1),        // exposure indicator
        Range(dpc::kExposureStatusFlag, kUInt8, false, 1, 1, 0, 1, 1),          // exposure indicator valid
        Range(dpc::kLockExposure, kUInt8, false, 0, 0, 0, 1, 1),          // exposure locked
        Range(dpc::kEnableBracketing, kUInt8, true, 0, 0, 0, 1, 1),           // bracketing on
        Range(dpc::kAEBracketingStep, kUInt8, true, 0, 0, 0, 7, 1),           // AE bracketing step
        Value(dpc::kAEBracketNum, kUInt8, false, 4, 4),                   // AE bracketing count
        Enum(dpc::kWBBracketingStep, kUInt8, true, 1, 1, {0, 1, 2}),          // WB bracketing step
        Value(dpc::kWBBracketNum, kUInt8, false, 2, 2),                   // WB bracketing count
        Value(dpc::kKLXBracketingType, kUInt8, false, 0, 0),                   // bracketing type
        Range(dpc::kBracketingCount, kUInt8, false, 1, 1, 1, 3, 1),          // shots left in the bracket
        Enum(dpc::kBracketingVary, kUInt8, true, 1, 1, {0, 1, 2, 3, 4}),    // bracketing variation

        // Focus.
        Enum(dpc::kFocusMode, kUInt16, false, 0x8010, 0x8010, {1, 0x8010, 0x8011, 0x8012, 0x8013}),  // focus mode
        Enum(dpc::kFocusMeteringMode, kUInt16, true, 0x8010, 0x8010, {2, 0x8010, 0x8011, 0x8012, 0x8013, 0x8014}),  // focus metering mode
        Enum(dpc::kAFMode, kUInt8, true, 2, 2, {0, 1, 2, 3, 4}),    // AF mode
        Enum(dpc::kAFModeAtLiveView, kUInt8, true, 0, 0, {0, 1, 2, 3, 4}),    // AF mode in live view
        Enum(dpc::kFocusAreaMode, kUInt8, true, 1, 1, {0, 1, 2, 3}),       // focus area mode
        Range(dpc::kFocusPreferredArea, kUInt8, true, 1, 1, 0, 39, 1),          // focus point
        Enum(dpc::kAFcPriority, kUInt8, true, 0, 0, {0, 1}),             // AF-C priority
        Range(dpc::kAFAreaPoint, kUInt8, true, 0, 0, 0, 1, 1),           // AF area point
        Range(dpc::kLockFocus, kUInt8, false, 0, 0, 0, 1, 1),          // focus locked

        // Shooting.
        Enum(dpc::kStillCaptureMode, kUInt16, true, 1, 1, {1, 2, 0x8010, 0x8011, 0x8014, 0x8015, 0x8016}),  // still capture mode
        Range(dpc::kBurstNumber, kUInt16, true, 1, 1, 1, 100, 1),        // burst number
        Range(dpc::kRemainContinuousShooting, kUInt8, false, 100, 100, 0, 100, 1),    // shots left in the burst buffer
        Enum(dpc::kSaveMedia, kUInt8, true, 0, 0, {0, 1, 2}),  // card, computer, both
        Value(dpc::kRemainCountInMedia, kUInt16, false, 1234, 1234),            // pictures left on the card
        Range(dpc::kCameraInclinationMode, kUInt8, true, 0, 0, 0, 1, 1),           // inclination recorded
        Range(dpc::kCameraInclination, kUInt8, false, 0, 0, 0, 3, 1),          // inclination
        Value(dpc::kDeviceStatus, kUInt8, false, 0, 0),                   // camera status bits
        Range(dpc::kInfoDisplayErrStatus, kUInt8, false, 0, 0, 0, 1, 1),          // information display error
        Range(dpc::kBlinkingStatus, kUInt8, false, 0, 0, 0, 3, 1),          // blinking status
        Enum(dpc::kAutoSceneModeStatus, kUInt16, false, 0, 0, {0, 0x8010, 0x8011, 0x8012, 0x8013, 0x8020}),  // automatic scene
        Text(dpc::kDateTime, true, "20250101T000000", "20250301T101500"),
        Range(dpc::kPropertyD163, kUInt8, true, 0, 0, 0, 1, 1),
        Enum(dpc::kComputerControl, kUInt8, true, 0, 0, {0, 1}),             // computer in control

        // Power and lens.
        Range(dpc::kBatteryLevel, kUInt8, false, 100, 80, 0, 100, 1),     // battery level
        Enum(dpc::kPowerSource, kUInt8, false, 0, 0, {0, 1}),            // power source: battery, mains
        Value(dpc::kFocalLength, kUInt32, false, 3500, 3500),            // focal length, 1/100 mm
        Value(dpc::kLensInfoD0E0, kUInt16, false, 0, 100),                // lens identifier
        Range(dpc::kLensInfoD0E1, kUInt8, false, 1, 1, 0, 1, 1),
        Range(dpc::kLensType, kUInt8, false, 0, 2, 0, 255, 1),        // lens type bits
        Value(dpc::kFocalLengthMin, kUInt32, false, 1800, 1800),            // focal length range, 1/100 mm
        Value(dpc::kFocalLengthMax, kUInt32, false, 5500, 5500),
        Value(dpc::kLensMaxApertureMin, kUInt16, false, 350, 350),              // largest aperture at both ends, 1/100
        Value(dpc::kLensMaxApertureMax, kUInt16, false, 560, 560),
        Enum(dpc::kRetractableLensWarningStatus, kUInt8, false, 0, 0, {0, 1}),            // retractable lens warning

        // Flash.
        Enum(dpc::kFlashMode, kUInt16, true, 0x8010, 0x8010, {0x8010, 0x8011, 0x8012, 4, 0x8013, 2}),  // flash mode
        Enum(dpc::kInternalFlxMode, kUInt8, true, 0, 0, {0, 1, 2}),          // built-in flash mode
        Range(dpc::kInternalFlashComp, kInt8, true, 0, 0, -18, 6, 1),          // built-in flash compensation
        Range(dpc::kInternalFlashStatusD1C0, kUInt8, false, 0, 0, 0, 1, 1),          // built-in flash status
        Range(dpc::kInternalFlashStatusD1C1, kUInt8, false, 0, 0, 0, 1, 1),
        Range(dpc::kPropertyD12D, kInt8, false, 0, 0, 0, 1, 1),
        Range(dpc::kExternalFlashStatusD120, kUInt8, false, 0, 0, 0, 1, 1),          // external flash status
        Range(dpc::kExternalFlashStatusD121, kUInt8, false, 0, 0, 0, 1, 1),
        Enum(dpc::kExternalFlashStatusD122, kUInt8, false, 0, 0, {0, 3, 2}),
        Range(dpc::kExternalFlashComp, kInt8, false, 0, 0, -18, 18, 1),        // external flash compensation
        Enum(dpc::kExternalNewTypeFlashMode, kUInt8, false, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7}),  // external flash mode

        // Live view.
        Range(dpc::kLiveViewStatus, kUInt8, false, 0, 0, 0, 1, 1),          // live-view status
        Value(dpc::kLiveViewProhibit, kUInt32, false, 0, 0),   // live-view prohibition bits
        Enum(dpc::kLiveViewImageSize, kUInt8, true, 2, 2, {1, 2}),  // 320 x 240, 640 x 480
        Range(dpc::kLiveViewImageZoomRate, kUInt8, true, 0, 0, 0, 5, 1),           // live-view zoom rate

        // Movie.
        Enum(dpc::kMovieScreenSize, kUInt8, true, 0, 0, {0, 1, 2, 3, 4, 5, 6}),  // screen size
        Range(dpc::kMovieRecMicrophone, kUInt8, true, 0, 0, 0, 5, 1),           // microphone
        Enum(dpc::kMovieManualSetting, kUInt8, true, 0, 0, {0, 1}),             // manual movie settings
        Enum(dpc::kMovieImageQuality, kUInt8, true, 0, 0, {0, 1}),             // movie quality
        Range(dpc::kMovieRecMicrophoneValue, kUInt8, true, 15, 15, 1, 20, 1),        // microphone level
        Range(dpc::kMovieWindNoiseReduction, kUInt8, true, 0, 0, 0, 1, 1),           // wind noise reduction
        Value(dpc::kMovRecInCardProhibit, kUInt32, false, 0, 0),   // movie recording prohibition bits
    };
}

std::vector<std::uint16_t> CurlewOperations() {
    return {kGetDeviceInfo, kOpenSession, kCloseSession, kGetStorageIds, kGetObjectHandles, kGetObjectInfo, kGetObject,
            kGetThumb, kGetDevicePropDesc, kGetDevicePropValue, kSetDevicePropValue, kGetPartialObject, kAfDrive,
            kSetCameraLock, kDeleteImage, kCheckEvent, kDeviceReady, kSetWBPresetData, kGetImagetoneData,
            kDeleteImagetone, kGetImagetoneInfo, kStartLiveView, kEndLiveView, kGetLiveViewImageOld, kMfDrive,
            kChangeAfArea, kAfDriveCancel, kInitiateCaptureRecInMedia, kGetVendorStorageIds, kStartMovieRecInCard,
            kEndMovieRecInCard, kTerminateCapture, kGetPartialObjectHighSpeed, kTransferRawCompanion,
            kPloverSetVendorData};
}

CameraModel MakeCurlew(const ModelIdentity& body, const char* serialNumber) {
    CameraModel m = ModelOfBody(body, CameraFamilyKind::Curlew);
    m.properties = CurlewProperties();
    auto& d = m.deviceInfo;
    d.operations = CurlewOperations();
    d.events = {ev::kObjectAdded, ev::kDevicePropChanged, ev::kCaptureComplete, ev::kObjectAddedInSdram,
                ev::kObjectAddedInCard, ev::kCaptureCompleteRecInSdram, ev::kMovieRecordComplete};
    d.captureFormats = {kFormatExifJpeg, kFormatRaw};
    d.imageFormats = {kFormatExifJpeg, kFormatRaw, kFormatMov, kFormatAssociation};
    d.deviceVersion = "V1.10";
    d.serialNumber = serialNumber;
    m.liveViewSizeProperty = dpc::kLiveViewImageSize;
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
        if (p.code == dpc::kLensType) p = model::Range(dpc::kLensType, ptp::kUInt64, false, 0, 2, 0, 511, 1);
    return models;
}

}  // namespace ov::sim

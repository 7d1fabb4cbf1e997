// clang-format off
// (data tables: one row per line)
// The first family's camera settings beyond the main road: white balance, picture, movie, focus,
// flash, bracketing, lens and status properties, as the camera describes them.
#include "sim/model/CameraModel.h"
#include "sim/model/PropertyBuilders.h"

namespace ov::sim {

// Builds the whole list afresh on each call and returns it by value, so the caller owns it and can
// change an entry without affecting a later call. A row gives the code, the data type, whether it
// is settable, the factory default and the current value. Range rows then add minimum, maximum and
// step, while Enum rows add the permitted values. Text and TextEnum rows leave out the type
// because their builder sets the string type. For example, 0xD01E is a settable 16-bit value that
// starts at 5000 and may go from 2500 to 10000 in steps of 1.
std::vector<PropertySpec> PloverSettingsProperties() {
    using namespace ptp;
    using namespace model;
    // The builders check nothing, so a new row must itself keep its default and current value
    // inside the range or among the listed values, and its code distinct from the others. Hex and
    // decimal mix freely: the default 65596 of 0xD1A8 is the listed 0x1003c. Lists keep their
    // written order and need not be sorted, as in {0, 2, 1} for 0xD0A2. Numbers travel as signed
    // 64-bit integers, so 0xffffffff stays positive here, and a listed constant above the signed
    // 64-bit maximum would not compile. Settable and read-only rows are interleaved towards the
    // end, so the flag must be read row by row.
    return {
        TextEnum(0xD0B6, true, "6048x4024", "6048x4024", {"6048x4024", "4528x3016", "3024x2016", "3936x2624", "2944x1968", "1968x1312", "4016x4016", "3008x3008", "2000x2000", "6048x3400", "4528x2544", "3024x1696"}),  // RawImageSize
        Range(0xD016, kUint8, true, 0, 0, 0, 2, 1),  // CompressRAWEx
        Range(0xD141, kUint8, true, 0, 0, 0, 2, 1),  // WBAutoType
        Range(0xD017, kUint16, true, 612, 612, 0, 1224, 1),  // WBTuneAuto
        Range(0xD018, kUint16, true, 612, 612, 0, 1224, 1),  // WBTuneIncandescent
        Range(0xD15E, kUint16, true, 612, 612, 0, 1224, 1),  // WBTuneNatural
        Range(0xD14F, kUint8, true, 3, 3, 0, 6, 1),  // WBFluorescentType
        Range(0xD019, kUint16, true, 612, 612, 0, 1224, 1),  // WBTuneFluorescent
        Range(0xD01A, kUint16, true, 612, 612, 0, 1224, 1),  // WBTuneSunny
        Range(0xD01B, kUint16, true, 612, 612, 0, 1224, 1),  // WBTuneFlash
        Range(0xD01C, kUint16, true, 612, 612, 0, 1224, 1),  // WBTuneCloudy
        Range(0xD01D, kUint16, true, 612, 612, 0, 1224, 1),  // WBTuneShade
        Range(0xD01E, kUint16, true, 5000, 5000, 2500, 10000, 1),  // WBTuneColorTempEx
        Range(0xD150, kUint8, true, 24, 24, 0, 48, 1),  // WBTuneColorAdjust
        Range(0xD01F, kUint8, true, 1, 1, 1, 6, 1),  // WBPresetNumber
        Range(0xD152, kUint16, true, 612, 612, 0, 1224, 1),  // WBTunePreset1
        Range(0xD153, kUint16, true, 612, 612, 0, 1224, 1),  // WBTunePreset2
        Range(0xD154, kUint16, true, 612, 612, 0, 1224, 1),  // WBTunePreset3
        Range(0xD155, kUint16, true, 612, 612, 0, 1224, 1),  // WBTunePreset4
        Range(0xD03A, kUint16, true, 612, 612, 0, 1224, 1),  // WBTunePreset5
        Range(0xD03B, kUint16, true, 612, 612, 0, 1224, 1),  // WBTunePreset6
        Text(0xD021, true, "", ""),  // WBPresetName1
        Text(0xD022, true, "", ""),  // WBPresetName2
        Text(0xD023, true, "", ""),  // WBPresetName3
        Text(0xD024, true, "", ""),  // WBPresetName4
        Text(0xD038, true, "", ""),  // WBPresetName5
        Text(0xD039, true, "", ""),  // WBPresetName6
        Range(0xD06B, kUint8, true, 0, 0, 0, 1, 1),  // NoiseReduction
        Enum(0xD070, kUint16, true, 3, 3, {0, 2, 3, 4}),  // NoiseReductionHighISO
        Enum(0xD149, kUint8, true, 14, 14, {12, 14}),  // CompressRAWBitMode
        Enum(0xD200, kUint16, true, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 101, 102, 103, 104, 105, 106, 107, 108, 109}),  // Imagetone
        Enum(0xD164, kUint32, true, 0xffffffff, 0xffffffff, {0x10fa0, 0x10c80, 0x109c4, 0x107d0, 0x10640, 0x104e2, 0x103e8, 0x10320, 0x10280, 0x101f4, 0x10190, 0x10140, 0x100fa, 0x100c8, 0x100a0, 0x1007d, 0x10064, 0x10050, 0x1003c, 0x10032, 0x10028, 0x1001e, 0x10019, 0x10014, 0x1000f, 0x1000d, 0x1000a, 0x10008, 0x10006, 0x10005, 0x10004, 0x10003, 0xa0019, 0x10002, 0xa0010, 0xa000d, 0x10001, 0xd000a, 0x10000a, 0x20001, 0x19000a, 0x30001, 0x40001, 0x50001, 0x60001, 0x80001, 0xa0001, 0xd0001, 0xf0001, 0x140001, 0x190001, 0x1e0001, 0xffffffff}),  // ISOAutoShutterTime
        Enum(0xD0A0, kUint64, true, 0x780043800780000, 0x780043800780000, {0xf000870003c0000, 0xf00087000320000, 0xf000870001e0000, 0xf00087000190000, 0xf00087000180000, 0x780043800780000, 0x780043800640000, 0x7800438003c0000, 0x780043800320000, 0x7800438001e0000, 0x780043800190000, 0x780043800180000, 0x7800438001e0128, 0x780043800190128, 0x780043800180132}),  // MovieScreenSize
        Enum(0xD0A2, kUint8, true, 0, 0, {0, 2, 1}),  // MovieRecMicrophone
        Range(0xD0AA, kUint8, true, 0, 0, 0, 1, 1),  // MovieWindNoiseReduction
        Range(0xD0AC, kUint8, true, 0, 0, 0, 1, 1),  // MovieRecordingZone
        Range(0xD0AD, kUint8, true, 1, 1, 0, 1, 1),  // MovieISOControl
        Enum(0xD1AA, kUint32, true, 400, 400, {100, 125, 160, 200, 250, 320, 400, 500, 640, 800, 1000, 1250, 1600, 2000, 2500, 3200, 4000, 5000, 6400, 12800, 25600}),  // MovieSensitivity
        Enum(0xD0AE, kUint32, true, 51200, 51200, {200, 250, 280, 320, 400, 500, 560, 640, 800, 1000, 1100, 1250, 1600, 2000, 2200, 2500, 3200, 4000, 4500, 5000, 6400, 8000, 9000, 10000, 12800, 16000, 18000, 20000, 25600, 32000, 36000, 40000, 51200, 64000, 0x11940, 0x13d30, 0x19000, 0x32000}),  // MovieISOAutoHiLimit
        Range(0xD0F8, kUint8, true, 1, 1, 0, 1, 1),  // AutoDistortion
        Range(0xD158, kUint8, true, 0, 0, 0, 1, 1),  // WBPresetProtect1
        Range(0xD159, kUint8, true, 0, 0, 0, 1, 1),  // WBPresetProtect2
        Range(0xD15A, kUint8, true, 0, 0, 0, 1, 1),  // WBPresetProtect3
        Range(0xD15C, kUint8, true, 0, 0, 0, 1, 1),  // WBPresetProtect4
        Range(0xD03C, kUint8, true, 0, 0, 0, 1, 1),  // WBPresetProtect5
        Range(0xD03D, kUint8, true, 0, 0, 0, 1, 1),  // WBPresetProtect6
        Enum(0xD030, kUint8, true, 0, 0, {0, 2, 4, 5}),  // CCDDataMode
        Range(0xD1F4, kInt8, true, 0, 0, -2, 2, 1),  // ISOAutoShutterTimeAutoValue
        Enum(0xD0F7, kUint16, true, 3, 3, {0, 2, 3, 4}),  // VignetteControl
        Enum(0xD0A7, kUint8, true, 0, 0, {1, 0}),  // MovieImageQuality
        Range(0xD0A8, kUint8, true, 15, 15, 1, 20, 1),  // MovieRecMicrophoneValue
        Enum(0xD130, kUint16, true, 0, 0, {0, 1, 257}),  // HDRMode
        Enum(0xD131, kUint8, true, 255, 255, {255, 6, 12, 18}),  // HDRExposure
        Enum(0xD132, kUint16, true, 3, 3, {4, 3, 2}),  // HDRSmoothing
        Enum(0xD199, kUint32, true, 0xffffffff, 0xffffffff, {200, 250, 280, 320, 400, 500, 560, 640, 800, 1000, 1100, 1250, 1600, 2000, 2200, 2500, 3200, 4000, 4500, 5000, 6400, 8000, 9000, 10000, 12800, 16000, 18000, 20000, 25600, 32000, 36000, 40000, 51200, 64000, 0x11940, 0x13d30, 0x19000, 0x32000, 0xffffffff}),  // FlashISOAutoHighLimit
        Range(0xD0B7, kUint8, true, 0, 0, 0, 1, 1),  // FlickerReductionSetting
        Enum(0xD20F, kUint8, true, 0, 0, {0, 2}),  // MovieCCDDataMode
        Enum(0xD23A, kUint16, true, 32789, 32789, {2, 6, 5, 4, 32784, 32785, 32786, 32787, 32790, 32789}),  // MovieWBMode
        Range(0xD211, kUint8, true, 0, 0, 0, 2, 1),  // MovieWBAutoType
        Range(0xD212, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTuneAuto
        Range(0xD213, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTuneIncandescent
        Range(0xD23C, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTuneNatural
        Range(0xD214, kUint8, true, 3, 3, 0, 6, 1),  // MovieWBFluorescentType
        Range(0xD215, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTuneFluorescent
        Range(0xD216, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTuneSunny
        Range(0xD218, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTuneCloudy
        Range(0xD219, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTuneShade
        Range(0xD21B, kUint8, true, 24, 24, 0, 48, 1),  // MovieWBTuneColorAdjust
        Range(0xD21A, kUint16, true, 5000, 5000, 2500, 10000, 1),  // MovieWBTuneColorTempEx
        Range(0xD229, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTunePreset1
        Range(0xD22A, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTunePreset2
        Range(0xD22B, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTunePreset3
        Range(0xD22C, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTunePreset4
        Range(0xD22D, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTunePreset5
        Range(0xD22E, kUint16, true, 612, 612, 0, 1224, 1),  // MovieWBTunePreset6
        Range(0xD21C, kUint8, true, 1, 1, 1, 6, 1),  // MovieWBPresetNumber
        Text(0xD21D, true, "", ""),  // MovieWBPresetName1
        Text(0xD21E, true, "", ""),  // MovieWBPresetName2
        Text(0xD21F, true, "", ""),  // MovieWBPresetName3
        Text(0xD220, true, "", ""),  // MovieWBPresetName4
        Text(0xD221, true, "", ""),  // MovieWBPresetName5
        Text(0xD222, true, "", ""),  // MovieWBPresetName6
        Range(0xD22F, kUint8, true, 0, 0, 0, 1, 1),  // MovieWBPresetProtect1
        Range(0xD230, kUint8, true, 0, 0, 0, 1, 1),  // MovieWBPresetProtect2
        Range(0xD231, kUint8, true, 0, 0, 0, 1, 1),  // MovieWBPresetProtect3
        Range(0xD232, kUint8, true, 0, 0, 0, 1, 1),  // MovieWBPresetProtect4
        Range(0xD233, kUint8, true, 0, 0, 0, 1, 1),  // MovieWBPresetProtect5
        Range(0xD234, kUint8, true, 0, 0, 0, 1, 1),  // MovieWBPresetProtect6
        Enum(0xD236, kUint16, true, 3, 3, {0, 3, 4, 2}),  // MovieNoiseReductionHighISO
        Range(0xD237, kUint16, true, 100, 100, 1, 209, 1),  // MovieImagetone
        Enum(0xD23B, kUint16, true, 0, 0, {0, 2, 3, 4, 5, 100}),  // MovieActive_Tonalift
        Range(0xD314, kUint8, true, 0, 0, 0, 1, 1),  // ElectronicSG
        Enum(0xD0AF, kUint8, true, 0, 0, {0, 1}),  // MovieFileType
        Enum(0xD23D, kUint8, true, 0, 0, {0, 1}),  // MovieAttenuator
        Enum(0xD16A, kUint8, true, 1, 1, {1, 0}),  // SensitivityAuto
        Enum(0xD0BA, kUint8, true, 0, 0, {0, 1}),  // DiffractionCompensation
        Enum(0xD23F, kUint8, true, 0, 0, {0, 1}),  // MovieDiffractionCompensation
        Enum(0xD138, kUint8, true, 0, 0, {0, 1}),  // ShakeGuard
        Enum(0xD1F9, kUint8, true, 0, 0, {0, 1}),  // MovieShakeGuard
        Enum(0xD0BC, kUint8, true, 0, 0, {0, 1}),  // MovieAutoDistortion
        Range(0xD0FC, kUint8, true, 19, 19, 19, 23, 1),  // UserMode
        Enum(0xD23E, kUint16, true, 0, 0, {0, 2, 3, 4, 100}),  // MovieVignetteControl
        Enum(0xD1FA, kUint8, true, 0, 0, {0, 1}),  // MovieFocusMode
        Enum(0xD1F8, kUint16, true, 32784, 32784, {32784, 32785, 32792, 32793, 32794, 32795, 32800, 32801}),  // MovieAfAreaMode
        Enum(0xD133, kUint8, true, 0, 0, {0, 1}),  // HDRSaveIndividualImages
        Enum(0xD1FB, kUint8, true, 0, 0, {0, 1}),  // RecordTimeCodes
        Enum(0xD1FC, kUint8, true, 0, 0, {0, 1}),  // CountUpMethod
        Enum(0xD1FE, kUint8, true, 0, 0, {0, 1}),  // DropFrame
        Enum(0xD0A3, kUint8, true, 1, 1, {1, 2}),  // MovieRecDestination
        Enum(0xD1FF, kUint16, true, 0, 0, {0, 1}),  // StillCaptureModeSaveFrame
        Range(0xD148, kUint8, true, 0, 0, 0, 2, 1),  // Slot2ImageSaveMode
        Enum(0xD156, kUint8, true, 1, 1, {1, 2}),  // PrimarySlot
        Enum(0xD048, kUint8, true, 0, 0, {0, 3}),  // AFcPriority
        Enum(0xD049, kUint8, true, 3, 3, {3, 0}),  // AFsPriority
        Range(0xD08D, kUint8, true, 0, 0, 0, 1, 1),  // AFAreaPoint
        Enum(0xD056, kUint8, true, 2, 2, {2, 3}),  // EVInterval
        Enum(0xD059, kUint8, true, 12, 12, {255, 12}),  // CWMeteringDiameter
        Range(0xD05A, kInt8, true, 0, 0, -6, 6, 1),  // ExpBaseMatrix
        Range(0xD05B, kInt8, true, 0, 0, -6, 6, 1),  // ExpBaseCenter
        Range(0xD05C, kInt8, true, 0, 0, -6, 6, 1),  // ExpBaseSpot
        Enum(0xD06A, kUint8, true, 0, 0, {0, 30, 20, 10, 5, 2}),  // ExposureDelayEx
        Range(0xD06C, kUint8, true, 1, 1, 0, 1, 1),  // NumberingMode
        Enum(0xD074, kUint32, true, 0x100c8, 0x100c8, {0x800100c8, 0x100c8, 0x100a0, 0x1007d, 0x10064, 0x10050, 0x1003c}),  // FlashSyncTime
        Enum(0xD075, kUint32, true, 0x1003c, 0x1003c, {0x1003c, 0x1001e, 0x1000f, 0x10008, 0x10004, 0x10002, 0x10001, 0x20001, 0x40001, 0x80001, 0xf0001, 0x1e0001}),  // FlashSlowLimit
        Range(0xD118, kUint8, true, 0, 0, 0, 1, 1),  // ExposureCompFlashUsed
        Range(0xD068, kUint8, true, 3, 3, 1, 5, 1),  // ShootingSpeed
        Enum(0xD078, kUint8, true, 0, 0, {0, 1, 2, 3, 4}),  // BracketingVary
        Enum(0xD07A, kUint8, true, 0, 0, {0, 1}),  // BracketingOrder
        Range(0xD079, kUint8, true, 0, 0, 0, 3, 1),  // BracketingFactor
        Range(0xD112, kUint8, true, 0, 0, 0, 1, 1),  // ShutterSpeedLockSetting
        Range(0xD113, kUint8, true, 0, 0, 0, 1, 1),  // ApertureLockSetting
        Enum(0xD08A, kUint8, true, 1, 1, {1, 0}),  // ShootNoCard
        Range(0xD197, kUint8, true, 0, 0, 0, 1, 1),  // MovieReleaseButton
        Range(0xD046, kUint8, true, 3, 3, 1, 5, 1),  // AFLockOnAcross
        Range(0xD239, kInt8, true, 0, 0, -6, 6, 1),  // ExpBaseHighlight
        Enum(0xD20D, kUint8, true, 0, 0, {0, 1}),  // ElectronicFrontCurtainShutterEx
        Enum(0xD1DF, kUint16, true, 180, 180, {180, 191, 202, 213, 224, 235, 248, 255}),  // HighlightBrightness
        Enum(0xD17A, kUint8, true, 0, 0, {0, 1}),  // LowLightAF
        Range(0xD17C, kInt8, true, 0, 0, -5, 5, 1),  // MovieAfSpeed
        Enum(0xD17D, kUint8, true, 0, 0, {0, 1}),  // MovieAfSpeedWhenToApply
        Range(0xD17E, kUint8, true, 4, 4, 1, 7, 1),  // MovieAfTrackingSensitivity
        Enum(0xD061, kUint8, true, 0, 0, {0, 1}),  // AFModeAtLiveView
        Enum(0xD16E, kUint8, true, 0, 0, {0, 1}),  // ExtendedShutterSpeedsManual
        Enum(0xD1C5, kUint8, true, 0, 0, {0, 1}),  // AutoFlashIsoSensitivityControl
        Range(0xD091, kUint8, true, 0, 0, 0, 1, 1),  // EnableComment
        Range(0xD093, kUint8, true, 0, 0, 0, 19, 1),  // ManualSetLensNo
        Enum(0xD02E, kUint16, true, 0, 0, {0, 1}),  // FmmManual
        Enum(0xD02F, kUint16, true, 0, 0, {0, 1}),  // F0Manual
        Range(0xD053, kUint8, true, 0, 0, 0, 1, 1),  // EnableCopyright
        Enum(0xD1DE, kUint8, true, 0, 0, {0, 1}),  // ExternalRecordingControl
        Enum(0xD0BF, kUint8, true, 0, 0, {0, 1}),  // MovieLogSetting
        Enum(0xD0CC, kUint8, true, 0, 0, {0, 1}),  // HDMIOutputDataDepth
        Range(0xD0C0, kUint8, true, 0, 0, 0, 1, 1),  // EnableBracketing
        Enum(0xD0C2, kUint16, true, 1027, 1027, {258, 514, 259, 515, 1027, 1029, 1031, 1033, 0}),  // AEBracketNum
        Enum(0xD0C4, kUint8, true, 1, 1, {1, 2, 3}),  // WBBracketingStep
        Enum(0xD0C5, kUint16, true, 259, 259, {258, 514, 259, 515, 1027, 1029, 1031, 1033, 0}),  // WBBracketNum
        Enum(0xD0C6, kUint16, true, 2, 2, {2, 3, 4, 5, 0}),  // KLXBracketingType
        Enum(0xD0C7, kUint16, true, 65535, 65535, {65535, 2, 3, 4, 5}),  // KLXBracketingStep
        Enum(0xD1A8, kUint32, true, 65596, 65596, {0x10fa0, 0x107d0, 0x103e8, 0x101f4, 0x100fa, 0x1007d, 0x1003c, 0x10032, 0x1001e}),  // MovieShutterSpeed
        Enum(0xD1A9, kUint16, true, 560, 560, {280, 320, 350, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1100, 1300, 1400, 1600, 1800, 2000, 2200}),  // MovieAperture
        Enum(0xD1AB, kInt16, true, 0, 0, {-3000, -2666, -2333, -2000, -1666, -1333, -1000, -666, -333, 0, 333, 666, 1000, 1333, 1666, 2000, 2333, 2666, 3000}),  // MovieExposureComp
        Enum(0xD1AF, kUint16, true, 3, 3, {3, 2, 32784}),  // MovieMeteringMode
        Enum(0xD1B9, kUint8, true, 0, 0, {0, 1, 2, 3}),  // DetectionPeaking
        Enum(0xD17B, kUint8, true, 0, 0, {0, 1}),  // ApplyLiveViewSetting
        Enum(0xD0BB, kUint8, true, 0, 0, {0, 1}),  // MovieLogOutput
        Enum(0xD05D, kUint16, true, 2, 2, {2, 32784, 32785, 32791, 32792, 32793, 32794, 32795, 32800, 32801}),  // FocusAreaMode
        Range(0xD0BE, kUint32, false, 0, 0, 0, 900, 1),  // RemainingExposureTime
        Range(0xD10E, kUint8, false, 0, 0, 0, 3, 1),  // CameraInclination
        Range(0xD105, kUint8, false, 0, 0, 0, 1, 1),  // LockExposure
        Range(0xD104, kUint8, false, 0, 0, 0, 1, 1),  // LockFocus
        Range(0xD106, kUint8, false, 0, 0, 0, 1, 1),  // LockFlashExposure
        Range(0xD0C3, kUint8, false, 1, 1, 1, 9, 1),  // BracketingCount
        Range(0xD1B3, kUint8, false, 0, 0, 0, 1, 1),  // ExposureStatusFlag
        Range(0xD1B2, kUint8, false, 0, 0, 0, 1, 1),  // InfoDisplayErrStatus
        Range(0xD1B0, kUint8, false, 0, 0, 0, 3, 1),  // BlinkingStatus
        Value(0xD067, kInt32, false, 0, 0),  // AngleLevel
        Range(0xD1B7, kUint8, false, 40, 40, 0, 40, 1),  // MovieRecFrameCount
        Range(0xD0B5, kUint32, false, 100, 100, 50, 204800, 1),  // ISOControlSensitivity
        Range(0xD120, kUint8, false, 0, 0, 0, 1, 1),  // ExternalFlashStatusD120
        Range(0xD121, kUint8, false, 0, 0, 0, 1, 1),  // ExternalFlashStatusD121
        Enum(0xD122, kUint8, false, 0, 0, {0, 3, 2}),  // ExternalFlashStatusD122
        Range(0xD124, kInt8, false, 0, 0, -18, 18, 1),  // ExternalFlashComp
        Enum(0xD125, kUint8, false, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7}),  // ExternalNewTypeFlashMode
        Range(0xD123, kUint8, false, 0, 0, 0, 1, 1),
        Enum(0xD1E2, kUint8, true, 0, 0, {0, 1}),  // QKWirelessMode
        Enum(0xD1E3, kUint8, true, 0, 0, {0, 1}),  // QKWirelessMultipleFlashMode
        Range(0xD1E4, kUint32, false, 0, 0, 0, 127, 1),  // QKUsableGroup
        Enum(0xD1E5, kUint8, true, 0, 0, {0, 1}),  // WirelessZNXEntryMode
        Range(0xD1E6, kUint32, true, 0, 0, 0, 9999, 1),  // QKPINCode
        Range(0xD1E7, kUint8, false, 0, 0, 0, 15, 1),  // RadioMultipleFlashChannel
        Enum(0xD1E8, kUint8, true, 0, 0, {0, 1}),  // OpticalMultipleFlashChannel
        Enum(0xD1E9, kUint8, true, 0, 0, {0, 1}),  // FlashRangeDisplay
        Value(0xD1EA, kUint8, false, 0, 0),  // AllTestFiringDisable
        Enum(0xD1EC, kUint8, true, 0, 0, {0, 1}),  // QKSettingMemberLock
        Enum(0xD1ED, kUint8, false, 0, 0, {0, 1}),  // QKIntegrationFlashReady
        Range(0xD0E0, kUint16, false, 0, 0, 0, 65535, 1),  // LensInfoD0E0
        Range(0xD0E1, kUint8, false, 0, 0, 0, 1, 1),  // LensInfoD0E1
        Range(0xD0E2, kUint64, false, 0, 0, 0, 511, 1),
        Range(0xD0E7, kUint64, false, 0, 0, 0, 255, 1),
        Range(0xD0E3, kUint32, false, 0, 0, 0, 300000, 1),  // FocalLengthMin
        Range(0xD0E4, kUint32, false, 0, 0, 0, 300000, 1),  // FocalLengthMax
        Range(0xD0E5, kUint16, false, 0, 0, 0, 900, 1),  // LensMaxApertureMin
        Range(0xD0E6, kUint16, false, 0, 0, 0, 900, 1),  // LensMaxApertureMax
    };
}

}  // namespace ov::sim

// clang-format off
// (data tables: one row per line)
// The built-in property table, one row per index, and the data type of every code the camera knows.
#include "device/property/PropertyTable.h"

namespace ov::device {

// {index, PTP code, form, default, minimum, maximum, settable}
const std::array<PropertyEntry, kPropertyCount> kBuiltInPropertyTable = {{
    {0, 0x5003, 1, 0, 0, 0, 1},  // ImageSize
    {1, 0xD0B6, 1, 0, 0, 0, 1},  // RawImageSize
    {2, 0x5004, 0, 2, 0, 13, 1},  // CompressionSetting
    {3, 0x5005, 0, 0, 0, 9, 1},  // WhiteBalance
    {4, 0xD0B4, 1, 0, 0, 0, 1},  // Sensitivity
    {5, 0xD016, 0, 0, 0, 2, 1},  // CompressRAWEx
    {6, 0xD141, 0, 0, 0, 2, 1},  // WBAutoType
    {7, 0xD017, 0, 612, 0, 1224, 1},  // WBTuneAuto
    {8, 0xD018, 0, 612, 0, 1224, 1},  // WBTuneIncandescent
    {9, 0xD15E, 0, 612, 0, 1224, 1},  // WBTuneNatural
    {10, 0xD14F, 0, 3, 0, 6, 1},  // WBFluorescentType
    {11, 0xD019, 0, 612, 0, 1224, 1},  // WBTuneFluorescent
    {12, 0xD01A, 0, 612, 0, 1224, 1},  // WBTuneSunny
    {13, 0xD01B, 0, 612, 0, 1224, 1},  // WBTuneFlash
    {14, 0xD01C, 0, 612, 0, 1224, 1},  // WBTuneCloudy
    {15, 0xD01D, 0, 612, 0, 1224, 1},  // WBTuneShade
    {16, 0xD01E, 0, 5000, 2500, 10000, 1},  // WBTuneColorTempEx
    {17, 0xD150, 0, 24, 0, 48, 1},  // WBTuneColorAdjust
    {18, 0xD01F, 0, 1, 1, 6, 1},  // WBPresetNumber
    {19, 0xD152, 0, 612, 0, 1224, 1},  // WBTunePreset1
    {20, 0xD153, 0, 612, 0, 1224, 1},  // WBTunePreset2
    {21, 0xD154, 0, 612, 0, 1224, 1},  // WBTunePreset3
    {22, 0xD155, 0, 612, 0, 1224, 1},  // WBTunePreset4
    {23, 0xD03A, 0, 612, 0, 1224, 1},  // WBTunePreset5
    {24, 0xD03B, 0, 612, 0, 1224, 1},  // WBTunePreset6
    {25, 0xD021, 2, 0, 0, 0, 1},  // WBPresetName1
    {26, 0xD022, 2, 0, 0, 0, 1},  // WBPresetName2
    {27, 0xD023, 2, 0, 0, 0, 1},  // WBPresetName3
    {28, 0xD024, 2, 0, 0, 0, 1},  // WBPresetName4
    {29, 0xD038, 2, 0, 0, 0, 1},  // WBPresetName5
    {30, 0xD039, 2, 0, 0, 0, 1},  // WBPresetName6
    {31, 0xD032, 0, 0, 0, 1, 1},  // ImageColorSpace
    {32, 0xD054, 0, 1, 0, 1, 1},  // IsoControl
    {33, 0xD06B, 0, 0, 0, 1, 1},  // NoiseReduction
    {34, 0xD070, 0, 2, 0, 3, 1},  // NoiseReductionHighISO
    {35, 0xD149, 0, 1, 0, 1, 1},  // CompressRAWBitMode
    {36, 0xD200, 1, 0, 0, 0, 1},  // Imagetone
    {37, 0xD14E, 0, 1, 0, 5, 1},  // Active_Tonalift
    {38, 0xD164, 0, 52, 0, 52, 1},  // ISOAutoShutterTime
    {39, 0xD183, 0, 39, 0, 39, 1},  // ISOAutoHiLimit
    {40, 0xD0A0, 0, 3, 0, 12, 1},  // MovieScreenSize
    {41, 0xD0A2, 0, 0, 0, 5, 1},  // MovieRecMicrophone
    {42, 0xD0AA, 0, 0, 0, 1, 1},  // MovieWindNoiseReduction
    {43, 0xD0AC, 0, 0, 0, 1, 1},  // MovieRecordingZone
    {44, 0xD0AD, 0, 1, 0, 1, 1},  // MovieISOControl
    {45, 0xD1AA, 1, 0, 0, 0, 1},  // MovieSensitivity
    {46, 0xD0AE, 0, 37, 0, 37, 1},  // MovieISOAutoHiLimit
    {47, 0xD0F8, 0, 1, 0, 1, 1},  // AutoDistortion
    {48, 0xD158, 0, 0, 0, 1, 1},  // WBPresetProtect1
    {49, 0xD159, 0, 0, 0, 1, 1},  // WBPresetProtect2
    {50, 0xD15A, 0, 0, 0, 1, 1},  // WBPresetProtect3
    {51, 0xD15C, 0, 0, 0, 1, 1},  // WBPresetProtect4
    {52, 0xD03C, 0, 0, 0, 1, 1},  // WBPresetProtect5
    {53, 0xD03D, 0, 0, 0, 1, 1},  // WBPresetProtect6
    {54, 0xD030, 0, 3, 3, 9, 1},  // CCDDataMode
    {55, 0xD1F4, 0, 0, -2, 2, 1},  // ISOAutoShutterTimeAutoValue
    {56, 0xD0F7, 0, 2, 0, 3, 1},  // VignetteControl
    {57, 0xD0A7, 0, 1, 0, 1, 1},  // MovieImageQuality
    {58, 0xD0A8, 0, 15, 1, 20, 1},  // MovieRecMicrophoneValue
    {59, 0xD130, 0, 0, 0, 2, 1},  // HDRMode
    {60, 0xD131, 0, 0, 0, 3, 1},  // HDRExposure
    {61, 0xD132, 0, 1, 0, 2, 1},  // HDRSmoothing
    {62, 0xD199, 0, 45, 0, 45, 1},  // FlashISOAutoHighLimit
    {63, 0xD0B7, 0, 0, 0, 1, 1},  // FlickerReductionSetting
    {64, 0xD20F, 0, 0, 0, 1, 1},  // MovieCCDDataMode
    {65, 0xD23A, 0, 10, 0, 10, 1},  // MovieWBMode
    {66, 0xD211, 0, 0, 0, 2, 1},  // MovieWBAutoType
    {67, 0xD212, 0, 612, 0, 1224, 1},  // MovieWBTuneAuto
    {68, 0xD213, 0, 612, 0, 1224, 1},  // MovieWBTuneIncandescent
    {69, 0xD23C, 0, 612, 0, 1224, 1},  // MovieWBTuneNatural
    {70, 0xD214, 0, 3, 0, 6, 1},  // MovieWBFluorescentType
    {71, 0xD215, 0, 612, 0, 1224, 1},  // MovieWBTuneFluorescent
    {72, 0xD216, 0, 612, 0, 1224, 1},  // MovieWBTuneSunny
    {73, 0xD218, 0, 612, 0, 1224, 1},  // MovieWBTuneCloudy
    {74, 0xD219, 0, 612, 0, 1224, 1},  // MovieWBTuneShade
    {75, 0xD21B, 0, 24, 0, 48, 1},  // MovieWBTuneColorAdjust
    {76, 0xD21A, 0, 5000, 2500, 10000, 1},  // MovieWBTuneColorTempEx
    {77, 0xD229, 0, 612, 0, 1224, 1},  // MovieWBTunePreset1
    {78, 0xD22A, 0, 612, 0, 1224, 1},  // MovieWBTunePreset2
    {79, 0xD22B, 0, 612, 0, 1224, 1},  // MovieWBTunePreset3
    {80, 0xD22C, 0, 612, 0, 1224, 1},  // MovieWBTunePreset4
    {81, 0xD22D, 0, 612, 0, 1224, 1},  // MovieWBTunePreset5
    {82, 0xD22E, 0, 612, 0, 1224, 1},  // MovieWBTunePreset6
    {83, 0xD21C, 0, 1, 1, 6, 1},  // MovieWBPresetNumber
    {84, 0xD21D, 2, 0, 0, 0, 1},  // MovieWBPresetName1
    {85, 0xD21E, 2, 0, 0, 0, 1},  // MovieWBPresetName2
    {86, 0xD21F, 2, 0, 0, 0, 1},  // MovieWBPresetName3
    {87, 0xD220, 2, 0, 0, 0, 1},  // MovieWBPresetName4
    {88, 0xD221, 2, 0, 0, 0, 1},  // MovieWBPresetName5
    {89, 0xD222, 2, 0, 0, 0, 1},  // MovieWBPresetName6
    {90, 0xD22F, 0, 0, 0, 1, 1},  // MovieWBPresetProtect1
    {91, 0xD230, 0, 0, 0, 1, 1},  // MovieWBPresetProtect2
    {92, 0xD231, 0, 0, 0, 1, 1},  // MovieWBPresetProtect3
    {93, 0xD232, 0, 0, 0, 1, 1},  // MovieWBPresetProtect4
    {94, 0xD233, 0, 0, 0, 1, 1},  // MovieWBPresetProtect5
    {95, 0xD234, 0, 0, 0, 1, 1},  // MovieWBPresetProtect6
    {96, 0xD1AD, 0, 0, 0, 1, 1},  // LiveViewPhotoShootingMode
    {97, 0xD236, 0, 1, 0, 3, 1},  // MovieNoiseReductionHighISO
    {98, 0xD237, 0, 100, 1, 209, 1},  // MovieImagetone
    {99, 0xD23B, 0, 0, 0, 5, 1},  // MovieActive_Tonalift
    {100, 0xD314, 0, 0, 0, 1, 1},  // ElectronicSG
    {101, 0xD0AF, 1, 0, 0, 1, 1},  // MovieFileType
    {102, 0xD23D, 1, 0, 0, 1, 1},  // MovieAttenuator
    {103, 0xD16A, 0, 0, 0, 1, 1},  // SensitivityAuto
    {104, 0xD0BA, 1, 0, 0, 0, 1},  // DiffractionCompensation
    {105, 0xD23F, 1, 0, 0, 0, 1},  // MovieDiffractionCompensation
    {106, 0xD138, 1, 0, 0, 0, 1},  // ShakeGuard
    {107, 0xD1F9, 1, 0, 0, 0, 1},  // MovieShakeGuard
    {108, 0xD0BC, 1, 0, 0, 0, 1},  // MovieAutoDistortion
    {109, 0xD0FC, 0, 19, 19, 23, 1},  // UserMode
    {110, 0xD23E, 1, 0, 0, 0, 1},  // MovieVignetteControl
    {111, 0xD1FA, 1, 0, 0, 0, 1},  // MovieFocusMode
    {112, 0xD1F8, 1, 0, 0, 0, 1},  // MovieAfAreaMode
    {113, 0xD133, 1, 0, 0, 0, 1},  // HDRSaveIndividualImages
    {114, 0xD1FB, 1, 0, 0, 0, 1},  // RecordTimeCodes
    {115, 0xD1FC, 1, 0, 0, 0, 1},  // CountUpMethod
    {116, 0xD1FE, 1, 0, 0, 0, 1},  // DropFrame
    {117, 0xD1FD, 3, 0, 0, 0, 1},  // TimeCodeOrigin
    {118, 0xD0A3, 0, 0, 0, 1, 1},  // MovieRecDestination
    {119, 0xD1FF, 1, 0, 0, 0, 1},  // StillCaptureModeSaveFrame
    {120, 0xD148, 0, 0, 0, 2, 1},  // Slot2ImageSaveMode
    {121, 0xD156, 0, 0, 0, 1, 1},  // PrimarySlot
    {122, 0xD048, 1, 0, 0, 1, 1},  // AFcPriority
    {123, 0xD049, 1, 0, 0, 1, 1},  // AFsPriority
    {124, 0xD08D, 0, 0, 0, 1, 1},  // AFAreaPoint
    {125, 0xD056, 1, 0, 0, 1, 1},  // EVInterval
    {126, 0xD059, 0, 1, 0, 1, 1},  // CWMeteringDiameter
    {127, 0xD05A, 0, 0, -6, 6, 1},  // ExpBaseMatrix
    {128, 0xD05B, 0, 0, -6, 6, 1},  // ExpBaseCenter
    {129, 0xD05C, 0, 0, -6, 6, 1},  // ExpBaseSpot
    {130, 0xD069, 0, 200, 1, 200, 1},  // ShootingLimit
    {131, 0xD06A, 0, 0, 0, 5, 1},  // ExposureDelayEx
    {132, 0xD06C, 0, 1, 0, 1, 1},  // NumberingMode
    {133, 0xD074, 0, 1, 0, 6, 1},  // FlashSyncTime
    {134, 0xD075, 0, 0, 0, 11, 1},  // FlashSlowLimit
    {135, 0xD118, 0, 0, 0, 1, 1},  // ExposureCompFlashUsed
    {136, 0xD068, 0, 3, 1, 5, 1},  // ShootingSpeed
    {137, 0xD078, 1, 0, 0, 4, 1},  // BracketingVary
    {138, 0xD07A, 1, 0, 0, 1, 1},  // BracketingOrder
    {139, 0xD079, 0, 0, 0, 3, 1},  // BracketingFactor
    {140, 0xD112, 0, 0, 0, 1, 1},  // ShutterSpeedLockSetting
    {141, 0xD113, 0, 0, 0, 1, 1},  // ApertureLockSetting
    {142, 0xD08A, 0, 0, 0, 1, 1},  // ShootNoCard
    {143, 0xD197, 0, 0, 0, 1, 1},  // MovieReleaseButton
    {144, 0xD046, 0, 3, 1, 5, 1},  // AFLockOnAcross
    {145, 0xD239, 0, 0, -6, 6, 1},  // ExpBaseHighlight
    {146, 0xD20D, 1, 0, 0, 0, 1},  // ElectronicFrontCurtainShutterEx
    {147, 0xD1DF, 1, 0, 0, 7, 1},  // HighlightBrightness
    {148, 0xD17A, 1, 0, 0, 1, 1},  // LowLightAF
    {149, 0xD17C, 0, 0, -5, 5, 1},  // MovieAfSpeed
    {150, 0xD17D, 1, 0, 0, 0, 1},  // MovieAfSpeedWhenToApply
    {151, 0xD17E, 0, 4, 1, 7, 1},  // MovieAfTrackingSensitivity
    {152, 0xD061, 1, 0, 0, 0, 1},  // AFModeAtLiveView
    {153, 0xD16E, 1, 0, 0, 0, 1},  // ExtendedShutterSpeedsManual
    {154, 0xD1C5, 1, 0, 0, 0, 1},  // AutoFlashIsoSensitivityControl
    {155, 0xD090, 2, 0, 0, 0, 1},  // UserComment
    {156, 0xD091, 0, 0, 0, 1, 1},  // EnableComment
    {157, 0xD093, 0, 0, 0, 19, 1},  // ManualSetLensNo
    {158, 0xD02E, 1, 0, 0, 0, 1},  // FmmManual
    {159, 0xD02F, 1, 0, 0, 0, 1},  // F0Manual
    {160, 0xD053, 0, 0, 0, 1, 1},  // EnableCopyright
    {161, 0xD072, 2, 0, 0, 0, 1},  // ArtistName
    {162, 0xD073, 2, 0, 0, 0, 1},  // CopyrightInfo
    {163, 0xD1DE, 1, 0, 1, 0, 1},  // ExternalRecordingControl
    {164, 0xD0BF, 1, 0, 0, 0, 1},  // MovieLogSetting
    {165, 0xD0CC, 1, 0, 0, 0, 1},  // HDMIOutputDataDepth
    {166, 0xD12E, 1, 0, 0, 0, 0},  // LiveViewImageModeHint
    {167, 0xD100, 1, 0, 0, 0, 1},  // ShutterSpeed
    {168, 0x500D, 1, 0, 0, 0, 1},  // ExposureTime
    {169, 0xD109, 1, 0, -30, 30, 1},  // FlexibleProgram
    {170, 0x5007, 1, 0, 0, 0, 1},  // FNumber
    {171, 0x500B, 0, 0, 0, 4, 1},  // ExposureMeteringMode
    {172, 0x500C, 1, 0, 0, 5, 1},  // FlashMode
    {173, 0x500E, 0, 0, 0, 7, 1},  // ExposureProgramMode
    {174, 0x5010, 1, 0, 0, 0, 1},  // ExposureBiasCompensation
    {175, 0x5013, 0, 0, 0, 4, 1},  // StillCaptureMode
    {176, 0x5018, 0, 65535, 1, 65535, 1},  // BurstNumber
    {177, 0xD0C0, 0, 0, 0, 1, 1},  // EnableBracketing
    {178, 0xD0C1, 1, 3, 0, 5, 1},  // AEBracketingStep
    {179, 0xD0C2, 1, 4, 0, 8, 1},  // AEBracketNum
    {180, 0xD0C4, 1, 0, 0, 2, 1},  // WBBracketingStep
    {181, 0xD0C5, 1, 2, 0, 8, 1},  // WBBracketNum
    {182, 0xD0C6, 1, 0, 0, 4, 1},  // KLXBracketingType
    {183, 0xD0C7, 0, 0, 0, 4, 1},  // KLXBracketingStep
    {184, 0xD10B, 0, 0, 0, 2, 1},  // SaveMedia
    {185, 0xD1A6, 0, 0, 0, 1, 1},  // LiveViewSelector
    {186, 0xD1A8, 1, 0, 0, 0, 1},  // MovieShutterSpeed
    {187, 0xD1A9, 1, 0, 0, 0, 1},  // MovieAperture
    {188, 0xD1AB, 1, 0, 0, 0, 1},  // MovieExposureComp
    {189, 0xD1AC, 0, 2, 1, 3, 1},  // LiveViewImageSize
    {190, 0x0000, 0, 0, 0, 1, 1},  // RawJpegTransferStatus
    {191, 0xD1AF, 0, 0, 0, 2, 1},  // MovieMeteringMode
    {192, 0xD1B9, 1, 0, 0, 3, 1},  // DetectionPeaking
    {193, 0xD17B, 1, 0, 0, 0, 1},  // ApplyLiveViewSetting
    {194, 0xD0BB, 1, 0, 0, 0, 1},  // MovieLogOutput
    {195, 0xD1BD, 1, 0, 0, 0, 1},  // LiveViewZoomArea
    {196, 0xD1BC, 1, 0, 0, 0, 1},  // LiveViewImageMode
    {197, 0xD1BA, 1, 0, 0, 0, 0},  // ChangeMonitorOffStatus
    {198, 0xD05D, 1, 0, 0, 0, 1},  // FocusAreaMode
    {199, 0xD0BE, 0, 0, 0, 900, 0},  // RemainingExposureTime
    {200, 0xD1A2, 0, 0, 0, 1, 0},  // LiveViewStatus
    {201, 0xD1B8, 1, 0, 0, 1, 0},  // LiveViewOn
    {202, 0xD10E, 0, 0, 0, 3, 0},  // CameraInclination
    {203, 0xD1B4, 0, 360, 0, 360, 0},  // RemainContinuousShooting
    {204, 0xD1F1, 0, 0, 0, -1, 0},  // RemainCountInMedia
    {205, 0xD105, 0, 0, 0, 1, 0},  // LockExposure
    {206, 0xD104, 0, 0, 0, 1, 0},  // LockFocus
    {207, 0xD106, 0, 0, 0, 1, 0},  // LockFlashExposure
    {208, 0xD102, 0, 0, 0, -1, 0},  // -
    {209, 0x5008, 0, 0, 0, 30000, 0},  // FocalLength
    {210, 0x500A, 0, 1, 0, 3, 0},  // FocusMode
    {211, 0xD0C3, 0, 1, 1, 9, 0},  // BracketingCount
    {212, 0xD101, 0, 0, 0, 1, 0},  // PowerSource
    {213, 0x5001, 0, 0, 0, 100, 0},  // BatteryLevel
    {214, 0xD1B1, 0, 0, -60, 60, 0},  // ExposureStatus
    {215, 0xD1B3, 0, 0, 0, 1, 0},  // ExposureStatusFlag
    {216, 0xD1B2, 0, 0, 0, 1, 0},  // InfoDisplayErrStatus
    {217, 0xD1A4, 0, 0, 0, 268435455, 0},  // LiveViewProhibit
    {218, 0xD0A4, 0, 0, 0, 65535, 0},  // MovRecInCardProhibit
    {219, 0xD1B0, 0, 0, 0, 3, 0},  // BlinkingStatus
    {220, 0xD067, 0, 0, -1, 23592959, 0},  // AngleLevel
    {221, 0xD1B7, 0, 40, 0, 40, 0},  // MovieRecFrameCount
    {222, 0xD09C, 0, 0, 0, 1, 0},  // RetractableLensWarningStatus
    {223, 0xD0B5, 0, 100, 50, 204800, 0},  // ISOControlSensitivity
    {224, 0xD1BB, 1, 0, 0, 0, 1},  // LiveViewImageStatus
    {225, 0xD1F2, 0, 0, 0, 3, 0},  // ActiveSlot
    {226, 0xD120, 0, 0, 0, 1, 0},  // ExternalFlashStatusD120
    {227, 0xD121, 0, 0, 0, 1, 0},  // ExternalFlashStatusD121
    {228, 0xD122, 0, 0, 0, 2, 0},  // ExternalFlashStatusD122
    {229, 0xD124, 0, 0, -18, 18, 0},  // ExternalFlashComp
    {230, 0xD125, 1, 0, 0, 7, 0},  // ExternalNewTypeFlashMode
    {231, 0xD123, 0, 0, 0, 1, 0},  // -
    {232, 0xD126, 0, 0, -18, 6, 1},  // InternalFlashComp
    {233, 0xD1E2, 1, 0, 0, 0, 1},  // QKWirelessMode
    {234, 0xD1E3, 1, 0, 0, 0, 1},  // QKWirelessMultipleFlashMode
    {235, 0xD1E4, 0, 0, 0, 127, 0},  // QKUsableGroup
    {236, 0xD1E5, 1, 0, 0, 0, 1},  // WirelessZNXEntryMode
    {237, 0xD1E6, 0, 0, 0, 9999, 1},  // QKPINCode
    {238, 0xD1E7, 0, 0, 0, 15, 0},  // RadioMultipleFlashChannel
    {239, 0xD1E8, 1, 0, 0, 0, 1},  // OpticalMultipleFlashChannel
    {240, 0xD1E9, 1, 0, 0, 0, 1},  // FlashRangeDisplay
    {241, 0xD1EA, 0, 0, 0, 2147483647, 0},  // AllTestFiringDisable
    {242, 0xD1EC, 1, 0, 0, 0, 1},  // QKSettingMemberLock
    {243, 0xD1ED, 1, 0, 0, 1, 0},  // QKIntegrationFlashReady
    {244, 0xD0E0, 0, 0, 0, 65535, 0},  // LensInfoD0E0
    {245, 0xD0E1, 0, 0, 0, 1, 0},  // LensInfoD0E1
    {246, 0xD0E2, 0, 0, 0, 511, 0},  // -
    {247, 0xD0E7, 0, 0, 0, 255, 0},  // -
    {248, 0xD0E3, 0, 0, 0, 300000, 0},  // FocalLengthMin
    {249, 0xD0E4, 0, 0, 0, 300000, 0},  // FocalLengthMax
    {250, 0xD0E5, 0, 0, 0, 900, 0},  // LensMaxApertureMin
    {251, 0xD0E6, 0, 0, 0, 900, 0},  // LensMaxApertureMax
}};

// Data type of every code above, then of the codes the camera knows that no index uses.
const std::array<PtpTypeEntry, kPtpTypeCount> kPtpTypeTable = {{
    {0x5003, PtpType::kString},
    {0xD0B6, PtpType::kString},
    {0x5004, PtpType::kUInt8},
    {0x5005, PtpType::kUInt16},
    {0xD0B4, PtpType::kUInt32},
    {0xD016, PtpType::kUInt8},
    {0xD141, PtpType::kUInt8},
    {0xD017, PtpType::kUInt16},
    {0xD018, PtpType::kUInt16},
    {0xD15E, PtpType::kUInt16},
    {0xD14F, PtpType::kUInt8},
    {0xD019, PtpType::kUInt16},
    {0xD01A, PtpType::kUInt16},
    {0xD01B, PtpType::kUInt16},
    {0xD01C, PtpType::kUInt16},
    {0xD01D, PtpType::kUInt16},
    {0xD01E, PtpType::kUInt16},
    {0xD150, PtpType::kUInt8},
    {0xD01F, PtpType::kUInt8},
    {0xD152, PtpType::kUInt16},
    {0xD153, PtpType::kUInt16},
    {0xD154, PtpType::kUInt16},
    {0xD155, PtpType::kUInt16},
    {0xD03A, PtpType::kUInt16},
    {0xD03B, PtpType::kUInt16},
    {0xD021, PtpType::kString},
    {0xD022, PtpType::kString},
    {0xD023, PtpType::kString},
    {0xD024, PtpType::kString},
    {0xD038, PtpType::kString},
    {0xD039, PtpType::kString},
    {0xD032, PtpType::kUInt8},
    {0xD054, PtpType::kUInt8},
    {0xD06B, PtpType::kUInt8},
    {0xD070, PtpType::kUInt16},
    {0xD149, PtpType::kUInt8},
    {0xD200, PtpType::kUInt16},
    {0xD14E, PtpType::kUInt16},
    {0xD164, PtpType::kUInt32},
    {0xD183, PtpType::kUInt32},
    {0xD0A0, PtpType::kUInt64},
    {0xD0A2, PtpType::kUInt8},
    {0xD0AA, PtpType::kUInt8},
    {0xD0AC, PtpType::kUInt8},
    {0xD0AD, PtpType::kUInt8},
    {0xD1AA, PtpType::kUInt32},
    {0xD0AE, PtpType::kUInt32},
    {0xD0F8, PtpType::kUInt8},
    {0xD158, PtpType::kUInt8},
    {0xD159, PtpType::kUInt8},
    {0xD15A, PtpType::kUInt8},
    {0xD15C, PtpType::kUInt8},
    {0xD03C, PtpType::kUInt8},
    {0xD03D, PtpType::kUInt8},
    {0xD030, PtpType::kUInt8},
    {0xD1F4, PtpType::kInt8},
    {0xD0F7, PtpType::kUInt16},
    {0xD0A7, PtpType::kUInt8},
    {0xD0A8, PtpType::kUInt8},
    {0xD130, PtpType::kUInt16},
    {0xD131, PtpType::kUInt8},
    {0xD132, PtpType::kUInt16},
    {0xD199, PtpType::kUInt32},
    {0xD0B7, PtpType::kUInt8},
    {0xD20F, PtpType::kUInt8},
    {0xD23A, PtpType::kUInt16},
    {0xD211, PtpType::kUInt8},
    {0xD212, PtpType::kUInt16},
    {0xD213, PtpType::kUInt16},
    {0xD23C, PtpType::kUInt16},
    {0xD214, PtpType::kUInt8},
    {0xD215, PtpType::kUInt16},
    {0xD216, PtpType::kUInt16},
    {0xD218, PtpType::kUInt16},
    {0xD219, PtpType::kUInt16},
    {0xD21B, PtpType::kUInt8},
    {0xD21A, PtpType::kUInt16},
    {0xD229, PtpType::kUInt16},
    {0xD22A, PtpType::kUInt16},
    {0xD22B, PtpType::kUInt16},
    {0xD22C, PtpType::kUInt16},
    {0xD22D, PtpType::kUInt16},
    {0xD22E, PtpType::kUInt16},
    {0xD21C, PtpType::kUInt8},
    {0xD21D, PtpType::kString},
    {0xD21E, PtpType::kString},
    {0xD21F, PtpType::kString},
    {0xD220, PtpType::kString},
    {0xD221, PtpType::kString},
    {0xD222, PtpType::kString},
    {0xD22F, PtpType::kUInt8},
    {0xD230, PtpType::kUInt8},
    {0xD231, PtpType::kUInt8},
    {0xD232, PtpType::kUInt8},
    {0xD233, PtpType::kUInt8},
    {0xD234, PtpType::kUInt8},
    {0xD1AD, PtpType::kUInt8},
    {0xD236, PtpType::kUInt16},
    {0xD237, PtpType::kUInt16},
    {0xD23B, PtpType::kUInt16},
    {0xD314, PtpType::kUInt8},
    {0xD0AF, PtpType::kUInt8},
    {0xD23D, PtpType::kUInt8},
    {0xD16A, PtpType::kUInt8},
    {0xD0BA, PtpType::kUInt8},
    {0xD23F, PtpType::kUInt8},
    {0xD138, PtpType::kUInt8},
    {0xD1F9, PtpType::kUInt8},
    {0xD0BC, PtpType::kUInt8},
    {0xD0FC, PtpType::kUInt8},
    {0xD23E, PtpType::kUInt16},
    {0xD1FA, PtpType::kUInt8},
    {0xD1F8, PtpType::kUInt16},
    {0xD133, PtpType::kUInt8},
    {0xD1FB, PtpType::kUInt8},
    {0xD1FC, PtpType::kUInt8},
    {0xD1FE, PtpType::kUInt8},
    {0xD1FD, PtpType::kAUInt8},
    {0xD0A3, PtpType::kUInt8},
    {0xD1FF, PtpType::kUInt16},
    {0xD148, PtpType::kUInt8},
    {0xD156, PtpType::kUInt8},
    {0xD048, PtpType::kUInt8},
    {0xD049, PtpType::kUInt8},
    {0xD08D, PtpType::kUInt8},
    {0xD056, PtpType::kUInt8},
    {0xD059, PtpType::kUInt8},
    {0xD05A, PtpType::kInt8},
    {0xD05B, PtpType::kInt8},
    {0xD05C, PtpType::kInt8},
    {0xD069, PtpType::kUInt8},
    {0xD06A, PtpType::kUInt8},
    {0xD06C, PtpType::kUInt8},
    {0xD074, PtpType::kUInt32},
    {0xD075, PtpType::kUInt32},
    {0xD118, PtpType::kUInt8},
    {0xD068, PtpType::kUInt8},
    {0xD078, PtpType::kUInt8},
    {0xD07A, PtpType::kUInt8},
    {0xD079, PtpType::kUInt8},
    {0xD112, PtpType::kUInt8},
    {0xD113, PtpType::kUInt8},
    {0xD08A, PtpType::kUInt8},
    {0xD197, PtpType::kUInt8},
    {0xD046, PtpType::kUInt8},
    {0xD239, PtpType::kInt8},
    {0xD20D, PtpType::kUInt8},
    {0xD1DF, PtpType::kUInt16},
    {0xD17A, PtpType::kUInt8},
    {0xD17C, PtpType::kInt8},
    {0xD17D, PtpType::kUInt8},
    {0xD17E, PtpType::kUInt8},
    {0xD061, PtpType::kUInt8},
    {0xD16E, PtpType::kUInt8},
    {0xD1C5, PtpType::kUInt8},
    {0xD090, PtpType::kString},
    {0xD091, PtpType::kUInt8},
    {0xD093, PtpType::kUInt8},
    {0xD02E, PtpType::kUInt16},
    {0xD02F, PtpType::kUInt16},
    {0xD053, PtpType::kUInt8},
    {0xD072, PtpType::kString},
    {0xD073, PtpType::kString},
    {0xD1DE, PtpType::kUInt8},
    {0xD0BF, PtpType::kUInt8},
    {0xD0CC, PtpType::kUInt8},
    {0xD12E, PtpType::kUInt8},
    {0xD100, PtpType::kUInt32},
    {0x500D, PtpType::kUInt32},
    {0xD109, PtpType::kInt8},
    {0x5007, PtpType::kUInt16},
    {0x500B, PtpType::kUInt16},
    {0x500C, PtpType::kUInt16},
    {0x500E, PtpType::kUInt16},
    {0x5010, PtpType::kInt16},
    {0x5013, PtpType::kUInt16},
    {0x5018, PtpType::kUInt16},
    {0xD0C0, PtpType::kUInt8},
    {0xD0C1, PtpType::kUInt8},
    {0xD0C2, PtpType::kUInt16},
    {0xD0C4, PtpType::kUInt8},
    {0xD0C5, PtpType::kUInt16},
    {0xD0C6, PtpType::kUInt16},
    {0xD0C7, PtpType::kUInt16},
    {0xD10B, PtpType::kUInt8},
    {0xD1A6, PtpType::kUInt8},
    {0xD1A8, PtpType::kUInt32},
    {0xD1A9, PtpType::kUInt16},
    {0xD1AB, PtpType::kInt16},
    {0xD1AC, PtpType::kUInt8},
    {0xD1AF, PtpType::kUInt16},
    {0xD1B9, PtpType::kUInt8},
    {0xD17B, PtpType::kUInt8},
    {0xD0BB, PtpType::kUInt8},
    {0xD1BD, PtpType::kUInt16},
    {0xD1BC, PtpType::kUInt8},
    {0xD1BA, PtpType::kUInt8},
    {0xD05D, PtpType::kUInt16},
    {0xD0BE, PtpType::kUInt32},
    {0xD1A2, PtpType::kUInt8},
    {0xD1B8, PtpType::kUInt8},
    {0xD10E, PtpType::kUInt8},
    {0xD1B4, PtpType::kUInt8},
    {0xD1F1, PtpType::kUInt32},
    {0xD105, PtpType::kUInt8},
    {0xD104, PtpType::kUInt8},
    {0xD106, PtpType::kUInt8},
    {0xD102, PtpType::kUInt32},
    {0x5008, PtpType::kUInt32},
    {0x500A, PtpType::kUInt16},
    {0xD0C3, PtpType::kUInt8},
    {0xD101, PtpType::kUInt8},
    {0x5001, PtpType::kUInt8},
    {0xD1B1, PtpType::kInt8},
    {0xD1B3, PtpType::kUInt8},
    {0xD1B2, PtpType::kUInt8},
    {0xD1A4, PtpType::kUInt32},
    {0xD0A4, PtpType::kUInt32},
    {0xD1B0, PtpType::kUInt8},
    {0xD067, PtpType::kInt32},
    {0xD1B7, PtpType::kUInt8},
    {0xD09C, PtpType::kUInt8},
    {0xD0B5, PtpType::kUInt32},
    {0xD1BB, PtpType::kUInt8},
    {0xD1F2, PtpType::kUInt8},
    {0xD120, PtpType::kUInt8},
    {0xD121, PtpType::kUInt8},
    {0xD122, PtpType::kUInt8},
    {0xD124, PtpType::kInt8},
    {0xD125, PtpType::kUInt8},
    {0xD123, PtpType::kUInt8},
    {0xD126, PtpType::kInt8},
    {0xD1E2, PtpType::kUInt8},
    {0xD1E3, PtpType::kUInt8},
    {0xD1E4, PtpType::kUInt32},
    {0xD1E5, PtpType::kUInt8},
    {0xD1E6, PtpType::kUInt32},
    {0xD1E7, PtpType::kUInt8},
    {0xD1E8, PtpType::kUInt8},
    {0xD1E9, PtpType::kUInt8},
    {0xD1EA, PtpType::kUInt8},
    {0xD1EC, PtpType::kUInt8},
    {0xD1ED, PtpType::kUInt8},
    {0xD0E0, PtpType::kUInt16},
    {0xD0E1, PtpType::kUInt8},
    {0xD0E2, PtpType::kUInt64},
    {0xD0E7, PtpType::kUInt64},
    {0xD0E3, PtpType::kUInt32},
    {0xD0E4, PtpType::kUInt32},
    {0xD0E5, PtpType::kUInt16},
    {0xD0E6, PtpType::kUInt16},
    {0x500F, PtpType::kUInt16},
    {0x5011, PtpType::kString},
    {0xD04B, PtpType::kUInt8},
    {0xD064, PtpType::kUInt8},
    {0xD06D, PtpType::kUInt8},
    {0xD06E, PtpType::kUInt8},
    {0xD08B, PtpType::kUInt8},
    {0xD08E, PtpType::kUInt8},
    {0xD0B1, PtpType::kUInt8},
    {0xD103, PtpType::kUInt8},
    {0xD110, PtpType::kUInt8},
    {0xD111, PtpType::kUInt8},
    {0xD191, PtpType::kUInt32},
    {0xD192, PtpType::kUInt32},
    {0xD193, PtpType::kUInt32},
}};

}  // namespace ov::device

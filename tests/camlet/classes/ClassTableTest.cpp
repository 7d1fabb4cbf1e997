// Camlet's factory over its class table: every id of the module's 163 answers as the table below says,
// and the ids only CamletB knows are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "framework/factory/ClassTable.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::curlew {
namespace {

enum Expect : u8 {
    kBuilt,    // made, with one reference
};

struct ClassCase {
    u32 classId;
    Expect expect;
};

// Camlet's class ids, each once, with the class the id names.
constexpr ClassCase kCamletClasses[] = {
    {0x1100, kBuilt},  // COvObjectModule
    {0x1200, kBuilt},  // COvObjectSource
    {0x1300, kBuilt},  // COvObjectItem
    {0x1400, kBuilt},  // COvObjectImage
    {0x1500, kBuilt},  // COvObjectThumbnail
    {0x1600, kBuilt},  // COvObjectVideo
    {0x4005, kBuilt},  // COvCommandImageAcquire
    {0x4006, kBuilt},  // COvCommandThumbnailAcquire
    {0x5002, kBuilt},  // COvCapProgressProc
    {0x5003, kBuilt},  // COvCapEventProc
    {0x5005, kBuilt},  // COvCapUIRequestProc
    {0x5006, kBuilt},  // COvCapIsAlive
    {0x5007, kBuilt},  // COvCapChildren
    {0x5009, kBuilt},  // COvCapName
    {0x500D, kBuilt},  // COvCapDateTime
    {0x50F0, kBuilt},  // COvCapEnumChildren
    {0x5101, kBuilt},  // COvCapModuleAsyncRate
    {0x5109, kBuilt},  // COvCapModuleName
    {0x5135, kBuilt},  // COvCapModuleType
    {0x5139, kBuilt},  // COvCapVersion
    {0x5207, kBuilt},  // COvCapSourceChildren
    {0x5209, kBuilt},  // COvCapSourceName
    {0x520B, kBuilt},  // COvCapSourceInterface
    {0x520C, kBuilt},  // COvCapSourceDataTypes
    {0x5230, kBuilt},  // COvCapBatteryLevel
    {0x5309, kBuilt},  // COvCapFileName
    {0x5409, kBuilt},  // COvCapFileName
    {0x5529, kBuilt},  // COvCapFileName
    {0x530C, kBuilt},  // COvCapItemDataTypes
    {0x530E, kBuilt},  // COvCapItemStoredBytes
    {0x5404, kBuilt},  // COvCapImageDataProc
    {0x540E, kBuilt},  // COvCapImageStoredBytes
    {0x5413, kBuilt},  // COvCapImageAcquire
    {0x5422, kBuilt},  // COvCapImageColorSpace
    {0x5428, kBuilt},  // COvCapImagePixels
    {0x5504, kBuilt},  // COvCapThumbnailDataProc
    {0x5509, kBuilt},  // COvCapThumbnailFileName
    {0x550E, kBuilt},  // COvCapThumbnailStoredBytes
    {0x5528, kBuilt},  // COvCapThumbnailPixels
    {0x5530, kBuilt},  // COvCapVideoStoredBytes
    {0x5531, kBuilt},  // COvCapVideoPixels
    {0x8003, kBuilt},  // COvResourceManager
    {0x8200, kBuilt},  // COvUIRequestMediator
    {0x8201, kBuilt},  // COvErrorFacade
    {0x8202, kBuilt},  // COvObjectMediator
    {0x82FF, kBuilt},  // COvMainObjectMediator
    {0x8302, kBuilt},  // COvRM5DeviceControl
    {0x15004, kBuilt},  // COvCapPreCapture
    {0x15005, kBuilt},  // COvCapLockFocus
    {0x15006, kBuilt},  // COvCapLockExposure
    {0x15010, kBuilt},  // COvCapExternalFlashStatus
    {0x15011, kBuilt},  // COvCapExposureStatus
    {0x15016, kBuilt},  // COvCapCompressionLevel
    {0x15017, kBuilt},  // COvCapExposureMode
    {0x15018, kBuilt},  // COvCapShutterSpeed
    {0x15019, kBuilt},  // COvCapAperture
    {0x15020, kBuilt},  // COvCapFlexibleProgram
    {0x15021, kBuilt},  // COvCapExposureComp
    {0x15022, kBuilt},  // COvCapMeteringMode
    {0x15023, kBuilt},  // COvCapSensitivity
    {0x15024, kBuilt},  // COvCapWBMode
    {0x15025, kBuilt},  // COvCapWBTuneAuto
    {0x15026, kBuilt},  // COvCapWBTuneIncandescent
    {0x15027, kBuilt},  // COvCapWBTuneFluorescent
    {0x15028, kBuilt},  // COvCapWBTuneSunny
    {0x15029, kBuilt},  // COvCapWBTuneFlash
    {0x15030, kBuilt},  // COvCapWBTuneShade
    {0x15031, kBuilt},  // COvCapWBTuneCloudy
    {0x15032, kBuilt},  // COvCapFocusMode
    {0x15033, kBuilt},  // COvCapFocusAreaMode
    {0x15034, kBuilt},  // COvCapFocusPreferredArea
    {0x15035, kBuilt},  // COvCapFocalLength
    {0x15036, kBuilt},  // COvCapClockDateTime
    {0x15039, kBuilt},  // COvCapBracketingVary
    {0x15043, kBuilt},  // COvCapAFcPriority
    {0x15065, kBuilt},  // COvCapLockCamera
    {0x15068, kBuilt},  // COvCapLensInfo
    {0x15072, kBuilt},  // COvCapUserComment
    {0x15082, kBuilt},  // COvCapWBPresetNumber
    {0x15088, kBuilt},  // COvCapImageSize
    {0x15091, kBuilt},  // COvCapWBGainRed
    {0x15092, kBuilt},  // COvCapWBGainBlue
    {0x150A1, kBuilt},  // COvCapExternalFlashComp
    {0x150A8, kBuilt},  // COvCapIsoControl
    {0x150A9, kBuilt},  // COvCapNoiseReduction
    {0x150AF, kBuilt},  // COvCapInternalFlxMode
    {0x150B0, kBuilt},  // COvCapEnableComment
    {0x15102, kBuilt},  // COvCapResetMenuBank
    {0x15104, kBuilt},  // COvCapShootingMode
    {0x15106, kBuilt},  // COvCapRemainContinuousShooting
    {0x15123, kBuilt},  // COvCapWBPresetData
    {0x15124, kBuilt},  // COvCapContinuousShootingNum
    {0x15125, kBuilt},  // COvCapEnableBracketing
    {0x15126, kBuilt},  // COvCapBracketingType
    {0x15127, kBuilt},  // COvCapAEBracketingStep
    {0x15128, kBuilt},  // COvCapWBBracketingStep
    {0x15129, kBuilt},  // COvCapBracketingCount
    {0x1512A, kBuilt},  // COvCapCameraInclination
    {0x1512B, kBuilt},  // COvCapRawJpegImageStatus
    {0x1512F, kBuilt},  // COvCapExternalFlashSort
    {0x15131, kBuilt},  // COvCapExternalNewTypeFlashMode
    {0x15132, kBuilt},  // COvCapCameraInclinationMode
    {0x15206, kBuilt},  // COvCapCameraType
    {0x15207, kBuilt},  // COvCapNoiseReductionHighISO
    {0x1520B, kBuilt},  // COvCapISOAutoShutterTime
    {0x1520C, kBuilt},  // COvCapISOAutoHiLimit
    {0x15302, kBuilt},  // COvCapCompressRAWBitMode
    {0x15303, kBuilt},  // COvCapImagetone
    {0x15309, kBuilt},  // COvCapActive_Tonalift
    {0x15316, kBuilt},  // COvCapLiveViewStatus
    {0x15317, kBuilt},  // COvCapLiveViewImageZoomRate
    {0x15318, kBuilt},  // COvCapInfoDisplayErrStatus
    {0x15319, kBuilt},  // COvCapAFCapture
    {0x1531A, kBuilt},  // COvCapContrastAF
    {0x1531D, kBuilt},  // COvCapMFDriveStep
    {0x1531E, kBuilt},  // COvCapMFDrive
    {0x1531F, kBuilt},  // COvCapContrastAFArea
    {0x15320, kBuilt},  // COvCapCurrentItemID
    {0x15323, kBuilt},  // COvCapGetLiveViewImage
    {0x15330, kBuilt},  // COvCapDeleteDramImage
    {0x15342, kBuilt},  // COvCapInternalFlashStatus
    {0x15343, kBuilt},  // COvCapInternalFlashComp
    {0x15344, kBuilt},  // COvCapWBFluorescentType
    {0x1534B, kBuilt},  // COvCapAFAreaPoint
    {0x1534F, kBuilt},  // COvCapImagetoneData
    {0x15350, kBuilt},  // COvCapGetImgToneInfo
    {0x15351, kBuilt},  // COvCapDeleteCustomImagetone
    {0x15353, kBuilt},  // COvCapLensType
    {0x15354, kBuilt},  // COvCapChangedImagetone
    {0x15355, kBuilt},  // COvCapLiveViewProhibit
    {0x1535E, kBuilt},  // COvCapVignetteControl
    {0x15360, kBuilt},  // COvCapEnableCopyright
    {0x15361, kBuilt},  // COvCapArtistName
    {0x15362, kBuilt},  // COvCapCopyrightInfo
    {0x15365, kBuilt},  // COvCapMovieScreenSize
    {0x15369, kBuilt},  // COvCapLiveViewAF
    {0x15375, kBuilt},  // COvCapAFMode
    {0x15376, kBuilt},  // COvCapMovieRecMicrophone
    {0x1537A, kBuilt},  // COvCapKLXBracketingType
    {0x15381, kBuilt},  // COvCapRemainCountInMedia
    {0x15382, kBuilt},  // COvCapAutoDistortion
    {0x15383, kBuilt},  // COvCapSceneMode
    {0x15384, kBuilt},  // COvCapMovRecInCardStatus
    {0x15385, kBuilt},  // COvCapMovRecInCardProhibit
    {0x15387, kBuilt},  // COvCapSaveMedia
    {0x15391, kBuilt},  // COvCapMovieManualSetting
    {0x15392, kBuilt},  // COvCapAFModeAtLiveView
    {0x15397, kBuilt},  // COvCapVideoMode
    {0x15399, kBuilt},  // COvCapGetVideoImage
    {0x1539A, kBuilt},  // COvCapTerminateCapture
    {0x1539B, kBuilt},  // COvCapEffectMode
    {0x1539C, kBuilt},  // COvCapHDRMode
    {0x1539F, kBuilt},  // COvCapBlinkingStatus
    {0x153A0, kBuilt},  // COvCapAutoSceneModeStatus
    {0x153A8, kBuilt},  // COvCapISOAutoShutterTimeAutoValue
    {0x153A9, kBuilt},  // COvCapMovieImageQuality
    {0x153AA, kBuilt},  // COvCapMovieRecMicrophoneValue
    {0x153B9, kBuilt},  // COvCapLiveViewImageSize
    {0x15410, kBuilt},  // COvCapMovieWindNoiseReduction
    {0x15411, kBuilt},  // COvCapRetractableLensWarningStatus
    {0x15412, kBuilt},  // COvCapISOControlSensitivity
    {0x15413, kBuilt},  // COvCapRawJpegTransferStatus
    {0x15414, kBuilt},  // COvCapImagetoneDataEx
};
static_assert(std::size(kCamletClasses) == 163);

// Ids that CamletB knows and Camlet does not.
constexpr u32 kCamletBOnly[] = {
    0x5011, 0x5234, 0x5238, 0x15038, 0x15042, 0x15044, 0x15045, 0x15061,
    0x15062, 0x15074, 0x15085, 0x15089, 0x150A7, 0x150B3, 0x15105, 0x15108,
    0x15109, 0x1510A, 0x1511C, 0x1511D, 0x15120, 0x1512C, 0x15200, 0x15203,
    0x15204, 0x15205, 0x15301, 0x15345, 0x15346, 0x15347, 0x15348, 0x15349,
    0x1534A, 0x1534D, 0x1535C, 0x1535D, 0x15363, 0x15377, 0x15378, 0x15386,
    0x15389, 0x15390, 0x15398, 0x1539D, 0x1539E, 0x153A3, 0x153A4, 0x153A5,
    0x153A6, 0x153A7, 0x153AC, 0x153AE, 0x153AF, 0x153B0, 0x153B1, 0x153B5,
    0x153B6, 0x153B7, 0x153BA, 0x153BC, 0x153BE, 0x153BF, 0x153C0, 0x153C1,
    0x153C2, 0x153C3, 0x153C4, 0x153C5, 0x153C6, 0x153C7, 0x153C8, 0x153C9,
    0x153CA, 0x153CB, 0x153CC, 0x153CD, 0x153E1, 0x153E6, 0x153E7, 0x153E8,
    0x153E9, 0x153EA, 0x153EB, 0x153EC, 0x153ED, 0x153EE, 0x153EF, 0x153F2,
    0x153F3, 0x153F4, 0x153F5, 0x153F6, 0x153F7, 0x153FB, 0x15401, 0x15404,
    0x15405, 0x15408, 0x1540A, 0x1540B, 0x1540C, 0x1540D, 0x1540E, 0x1540F,
    0x15415, 0x15416, 0x15419, 0x1541A, 0x1541B, 0x1541C, 0x1541D, 0x1541E,
    0x1541F, 0x15420, 0x15421, 0x15422, 0x15423, 0x15424, 0x15425, 0x15426,
    0x15427, 0x15428, 0x15429, 0x15430, 0x15431, 0x15432, 0x15433, 0x15434,
    0x15435, 0x15436, 0x15437, 0x15438, 0x1543A, 0x1543B, 0x1543D, 0x1543E,
    0x1543F, 0x15440, 0x15441, 0x15442, 0x15443, 0x15444, 0x15445, 0x15446,
    0x15447, 0x15448, 0x15449, 0x1544A, 0x1544B, 0x1544C, 0x1544D, 0x1544E,
    0x1544F, 0x15450, 0x15451, 0x15452, 0x15453, 0x15454, 0x15455, 0x15456,
    0x15457, 0x15459, 0x1545A, 0x1545B, 0x1545C, 0x1545D, 0x1545E, 0x1545F,
    0x15460, 0x15461, 0x15462, 0x15463, 0x15464, 0x15465,
};
static_assert(std::size(kCamletBOnly) == 174);

TEST(CamletClassTableTest, EveryCamletIdAnswersAsListed) {
    for (const ClassCase& c : kCamletClasses) {
        SCOPED_TRACE(testing::Message() << std::hex << c.classId);
        void* out = &out;
        const i32 status = CreateInstance(c.classId, kOvIID_Unknown, &out);
        ASSERT_EQ(status, kOvS_OK);
        auto* object = static_cast<IOvUnknown*>(out);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->AddRef(), 2);
        EXPECT_EQ(object->Release(), 1);
        EXPECT_EQ(object->Release(), 0);
    }
}

TEST(CamletClassTableTest, TheTableHoldsOnlyCamletIds) {
    for (const ClassRow& row : ModuleClassRows()) {
        const bool listed = std::any_of(std::begin(kCamletClasses), std::end(kCamletClasses),
                                        [&](const ClassCase& c) { return c.classId == row.classId; });
        EXPECT_TRUE(listed) << std::hex << row.classId;
    }
}

TEST(CamletClassTableTest, CamletBOnlyIdsAreNotRegistered) {
    for (u32 classId : kCamletBOnly) {
        void* out = &out;
        EXPECT_EQ(CreateInstance(classId, kOvIID_Unknown, &out), kOvE_ClassNotRegistered) << std::hex << classId;
        EXPECT_EQ(out, nullptr);
    }
}

TEST(CamletClassTableTest, ARefusedInterfaceLeavesNoObjectAndANullOut) {
    for (u32 classId : {0x15399u, 0x15323u, 0x5413u}) {
        void* out = &out;
        EXPECT_EQ(CreateInstance(classId, 0x7FFF, &out), kOvE_NoInterface) << std::hex << classId;
        EXPECT_EQ(out, nullptr);
    }
}

}  // namespace
}  // namespace ov::curlew

// clang-format off
// (data tables: one row per line)
// Camlet's property table row by row against the camera's property list as the module must know it,
// the type table behind it, and the lookups by code.
#include "device/curlew/property/PropertyAccessSteps.h"
#include "device/curlew/property/PropertyCodecTable.h"
#include "device/curlew/property/PropertyTable.h"
#include "contracts/PtpCodes.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace ov;
using namespace ov::curlew;

namespace {

// Holds a hand-written copy of the camera's property list and checks the module's own tables
// against it, so that a wrong code, type or limit shows up as a failure naming the row. One list,
// kExpected, drives three of the four tests: row contents, lookup from code to index, and the
// choice of read operation with its buffer size. The fourth walks the type table itself, looking
// for duplicates and for codes that have no row. The tests share only constant data, so they can
// run in any order. A change to a row in the module needs the same change here.
struct ExpectedRow {
    // Zero-based, and used both for FindPropertyRow and as the subscript into kRowNames, so it has
    // to equal the row's position in OV_CAMLET_PROPERTY_TABLE.
    std::uint16_t index;
    // Zero marks a row that has no property code, which is the case for RawJpegTransferStatus (71)
    // alone; the lookup test skips it.
    std::uint16_t code;
    PtpType type;
    // A form of 1 means the property is read through its descriptor. The rows with form 2 are
    // strings, and like most rows with form 0 they are read as a plain value.
    std::uint16_t form;
    // Kept in 64 bits so that unsigned limits such as 0xFFFFFFFF can be written as they are; the
    // comparison narrows them to 32 bits. The default need not lie between the limits:
    // ShutterSpeed has 0x00010001 with both limits 0.
    std::int64_t defaultValue, minimum, maximum;
    int settable;
    const char* name;  // the device object's accessor, less Access/Get
};

using enum PtpType;

// EVInterval (38) is read as UINT8, the type its camera gives it; the module's own list names no type.
constexpr ExpectedRow kExpected[] = {
    {0, 0x5003, kString, 0, 0, 0, 2, 1, "ImageSize"},
    {1, 0x5004, kUInt8, 1, 0, 0, 0, 1, "CompressionSetting"},
    {2, 0x5005, kUInt16, 0, 0, 0, 8, 1, "WhiteBalance"},
    {3, 0x500F, kUInt16, 1, 0, 0, 0, 1, "ExposureIndex"},
    {4, 0xD015, kUInt8, 0, 0, 0, 1, 1, "ResetMenuBank"},
    {5, 0xD017, kUInt16, 0, 612, 0, 1224, 1, "WBTuneAuto"},
    {6, 0xD018, kUInt16, 0, 612, 0, 1224, 1, "WBTuneIncandescent"},
    {7, 0xD14F, kUInt8, 0, 3, 0, 6, 1, "WBFluorescentType"},
    {8, 0xD019, kUInt16, 0, 612, 0, 1224, 1, "WBTuneFluorescent"},
    {9, 0xD01A, kUInt16, 0, 612, 0, 1224, 1, "WBTuneSunny"},
    {10, 0xD01B, kUInt16, 0, 612, 0, 1224, 1, "WBTuneFlash"},
    {11, 0xD01C, kUInt16, 0, 612, 0, 1224, 1, "WBTuneCloudy"},
    {12, 0xD01D, kUInt16, 0, 612, 0, 1224, 1, "WBTuneShade"},
    {13, 0xD01F, kUInt8, 0, 0, 0, 1, 1, "WBPresetNumber"},
    {14, 0xD032, kUInt8, 0, 0, 0, 1, 1, "ImageColorSpace"},
    {15, 0xD054, kUInt8, 0, 0, 0, 1, 1, "IsoControl"},
    {16, 0xD06B, kUInt8, 0, 0, 0, 1, 1, "NoiseReduction"},
    {17, 0xD070, kUInt8, 0, 2, 0, 3, 1, "NoiseReductionHighISO"},
    {18, 0xD149, kUInt8, 0, 1, 0, 1, 1, "CompressRAWBitMode"},
    {19, 0xD200, kUInt16, 1, 1, 0, 209, 1, "Imagetone"},
    {20, 0xD14E, kUInt8, 0, 0, 0, 5, 1, "Active_Tonalift"},
    {21, 0xD164, kUInt8, 0, 29, 0, 29, 1, "ISOAutoShutterTime"},
    {22, 0xD183, kUInt8, 0, 7, 0, 7, 1, "ISOAutoHiLimit"},
    {23, 0xD0A0, kUInt8, 0, 0, 0, 6, 1, "MovieScreenSize"},
    {24, 0xD0A2, kUInt8, 0, 0, 0, 5, 1, "MovieRecMicrophone"},
    {25, 0xD16A, kUInt8, 0, 1, 0, 1, 1, "SensitivityAuto"},
    {26, 0xD0F8, kUInt8, 0, 0, 0, 1, 1, "AutoDistortion"},
    {27, 0xD130, kUInt8, 0, 0, 0, 5, 1, "HDRMode"},
    {28, 0xD0F9, kUInt8, 0, 13, 0, 18, 1, "SceneMode"},
    {29, 0xD037, kUInt8, 0, 11, 0, 11, 1, "EffectMode"},
    {30, 0xD0A6, kUInt8, 0, 0, 0, 1, 1, "MovieManualSetting"},
    {31, 0xD0A7, kUInt8, 0, 0, 0, 1, 1, "MovieImageQuality"},
    {32, 0xD0A8, kUInt8, 0, 15, 1, 20, 1, "MovieRecMicrophoneValue"},
    {33, 0xD0AA, kUInt8, 0, 0, 0, 1, 1, "MovieWindNoiseReduction"},
    {34, 0xD1F4, kInt8, 0, 0, -2, 2, 1, "ISOAutoShutterTimeAutoValue"},
    {35, 0xD0F7, kUInt8, 0, 1, 0, 3, 1, "VignetteControl"},
    {36, 0xD061, kUInt8, 1, 0, 0, 4, 1, "AFModeAtLiveView"},
    {37, 0xD05D, kUInt8, 0, 1, 0, 3, 1, "FocusAreaMode"},
    {38, 0xD056, kUInt8, 0, 0, 0, 1, 1, "EVInterval"},
    {39, 0xD078, kUInt8, 0, 1, 0, 4, 1, "BracketingVary"},
    {40, 0xD048, kUInt8, 0, 0, 0, 1, 1, "AFcPriority"},
    {41, 0xD167, kUInt8, 0, 0, 0, 2, 1, "InternalFlxMode"},
    {42, 0xD08D, kUInt8, 0, 0, 0, 1, 1, "AFAreaPoint"},
    {43, 0xD036, kUInt8, 0, 0, 0, 1, 1, "VideoMode"},
    {44, 0xD090, kString, 2, 0, 0, 0, 1, "UserComment"},
    {45, 0xD091, kUInt8, 0, 0, 0, 1, 1, "EnableComment"},
    {46, 0xD092, kUInt8, 0, 0, 0, 1, 1, "CameraInclinationMode"},
    {47, 0xD053, kUInt8, 0, 0, 0, 1, 1, "EnableCopyright"},
    {48, 0xD072, kString, 2, 0, 0, 0, 1, "ArtistName"},
    {49, 0xD073, kString, 2, 0, 0, 0, 1, "CopyrightInfo"},
    {50, 0xD100, kUInt32, 1, 0x00010001, 0, 0, 1, "ShutterSpeed"},
    {51, 0xD109, kInt8, 1, 0, -30, 30, 1, "FlexibleProgram"},
    {52, 0xD108, kUInt8, 0, 1, 0, 39, 1, "FocusPreferredArea"},
    {53, 0x5007, kUInt16, 1, 0, 0, 0, 1, "FNumber"},
    {54, 0x500B, kUInt16, 0, 0, 0, 2, 1, "ExposureMeteringMode"},
    {55, 0x500C, kUInt16, 0, 0, 0, 5, 1, "FlashMode"},
    {56, 0x500E, kUInt16, 0, 0, 0, 7, 1, "ExposureProgramMode"},
    {57, 0x5010, kInt16, 1, 0, -30, 30, 1, "ExposureBiasCompensation"},
    {58, 0x5013, kUInt16, 0, 1, 1, 0x8016, 1, "StillCaptureMode"},
    {59, 0x5018, kUInt16, 0, 1, 1, 100, 1, "BurstNumber"},
    {60, 0x501C, kUInt16, 0, 2, 0, 5, 1, "FocusMeteringMode"},
    {61, 0xD0C0, kUInt8, 0, 0, 0, 1, 1, "EnableBracketing"},
    {62, 0xD0C1, kUInt8, 0, 0, 0, 7, 1, "AEBracketingStep"},
    {63, 0xD0C2, kUInt8, 0, 4, 4, 4, 0, "AEBracketNum"},
    {64, 0xD0C4, kUInt8, 0, 0, 0, 2, 1, "WBBracketingStep"},
    {65, 0xD0C5, kUInt8, 0, 4, 4, 4, 0, "WBBracketNum"},
    {66, 0xD0C6, kUInt8, 0, 0, 0, 0, 0, "KLXBracketingType"},
    {67, 0xD1A3, kUInt8, 0, 0, 0, 5, 1, "LiveViewImageZoomRate"},
    {68, 0xD10B, kUInt8, 0, 0, 0, 2, 1, "SaveMedia"},
    {69, 0xD161, kUInt8, 0, 2, 0, 4, 1, "AFMode"},
    {70, 0xD1AC, kUInt8, 0, 2, 1, 2, 1, "LiveViewImageSize"},
    {71, 0, kNone, 0, 0, 0, 1, 1, "RawJpegTransferStatus"},
    {72, 0xD025, kUInt32, 0, 0x01000100, 0, 0x07FF07FF, 0, "WBGainD025"},
    {73, 0xD026, kUInt32, 0, 0x01000100, 0, 0x07FF07FF, 0, "WBGainD026"},
    {74, 0xD1A2, kUInt8, 0, 0, 0, 1, 0, "LiveViewStatus"},
    {75, 0xD10E, kUInt8, 0, 0, 0, 3, 0, "CameraInclination"},
    {76, 0xD1B4, kUInt8, 0, 0, 0, 0, 0, "RemainContinuousShooting"},
    {77, 0xD1F1, kUInt16, 0, 0, 0, 65535, 0, "RemainCountInMedia"},
    {78, 0xD105, kUInt8, 0, 0, 0, 1, 0, "LockExposure"},
    {79, 0xD104, kUInt8, 0, 0, 0, 1, 0, "LockFocus"},
    {80, 0xD102, kUInt8, 0, 0, 0, 255, 0, "DeviceStatus"},
    {81, 0x5008, kUInt32, 0, 0, 0, 0x7FFFFFFF, 0, "FocalLength"},
    {82, 0x500A, kUInt16, 0, 1, 0, 4, 0, "FocusMode"},
    {83, 0xD0C3, kUInt8, 0, 1, 1, 3, 0, "BracketingCount"},
    {84, 0xD101, kUInt8, 0, 0, 0, 1, 0, "PowerSource"},
    {85, 0x5001, kUInt8, 0, 100, 1, 100, 0, "BatteryLevel"},
    {86, 0xD1B1, kInt8, 0, 0, -60, 60, 0, "ExposureStatus"},
    {87, 0xD1B3, kUInt8, 0, 1, 0, 1, 0, "ExposureStatusFlag"},
    {88, 0xD1B2, kUInt8, 0, 0, 0, 1, 0, "InfoDisplayErrStatus"},
    {89, 0xD1A4, kUInt32, 0, 0, 0, 0xFFFFFFFF, 0, "LiveViewProhibit"},
    {90, 0xD0A4, kUInt32, 0, 0, 0, 0xFFFFFFFF, 0, "MovRecInCardProhibit"},
    {91, 0xD1B0, kUInt8, 0, 0, 0, 3, 0, "BlinkingStatus"},
    {92, 0xD201, kUInt16, 1, 0, 0, 209, 0, "ChangedImagetone"},
    {93, 0xD1B5, kUInt16, 0, 1, 0, 5, 0, "AutoSceneModeStatus"},
    {94, 0xD0B5, kUInt32, 0, 0, 100, 102400, 0, "ISOControlSensitivity"},
    {95, 0xD120, kUInt8, 0, 0, 0, 1, 0, "ExternalFlashStatusD120"},
    {96, 0xD121, kUInt8, 0, 0, 0, 1, 0, "ExternalFlashStatusD121"},
    {97, 0xD122, kUInt8, 0, 0, 0, 2, 0, "ExternalFlashStatusD122"},
    {98, 0xD124, kInt8, 0, 0, -18, 18, 0, "ExternalFlashComp"},
    {99, 0xD125, kUInt8, 0, 0, 0, 7, 0, "ExternalNewTypeFlashMode"},
    {100, 0xD1C0, kUInt8, 0, 0, 0, 1, 0, "InternalFlashStatusD1C0"},
    {101, 0xD1C1, kUInt8, 0, 0, 0, 1, 0, "InternalFlashStatusD1C1"},
    {102, 0xD126, kInt8, 0, 0, -18, 6, 1, "InternalFlashComp"},
    {103, 0xD12D, kInt8, 0, 0, 0, 1, 0, "PropertyD12D"},
    {104, 0xD0E0, kUInt16, 0, 0, 0, 65535, 0, "LensInfoD0E0"},
    {105, 0xD0E1, kUInt8, 0, 1, 0, 1, 0, "LensInfoD0E1"},
    {106, 0xD0E2, kUInt8, 0, 1, 0, 511, 0, "LensType"},
    {107, 0xD0E3, kUInt32, 0, 50, 0, 0x7FFFFFFF, 0, "FocalLengthMin"},
    {108, 0xD0E4, kUInt32, 0, 50, 0, 0x7FFFFFFF, 0, "FocalLengthMax"},
    {109, 0xD0E5, kUInt16, 0, 140, 0, 32767, 0, "LensMaxApertureMin"},
    {110, 0xD0E6, kUInt16, 0, 1600, 0, 32767, 0, "LensMaxApertureMax"},
    {111, 0xD09C, kUInt8, 0, 0, 0, 1, 0, "RetractableLensWarningStatus"},
};
// Adding or removing a row in the module stops the build until this list follows. Only the number
// of rows is compared here; their contents are left to the tests.
static_assert(std::size(kExpected) == kPropertyCount);

// Expands the module's own table a second time, keeping just the name of each row as text. The
// names come out in table order, so a row moved within the table no longer matches its expected
// name.
const char* const kRowNames[] = {
#define OV_TEST_ROW_NAME(name, code, type, form, defaultValue, minimum, maximum, settable) #name,
    OV_CAMLET_PROPERTY_TABLE(OV_TEST_ROW_NAME)
#undef OV_TEST_ROW_NAME
};

}  // namespace

// Looks up each row by index and compares it field by field. The comparisons go on after a
// mismatch, so one run reports every differing field of a row.
TEST(CamletPropertyTable, EveryRowAsTheCameraListHasIt) {
    for (const ExpectedRow& e : kExpected) {
        SCOPED_TRACE(e.name);
        const PropertyRow* row = FindPropertyRow(e.index);
        // This one has to stop the test, because the lines below dereference the row.
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(kRowNames[e.index], e.name);
        EXPECT_EQ(row->code, e.code);
        // The type is asked for by index through the function, not read from the row. For row 71
        // the expected answer is kNone.
        EXPECT_EQ(GetPropertyDataType(e.index), e.type);
        EXPECT_EQ(row->form, e.form);
        EXPECT_EQ(row->defaultValue, static_cast<std::int32_t>(e.defaultValue));
        EXPECT_EQ(row->minimum, static_cast<std::int32_t>(e.minimum));
        // Narrowing keeps the bit pattern: the maximum 0xFFFFFFFF of LiveViewProhibit becomes -1
        // and must match the row's value as such. That is why its limits are compared as unsigned
        // below; as signed numbers, 0 <= -1 would fail.
        EXPECT_EQ(row->maximum, static_cast<std::int32_t>(e.maximum));
        EXPECT_EQ(row->settable, e.settable == 1);
        // Limits in order, so that clamping is defined (the prohibition words as unsigned numbers).
        if (e.index == prop::kLiveViewProhibit || e.index == prop::kMovRecInCardProhibit)
            EXPECT_LE(static_cast<std::uint32_t>(row->minimum), static_cast<std::uint32_t>(row->maximum));
        else
            EXPECT_LE(row->minimum, row->maximum);
    }
    // The count is the first index past the end: with rows 0 to 111 it is 112, which must give
    // null and not a neighbouring entry.
    EXPECT_EQ(FindPropertyRow(kPropertyCount), nullptr);
    EXPECT_EQ(GetPropertyDataType(kPropertyCount), kNone);
}

TEST(CamletPropertyTable, TypeTableHoldsEveryCodeOnceAndTheThreeWrittenOutside) {
    std::set<std::uint16_t> codes;
    for (const PtpTypeEntry& e : kPtpTypeTable) {
        EXPECT_NE(e.code, 0);
        // insert reports false in second when the code is already in the set, so a code entered
        // twice fails here and is printed in hexadecimal.
        EXPECT_TRUE(codes.insert(e.code).second) << std::hex << e.code;
        EXPECT_NE(e.type, kNone) << std::hex << e.code;
    }
    // The 112 rows less the one without a code give 111 codes; the three checked next, which have
    // no row, make 114. A new property with a code changes this number too.
    EXPECT_EQ(codes.size(), 114u);
    EXPECT_EQ(GetPtpDataType(ptp::dpc::kDateTime), kString);
    EXPECT_EQ(GetPtpDataType(ptp::dpc::kPropertyD163), kUInt8);
    EXPECT_EQ(GetPtpDataType(ptp::dpc::kComputerControl), kUInt8);
    EXPECT_EQ(GetPtpDataType(ptp::dpc::kSensitivity), kNone);  // a first-family code
    EXPECT_EQ(GetPtpDataType(0), kNone);
}

TEST(CamletPropertyTable, CodesLeadBackToTheirRows) {
    for (const ExpectedRow& e : kExpected) {
        // Row 71 has code 0, for which the lookup must find nothing, as checked after the loop.
        if (e.code == 0) continue;
        // An empty result compares unequal to the index, so a missing code fails without being
        // dereferenced. Two rows sharing a code would fail as well, since one code leads to one
        // index.
        EXPECT_EQ(FindPropertyIndex(e.code), e.index) << e.name;
    }
    EXPECT_FALSE(FindPropertyIndex(0).has_value());  // the row without a code is never found
    // This code has a type in the type table but no row, so a known type does not imply a property
    // index.
    EXPECT_FALSE(FindPropertyIndex(ptp::dpc::kDateTime).has_value());
    EXPECT_FALSE(FindPropertyIndex(0xFFFF).has_value());
}

TEST(CamletPropertyTable, ReadPlanFollowsFormAndType) {
    for (const ExpectedRow& e : kExpected) {
        SCOPED_TRACE(e.name);
        // Three rows are read through the descriptor although their form is 0:
        // MovieWindNoiseReduction (33), RemainContinuousShooting (76) and LensType (106). They are
        // given by number, so they must be adjusted if rows move.
        const bool described = e.form == 1 || e.index == 33 || e.index == 76 || e.index == 106;
        EXPECT_EQ(ReadsDescriptor(e.index), described);
        const PropertyReadPlan plan = PlanPropertyRead(e.index);
        if (described) {
            EXPECT_EQ(plan.operation, ptp::op::kGetDevicePropDesc);
            // The descriptor buffer has one size for all types: the one-byte CompressionSetting
            // gets 1024 bytes just as the four-byte ShutterSpeed does.
            EXPECT_EQ(plan.bufferSize, 1024u);
            continue;
        }
        EXPECT_EQ(plan.operation, ptp::op::kGetDevicePropValue);
        // A plain value gets exactly the width of its type, signed or not: WhiteBalance 2 bytes,
        // FocalLength 4. Strings get 512. The final 1024 is reached by row 71 alone, whose type is
        // kNone; a new type in the list would also land there until it gets its own case.
        const std::size_t expected = e.type == kInt8 || e.type == kUInt8     ? 1
                                     : e.type == kInt16 || e.type == kUInt16 ? 2
                                     : e.type == kUInt32                     ? 4
                                     : e.type == kString                     ? 512
                                                                             : 1024;
        EXPECT_EQ(plan.bufferSize, expected);
    }
}

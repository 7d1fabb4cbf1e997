// Every value class of Camlet's factory alone over Camlet's device control on the simulated camera: a get
// succeeds; and each settable one, its siblings moved until it offers its catalogue row, takes a second
// value (another entry, step, truth value, number, text or date), reads it back, and sends it to the
// camera, whose property then holds another value, unless the class keeps the value itself.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "CamletCatalogue.h"
#include "CamletOfferingStates.h"
#include "CamletPropertyFixture.h"
#include "contracts/ErrorKinds.h"
#include "contracts/PtpCodes.h"
#include "sim/model/CameraModel.h"
#include "tests/capabilities/ClassAlone.h"

namespace ov::curlew::proptest {
namespace {

using catalogue::kCamletCatalogue;

// A class that describes a picture rather than the camera (it reads an item's object information):
// the raw-and-JPEG status.
constexpr u32 kPictureClass = 0x1512B;

// A picture in the camera's memory that the device control holds pending: an item the host may name.
constexpr u32 kPictureHandle = 0x2F000101;

// What a set of the second value does besides reading back.
enum class Trip : u8 {
    ToCamera,          // written to the camera
    KeptByModule,      // kept by the module (sent later with another setting, or no camera property)
    RefusedByModule,   // the module refuses every write (kind 1): the value stays, nothing is sent
    CommandAndStatus,  // a camera command; a get reads the camera's status, not the value
};

// The classes whose trip is not a plain write, or whose second value is not the rule's (an unsigned
// value: 1, or 0 after a value not 0).
struct TripRow {
    u32 capabilityId;
    Trip trip;
    bool hasValue;
    u32 value;     // the second value
    u32 readBack;  // what a get then reads, for a command with a status
};
constexpr TripRow kTrips[] = {
    {kOvCapId_WBPresetNumber, Trip::KeptByModule, false, 0, 0},  // written with the WB mode
    {kOvCapId_MFDriveStep, Trip::KeptByModule, false, 0, 0},     // sent with each drive
    {kOvCapId_CurrentItemID, Trip::KeptByModule, true, kPictureHandle, 0},
    {kOvCapId_RawJpegTransferStatus, Trip::KeptByModule, false, 0, 0},  // a flag of the session
    {kOvCapId_MovieScreenSize, Trip::RefusedByModule, false, 0, 0},
    {kOvCapId_ContrastAF, Trip::CommandAndStatus, true, 1, 16},    // start; a read the camera takes gives 16
    {kOvCapId_ContinuousShootingNum, Trip::ToCamera, true, 2, 0},  // 1 to the burst
    {kOvCapId_AFAreaPoint, Trip::ToCamera, true, 1, 0},            // points 1 and 2
};

const TripRow* FindTrip(u32 capabilityId) {
    for (const TripRow& row : kTrips) {
        if (row.capabilityId == capabilityId) return &row;
    }
    return nullptr;
}

// The set of the second value: the data the host sends, and the record a get then answers, compared by
// the value type's fields.
struct SecondValue {
    u32 dataType = kOvTARNDataType_Null;
    HostValue sent{};
    HostValue expected{};
};

constexpr TARNDateTimeRecord kOtherDate{2031, 2, 14, 9, 26, 53, {}};  // 14 March 2031, 09:26:53

SecondValue SecondValueOf(IOvUnknown* cap, const CatalogueRow& row, const HostValue& first, const TripRow* trip) {
    SecondValue second;
    second.dataType = GetDataTypeOf(row.type);
    second.sent = first;
    switch (row.type) {
    case kOvTARNCapType_Boolean:
        second.sent.boolean = first.boolean == 1 ? 0 : 1;
        break;
    case kOvTARNCapType_Unsigned:
        second.sent.unsignedValue =
            trip != nullptr && trip->hasValue ? trip->value : (first.unsignedValue == 0 ? 1 : 0);
        break;
    case kOvTARNCapType_Enum: {
        // The number of entries: values, or the labels of a packed list. The last entry, or the first
        // when the last is current.
        const auto entries = first.enumRecord.elementKind == kOvTARNEnumElement_PackedText
                                 ? static_cast<u32>(Labels(cap).size())
                                 : first.enumRecord.elementCount;
        EXPECT_GE(entries, 2u) << "no second entry";
        second.sent.enumRecord.currentIndex = first.enumRecord.currentIndex + 1 == entries ? 0 : entries - 1;
        break;
    }
    case kOvTARNCapType_Range:
        if (first.range.stepCount == 0) {
            second.sent.range.value =
                first.range.value == first.range.maximum ? first.range.minimum : first.range.maximum;
        } else {
            EXPECT_GE(first.range.stepCount, 2u) << "no second step";
            second.sent.range.stepIndex =
                first.range.stepIndex + 1 == first.range.stepCount ? 0 : first.range.stepCount - 1;
        }
        break;
    case kOvTARNCapType_String:
        std::strcpy(second.sent.text, std::strcmp(first.text, "Orvel") == 0 ? "Orvel Optical" : "Orvel");
        break;
    case kOvTARNCapType_DateTime:
        second.sent.dateTime = kOtherDate;
        if (std::memcmp(&first.dateTime, &kOtherDate, sizeof kOtherDate) == 0) ++second.sent.dateTime.year;
        break;
    default:
        ADD_FAILURE() << "no second value of type " << row.type;
        break;
    }
    second.expected = second.sent;
    if (trip != nullptr && trip->trip == Trip::RefusedByModule) second.expected = first;
    if (trip != nullptr && trip->trip == Trip::CommandAndStatus) second.expected.unsignedValue = trip->readBack;
    return second;
}

// What a get reads of the value type.
void ExpectReads(const CatalogueRow& row, const HostValue& expected, const HostValue& read) {
    switch (row.type) {
    case kOvTARNCapType_Boolean:
        EXPECT_EQ(expected.boolean, read.boolean);
        break;
    case kOvTARNCapType_Unsigned:
        EXPECT_EQ(expected.unsignedValue, read.unsignedValue);
        break;
    case kOvTARNCapType_Enum:
        EXPECT_EQ(expected.enumRecord.currentIndex, read.enumRecord.currentIndex);
        break;
    case kOvTARNCapType_Range:
        EXPECT_EQ(expected.range.stepIndex, read.range.stepIndex);
        EXPECT_EQ(expected.range.value, read.range.value);
        break;
    case kOvTARNCapType_String:
        EXPECT_STREQ(expected.text, read.text);
        break;
    case kOvTARNCapType_DateTime:
        EXPECT_EQ(0, std::memcmp(&expected.dateTime, &read.dateTime, sizeof expected.dateTime))
            << read.dateTime.year << "-" << read.dateTime.month << "-" << read.dateTime.day << " " << read.dateTime.hour
            << ":" << read.dateTime.minute << ":" << read.dateTime.second;
        break;
    default:
        break;
    }
}

// Every property the camera model holds, number and text, as the camera holds them now.
using CameraProperties = std::map<u16, std::pair<i64, std::string>>;

class EveryValueClassSim : public CamletPropertySimTest {
protected:
    CameraProperties OnCamera() {
        CameraProperties now;
        for (const sim::PropertySpec& property : sim::FindCameraModel("curlew")->properties) {
            i64 number = 0;
            char text[kOvDeviceValueTextSize] = {};
            sim.OvSimGetProperty(camera, property.code, &number);
            sim.OvSimGetPropertyText(camera, property.code, text, sizeof text);
            now[property.code] = {number, text};
        }
        return now;
    }

    // The camera's transactions since the log was cleared: at least one, each taken (a readiness poll
    // may be answered busy first), and each property written holding another value than before.
    void ExpectWrittenToCamera(const CameraProperties& before) {
        const std::vector<OvSimLogEntry> sent = sim.Transactions();
        EXPECT_FALSE(sent.empty()) << "nothing sent to the camera";
        const CameraProperties after = OnCamera();
        for (const OvSimLogEntry& e : sent) {
            EXPECT_TRUE(e.response == ptp::rc::kOk || e.response == ptp::rc::kDeviceBusy)
                << std::hex << "operation " << e.operation << " answered " << e.response;
            if (e.operation != ptp::op::kSetDevicePropValue) continue;
            const auto code = static_cast<u16>(e.params[0]);
            const auto was = before.find(code);
            ASSERT_NE(before.end(), was) << std::hex << "property " << code << " not the camera's";
            EXPECT_NE(was->second, after.at(code)) << std::hex << "property " << code << " unchanged";
        }
    }
};

TEST_F(EveryValueClassSim, EachSettableClassTakesASecondValueReadsItBackAndSendsItToTheCamera) {
    // The camera locked, as a host locks it before it changes the exposure program; a lens whose
    // aperture the host chooses (not the kit lens); a picture in its memory that the device control holds.
    ov::DeviceValueRecord lock{};
    lock.deviceId = DeviceId();
    lock.param1 = 1;
    ASSERT_TRUE(Source()->RunCameraCommand(CameraCommand::LockCamera, &lock));
    ASSERT_NE(0, sim.OvSimSetProperty(camera, ptp::dpc::kLensInfoD0E0, 1));
    OvSimObject picture{};
    picture.handle = kPictureHandle;
    ASSERT_EQ(kPictureHandle, sim.OvSimAddObject(camera, &picture, 0));
    Source()->AddPendingObject(kPictureHandle);

    int readable = 0;
    int gets = 0;
    int settable = 0;
    int trips = 0;
    for (const CatalogueRow& row : kCamletCatalogue) {
        if (GetDataTypeOf(row.type) == kOvTARNDataType_Null || (row.operations & kOvTARNCapOperation_Get) == 0 ||
            row.classId == kPictureClass)
            continue;
        SCOPED_TRACE(row.name);
        ++readable;
        const bool settableRow = (row.operations & kOvTARNCapOperation_Set) != 0;
        settable += settableRow ? 1 : 0;
        std::unique_ptr<PropertyBench> bench =
            AloneBench(Source(), row.classId, row.capabilityId, FindCamletPropertyClassDescriptor(row.classId),
                       static_cast<u32>(DeviceId()));
        const bool made = bench->Create();
        EXPECT_TRUE(made) << std::hex << bench->Object().error.GetCode();
        if (!made) continue;
        IOvUnknown* cap = bench->Find(row.capabilityId);
        MoveSiblings(*bench, catalogue::kCamletOfferingStates, row.capabilityId);
        HostValue first;
        const u32 got = ReadAsHost(cap, row.type, first);
        EXPECT_EQ(kOvStep_Done, got) << std::hex << ErrorKind(cap);
        if (got != kOvStep_Done) continue;
        ++gets;
        if (!settableRow) continue;
        ExpectOffersItsRow(cap, row);

        const TripRow* trip = FindTrip(row.capabilityId);
        const Trip kind = trip != nullptr ? trip->trip : Trip::ToCamera;
        SecondValue second = SecondValueOf(cap, row, first, trip);
        const CameraProperties before = OnCamera();
        sim.OvSimLogClear();
        const u32 step = Operate(cap, kOvTARNCommand_CapSet, second.dataType, Ptr(second.sent.bytes));
        if (kind == Trip::RefusedByModule) {
            EXPECT_EQ(kOvStep_Failed, step);
            EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(cap));
        } else {
            EXPECT_EQ(kOvStep_Done, step) << std::hex << ErrorKind(cap);
        }
        if (kind == Trip::ToCamera || kind == Trip::CommandAndStatus) {
            ExpectWrittenToCamera(before);
        } else {
            EXPECT_TRUE(sim.Transactions().empty()) << "sent to the camera";
        }
        HostValue again;
        EXPECT_EQ(kOvStep_Done, ReadAsHost(cap, row.type, again)) << std::hex << ErrorKind(cap);
        ExpectReads(row, second.expected, again);
        ++trips;
    }
    EXPECT_EQ(readable, gets) << "every get succeeded";
    EXPECT_EQ(settable, trips) << "every settable class tried";
}

}  // namespace
}  // namespace ov::curlew::proptest

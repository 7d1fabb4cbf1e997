// Every value class of Camlet's factory alone over Camlet's device control on the simulated camera,
// siblings at rest: a get succeeds, and a set of another value it offers (a listed entry, a step, the
// other truth value) is taken and reads back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CamletCatalogue.h"
#include "CamletPropertyFixture.h"
#include "tests/capabilities/ClassAlone.h"

namespace ov::curlew::proptest {
namespace {

using catalogue::kCamletCatalogue;

// A class that describes a picture rather than the camera (it reads an item's object information):
// the raw-and-JPEG status.
constexpr u32 kPictureClass = 0x1512B;

// The data type a host gets and sets each value type with.
u32 GetDataType(u32 type) {
    switch (type) {
    case kOvTARNCapType_Boolean:
        return kOvTARNDataType_BooleanPtr;
    case kOvTARNCapType_Unsigned:
        return kOvTARNDataType_UnsignedPtr;
    case kOvTARNCapType_Float:
        return kOvTARNDataType_FloatPtr;
    case kOvTARNCapType_String:
        return kOvTARNDataType_StringPtr;
    case kOvTARNCapType_Enum:
        return kOvTARNDataType_EnumPtr;
    case kOvTARNCapType_Range:
        return kOvTARNDataType_RangePtr;
    case kOvTARNCapType_DateTime:
        return kOvTARNDataType_DateTimePtr;
    default:
        return kOvTARNDataType_Null;
    }
}

// A get into a host record big enough for any value type; the record comes back.
struct Got {
    u32 step = kOvStep_Failed;
    union {
        u8 bytes[272];
        TARNEnumRecord enumRecord;
        TARNRangeRecord range;
        u32 unsignedValue;
        u8 boolean;
    };
    Got() { std::memset(bytes, 0, sizeof bytes); }
};

Got Get(IOvUnknown* cap, u32 type) {
    Got got;
    got.step = Operate(cap, kOvTARNCommand_CapGet, GetDataType(type), Ptr(got.bytes));
    return got;
}

// The set of another value the class offers, when it offers one: an index, a step, a truth value.
struct OtherValue {
    bool exists = false;
    u32 dataType = kOvTARNDataType_Null;
    TARNData data = 0;
    u32 expected = 0;  // what a get then reports: index, step or truth value
};

OtherValue OtherThan(IOvUnknown* cap, u32 type, const Got& got) {
    OtherValue other;
    switch (type) {
    case kOvTARNCapType_Boolean:
        other = {true, kOvTARNDataType_Boolean, got.boolean == 1 ? 0u : 1u, got.boolean == 1 ? 0u : 1u};
        break;
    case kOvTARNCapType_Enum: {
        // The number of entries: values, or the labels of a packed list.
        const auto entries = got.enumRecord.elementKind == kOvTARNEnumElement_PackedText
                                 ? static_cast<u32>(Labels(cap).size())
                                 : got.enumRecord.elementCount;
        if (entries >= 2) {
            // The last entry, or the first when the last is current (a first entry may stand for none).
            const u32 index = got.enumRecord.currentIndex == entries - 1 ? 0 : entries - 1;
            other = {true, kOvTARNDataType_Unsigned, index, index};
        }
        break;
    }
    case kOvTARNCapType_Range:
        if (got.range.stepCount >= 2) {
            const u32 step = got.range.stepIndex == got.range.stepCount - 1 ? 0 : got.range.stepCount - 1;
            other = {true, kOvTARNDataType_Unsigned, step, step};
        }
        break;
    default:
        break;
    }
    return other;
}

u32 Reported(u32 type, const Got& got) {
    switch (type) {
    case kOvTARNCapType_Boolean:
        return got.boolean;
    case kOvTARNCapType_Enum:
        return got.enumRecord.currentIndex;
    case kOvTARNCapType_Range:
        return got.range.stepIndex;
    default:
        return 0;
    }
}

using EveryValueClassSim = CamletPropertySimTest;

TEST_F(EveryValueClassSim, EachGetSucceedsAndEachSetOfAnOfferedValueIsTakenAndReadsBack) {
    // The camera locked, as a host locks it before it changes the exposure program.
    ov::DeviceValueRecord lock{};
    lock.deviceId = DeviceId();
    lock.param1 = 1;
    ASSERT_TRUE(Source()->RunCameraCommand(CameraCommand::LockCamera, &lock));
    int gets = 0;
    int sets = 0;
    for (const CatalogueRow& row : kCamletCatalogue) {
        if (GetDataType(row.type) == kOvTARNDataType_Null || (row.operations & kOvTARNCapOperation_Get) == 0 ||
            row.classId == kPictureClass)
            continue;
        SCOPED_TRACE(row.name);
        std::unique_ptr<PropertyBench> bench =
            AloneBench(Source(), row.classId, row.capabilityId, FindCamletPropertyClassDescriptor(row.classId),
                       static_cast<u32>(DeviceId()));
        const bool made = bench->Create();
        EXPECT_TRUE(made) << std::hex << bench->Object().error.GetCode();
        if (!made) continue;
        IOvUnknown* cap = bench->Find(row.capabilityId);
        const Got got = Get(cap, row.type);
        EXPECT_EQ(kOvStep_Done, got.step) << std::hex << ErrorKind(cap);
        if (got.step != kOvStep_Done) continue;
        ++gets;
        if ((ov::proptest::Operations(cap) & kOvTARNCapOperation_Set) == 0) continue;
        const OtherValue other = OtherThan(cap, row.type, got);
        if (!other.exists) continue;
        const u32 setStep = Operate(cap, kOvTARNCommand_CapSet, other.dataType, other.data);
        EXPECT_EQ(kOvStep_Done, setStep) << std::hex << ErrorKind(cap);
        if (setStep != kOvStep_Done) continue;
        const Got again = Get(cap, row.type);
        EXPECT_EQ(kOvStep_Done, again.step) << std::hex << ErrorKind(cap);
        EXPECT_EQ(other.expected, Reported(row.type, again));
        ++sets;
    }
    EXPECT_GT(gets, 40);
    EXPECT_GT(sets, 10);
}

}  // namespace
}  // namespace ov::curlew::proptest

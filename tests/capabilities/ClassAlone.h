// One property class of a module's factory alone on a bench, as a host makes it by class id: the
// event procedure and fakes for every sibling it binds, over a scripted device control that answers
// every call (each read a small settable list) or refuses every call. For the tests that walk every
// class of a factory: what each describes itself as, and what it survives.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>

#include "CatalogueRow.h"
#include "PropertyFixture.h"
#include "contracts/CapabilityIds.h"
#include "contracts/TarnConstants.h"
#include "framework/capability/COvCapBase.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::proptest {

// Every read of the scripted control answers value 1 (default 2, limits 1 to 3), the camera's settable
// flag and the list {0, 2, 1} at 1; every command and status check succeeds, and a live-view picture
// read fills the whole block it is given. The areas share their bytes: the list's third value is the
// value area's settable flag, and the array property reads one element, 2 (an origin mode without
// fields), settable.
inline void AnswerEveryCall(testsupport::FakeDeviceControl& control) {
    auto answer = [](testsupport::DeviceCall& call) {
        if (call.liveRecord != nullptr) {
            DeviceListArea& list = call.liveRecord->list;
            list.current = 1;
            list.defaultValue = 2;
            list.getSet = 1;
            list.count = 3;
            list.values[0] = 0;
            list.values[1] = 2;
            list.values[2] = 1;
            call.liveRecord->array.flag = 1;  // beyond the list's three values
        }
        return true;
    };
    using testsupport::DeviceOp;
    for (DeviceOp op : {DeviceOp::CallWrapper, DeviceOp::CallWrapperForDevice, DeviceOp::CallPresetWrapper,
                        DeviceOp::RunCameraCommand, DeviceOp::CheckDeviceStatus, DeviceOp::GetLockCamera,
                        DeviceOp::GetLiveViewBufferSize, DeviceOp::ReadDeviceData, DeviceOp::GetObjectInfo,
                        DeviceOp::GetRecordingInfo, DeviceOp::IsObjectAvailable, DeviceOp::DeleteDramImage}) {
        control.On(op, answer);
    }
    control.On(DeviceOp::ReadLiveViewImage, [](testsupport::DeviceCall& call) {
        if (call.request != nullptr && call.request->buffer != nullptr)
            std::memset(call.request->buffer, 0x5A, call.request->size);
        return true;
    });
}

// Every call of the scripted control refuses with this kind.
inline void RefuseEveryCall(testsupport::FakeDeviceControl& control, u32 kind) {
    using testsupport::DeviceOp;
    for (u32 op = 0; op <= static_cast<u32>(DeviceOp::SetClockDateTime); ++op) {
        control.Fail(testsupport::DeviceKey(static_cast<DeviceOp>(op)), kind);
    }
}

// The siblings the framework's live-view, source and movie classes bind, which no descriptor lists:
// integer fakes of these ids.
inline constexpr u32 kSiblingsOfFrameworkClasses[] = {
    kOvCapId_ExposureMode,       kOvCapId_SceneMode,       kOvCapId_EffectMode, kOvCapId_AutoSceneModeStatus,
    kOvCapId_MovRecInCardStatus, kOvCapId_LiveViewStatus,  kOvCapId_SaveMedia,  kOvCapId_CompressionLevel,
    kOvCapId_LiveViewImageStatus,
};

// The class alone on a new bench over `control`, naming the camera `sourceId`: its descriptor's siblings
// (a class without one has none), those of the framework's classes, and the event procedure. Create()
// is the caller's.
inline std::unique_ptr<PropertyBench> AloneBench(IOvRM5DeviceControl* control, u32 classId, u32 capabilityId,
                                                 const PropertyClassDescriptor* descriptor, u32 sourceId = 7) {
    auto bench = std::make_unique<PropertyBench>(control, sourceId);
    bench->WithEvents();
    if (descriptor != nullptr) bench->WithSiblingsOf(*descriptor, capabilityId);
    PropertyClassDescriptor others{};
    std::size_t at = 0;
    for (u32 id : kSiblingsOfFrameworkClasses) {
        if (id != capabilityId) others.siblings[at++] = SiblingLink{static_cast<u16>(id), sibling_interface::Integer, true};
    }
    bench->WithSiblingsOf(others);
    bench->With(classId, capabilityId);
    return bench;
}

// Moves the class's siblings on the made bench as its offering state says (none when the table has no row
// for it), each as the camera would move it (value and default), its observers told. A sibling the bench
// lacks fails the test.
inline void MoveSiblings(PropertyBench& bench, std::span<const OfferingState> states, u32 capabilityId) {
    for (const OfferingState& state : states) {
        if (state.capabilityId != capabilityId) continue;
        for (const SiblingAt& sibling : state.siblings) {
            if (sibling.capabilityId == 0) break;
            auto* fake = dynamic_cast<SiblingControl*>(static_cast<IOvCapability*>(bench.Find(sibling.capabilityId)));
            EXPECT_NE(nullptr, fake) << "no sibling " << std::hex << sibling.capabilityId;
            if (fake != nullptr) fake->MoveTo(sibling.value);
        }
    }
}

// The data type a host gets a value type with; Null for commands, and for arrays and records, whose gets
// take records of their own.
inline u32 GetDataTypeOf(u32 capType) {
    const u32 dataType = DataTypeOfCapType(capType);
    return dataType == kOvTARNDataType_ArrayPtr || dataType == kOvTARNDataType_GenericPtr ? kOvTARNDataType_Null
                                                                                          : dataType;
}

// A host's record of any value type, big enough for each.
union HostValue {
    u8 bytes[272];
    TARNEnumRecord enumRecord;
    TARNRangeRecord range;
    TARNPointRecord point;
    TARNDateTimeRecord dateTime;
    u32 unsignedValue;
    double floatValue;
    u8 boolean;
    char text[256];
};

// A get of a value class as a host makes it before it changes the setting (a class whose camera tells
// whether it takes a write learns it here); the step, or 2 for a class without a value type.
inline u32 ReadAsHost(IOvUnknown* cap, u32 capType, HostValue& value) {
    value = HostValue{};
    const u32 dataType = GetDataTypeOf(capType);
    if (dataType == kOvTARNDataType_Null) return kOvStep_Failed;
    OvTask task = 0;
    return static_cast<IOvCapability*>(cap)->Operation(
        kOvTARNCommand_CapGet, dataType, static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(value.bytes)), &task);
}

// A class offers every operation of its catalogue row now (its siblings moved as its offering state says).
inline void ExpectOffersItsRow(IOvUnknown* cap, const CatalogueRow& row) {
    ASSERT_NE(nullptr, cap);
    TARNCapInfoRecord info{};
    ASSERT_TRUE(static_cast<IOvCapability*>(cap)->GetCapInfo(&info));
    EXPECT_EQ(row.operations, info.operations & row.operations)
        << row.name << " offers operations " << std::hex << info.operations << " of " << u32{row.operations};
}

// The live-view picture (class 0x15323 in both modules) offers its get array only while live view runs.
inline constexpr u32 kLiveViewPictureClass = 0x15323;

// What a class made alone describes itself as, against its row of the catalogue: capability id, type, text and
// visibility (the unavailable bit aside) as the row says, and the operations of the row, but for the
// bits that change at run time: Set and Start, which many classes grant only in some states, and the
// live-view picture's get array.
inline void ExpectDescribedAsCatalogued(IOvUnknown* cap, const CatalogueRow& row) {
    ASSERT_NE(nullptr, cap);
    TARNCapInfoRecord info{};
    ASSERT_TRUE(static_cast<IOvCapability*>(cap)->GetCapInfo(&info));
    EXPECT_EQ(row.capabilityId, info.capId);
    EXPECT_EQ(row.type, info.capType);
    EXPECT_EQ(row.visibility, info.visibility & ~kOvCapVisibility_ReadOnlyNow);
    const u32 dynamic = kOvTARNCapOperation_Set | kOvTARNCapOperation_Start |
                        (row.classId == kLiveViewPictureClass ? kOvTARNCapOperation_GetArray : 0);
    EXPECT_EQ(row.operations & ~dynamic, info.operations & ~dynamic) << "operations " << info.operations;
    EXPECT_EQ(row.textId, static_cast<COvCapBase*>(static_cast<IOvCapability*>(cap))->Description().textId);
}

// Every class of the table made alone over a scripted control that answers every call: each is made
// and describes itself as its row says; nothing is left behind.
inline void ExpectEveryClassDescribedAsCatalogued(std::span<const CatalogueRow> rows,
                                               const PropertyClassDescriptor* (*descriptorOf)(u32 classId)) {
    const int live = g_live;
    auto* control = NewScriptedDeviceControl();
    AnswerEveryCall(*control);
    for (const CatalogueRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<PropertyBench> bench =
            AloneBench(control, row.classId, row.capabilityId, descriptorOf(row.classId));
        ASSERT_TRUE(bench->Create()) << std::hex << bench->Object().error.GetCode();
        ExpectDescribedAsCatalogued(bench->Find(row.capabilityId), row);
    }
    control->Release();
    EXPECT_EQ(live, g_live);
}

// Every array class of the table made alone over a scripted control that answers every call: its get
// answers the header of its row of `shapes` (each array class has one), the element size and bits
// among it, which a host multiplies with the count to size its block.
inline void ExpectEveryArrayShapedAsCatalogued(std::span<const CatalogueRow> rows, std::span<const ArrayShape> shapes,
                                               const PropertyClassDescriptor* (*descriptorOf)(u32 classId)) {
    const int live = g_live;
    auto* control = NewScriptedDeviceControl();
    AnswerEveryCall(*control);
    int checked = 0;
    for (const CatalogueRow& row : rows) {
        if (row.type != kOvTARNCapType_Array) continue;
        SCOPED_TRACE(row.name);
        const ArrayShape* shape = nullptr;
        for (const ArrayShape& s : shapes) {
            if (s.classId == row.classId) shape = &s;
        }
        if (shape == nullptr) {
            ADD_FAILURE() << "an array class without its shape";
            continue;
        }
        ++checked;
        std::unique_ptr<PropertyBench> bench =
            AloneBench(control, row.classId, row.capabilityId, descriptorOf(row.classId));
        ASSERT_TRUE(bench->Create()) << std::hex << bench->Object().error.GetCode();
        TARNArrayRecord header{};
        OvTask task = 0;
        ASSERT_EQ(kOvStep_Done, static_cast<IOvCapability*>(bench->Find(row.capabilityId))
                                    ->Operation(kOvTARNCommand_CapGet, kOvTARNDataType_ArrayPtr,
                                                static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(&header)), &task));
        EXPECT_EQ(shape->elementKind, header.elementKind);
        EXPECT_EQ(shape->elementSize, header.elementSize);
        EXPECT_EQ(shape->bitsPerElement, header.bitsPerElement);
        if (shape->elementCount == 0) {
            EXPECT_GT(header.elementCount, 0u);
            EXPECT_EQ(header.elementCount, header.dimension1);
        } else {
            EXPECT_EQ(shape->elementCount, header.elementCount);
            EXPECT_EQ(shape->dimension1, header.dimension1);
        }
        EXPECT_EQ(shape->dimension2, header.dimension2);
        EXPECT_EQ(shape->dimension3, header.dimension3);
    }
    EXPECT_EQ(static_cast<int>(shapes.size()), checked) << "a shape for a class the table lacks";
    control->Release();
    EXPECT_EQ(live, g_live);
}

// Whether a new object of the class answers interface 9 (its observer part); nothing is left behind.
inline bool AnswersObserverPart(u32 classId) {
    void* made = nullptr;
    EXPECT_EQ(kOvS_OK, CreateInstance(classId, kOvIID_Capability, &made));
    if (made == nullptr) return false;
    auto* cap = static_cast<IOvCapability*>(made);
    void* observer = nullptr;
    const bool answers = cap->QueryInterface(kOvIID_IDObserver, &observer) == kOvS_OK && observer != nullptr;
    if (observer != nullptr) static_cast<IOvUnknown*>(observer)->Release();
    EXPECT_EQ(0, cap->Release());
    return answers;
}

}  // namespace ov::proptest

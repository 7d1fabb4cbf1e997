// The camera side of the property class tests on the scripted device control: the values a test
// sets here are what the device control's reads answer (lists, status word, lens), and every write
// is recorded by the control. Helpers to drive a capability as a host does, the GetCapInfo row of a
// family table, and the fixture base of these tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PropertyFixture.h"
#include "framework/interfaces/IOvSerialize.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::proptest {

// A list property as the device control answers it.
struct ScriptedList {
    i32 current = 0;
    i32 settable = 1;
    std::vector<i32> values;
    i32 defaultValue = 0;

    void FillInto(DeviceValueRecord& r) const {
        r.list.current = current;
        r.list.defaultValue = defaultValue;
        r.list.getSet = settable;
        r.list.count = static_cast<i32>(values.size());
        for (std::size_t i = 0; i < values.size() && i < kOvDeviceValueMaxList; ++i) r.list.values[i] = values[i];
    }
};

// The facade position of a descriptor's get or set wrapper, by the class's capability id.
inline u16 GetSlotOf(u32 capabilityId) {
    return static_cast<u16>(FindPropertyClassByCapability(capabilityId)->getSlot);
}
inline u16 SetSlotOf(u32 capabilityId) {
    return static_cast<u16>(FindPropertyClassByCapability(capabilityId)->setSlot);
}
inline u32 ClassIdOf(u32 capabilityId) { return FindPropertyClassByCapability(capabilityId)->classId; }
constexpr u16 Position(WrapperPosition p) { return static_cast<u16>(p); }
constexpr u16 Position(CameraCommand c) { return static_cast<u16>(c); }

inline u32 Operate(IOvUnknown* cap, u32 command, u32 dataType, TARNData data) {
    OvTask task = 0;
    return static_cast<IOvCapability*>(cap)->Operation(command, dataType, data, &task);
}

template <class T>
TARNData Ptr(T* p) {
    return static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(p));
}

// A host buffer's address as a host record carries it.
inline u64 HostAddress(const void* p) { return static_cast<u64>(reinterpret_cast<std::uintptr_t>(p)); }

inline u32 ErrorKind(IOvUnknown* cap) { return QueryRef<IOvError>(cap, kOvIID_Error)->GetCode(); }

inline u32 Operations(IOvUnknown* cap) {
    return static_cast<COvCapBase*>(static_cast<IOvCapability*>(cap))->Operations();
}

inline CapabilityDescription DescriptionOf(IOvUnknown* cap) {
    return static_cast<COvCapBase*>(static_cast<IOvCapability*>(cap))->Description();
}

// The labels a get array hands out, one per entry; empty when a step fails.
inline std::vector<std::string> Labels(IOvUnknown* cap) {
    TARNEnumRecord e{};
    if (Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)) != kOvStep_Done) return {};
    std::vector<char> packed(e.elementCount + 1, '\x7F');
    packed.back() = '\0';
    e.elements = packed.data();
    if (Operate(cap, kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&e)) != kOvStep_Done) return {};
    std::vector<std::string> labels;
    for (std::size_t at = 0; at < e.elementCount; at += labels.back().size() + 1) labels.emplace_back(&packed[at]);
    return labels;
}

// The current entry's index as the host reads it.
inline u32 CurrentIndex(IOvUnknown* cap) {
    TARNEnumRecord e{};
    Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e));
    return e.currentIndex;
}

inline i32 ValueOf(IOvUnknown* cap) { return QueryRef<IOvTransInteger>(cap, kOvIID_TransInteger)->GetValue(); }

// The events of one capability among those fired.
inline std::vector<std::pair<u32, u32>> EventsOf(const std::vector<std::pair<u32, u32>>& events, u32 capabilityId) {
    std::vector<std::pair<u32, u32>> own;
    for (const auto& event : events) {
        if (event.second == capabilityId) own.push_back(event);
    }
    return own;
}

// Pushes a camera change as the device control does.
inline bool Push(IOvUnknown* cap, i32 value = 0) {
    return QueryRef<IOvTransInteger>(cap, kOvIID_TransInteger)->SetValue(value);
}

// What GetCapInfo answers for a class, as a row of a family's table.
struct CapInfoRow {
    u32 id;
    u32 type;
    u32 visibility;
    u32 operations;
    const char* text;
};

inline void ExpectCapInfo(IOvUnknown* cap, const CapInfoRow& row) {
    SCOPED_TRACE(row.text);
    TARNCapInfoRecord info{};
    ASSERT_TRUE(static_cast<IOvCapability*>(cap)->GetCapInfo(&info));
    EXPECT_EQ(row.id, info.capId);
    EXPECT_EQ(row.type, info.capType);
    EXPECT_EQ(row.visibility, info.visibility);
    EXPECT_EQ(row.operations, info.operations);
    EXPECT_STREQ(row.text, info.description);
}

// The camera's automatic-sensitivity flag takes the writes: each sets `flag`, which its reads answer.
inline void CameraTakesSensitivityAutoWrites(testsupport::FakeDeviceControl& control, i32& flag) {
    control.On(WrapperPosition::SetSensitivityAuto, [&flag](testsupport::DeviceCall& call) {
        flag = call.record.value.current;
        return true;
    });
}

// A test on the scripted device control that checks nothing outlives it.
class ScriptedBenchTest : public ::testing::Test {
protected:
    void SetUp() override { liveAtStart_ = g_live - 1; }
    void TearDown() override {
        bench_.reset();
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }

    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    std::unique_ptr<PropertyBench> bench_;
    int liveAtStart_ = 0;
};

// A set by index, as a host sends it.
inline u32 SetIndex(IOvUnknown* cap, u32 index) {
    return Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, index);
}

// An unsigned enumeration's values, as a host reads them (get, then get array).
inline std::vector<u32> ListedValues(IOvUnknown* cap) {
    TARNEnumRecord e{};
    if (Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)) != kOvStep_Done) return {};
    std::vector<u32> values(e.elementCount);
    e.elements = values.data();
    if (Operate(cap, kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&e)) != kOvStep_Done) return {};
    return values;
}

// A range as a host reads it.
inline TARNRangeRecord RangeOf(IOvUnknown* cap) {
    TARNRangeRecord r{};
    Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&r));
    return r;
}

// The value in the capability's own form, without a camera read.
inline double RealOf(IOvUnknown* cap) { return QueryRef<IOvTransFloat>(cap, kOvIID_TransFloat)->GetValue(); }
inline bool PushReal(IOvUnknown* cap, i32 raw) {
    return QueryRef<IOvTransFloat>(cap, kOvIID_TransFloat)->UpdateFromDevice(raw);
}

// A saved double as a host hands it back (native form).
inline bool LoadReal(IOvUnknown* cap, double value, u32 size = sizeof(SerializedValueRecord)) {
    SerializedValueRecord record{};
    record.form = 1;
    record.kind = kOvSerializeKind_Double;
    record.value.d = value;
    return QueryRef<IOvSerialize>(cap, kOvIID_Serialize)->Load(&record, size);
}

inline bool Notice(IOvUnknown* cap, u32 capabilityId, u32 notify = 1) {
    return QueryRef<IOvIDObserver>(cap, kOvIID_IDObserver)->OnIDChanged(capabilityId, notify);
}

}  // namespace ov::proptest

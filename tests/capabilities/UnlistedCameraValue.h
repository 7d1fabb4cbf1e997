// A camera that holds a value its class does not list: every enumeration of a factory whose list is its
// own (the descriptor's fixed list) made alone over a scripted control whose reads answer a current
// value and a default that no such list holds, then got by the host. Where neither value is listed the
// class keeps no current entry: the index past its list, its integer value -1.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <span>
#include <string>

#include "ClassAlone.h"
#include "framework/capability/COvCapEnumBase.h"

namespace ov::proptest {

inline constexpr i32 kUnlistedCurrent = 999;
inline constexpr i32 kUnlistedDefault = 998;

// Every call answers as AnswerEveryCall, every read with these current and default values.
inline void AnswerWithValues(testsupport::FakeDeviceControl& control, const i32& current, const i32& defaultValue) {
    AnswerEveryCall(control);
    auto answer = [&current, &defaultValue](testsupport::DeviceCall& call) {
        if (call.liveRecord != nullptr) {
            DeviceListArea& list = call.liveRecord->list;
            list.current = current;
            list.defaultValue = defaultValue;
            list.getSet = 1;
            list.count = 3;
            list.values[0] = 0;
            list.values[1] = 2;
            list.values[2] = 1;
        }
        return true;
    };
    using testsupport::DeviceOp;
    for (DeviceOp op : {DeviceOp::CallWrapper, DeviceOp::CallWrapperForDevice}) control.On(op, answer);
}

inline COvCapEnumBase* AsEnum(IOvUnknown* cap) {
    return static_cast<COvCapEnumBase*>(static_cast<IOvCapability*>(cap));
}

// The host's get of an enumeration; the index it answered.
inline u32 GetIndex(IOvUnknown* cap) {
    TARNEnumRecord record{};
    EXPECT_EQ(kOvStep_Done, static_cast<IOvCapability*>(cap)->Operation(
                                kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr,
                                static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(&record)), nullptr));
    return record.currentIndex;
}

// Every enumeration of the table with a fixed list that its get reads from the camera, made alone over
// a camera holding kUnlistedCurrent with the default kUnlistedDefault and got once: it answers an index
// past its list and the value -1, but the classes in `ownReads` (class id: why), whose Parts read such
// a value their own way. Answers how many classes were checked.
inline int ExpectNoEntryForUnlistedValues(std::span<const CatalogueRow> rows,
                                          const PropertyClassDescriptor* (*descriptorOf)(u32 classId),
                                          const std::map<u32, std::string>& ownReads) {
    const int live = g_live;
    const i32 current = kUnlistedCurrent, defaultValue = kUnlistedDefault;
    auto* control = NewScriptedDeviceControl();
    AnswerWithValues(*control, current, defaultValue);
    int checked = 0;
    for (const CatalogueRow& row : rows) {
        const PropertyClassDescriptor* d = descriptorOf(row.classId);
        if (row.type != kOvTARNCapType_Enum || d == nullptr || d->fixedList.empty() ||
            d->getSlot == WrapperPosition::None || !d->getReadsCamera)
            continue;
        SCOPED_TRACE(row.name);
        ++checked;
        std::unique_ptr<PropertyBench> bench = AloneBench(control, row.classId, row.capabilityId, d);
        if (!bench->Create()) {
            ADD_FAILURE() << "not made: kind " << std::hex << bench->Object().error.GetCode();
            continue;
        }
        IOvUnknown* cap = bench->Find(row.capabilityId);
        const u32 index = GetIndex(cap);
        const bool noEntry = index >= AsEnum(cap)->ListSize() && AsEnum(cap)->CurrentIndex() == index;
        if (ownReads.count(row.classId) != 0) {
            EXPECT_FALSE(noEntry) << "reads its own way (" << ownReads.at(row.classId) << "), yet keeps no entry";
            continue;
        }
        EXPECT_TRUE(noEntry) << "answers index " << index << " of " << AsEnum(cap)->ListSize();
        EXPECT_EQ(-1, AsEnum(cap)->GetValue());
    }
    control->Release();
    EXPECT_EQ(live, g_live);
    return checked;
}

}  // namespace ov::proptest

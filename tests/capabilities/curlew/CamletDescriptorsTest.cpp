// Camlet's descriptor rows and class rows, whatever families they come from: each class id and
// capability id once, every get and set slot reaching an operation of Camlet's device control, every
// own row naming a flagged row and constructing, every generic row in the module's table, which is
// ascending with each id once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "CamletPropertyFixture.h"
#include "capabilities/curlew/CamletPropertyClassTable.h"
#include "devicecontrol/curlew/COvRM5DeviceControl.h"
#include "capabilities/skeleton/PropertyClassFactory.h"
#include "contracts/CapabilityIds.h"

namespace ov::curlew::proptest {
namespace {

TEST(CamletDescriptors, EachRowOnceWithSlotsThatReachCamletsOperations) {
    std::set<u32> classIds;
    std::set<u16> capabilityIds;
    for (const PropertyClassDescriptor& d : CamletPropertyDescriptors()) {
        SCOPED_TRACE(d.name);
        EXPECT_TRUE(classIds.insert(d.classId).second) << "one row per class id";
        EXPECT_TRUE(capabilityIds.insert(d.capabilityId).second) << "one class per capability id";
        EXPECT_EQ(FindCamletPropertyClassDescriptor(d.classId), &d);
        EXPECT_EQ(FindCamletPropertyClassByCapability(d.capabilityId), &d);
        for (WrapperPosition slot : {d.getSlot, d.setSlot}) {
            if (slot == WrapperPosition::None) continue;
            EXPECT_TRUE(COvRM5DeviceControl::AnswersPosition(slot))
                << "slot " << static_cast<u16>(slot) << " names no operation of Camlet's";
        }
    }
    EXPECT_FALSE(classIds.empty());
}

// A class gives itself the capability id named after it: a wrong id shows up as another class's name.
TEST(CamletDescriptors, CapabilityIdsAreNamedAfterTheirClass) {
    for (const PropertyClassDescriptor& d : CamletPropertyDescriptors()) {
        EXPECT_EQ(std::string("COvCap") + CapabilityIdName(d.capabilityId), d.name);
    }
}

TEST(CamletDescriptors, OwnRowsNameFlaggedClassesAndTheTableTakesEveryBuiltClass) {
    std::set<u32> own;
    for (const ClassRow& row : CamletOwnPropertyClassRows()) {
        const PropertyClassDescriptor* d = FindCamletPropertyClassDescriptor(row.classId);
        ASSERT_NE(d, nullptr) << "a row whose capability id no Camlet row names: " << std::hex << row.classId;
        SCOPED_TRACE(d->name);
        EXPECT_TRUE(d->ownBehaviour) << "a class the generic bodies would build";
        EXPECT_TRUE(own.insert(row.classId).second) << "each class in one family";
        IOvUnknown* object = row.construct();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->AddRef(), 1) << "a new object, counted by nobody yet";
        EXPECT_EQ(object->Release(), 0);
    }
    const std::span<const ClassRow> table = ModuleClassRows();
    EXPECT_TRUE(IsStrictlyAscending(table));
    for (const PropertyClassDescriptor& d : CamletPropertyDescriptors()) {
        const bool listed =
            std::any_of(table.begin(), table.end(), [&](const ClassRow& row) { return row.classId == d.classId; });
        EXPECT_TRUE(listed || !IsGenericPropertyClass(d)) << d.name << ": not in the module's table";
    }
}

}  // namespace
}  // namespace ov::curlew::proptest

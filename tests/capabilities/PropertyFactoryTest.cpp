// All 269 property class ids through the module's class factory: the ones built now give an object
// whose capability part answers 0x8001 with itself, the others are refused until their classes are
// written.
#include <gtest/gtest.h>

#include <set>

#include "capabilities/plover/PropertyClassTable.h"
#include "capabilities/skeleton/PropertyClassFactory.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {
namespace {

bool InModuleTable(u32 classId) {
    for (const ClassRow& row : ModuleClassRows()) {
        if (row.classId == classId) return true;
    }
    return false;
}

TEST(PropertyFactory, KnowsEveryPropertyClassIdAndBuildsOrRefusesEach) {
    const std::span<const PropertyClassDescriptor> all = PropertyClassDescriptors();
    ASSERT_EQ(269u, all.size());
    std::set<u32> ids;
    int built = 0;
    for (const PropertyClassDescriptor& d : all) {
        SCOPED_TRACE(d.name);
        EXPECT_TRUE(ids.insert(d.classId).second) << "each id once";
        EXPECT_GE(d.classId, 0x15004u);
        EXPECT_LE(d.classId, 0x15465u);
        void* out = nullptr;
        const i32 status = CreateInstance(d.classId, kOvIID_Capability, &out);
        if (!IsGenericPropertyClass(d) && !InModuleTable(d.classId)) {
            EXPECT_EQ(kOvE_ClassNotRegistered, status) << "refused until its class is written";
            continue;
        }
        ASSERT_EQ(kOvS_OK, status);
        ++built;
        auto* cap = static_cast<IOvCapability*>(out);
        void* again = nullptr;
        ASSERT_EQ(kOvS_OK, cap->QueryInterface(kOvIID_Capability, &again));
        EXPECT_EQ(static_cast<void*>(cap), again);
        cap->Release();
        EXPECT_EQ(0, cap->Release()) << "the factory's object holds one reference, the caller's";
    }
    EXPECT_GE(built, 8);
}

TEST(PropertyFactory, EveryFamilyRowNamesAClassWithBehaviourOfItsOwnOnce) {
    std::set<u32> ids;
    for (const ClassRow& row : OwnPropertyClassRows()) {
        const PropertyClassDescriptor* d = FindPropertyClassDescriptor(row.classId);
        ASSERT_NE(nullptr, d) << "a row whose capability id no descriptor names: " << std::hex << row.classId;
        SCOPED_TRACE(d->name);
        EXPECT_TRUE(d->ownBehaviour) << "a class the generic bodies would build";
        EXPECT_TRUE(ids.insert(row.classId).second) << "each class in one family";
        EXPECT_TRUE(InModuleTable(row.classId));
        IOvUnknown* object = row.construct();
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(1, object->AddRef()) << "a new object, counted by nobody yet";
        EXPECT_EQ(0, object->Release());
    }
    EXPECT_GE(ids.size(), 4u);
}

TEST(PropertyFactory, TheModulesOwnRowsWinOverTheGenericOnes) {
    // Camera type is a class of its own in the module's table; its row is the only one for its id.
    int rows = 0;
    for (const ClassRow& row : ModuleClassRows()) rows += row.classId == 0x15206 ? 1 : 0;
    EXPECT_EQ(1, rows);
    const std::span<const ClassRow> table = ModuleClassRows();
    EXPECT_TRUE(IsStrictlyAscending(table));
}

}  // namespace
}  // namespace ov

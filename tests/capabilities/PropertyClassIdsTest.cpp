// Every property class id of CamletB's factory, listed as the capability catalogue describes the classes: each builds
// its class through the class factory the property fixture uses, the object answers as a capability,
// and, made alone on a bench as a host makes it, it describes itself as the catalogue says.
#include <gtest/gtest.h>

#include <set>

#include "CamletBCatalogue.h"
#include "CamletBOfferingStates.h"
#include "ClassAlone.h"
#include "PropertyFixture.h"
#include "RefusedCameraReads.h"
#include "UnlistedCameraValue.h"
#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "contracts/ErrorKinds.h"
#include "framework/interfaces/ClassFactory.h"

namespace ov::proptest {
namespace {

using catalogue::kCamletBCatalogue;

TEST(PropertyClassIds, EveryIdOfTheFactoryBuildsItsClass) {
    ASSERT_EQ(269u, std::size(kCamletBCatalogue));
    ASSERT_EQ(PropertyClassDescriptors().size(), std::size(kCamletBCatalogue));
    std::set<u32> seen;
    for (const CatalogueRow& row : kCamletBCatalogue) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(seen.insert(row.classId).second) << "each id once";
        const PropertyClassDescriptor* d = FindPropertyClassDescriptor(row.classId);
        ASSERT_NE(nullptr, d);
        EXPECT_STREQ(row.name, d->name);
        void* out = nullptr;
        const i32 status = CreateInstance(row.classId, kOvIID_Capability, &out);
        ASSERT_EQ(kOvS_OK, status);
        auto* cap = static_cast<IOvCapability*>(out);
        void* again = nullptr;
        ASSERT_EQ(kOvS_OK, cap->QueryInterface(kOvIID_Capability, &again));
        EXPECT_EQ(static_cast<void*>(cap), again);
        cap->Release();
        EXPECT_EQ(0, cap->Release());
    }
}

TEST(PropertyClassIds, EachClassMadeAloneDescribesItselfAsTheCatalogueSays) {
    ExpectEveryClassDescribedAsCatalogued(kCamletBCatalogue, &FindPropertyClassDescriptor);
}

TEST(PropertyClassIds, EachArrayClassAnswersTheHeaderTheCatalogueGives) {
    ExpectEveryArrayShapedAsCatalogued(kCamletBCatalogue, catalogue::kCamletBArrayShapes, &FindPropertyClassDescriptor);
}

// The shooting limit among them: a refused read keeps its value and its limits.
TEST(PropertyClassIds, ARefusedCameraReadLeavesEachClassAsItWas) {
    const std::map<u32, std::string> ownReads = {
        {0x15353, "LensType: a camera that cannot tell its lens reads 0"},
        {0x1543E, "DetectionPeaking: its list refresh empties the list before it reads"},
    };
    EXPECT_EQ(static_cast<int>(std::size(kCamletBCatalogue)),
              ExpectRefusedReadsKeepWhatIsHeld(kCamletBCatalogue, &FindPropertyClassDescriptor,
                                               catalogue::kCamletBOfferingStates, ownReads));
}

// Flash sync time and the centre-weighted diameter (camera 999, default 998) among them: no entry, not
// the one held before the read.
TEST(PropertyClassIds, AFixedListReadOfAValueNeitherListedNorDefaultedKeepsNoEntry) {
    const std::map<u32, std::string> ownReads = {
        {0x15024, "WBMode: an unlisted mode reads as mode 0"},
        {0x153EA, "WirelessZNXEntryMode: an unlisted value reads as 0"},
        {0x153ED, "OpticalMultipleFlashChannel: an unlisted channel reads as channel 1"},
        {0x153EE, "FlashRangeDisplay: an unlisted value reads as 0"},
        {0x153FB, "QKSettingMemberLock: an unlisted value reads as 0"},
        {0x1540A, "MovieWBMode: an unlisted mode reads as mode 0"},
    };
    EXPECT_GT(ExpectNoEntryForUnlistedValues(kCamletBCatalogue, &FindPropertyClassDescriptor, ownReads), 0);
}

TEST(PropertyClassIds, AMissingModeCapabilityFailsTheThirdGroupsClassesWithKind5AndNotTheEarlierOnes) {
    const int live = g_live;
    auto* control = NewScriptedDeviceControl();
    AnswerEveryCall(*control);
    int third = 0;
    int earlier = 0;
    for (const PropertyClassDescriptor& d : PropertyClassDescriptors()) {
        if (!d.modeWatcher) continue;
        SCOPED_TRACE(d.name);
        bool bindsUserMode3 = false;
        for (const SiblingLink& link : d.siblings) bindsUserMode3 = bindsUserMode3 || link.capabilityId == kOvCapId_UserMode3;
        const bool needsIt = d.unit >= kFirstUnitNeedingModeWatcher || bindsUserMode3;
        (d.unit >= kFirstUnitNeedingModeWatcher ? third : earlier) += 1;
        PropertyBench bench(control, 7);
        bench.WithEvents().WithSiblingsOf(d, kOvCapId_UserMode3).With(d.classId, d.capabilityId);
        EXPECT_EQ(!needsIt, bench.Create());
        if (needsIt) {
            EXPECT_EQ(kOvErrorKind_Unexpected, bench.Object().error.GetCode());
        }
    }
    EXPECT_GT(third, 20);
    EXPECT_GT(earlier, 20);
    control->Release();
    EXPECT_EQ(live, g_live);
}

TEST(PropertyClassIds, OnlyTheRecordClassesTheCatalogueNamesAnswerTheirObserverPart) {
    struct Case {
        u32 classId;
        bool answers;
    };
    // Subject tracking answers 9; the flash-unit records, the picture-style data, the capture
    // termination, the time-code origin, the lens data and the movie data do not.
    const Case cases[] = {
        {0x15459, true},  {0x153F2, false}, {0x153F3, false}, {0x153F4, false}, {0x153F5, false},
        {0x153F6, false}, {0x153F7, false}, {0x15401, false}, {0x15404, false}, {0x1539A, false},
        {0x15456, false}, {0x1545D, false}, {0x15399, false}, {0x15438, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.answers, AnswersObserverPart(c.classId)) << std::hex << c.classId;
}

}  // namespace
}  // namespace ov::proptest

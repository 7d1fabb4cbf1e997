// Every property class id of Camlet's factory, listed as the capability catalogue describes the classes: each builds its
// class, made alone on a bench as a host makes it, and describes itself as the catalogue says; the record
// classes hand out their observer part (interface 9) only where the catalogue says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "CamletCatalogue.h"
#include "CamletOfferingStates.h"
#include "CamletPropertyFixture.h"
#include "framework/factory/ClassTable.h"
#include "framework/interfaces/ClassFactory.h"
#include "tests/capabilities/ClassAlone.h"
#include "tests/capabilities/RefusedCameraReads.h"
#include "tests/capabilities/UnlistedCameraValue.h"

namespace ov::curlew::proptest {
namespace {

using catalogue::kCamletCatalogue;

constexpr u32 kFirstPropertyClass = 0x15000;
constexpr u32 kLastPropertyClass = 0x15FFF;

TEST(CamletCatalogueRows, TheTableHoldsEveryPropertyClassOfTheFactoryOnce) {
    ASSERT_EQ(116u, std::size(kCamletCatalogue));
    std::size_t built = 0;
    for (const ClassRow& row : ModuleClassRows()) {
        if (row.classId < kFirstPropertyClass || row.classId > kLastPropertyClass) continue;
        ++built;
        EXPECT_EQ(1, std::count_if(std::begin(kCamletCatalogue), std::end(kCamletCatalogue),
                                   [&](const CatalogueRow& r) { return r.classId == row.classId; }))
            << std::hex << row.classId;
    }
    EXPECT_EQ(std::size(kCamletCatalogue), built);
}

TEST(CamletCatalogueRows, EachClassMadeAloneDescribesItselfAsTheCatalogueSays) {
    ExpectEveryClassDescribedAsCatalogued(kCamletCatalogue, &FindCamletPropertyClassDescriptor);
}

TEST(CamletCatalogueRows, EachArrayClassAnswersTheHeaderTheCatalogueGives) {
    ExpectEveryArrayShapedAsCatalogued(kCamletCatalogue, catalogue::kCamletArrayShapes,
                                       &FindCamletPropertyClassDescriptor);
}

// The focus-area mode among them: a refused read keeps its entry.
TEST(CamletCatalogueRows, ARefusedCameraReadLeavesEachClassAsItWas) {
    const std::map<u32, std::string> ownReads = {
        {0x15018, "ShutterSpeed: a failed rebuild leaves the list empty"},
        {0x15019, "Aperture: a failed rebuild leaves the list empty"},
    };
    EXPECT_EQ(static_cast<int>(std::size(kCamletCatalogue)),
              ExpectRefusedReadsKeepWhatIsHeld(kCamletCatalogue, &FindCamletPropertyClassDescriptor,
                                               catalogue::kCamletOfferingStates, ownReads));
}

TEST(CamletCatalogueRows, AFixedListReadOfAValueNeitherListedNorDefaultedKeepsNoEntry) {
    const std::map<u32, std::string> ownReads = {
        {0x15017, "ExposureMode: an unlisted mode leaves the one held"},
        {0x15024, "WBMode: an unlisted mode reads as mode 0"},
        {0x15088, "ImageSize: an unlisted size reads as the first entry"},
        {0x15104, "ShootingMode: an unlisted mode is ignored"},
        {0x15128, "WBBracketingStep: an unlisted step is ignored"},
        {0x15354, "ChangedImagetone: its list is the camera's"},
        {0x1537A, "KLXBracketingType: an unlisted type is ignored"},
    };
    EXPECT_GT(ExpectNoEntryForUnlistedValues(kCamletCatalogue, &FindCamletPropertyClassDescriptor, ownReads), 0);
}

TEST(CamletCatalogueRows, OnlyTheRecordClassesTheCatalogueNamesAnswerTheirObserverPart) {
    struct Case {
        u32 classId;
        bool answers;
    };
    // The white-balance preset data answers 9; the picture-style data and information classes, the
    // capture termination and the movie data do not.
    const Case cases[] = {{0x15123, true}, {0x1534F, false}, {0x15350, false}, {0x15414, false},
                          {0x1539A, false}, {0x15399, false}};
    for (const Case& c : cases) EXPECT_EQ(c.answers, AnswersObserverPart(c.classId)) << std::hex << c.classId;
}

}  // namespace
}  // namespace ov::curlew::proptest

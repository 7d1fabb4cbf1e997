/*
 * Checks the translation between the camera's property codes and the module's own 32-bit values or
 * text labels, one list per property index. Most tests build an AllowedValueMap of their own and
 * compare its answers with the source lists or with fixed samples; the last one goes through the
 * free functions BuildValueLists and LookupAllowedValue, which share state instead of taking a
 * map. Outputs are preset to marker values, because a refused lookup must leave them alone and a
 * pass-through may succeed without writing. Building reads types from the global property table,
 * so a test that alters that table has to restore it.
 */
#include "device/plover/property/AllowedValues.h"
#include "device/plover/property/PropertyTable.h"
#include "device/plover/property/ValueListData.h"
#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <string>

using namespace ov::device;

namespace {

AllowedValueMap Built() {
    AllowedValueMap m;
    m.Build(1);
    return m;
}

// The buffer starts zeroed, so a lookup that writes nothing comes back as an empty string instead
// of stray bytes. A caller that has to tell a refusal from an empty label passes ok.
std::string Label(const AllowedValueMap& m, std::uint16_t index, std::int32_t module, bool* ok = nullptr) {
    std::array<char, kValueLabelSize> out{};
    bool r = m.ModuleToLabel(index, module, out);
    if (ok) *ok = r;
    return out.data();
}

}  // namespace

TEST(ValueLists, BuildMakesFiftyListsOfTheirPropertiesTypes) {
    AllowedValueMap m = Built();
    EXPECT_EQ(m.Size(), kValueListCount);
    for (const auto& src : kValueListSources) {
        const ValueListRecord* rec = m.Find(src.index);
        // Has to be an ASSERT: the lines below dereference rec, and a missing list would crash the
        // run instead of failing the test.
        ASSERT_NE(rec, nullptr) << src.index;
        EXPECT_EQ(rec->dataType, GetPropertyDataType(src.index)) << src.index;
        // Adding both sizes lets the same check serve numeric sources, which fill codes, and
        // string sources, which fill labels.
        EXPECT_EQ(rec->entries.size(), src.codes.size() + src.labels.size()) << src.index;
        EXPECT_LE(rec->entries.size(), kValueListMaxEntries);
    }
    EXPECT_EQ(m.Find(38)->entries.size(), 53u);
    EXPECT_EQ(m.Find(0)->entries.size(), 14u);
    EXPECT_EQ(m.Find(1)->entries.size(), 12u);
    m.Build(1);  // a rebuild replaces, it does not add
    EXPECT_EQ(m.Size(), kValueListCount);
    EXPECT_EQ(m.Find(38)->entries.size(), 53u);
}

// Every entry of every list translates both ways; module values and camera codes are unique per list,
// so the first match is the entry itself.
TEST(ValueLists, EveryEntryTranslatesBothWays) {
    AllowedValueMap m = Built();
    for (const auto& src : kValueListSources) {
        std::set<std::int32_t> modules;
        std::set<std::uint64_t> cameras;
        std::set<std::string> labels;
        for (const ValueCode& c : src.codes) {
            // insert().second is false for a value already in the set, so a duplicate inside one
            // list fails here. With duplicates, a first-match search would return the earlier
            // entry and the round trip below would no longer hold.
            EXPECT_TRUE(modules.insert(c.moduleValue).second) << src.index;
            EXPECT_TRUE(cameras.insert(c.cameraValue).second) << src.index;
            std::int32_t module = -999;
            std::uint64_t camera = 0;
            EXPECT_TRUE(m.CameraToModule(src.index, c.cameraValue, module));
            EXPECT_EQ(module, c.moduleValue) << src.index;
            EXPECT_TRUE(m.ModuleToCamera(src.index, c.moduleValue, camera));
            EXPECT_EQ(camera, c.cameraValue) << src.index;
        }
        for (const LabelCode& l : src.labels) {
            EXPECT_TRUE(modules.insert(l.moduleValue).second) << src.index;
            EXPECT_TRUE(labels.insert(l.label).second) << src.index;
            std::int32_t module = -999;
            EXPECT_TRUE(m.LabelToModule(src.index, l.label, module));
            EXPECT_EQ(module, l.moduleValue);
            EXPECT_EQ(Label(m, src.index, l.moduleValue), l.label);
        }
    }
}

TEST(ValueLists, TranslateTheCamerasCodesPerProperty) {
    AllowedValueMap m = Built();
    struct Read {
        std::uint16_t index;
        std::uint64_t camera;
        bool found;
        std::int32_t module;
    };
    // Each row is property index, camera code, whether it translates, and the module value. For
    // 39, code 64000 is listed and gives 21, while 100 is not listed and is refused. Property 2
    // has no list, so 11 passes straight through.
    const Read reads[] = {
        {39, 64000, true, 21},      {39, 51200, true, 39},      {39, 100, false, 0},
        {110, 100, true, 100},      {2, 11, true, 11},  // no list: unchanged
        {38, 0xFFFFFFFF, true, 52}, {133, 0x800100C8, true, 0}, {40, 0x780043800180132, true, 12},
        {55, 0xFFFFFFFE, true, -2},  // INT8 -2 as its 32-bit pattern, no list
        {190, 1, false, 0},          // no type: never translated
    };
    for (const Read& r : reads) {
        std::int32_t module = -999;
        EXPECT_EQ(m.CameraToModule(r.index, r.camera, module), r.found) << r.index;
        // On a refusal the output must still hold the -999 it was given, so callers keep their old
        // value.
        EXPECT_EQ(module, r.found ? r.module : -999) << r.index;
    }
    struct Write {
        std::uint16_t index;
        std::int32_t module;
        bool found;
        std::uint64_t camera;
    };
    const Write writes[] = {
        {3, 5, true, 0x8010}, {65, 4, false, 0},          {40, 13, true, 0xF000870003C0000},
        {2, 9, true, 9},      {62, 45, true, 0xFFFFFFFF},
    };
    for (const Write& w : writes) {
        // The marker differs from the camera codes expected below, so a refused lookup that writes
        // anyway is noticed.
        std::uint64_t camera = 0x5A5A;
        EXPECT_EQ(m.ModuleToCamera(w.index, w.module, camera), w.found) << w.index;
        EXPECT_EQ(camera, w.found ? w.camera : 0x5A5A) << w.index;
    }
}

TEST(ValueLists, PictureSizesAreLabels) {
    AllowedValueMap m = Built();
    bool ok = false;
    EXPECT_EQ(Label(m, 0, 12, &ok), "3840x2160");
    EXPECT_TRUE(ok);
    std::int32_t module = -1;
    EXPECT_TRUE(m.LabelToModule(0, "1920x1080", module));
    EXPECT_EQ(module, 13);
    // Reset once for both refused lookups; the check after them shows that neither wrote to
    // module.
    module = -1;
    EXPECT_FALSE(m.LabelToModule(0, "1919x1080", module));
    EXPECT_FALSE(m.LabelToModule(1, "1920x1080", module));  // raw sizes lack the movie-sized ones
    EXPECT_EQ(module, -1);
    // ok is still true from the first lookup, so the false expected next can come only from this
    // call.
    Label(m, 1, 12, &ok);
    EXPECT_FALSE(ok);
    // Numeric lookups of a string property, and label lookups of a numeric one, are refused.
    std::uint64_t camera;
    EXPECT_FALSE(m.ModuleToCamera(0, 1, camera));
    EXPECT_FALSE(m.LabelToModule(3, "2", module));
}

TEST(ValueLists, BeforeTheFirstBuildValuesPassThrough) {
    AllowedValueMap empty;
    std::int32_t module = 0;
    EXPECT_TRUE(empty.CameraToModule(39, 64000, module));
    EXPECT_EQ(module, 64000);
    std::uint64_t camera = 0;
    // The pass-through sign-extends: -1 becomes 64 one bits, not 0xFFFFFFFF.
    EXPECT_TRUE(empty.ModuleToCamera(3, -1, camera));
    EXPECT_EQ(camera, ~0ull);
    module = 77;
    EXPECT_TRUE(empty.LabelToModule(0, "3840x2160", module));
    EXPECT_EQ(module, 77);  // nothing written
    std::array<char, kValueLabelSize> label{};
    label[0] = 'x';
    EXPECT_TRUE(empty.ModuleToLabel(0, 3, label));
    EXPECT_EQ(label[0], 'x');
}

TEST(ValueLists, BuildStopsAtAPropertyWithoutAType) {
    // auto drops the reference, so this is a full copy of the global table. It is put back right
    // after Build and before the checks, so the altered code does not leak into later tests.
    auto saved = PropertyTable();
    PropertyTable()[kValueListSources[2].index].code = 0x0001;  // not a property code
    AllowedValueMap m;
    m.Build(1);
    PropertyTable() = saved;
    // Sources 0 and 1 were built before the typeless third one ended the build, hence two lists;
    // what was built earlier is kept.
    EXPECT_EQ(m.Size(), 2u);
    EXPECT_NE(m.Find(kValueListSources[1].index), nullptr);
    EXPECT_EQ(m.Find(kValueListSources[2].index), nullptr);
}

TEST(ValueLists, RawLookupCoversBothDirectionsAndRefusesNulls) {
    BuildValueLists(1);
    std::uint64_t camera = 64000;
    std::int32_t module = 0;
    // The last argument picks the direction: 1 reads a camera value and writes a module value, 0
    // the reverse. The pointers carry no type, so the caller must match the property: 64 bits for
    // a numeric camera value, 32 for a module value, and a buffer of kValueLabelSize characters
    // for a label.
    EXPECT_TRUE(LookupAllowedValue(39, &camera, &module, 1));
    EXPECT_EQ(module, 21);
    module = 5;
    camera = 0;
    EXPECT_TRUE(LookupAllowedValue(3, &module, &camera, 0));
    EXPECT_EQ(camera, 0x8010u);
    char label[kValueLabelSize] = {};
    module = 0;
    EXPECT_TRUE(LookupAllowedValue(0, &module, label, 0));
    EXPECT_STREQ(label, "6048x4024");
    EXPECT_TRUE(LookupAllowedValue(0, "2000x2000", &module, 1));
    EXPECT_EQ(module, 8);
    EXPECT_FALSE(LookupAllowedValue(39, nullptr, &module, 1));
    EXPECT_FALSE(LookupAllowedValue(39, &camera, nullptr, 1));
    EXPECT_FALSE(LookupAllowedValue(190, &camera, &module, 1));
    EXPECT_FALSE(LookupAllowedValue(117, &camera, &module, 1));  // arrays have no lists
    // Without a list a module value is widened, not read past.
    module = -3;
    camera = 0;
    EXPECT_TRUE(LookupAllowedValue(55, &module, &camera, 0));
    // -3 sign-extended to 64 bits is 2^64 - 3, so the upper four bytes must be ones and not the
    // zeros camera was set to.
    EXPECT_EQ(camera, 0xFFFFFFFFFFFFFFFDull);
}

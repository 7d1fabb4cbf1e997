// A camera report and a get agree: the value Camlet's device control pushes into a class when the camera
// reports its property (an allowed-values change) leaves the class as a get of the same camera word
// does. Every class of Camlet's factory that has both: a property change announces it, it answers a
// value interface the push takes (a Boolean, an integer or enumeration, a real), and a host's get of it
// asks the camera. Each made alone over a scripted camera and got once, from each word it lists (as the
// camera words its entries, so that each lands at its own index; a Boolean: off and on; a plain value: 0
// and 1) to each word the camera may hold: a listed one, one neither listed nor the default (an
// enumeration), 2 (a Boolean), an unlisted large word (a plain value). Then the classes that hold only
// listed values, given an unlisted value in the module's numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CamletCatalogue.h"
#include "CamletPropertyFixture.h"
#include "device/curlew/object/PropertyChangeIds.h"
#include "devicecontrol/curlew/convert/Conversion.h"
#include "devicecontrol/curlew/convert/ValueFields.h"
#include "devicecontrol/curlew/events/CapabilityPush.h"
#include "framework/interfaces/IOvTransValues.h"
#include "tests/capabilities/UnlistedCameraValue.h"

namespace ov::curlew::proptest {
namespace {

using catalogue::kCamletCatalogue;

// The capabilities whose value a change of some property pushes.
std::set<u32> AnnouncedCapabilities() {
    std::set<u32> ids;
    for (u16 index = 0; index < kPropertyCount; ++index) {
        if (auto id = PropertyIndexToCapabilityId(index)) ids.insert(*id);
    }
    return ids;
}

// The camera's word as the class's get reads it: in the module's numbering, as the get wrapper hands it.
i32 ModuleValue(u32 capabilityId, i32 word) {
    return convert::Convert(convert::ConversionForCapability(capabilityId), word, convert::Direction::ToModule);
}

// A value in the module's numbering as the camera words it: what the camera holds for a listed entry.
i32 CameraWord(u32 capabilityId, i32 value) {
    return convert::Convert(convert::ConversionForCapability(capabilityId), value, convert::Direction::ToDevice);
}

// Camlet's classes that take a camera value only when their fixed list holds it: the bracketing type, the
// AE and WB bracketing steps and the KLX bracketing type.
constexpr u32 kListedValueClasses[] = {0x15126, 0x15127, 0x15128, 0x1537A};

bool HoldsListedValues(u32 classId) {
    for (u32 id : kListedValueClasses)
        if (id == classId) return true;
    return false;
}

// What a class holds: an enumeration's current index, and the value its value interface answers (a
// Boolean's truth).
struct Held {
    bool taken = false;  // the get or the push succeeded
    i64 index = -1;
    double value = 0;
    bool operator==(const Held&) const = default;
};

Held HeldBy(IOvUnknown* cap, u32 type, bool taken) {
    if (OvRef<IOvTransBoolean> flag = QueryRef<IOvTransBoolean>(cap, kOvIID_TransBoolean))
        return {taken, -1, flag->GetValue() ? 1.0 : 0.0};
    if (type == kOvTARNCapType_Enum)
        return {taken, AsEnum(cap)->CurrentIndex(), static_cast<double>(AsEnum(cap)->GetValue())};
    if (OvRef<IOvTransInteger> integer = QueryRef<IOvTransInteger>(cap, kOvIID_TransInteger))
        return {taken, -1, static_cast<double>(integer->GetValue())};
    if (OvRef<IOvTransFloat> number = QueryRef<IOvTransFloat>(cap, kOvIID_TransFloat))
        return {taken, -1, number->GetValue()};
    return {taken};
}

// Whether the device control's push reaches a value of the class: its row takes pushed values, and it
// answers one of the interfaces the push hands a value to.
bool TakesPushes(const PropertyClassDescriptor* d, IOvUnknown* cap) {
    if (d == nullptr || d->push == PushVariant::None) return false;
    return QueryRef<IOvTransBoolean>(cap, kOvIID_TransBoolean) || QueryRef<IOvTransInteger>(cap, kOvIID_TransInteger) ||
           QueryRef<IOvTransFloat>(cap, kOvIID_TransFloat);
}

class PushedValues : public ::testing::Test {
protected:
    void SetUp() override { AnswerWithValues(*control_, current_, defaultValue_); }
    void TearDown() override {
        control_->Release();
        EXPECT_EQ(live_, g_live);
    }

    std::unique_ptr<PropertyBench> MadeAlone(const CatalogueRow& row) {
        std::unique_ptr<PropertyBench> bench =
            AloneBench(control_, row.classId, row.capabilityId, FindCamletPropertyClassDescriptor(row.classId));
        EXPECT_TRUE(bench->Create()) << std::hex << bench->Object().error.GetCode();
        return bench;
    }

    // The class made while the camera holds `rest` and got once (a class that does not read the camera
    // as it is made then holds it too), then the camera's word becomes `word`: what the class holds
    // after a get, or after the device control pushed the word.
    Held After(const CatalogueRow& row, i32 rest, i32 word, bool pushed) {
        current_ = ModuleValue(row.capabilityId, rest);
        std::unique_ptr<PropertyBench> bench = MadeAlone(row);
        IOvUnknown* cap = bench->Find(row.capabilityId);
        if (cap == nullptr) return {};
        HostValue atRest;
        ReadAsHost(cap, row.type, atRest);
        current_ = ModuleValue(row.capabilityId, word);
        bool taken = false;
        if (pushed) {
            taken = events::PushCameraValue(cap, row.capabilityId, word);
        } else {
            HostValue value;
            taken = ReadAsHost(cap, row.type, value) == kOvStep_Done;
        }
        return HeldBy(cap, row.type, taken);
    }
    // Whether the class has both a push and a read: the push reaches its value, and a host's get of it
    // asks the camera.
    bool PushedAndRead(const CatalogueRow& row) {
        current_ = 0;
        std::unique_ptr<PropertyBench> bench = MadeAlone(row);
        IOvUnknown* cap = bench->Find(row.capabilityId);
        if (cap == nullptr || !TakesPushes(FindCamletPropertyClassDescriptor(row.classId), cap)) return false;
        const std::size_t calls = control_->calls.size();
        HostValue value;
        ReadAsHost(cap, row.type, value);
        return control_->calls.size() != calls;
    }
    // The words a class lists, as the camera words them, from the list the camera holding 0 gives (a
    // Boolean: 0 and 1; a plain value: 0 and 1).
    std::vector<i32> ListedWords(const CatalogueRow& row) {
        std::vector<i32> words = Listed(row);
        for (i32& word : words) word = CameraWord(row.capabilityId, word);
        return words;
    }
    // The values a class lists, in the module's numbering.
    std::vector<i32> Listed(const CatalogueRow& row) {
        if (row.type != kOvTARNCapType_Enum) return {0, 1};
        current_ = 0;
        std::unique_ptr<PropertyBench> bench = MadeAlone(row);
        std::vector<i32> words;
        IOvUnknown* cap = bench->Find(row.capabilityId);
        if (cap == nullptr) return words;
        COvCapEnumBase* list = AsEnum(cap);
        for (u32 i = 0; i < list->ListSize(); ++i) words.push_back(static_cast<i32>(list->ValueAt(i)));
        return words;
    }
    // A word the camera may hold that the class does not list.
    static i32 OtherWord(const CatalogueRow& row) {
        return row.type == kOvTARNCapType_Boolean ? 2 : kUnlistedCurrent;
    }

    const int live_ = g_live;  // before the control counts itself
    i32 current_ = 0;
    i32 defaultValue_ = kUnlistedDefault;
    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
};

TEST_F(PushedValues, AReportedWordLeavesEachClassAsAGetOfItDoes) {
    const std::set<u32> announced = AnnouncedCapabilities();
    // Classes whose own Part takes a report otherwise than a get (class id: how).
    const std::map<u32, std::string> ownReports = {
        {0x15020, "FlexibleProgram: a report takes the camera's sixths as they come, a get keeps them within the range"},
        {0x15033, "FocusAreaMode: a get answers the last refresh, which a report makes"},
        {0x15034, "FocusPreferredArea: a get reads an unlisted point as none, a report of one changes nothing"},
        {0x150A1, "ExternalFlashComp: a report takes the camera's sixths as they come, a get keeps them within the range"},
        {0x15106, "RemainContinuousShooting: a report stores the count as it comes, a get keeps it within the camera's maximum"},
        {0x15124, "ContinuousShootingNum: a report stores the number as it comes, a get keeps it under the shot limit"},
        {0x15129, "BracketingCount: a report stores the camera's count, a get reads 0 while bracketing is off"},
        {0x15354, "ChangedImagetone: a report only tells the host, the next get reads the camera's list"},
        {0x1539F, "BlinkingStatus: only the report 0x11111111 makes it read the camera again"},
    };
    // Classes that take a report of a listed word as a get does, and one of an unlisted word otherwise.
    const std::map<u32, std::string> ownUnlistedReports = {
        {0x15127, "AEBracketingStep: a report keeps the entry and asks for the list again at the next read, a get takes the default entry"},
    };
    int checked = 0;
    for (const CatalogueRow& row : kCamletCatalogue) {
        if (announced.count(row.capabilityId) == 0 || ownReports.count(row.classId) != 0) continue;
        SCOPED_TRACE(row.name);
        if (!PushedAndRead(row)) continue;
        ++checked;
        const std::vector<i32> listed = ListedWords(row);
        std::vector<i32> words = listed;
        if (ownUnlistedReports.count(row.classId) == 0) words.push_back(OtherWord(row));
        std::set<i64> reached;  // the entries a get landed on
        for (i32 rest : listed) {
            for (i32 word : words) {
                const Held got = After(row, rest, word, false);
                const Held pushed = After(row, rest, word, true);
                reached.insert(got.index);
                EXPECT_EQ(got, pushed) << row.name << " from " << rest << " to " << word << ": a get "
                                       << (got.taken ? "holds" : "refused, holds") << " index " << got.index
                                       << " value " << got.value << ", a report "
                                       << (pushed.taken ? "holds" : "refused, holds") << " index " << pushed.index
                                       << " value " << pushed.value;
            }
        }
        // A class that holds listed values is walked over every entry of its list, not only the first.
        if (HoldsListedValues(row.classId)) {
            for (std::size_t i = 0; i < listed.size(); ++i)
                EXPECT_EQ(reached.count(static_cast<i64>(i)), 1u) << row.name << ": no word landed at index " << i;
        }
    }
    EXPECT_GT(checked, 0);
}

// A module value that the list of such a class does not hold, pushed while it holds any of its entries,
// keeps that entry (a get of an unlisted camera value keeps it too); one it lists becomes current.
TEST_F(PushedValues, AnUnlistedModuleValueKeepsTheHeldEntry) {
    for (const CatalogueRow& row : kCamletCatalogue) {
        if (!HoldsListedValues(row.classId)) continue;
        SCOPED_TRACE(row.name);
        const std::vector<i32> listed = Listed(row);
        ASSERT_FALSE(listed.empty());
        const i32 pastTheList = *std::max_element(listed.begin(), listed.end()) + 1;
        for (std::size_t held = 0; held < listed.size(); ++held) {
            current_ = listed[held];  // the get wrapper hands the class the module's value
            std::unique_ptr<PropertyBench> bench = MadeAlone(row);
            IOvUnknown* cap = bench->Find(row.capabilityId);
            ASSERT_NE(cap, nullptr);
            HostValue value;
            ASSERT_EQ(ReadAsHost(cap, row.type, value), kOvStep_Done);
            ASSERT_EQ(AsEnum(cap)->CurrentIndex(), held);
            OvRef<IOvTransInteger> integer = QueryRef<IOvTransInteger>(cap, kOvIID_TransInteger);
            ASSERT_TRUE(integer);
            for (i32 unlisted : {pastTheList, kUnlistedCurrent, -1}) {
                EXPECT_TRUE(integer->SetValue(unlisted));
                EXPECT_EQ(AsEnum(cap)->CurrentIndex(), held) << "after " << unlisted << ", from index " << held;
            }
            for (std::size_t other = 0; other < listed.size(); ++other) {
                EXPECT_TRUE(integer->SetValue(listed[other]));
                EXPECT_EQ(AsEnum(cap)->CurrentIndex(), other) << "after " << listed[other];
            }
        }
    }
}

}  // namespace
}  // namespace ov::curlew::proptest

// A camera report and a get agree: the value Camlet's device control pushes into a class when the camera
// reports its property (an allowed-values change) leaves the class as a get of the same camera word
// does. Every enumeration with a list of its own and every Boolean of Camlet's factory that a property
// change announces and a get reads from the camera, made alone over a scripted camera, from each word
// it lists (a Boolean: off and on) to each word the camera may hold: a listed one, one neither listed
// nor the default (an enumeration), 2 (a Boolean).
#include <gtest/gtest.h>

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

// What a class holds: an enumeration's current index and the value its integer interface answers; a
// Boolean's truth.
struct Held {
    i64 index = -1;
    i64 value = 0;
    bool operator==(const Held&) const = default;
};

Held HeldBy(IOvUnknown* cap, u32 type) {
    if (type == kOvTARNCapType_Boolean) {
        OvRef<IOvTransBoolean> flag = QueryRef<IOvTransBoolean>(cap, kOvIID_TransBoolean);
        return {-1, flag && flag->GetValue() ? 1 : 0};
    }
    return {AsEnum(cap)->CurrentIndex(), AsEnum(cap)->GetValue()};
}

class PushedValues : public ::testing::Test {
protected:
    void SetUp() override { AnswerWithValues(*control_, current_, defaultValue_); }
    void TearDown() override {
        control_->Release();
        EXPECT_EQ(live_, g_live);
    }

    // The class made while the camera holds `rest`, then the camera's word becomes `word`: what the
    // class holds after a get, or after the device control pushed the word.
    Held After(const CatalogueRow& row, i32 rest, i32 word, bool pushed) {
        current_ = ModuleValue(row.capabilityId, rest);
        std::unique_ptr<PropertyBench> bench =
            AloneBench(control_, row.classId, row.capabilityId, FindCamletPropertyClassDescriptor(row.classId));
        EXPECT_TRUE(bench->Create()) << std::hex << bench->Object().error.GetCode();
        IOvUnknown* cap = bench->Find(row.capabilityId);
        if (cap == nullptr) return {};
        current_ = ModuleValue(row.capabilityId, word);
        if (pushed) {
            EXPECT_TRUE(events::PushCameraValue(cap, row.capabilityId, word)) << "pushing " << word;
        } else if (row.type == kOvTARNCapType_Boolean) {
            u32 value = 0;  // room for any width of the flag
            EXPECT_EQ(kOvStep_Done, static_cast<IOvCapability*>(cap)->Operation(
                                        kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr,
                                        static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(&value)), nullptr));
        } else {
            GetIndex(cap);
        }
        return HeldBy(cap, row.type);
    }
    // The words a class lists, as the camera holding 0 gives them (a Boolean: 0 and 1).
    std::vector<i32> Listed(const CatalogueRow& row) {
        if (row.type == kOvTARNCapType_Boolean) return {0, 1};
        current_ = 0;
        std::unique_ptr<PropertyBench> bench =
            AloneBench(control_, row.classId, row.capabilityId, FindCamletPropertyClassDescriptor(row.classId));
        std::vector<i32> words;
        if (!bench->Create()) return words;
        COvCapEnumBase* list = AsEnum(bench->Find(row.capabilityId));
        for (u32 i = 0; i < list->ListSize(); ++i) words.push_back(static_cast<i32>(list->ValueAt(i)));
        return words;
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
        {0x15033, "FocusAreaMode: a get answers the last refresh, which a report makes"},
        {0x15354, "ChangedImagetone: a report only tells the host, the next get reads the camera's list"},
    };
    int checked = 0;
    for (const CatalogueRow& row : kCamletCatalogue) {
        const PropertyClassDescriptor* d = FindCamletPropertyClassDescriptor(row.classId);
        const bool ownList = row.type == kOvTARNCapType_Enum && d != nullptr && !d->fixedList.empty();
        const bool flag = row.type == kOvTARNCapType_Boolean;
        if ((!ownList && !flag) || d == nullptr) continue;
        if (d->getSlot == WrapperPosition::None || !d->getReadsCamera) continue;
        if (announced.count(row.capabilityId) == 0 || ownReports.count(row.classId) != 0) continue;
        SCOPED_TRACE(row.name);
        ++checked;
        const std::vector<i32> listed = Listed(row);
        std::vector<i32> words = listed;
        words.push_back(row.type == kOvTARNCapType_Boolean ? 2 : kUnlistedCurrent);
        for (i32 rest : listed) {
            for (i32 word : words) {
                const Held got = After(row, rest, word, false);
                const Held pushed = After(row, rest, word, true);
                EXPECT_EQ(got, pushed) << "from " << rest << " to " << word << ": a get holds index " << got.index
                                       << " value " << got.value << ", a report index " << pushed.index << " value "
                                       << pushed.value;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace ov::curlew::proptest

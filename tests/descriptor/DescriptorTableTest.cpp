// The descriptor rows: ids, wrapper references, siblings and families consistent with operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <string>

#include "contracts/CapabilityIds.h"
#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "device/plover/object/CameraCommandTable.h"
#include "devicecontrol/plover/wrappers/PropertyWrapperTable.h"

namespace ov {
namespace {

// Checks the property class descriptor table for internal consistency and for agreement with the
// wrapper, camera command and capability id tables it refers to. Nearly every test walks
// PropertyClassDescriptors() and puts the class name in its failure messages; the per-row checks
// are mostly non-fatal, so one run can report several bad rows. Small helpers resolve a slot's
// direction or search a row's sibling links, and the tests share no mutable state, so they can run
// in any order. Some tests lean on a rule that another one proves, such as unique ids or the
// common class name prefix. The bits below are the flags tested in a descriptor's operations.
constexpr std::uint8_t kStart = 1, kGet = 2, kSet = 4, kGetArray = 8, kGetDefault = 0x10;

std::string Name(const PropertyClassDescriptor& d) { return d.name; }

TEST(DescriptorTable, ClassIdsAscendUniqueAndInRange) {
    auto rows = PropertyClassDescriptors();
    // Stops the test here, because with an empty table every loop below would pass without having
    // checked a row.
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].classId, 0x15004u) << Name(rows[i]);
        EXPECT_LE(rows[i].classId, 0x15465u) << Name(rows[i]);
        if (i > 0) {
            // A strict comparison of neighbours proves ascending order and uniqueness together.
            // Capability ids and names follow no order in the table, so they go through sets
            // instead, where insert reports false for a duplicate.
            EXPECT_LT(rows[i - 1].classId, rows[i].classId) << Name(rows[i]);
        }
    }
    std::set<std::uint16_t> capabilities;
    std::set<std::string> names;
    for (const auto& d : rows) {
        EXPECT_TRUE(capabilities.insert(d.capabilityId).second) << "capability id twice: " << Name(d);
        EXPECT_TRUE(names.insert(d.name).second) << "class name twice: " << Name(d);
        EXPECT_GE(d.unit, 0x12) << Name(d);
        EXPECT_LE(d.unit, 0x17) << Name(d);
    }
}

// The totals are pinned on purpose: adding or removing a class means changing the row count, the
// count of its unit and, if it watches the mode, the watcher count. The size is asserted first
// because front() and back() need a non-empty range.
TEST(DescriptorTable, CoversEveryPropertyClassOnce) {
    auto rows = PropertyClassDescriptors();
    ASSERT_EQ(rows.size(), 269u);
    EXPECT_EQ(rows.front().classId, 0x15004u);
    EXPECT_EQ(rows.back().classId, 0x15465u);
    std::size_t watchers = 0;
    // Indexed by the unit number itself, so 0x18 elements make 0x17 the last usable index. The six
    // expected counts below add up to the whole table: 53 + 31 + 40 + 43 + 66 + 36 = 269.
    std::size_t perUnit[0x18] = {};
    for (const auto& d : rows) {
        watchers += d.modeWatcher ? 1 : 0;
        ++perUnit[d.unit];
    }
    EXPECT_EQ(watchers, 97u);
    EXPECT_EQ(perUnit[0x12], 53u);
    EXPECT_EQ(perUnit[0x13], 31u);
    EXPECT_EQ(perUnit[0x14], 40u);
    EXPECT_EQ(perUnit[0x15], 43u);
    EXPECT_EQ(perUnit[0x16], 66u);
    EXPECT_EQ(perUnit[0x17], 36u);
}

// The classes that objects of the module register themselves, with the capability ids they give.
TEST(DescriptorTable, RegisteredClassesCarryTheirCapabilityIds) {
    const std::pair<std::uint32_t, std::uint16_t> registered[] = {
        {0x15206, 0x81D7}, {0x15316, 0x823E}, {0x15323, 0x8247}, {0x15355, 0x825E}, {0x153CD, 0x8353},
        {0x15457, 0x8517}, {0x1512B, 0x81B5}, {0x15399, 0x8503}, {0x15438, 0x8500},
    };
    for (auto [classId, capabilityId] : registered) {
        const auto* d = FindPropertyClassDescriptor(classId);
        // Fatal because d is dereferenced right after; a missing class therefore also ends the
        // check of the pairs behind it.
        ASSERT_NE(d, nullptr) << std::hex << classId;
        EXPECT_EQ(d->capabilityId, capabilityId) << d->name;
        EXPECT_TRUE(d->ownBehaviour) << d->name << " is built with its object, not from the descriptor";
    }
}

TEST(DescriptorTable, LookupFindsEveryRowAndNothingElse) {
    for (const auto& d : PropertyClassDescriptors()) {
        // Compares addresses, not contents: both lookups must return the very row in the table,
        // not a copy or another row with equal fields. This also fails if two rows share an id,
        // since one lookup can return only one of them.
        EXPECT_EQ(FindPropertyClassDescriptor(d.classId), &d);
        EXPECT_EQ(FindPropertyClassByCapability(d.capabilityId), &d);
    }
    // The first two ids lie one step outside the table's ends, 0x15004 and 0x15465. The third is
    // far below them, among numbers used for capability ids, and must not be found as a class id.
    EXPECT_EQ(FindPropertyClassDescriptor(0x15003), nullptr);
    EXPECT_EQ(FindPropertyClassDescriptor(0x15466), nullptr);
    EXPECT_EQ(FindPropertyClassDescriptor(0x8302), nullptr);
}

// Capabilities of the source object itself that property classes bind besides their own kind.
bool IsSourceCapability(std::uint16_t id) {
    return id == 0x31;  // battery level
}

// A slot names a row of the wrapper table, or one of the facade operations outside it, in the
// direction the descriptor uses it for.
bool SlotHasDirection(std::uint16_t slot, bool isSet) {
    // A wrapper row settles the answer alone, even when its direction is the wrong one. A Get row
    // asked with isSet true gives false == true, so false; asked with isSet false it gives false
    // == false, so true.
    if (const auto* row = FindPropertyWrapper(slot)) {
        return (row->direction == WrapperDirection::Set) == isSet;
    }
    for (const auto& op : FacadeOperationsOutsideWrapperTable()) {
        if (op.slot == slot) return op.isSet == isSet;
    }
    // An unknown slot is false for both directions, so asking for either direction amounts to
    // asking whether the slot exists at all.
    return false;
}

TEST(DescriptorTable, WrapperAndCommandReferencesExistWithTheirDirection) {
    // The two sets of slots must stay disjoint: SlotHasDirection looks in the wrapper table first,
    // so a facade operation that also had a row there would never be consulted.
    for (const auto& op : FacadeOperationsOutsideWrapperTable()) {
        EXPECT_EQ(FindPropertyWrapper(op.slot), nullptr) << op.name << " is a table row after all";
    }
    for (const auto& d : PropertyClassDescriptors()) {
        if (d.getSlot != WrapperPosition::None) {
            EXPECT_TRUE(SlotHasDirection(static_cast<std::uint16_t>(d.getSlot), false))
                << Name(d) << " get " << WrapperPositionName(d.getSlot);
        }
        if (d.setSlot != WrapperPosition::None) {
            EXPECT_TRUE(SlotHasDirection(static_cast<std::uint16_t>(d.setSlot), true))
                << Name(d) << " set " << WrapperPositionName(d.setSlot);
        }
        if (d.command != CameraCommand::None) {
            EXPECT_NE(FindCameraCommand(d.command), nullptr) << Name(d) << " command";
        }
        // The meaning of call.id depends on call.kind: a command number or a slot number. The kind
        // is therefore tested before the lookup, and other kinds are passed over. These calls are
        // checked without a direction, so a slot of either direction is accepted.
        for (const auto& call : d.extraCalls) {
            if (call.kind == DeviceCallKind::Command) {
                EXPECT_NE(FindCameraCommand(static_cast<CameraCommand>(call.id)), nullptr) << Name(d) << " command";
            }
            if (call.kind != DeviceCallKind::Slot) continue;
            EXPECT_TRUE(SlotHasDirection(call.id, false) || SlotHasDirection(call.id, true))
                << Name(d) << " calls slot " << call.id;
        }
    }
}

// A class gives itself the capability id named after it: a wrong id shows up as another class's name.
TEST(DescriptorTable, CapabilityIdsAreNamedAfterTheirClass) {
    for (const auto& d : PropertyClassDescriptors()) {
        EXPECT_EQ(std::string("COvCap") + CapabilityIdName(d.capabilityId), d.name);
    }
}

// A class's wrappers carry its name (COvCap<X>: Get<X>, Set<X>), or the class is named after the
// operation itself; the three user modes share one read, the movie picture-style data the still
// one's read and write. A position naming another property shows up here as a foreign name.
TEST(DescriptorTable, WrappersAreNamedAfterTheirClass) {
    // A multimap because one class can borrow several names, as MovieImagetoneDataEx2 does. For a
    // class that is not listed, equal_range gives an empty range and any_of is false.
    const std::multimap<std::string, std::string> shared = {
        {"UserMode1", "GetUserMode"},
        {"UserMode2", "GetUserMode"},
        {"UserMode3", "GetUserMode"},
        {"MovieImagetoneDataEx2", "GetImagetoneDataEx2"},
        {"MovieImagetoneDataEx2", "SetImagetoneDataEx2"}};
    for (const auto& d : PropertyClassDescriptors()) {
        // Drops the six characters of the prefix, so COvCapUserMode1 becomes UserMode1. A name
        // shorter than the prefix would make substr throw.
        const std::string cls = std::string(d.name).substr(std::string("COvCap").size());
        for (auto [position, prefix] : {std::pair{d.getSlot, "Get"}, std::pair{d.setSlot, "Set"}}) {
            if (position == WrapperPosition::None) continue;
            const std::string name = WrapperPositionName(position);
            const auto [first, last] = shared.equal_range(cls);
            const bool sharedName =
                std::any_of(first, last, [&name](const auto& entry) { return entry.second == name; });
            // For UserMode1 the read is GetUserMode: neither GetUserMode1 nor UserMode1 matches,
            // so only its entry in shared lets it pass.
            EXPECT_TRUE(name == prefix + cls || name == cls || sharedName)
                << d.name << " calls " << name;
        }
    }
}

TEST(DescriptorTable, SiblingsAreCapabilitiesOfSomeClass) {
    for (const auto& d : PropertyClassDescriptors()) {
        const std::size_t n = SiblingCount(d);
        for (std::size_t i = 0; i < n; ++i) {
            const auto& s = d.siblings[i];
            EXPECT_NE(s.capabilityId, d.capabilityId) << Name(d) << " binds itself";
            EXPECT_TRUE(FindPropertyClassByCapability(s.capabilityId) != nullptr || IsSourceCapability(s.capabilityId))
                << Name(d) << " binds unknown capability 0x" << std::hex << s.capabilityId;
            // A link has to serve a purpose: its interface is held, its changes are observed, or
            // both.
            EXPECT_TRUE(s.heldAs != sibling_interface::None || s.observed)
                << Name(d) << " neither holds nor observes 0x" << std::hex << s.capabilityId;
        }
        // Entries past the count must be empty, because loops that stop at SiblingCount, such as
        // the one in Observes, would silently ignore a link placed there.
        for (std::size_t i = n; i < kMaxSiblingLinks; ++i) {
            EXPECT_EQ(d.siblings[i].capabilityId, 0) << Name(d) << " has a sibling behind the end";
        }
    }
}

TEST(DescriptorTable, FamiliesFitTheirOperations) {
    for (const auto& d : PropertyClassDescriptors()) {
        const auto ops = d.operations;
        if (d.family == CapFamily::Process) {
            // Equality, not a mask test: a process may start and do nothing else, so kStart |
            // kGet, which is 3, fails.
            EXPECT_EQ(ops, kStart) << Name(d);
            EXPECT_NE(d.command, CameraCommand::None) << Name(d);
            continue;
        }
        if (ops & kStart) {
            // Command-like record classes.
            EXPECT_EQ(d.family, CapFamily::Record) << Name(d) << " starts but is no command";
            EXPECT_NE(d.command, CameraCommand::None) << Name(d);
            continue;
        }
        // Array and default access alone are not enough: kGetArray | kGetDefault is 0x18, and 0x18
        // & 6 is 0, which fails.
        EXPECT_NE(ops & (kGet | kSet), 0) << Name(d) << " can neither be read nor written";
        const bool isEnum = d.family == CapFamily::EnumUnsignedLong || d.family == CapFamily::EnumPackedString ||
                            d.family == CapFamily::EnumPackedStringEx;
        if (ops & kGetArray) {
            EXPECT_TRUE(isEnum || d.family == CapFamily::Array || d.family == CapFamily::Record)
                << Name(d) << " offers get array";
        }
        // This check lists the families that are excluded, while the array check above lists those
        // allowed. A new family would thus pass here and fail there until it is added.
        if (ops & kGetDefault) {
            EXPECT_TRUE(d.family != CapFamily::String && d.family != CapFamily::Point &&
                        d.family != CapFamily::DateTime && d.family != CapFamily::Array)
                << Name(d) << " offers a default its family does not hold";
        }
        if (ops & kSet) {
            EXPECT_TRUE(d.setSlot != WrapperPosition::None || d.ownBehaviour || d.command != CameraCommand::None)
                << Name(d) << " is settable without a set wrapper";
        }
        if (d.fixedList.size() != 0) {
            EXPECT_TRUE(isEnum) << Name(d) << " has a list but is no enumeration";
        }
        const bool hasMask = d.family == CapFamily::WBTune || d.family == CapFamily::MovieWBTune ||
                             d.family == CapFamily::MovieWBPresetProtectBase;
        if (hasMask) {
            EXPECT_TRUE(d.modeWatcher) << Name(d);
        }
    }
}

bool Observes(const PropertyClassDescriptor& d, std::uint16_t id) {
    for (std::size_t i = 0; i < SiblingCount(d); ++i) {
        // A link that is only held does not count, since the caller needs to know that changes of
        // the capability reach the class.
        if (d.siblings[i].capabilityId == id && d.siblings[i].observed) return true;
    }
    return false;
}

// What the generic bodies read from a class that has no behaviour of its own.
TEST(DescriptorTable, GenericClassesCarryWhatTheGenericBodiesNeed) {
    // Counted so that the test cannot pass merely because every class has behaviour of its own and
    // was skipped.
    std::size_t generic = 0;
    for (const auto& d : PropertyClassDescriptors()) {
        if (d.ownBehaviour) continue;
        ++generic;
        EXPECT_TRUE(d.family == CapFamily::UnsignedInteger || d.family == CapFamily::EnumUnsignedLong ||
                    d.family == CapFamily::EnumPackedString || d.family == CapFamily::MovieWBPresetProtectBase)
            << Name(d);
        if (d.family == CapFamily::EnumPackedString) {
            // Needs at least one source of labels. The test of lists and label tables below
            // forbids combining them, so a generic packed-string class ends up with exactly one.
            EXPECT_TRUE(!d.fixedList.empty() || !d.cameraLabels.empty() || d.textBase != 0)
                << Name(d) << " has no labels";
        }
        if (d.operations & kGet) {
            EXPECT_NE(d.getSlot, WrapperPosition::None) << Name(d);
        }
        if (d.operations & kSet) {
            EXPECT_NE(d.setSlot, WrapperPosition::None) << Name(d);
        }
        // A class without siblings or rule has nothing to evaluate (a value read at every get).
        if (SiblingCount(d) != 0 || d.rule != AvailabilityRule::None) {
            EXPECT_NE(d.init[0].step, InitStep::End) << Name(d) << " has no first evaluation";
        }
        switch (d.rule) {
        case AvailabilityRule::Recording:
        case AvailabilityRule::RecordingAndMode:
            EXPECT_TRUE(Observes(d, 0x8298) && Observes(d, 0x8358)) << Name(d) << " cannot see what its rule tests";
            // Comparing two truth values checks both directions: the mode variant must watch the
            // mode, and the plain Recording rule must not.
            EXPECT_EQ(d.rule == AvailabilityRule::RecordingAndMode, d.modeWatcher) << Name(d);
            EXPECT_EQ(d.operationsEvent, kEventOperationsChanged) << Name(d);
            break;
        case AvailabilityRule::IsoLimit:
            EXPECT_TRUE(Observes(d, 0x8298) && Observes(d, 0x8358) && Observes(d, 0x816C))
                << Name(d) << " cannot see what its rule tests";
            EXPECT_TRUE(d.modeWatcher) << Name(d);
            break;
        case AvailabilityRule::None:
            break;
        default:
            // A rule added to the enumeration fails here for generic classes until it gets a case
            // stating what it must observe.
            ADD_FAILURE() << Name(d) << " runs a rule the generic bodies do not know";
        }
    }
    EXPECT_GT(generic, 0u);
}

TEST(DescriptorTable, ListsAndLabelTablesHoldEachValueOnceWithALabelWherePacked) {
    for (const auto& d : PropertyClassDescriptors()) {
        // Fresh for each class, so different classes may list the same value.
        std::set<std::uint32_t> values;
        for (const auto& entry : d.fixedList) {
            EXPECT_TRUE(values.insert(entry.value).second) << Name(d) << " lists " << entry.value << " twice";
            if (d.family == CapFamily::EnumPackedString) {
                EXPECT_NE(entry.textId, 0) << Name(d) << " value " << entry.value << " has no label";
            }
        }
        if (d.textBase != 0) {
            EXPECT_TRUE(d.fixedList.empty()) << Name(d) << " has both a text base and a fixed list";
            EXPECT_TRUE(d.cameraLabels.empty()) << Name(d) << " has both a text base and a label table";
        }
        std::set<std::uint32_t> labelled;
        for (const auto& entry : d.cameraLabels) {
            EXPECT_TRUE(labelled.insert(entry.value).second) << Name(d) << " labels " << entry.value << " twice";
            EXPECT_NE(entry.textId, 0) << Name(d) << " value " << entry.value << " has no label";
        }
        if (!d.cameraLabels.empty()) {
            EXPECT_TRUE(d.fixedList.empty()) << Name(d) << " labels a camera list but has a fixed one";
        }
    }
    // The compression level offers every code but 6.
    const auto* compression = FindPropertyClassByCapability(0x8110);
    ASSERT_NE(compression, nullptr);
    ASSERT_EQ(compression->fixedList.size(), 13u);
    for (const auto& entry : compression->fixedList) {
        EXPECT_NE(entry.value, 6u);
    }
}

TEST(DescriptorTable, InitialStepsEndAndNameWatchedSiblings) {
    for (const auto& d : PropertyClassDescriptors()) {
        if (d.changeReport != ChangeReport::Default) {
            EXPECT_EQ(d.push, PushVariant::ReRead) << Name(d) << " reports a re-read it never makes";
        }
        // A step that names a sibling names one the class watches (or its own mode capabilities).
        for (const auto& a : d.init) {
            if (a.step != InitStep::OnIDChanged) continue;
            // These four ids need no sibling link when the class watches the mode. Without a mode
            // watcher they must be observed like any other id, unless the class has its own
            // behaviour.
            const bool modeId =
                a.argument == 0x8111 || a.argument == 0x8307 || a.argument == 0x8308 || a.argument == 0x850D;
            bool watched = false;
            for (std::size_t i = 0; i < SiblingCount(d); ++i) {
                watched = watched || (d.siblings[i].capabilityId == a.argument && d.siblings[i].observed);
            }
            EXPECT_TRUE(watched || (modeId && d.modeWatcher) || d.ownBehaviour)
                << Name(d) << " starts with OnIDChanged(0x" << std::hex << a.argument << ") it does not watch";
        }
        bool ended = false;
        for (const auto& a : d.init) {
            if (a.step == InitStep::End) {
                ended = true;
                continue;
            }
            // Repeated End entries are fine because the branch above continues before this check.
            // A step, End, End passes; End followed by a step fails.
            EXPECT_FALSE(ended) << Name(d) << " has a step behind the end";
        }
    }
}

}  // namespace
}  // namespace ov

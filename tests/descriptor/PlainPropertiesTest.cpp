// The plain-property list walked on each module's tables: property table row, the accessor named after
// the property, the device control's get (and set) rows on that accessor, the one class that announces
// the capability with those positions, and Camlet's change id. A row missing from one table fails here
// with the property's name and the table that lacks it; a class that reads a property through rows only
// and is missing from the list fails too.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PlainProperties.h"
#include "device/curlew/object/PropertyAccessorTable.h"
#include "device/curlew/object/PropertyChangeIds.h"
#include "device/curlew/property/PropertyTable.h"
#include "device/plover/object/PropertyAccessorTable.h"
#include "device/plover/property/PropertyTable.h"
#include "devicecontrol/curlew/wrappers/PropertyWrapperTable.h"
#include "devicecontrol/plover/wrappers/PropertyWrapperTable.h"
#include "framework/interfaces/DeviceControlPositions.h"

namespace ov {
namespace {

struct PlainRow {
    std::string_view property, wrapper, capability, access, modules;
    bool GetSet() const { return access == "GetSet"; }
    bool In(std::string_view module) const { return modules == "Both" || modules == module; }
};

constexpr PlainRow kPlainRows[] = {
#define OV_PLAIN_ROW(property, wrapper, capability, access, modules) \
    {#property, #wrapper, #capability, #access, #modules},
    OV_PLAIN_PROPERTIES(OV_PLAIN_ROW)
#undef OV_PLAIN_ROW
};

const std::map<std::string_view, WrapperPosition> kPositions = {
#define OV_PLAIN_POSITION(name, position) {#name, WrapperPosition::name},
    OV_FACADE_POSITIONS(OV_PLAIN_POSITION)
#undef OV_PLAIN_POSITION
};

const std::map<std::string_view, std::uint16_t> kCapabilityIds = {
#define OV_PLAIN_CAPABILITY(name, id) {#name, static_cast<std::uint16_t>(id)},
    OV_CAPABILITY_IDS(OV_PLAIN_CAPABILITY)
#undef OV_PLAIN_CAPABILITY
};

// What the walk needs of a module's tables, one function per table.
struct Accessor {
    std::uint16_t property;
    bool plainBody;
    bool passesMode;
};
struct Wrapper {
    bool isSet;
    std::string_view accessor;  // the accessor's name
};
struct ModuleTables {
    std::string_view module;
    std::optional<std::uint16_t> (*propertyIndex)(std::string_view property);  // a row with a PTP code
    std::optional<Accessor> (*accessor)(std::string_view name);
    std::optional<Wrapper> (*wrapper)(WrapperPosition position);
    const PropertyClassDescriptor* (*descriptor)(std::uint16_t capabilityId);
    std::span<const PropertyClassDescriptor> (*descriptors)();
    // The capability a change announces; null for a module without change ids.
    std::optional<std::optional<std::uint32_t>> (*changeId)(std::uint16_t propertyIndex, std::string_view property);
};

template <typename Map>
std::optional<typename Map::mapped_type> Find(const Map& map, std::string_view name) {
    const auto it = map.find(name);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

// CamletB's tables.
namespace camletb_tables {
const std::map<std::string_view, std::uint16_t> kPropertyIndices = {
#define OV_PLAIN_INDEX(name, code, form, defaultValue, minimum, maximum, settable) {#name, device::prop::k##name},
    OV_DEVICE_PROPERTY_TABLE(OV_PLAIN_INDEX)
#undef OV_PLAIN_INDEX
};
std::optional<std::uint16_t> PropertyIndex(std::string_view property) {
    const auto index = Find(kPropertyIndices, property);
    const device::PropertyEntry* entry = index ? device::FindPropertyEntry(*index) : nullptr;
    if (entry == nullptr || entry->index != *index || entry->code == device::kNoPropertyCode) return std::nullopt;
    return index;
}
std::optional<Accessor> AccessorNamed(std::string_view name) {
    for (const PropertyAccessorRow& row : kPropertyAccessors) {
        if (name != row.name) continue;
        return Accessor{row.propertyIndex, row.body != PropertyBody::Array, row.modes == AccessorModes::GetSet};
    }
    return std::nullopt;
}
std::optional<Wrapper> WrapperAt(WrapperPosition position) {
    const PropertyWrapperRow* row = FindPropertyWrapper(static_cast<std::uint16_t>(position));
    if (row == nullptr) return std::nullopt;
    const bool isSet = row->direction == WrapperDirection::Set;
    // The wrapper's own property column agrees with its accessor (its mode is its direction's).
    const PropertyAccessorRow* accessor = FindPropertyAccessor(row->accessor);
    if (accessor == nullptr || accessor->propertyIndex != row->propertyIndex)
        return std::nullopt;
    return Wrapper{isSet, accessor->name};
}
const ModuleTables kTables = {"Plover", PropertyIndex, AccessorNamed, WrapperAt, FindPropertyClassByCapability,
                              PropertyClassDescriptors,
                              [](std::uint16_t, std::string_view) -> std::optional<std::optional<std::uint32_t>> {
                                  return std::nullopt;
                              }};
}  // namespace camletb_tables

// Camlet's tables.
namespace camlet_tables {
const std::map<std::string_view, std::uint16_t> kPropertyIndices = {
#define OV_PLAIN_INDEX(name, code, type, form, defaultValue, minimum, maximum, settable) {#name, ov::curlew::prop::k##name},
    OV_CAMLET_PROPERTY_TABLE(OV_PLAIN_INDEX)
#undef OV_PLAIN_INDEX
};
const std::map<std::string_view, Accessor> kAccessors = {
#define OV_PLAIN_ACCESSOR(name, property, body, mode) \
    {#name, {ov::curlew::prop::k##property, std::string_view(#body) != "Composite", std::string_view(#mode) == "Caller"}},
    OV_CAMLET_DEVICE_ACCESSORS(OV_PLAIN_ACCESSOR)
#undef OV_PLAIN_ACCESSOR
};
// The facade's accessor ids by name.
const std::map<ov::curlew::DeviceAccessor, std::string_view> kAccessorNames = {
#define OV_PLAIN_ACCESSOR_NAME(name, property, body, mode) {ov::curlew::DeviceAccessor::name, #name},
    OV_CAMLET_DEVICE_ACCESSORS(OV_PLAIN_ACCESSOR_NAME)
#undef OV_PLAIN_ACCESSOR_NAME
};
// The properties whose change announces what their own change-id row says.
const std::set<std::string_view> kOwnChangeIds = {
#define OV_PLAIN_OWN_CHANGE(property, capability) #property,
    OV_CAMLET_OWN_CHANGE_IDS(OV_PLAIN_OWN_CHANGE)
#undef OV_PLAIN_OWN_CHANGE
};
std::optional<std::uint16_t> PropertyIndex(std::string_view property) {
    const auto index = Find(kPropertyIndices, property);
    const ov::curlew::PropertyRow* row = index ? ov::curlew::FindPropertyRow(*index) : nullptr;
    if (row == nullptr || row->code == device::kNoPropertyCode) return std::nullopt;
    return index;
}
std::optional<Accessor> AccessorNamed(std::string_view name) { return Find(kAccessors, name); }
std::optional<Wrapper> WrapperAt(WrapperPosition position) {
    const ov::curlew::PropertyWrapperRow* row = ov::curlew::FindPropertyWrapper(position);
    if (row == nullptr) return std::nullopt;
    return Wrapper{row->direction == WrapperDirection::Set, kAccessorNames.at(row->accessor)};
}
std::optional<std::optional<std::uint32_t>> ChangeId(std::uint16_t index, std::string_view property) {
    if (kOwnChangeIds.contains(property)) return std::nullopt;  // its own row decides
    return ov::curlew::PropertyIndexToCapabilityId(index);
}
const ModuleTables kTables = {"Curlew", PropertyIndex, AccessorNamed, WrapperAt,
                              ov::curlew::FindCamletPropertyClassByCapability, ov::curlew::CamletPropertyDescriptors,
                              ChangeId};
}  // namespace camlet_tables

// The road of one plain property through one module's tables; each failure names the table.
void WalkRoad(const ModuleTables& tables, const PlainRow& row) {
    const std::string property(row.property);
    const auto index = tables.propertyIndex(row.property);
    ASSERT_TRUE(index) << "property table: no row with a PTP code named " << property;

    std::string accessorName = "Access" + property;
    std::optional<Accessor> accessor = tables.accessor(accessorName);
    if (!accessor) accessor = tables.accessor(accessorName = "Get" + property);
    ASSERT_TRUE(accessor) << "accessor table: no Access" << property << " (or Get" << property << ")";
    EXPECT_EQ(accessor->property, *index) << "accessor table: the accessor reads another property";
    EXPECT_TRUE(accessor->plainBody) << "accessor table: the accessor's body is its own";
    if (row.GetSet()) {
        EXPECT_TRUE(accessor->passesMode) << "accessor table: the accessor only reads";
    }

    const std::string get = "Get" + std::string(row.wrapper), set = "Set" + std::string(row.wrapper);
    const auto getPosition = Find(kPositions, get);
    ASSERT_TRUE(getPosition) << "positions: no " << get;
    const auto getWrapper = tables.wrapper(*getPosition);
    ASSERT_TRUE(getWrapper) << "wrapper table: no row " << get;
    EXPECT_FALSE(getWrapper->isSet) << "wrapper table: " << get << " writes";
    EXPECT_EQ(getWrapper->accessor, accessorName) << "wrapper table: " << get << " calls another accessor";
    const auto setPosition = Find(kPositions, set);
    const auto setWrapper = setPosition ? tables.wrapper(*setPosition) : std::nullopt;
    if (row.GetSet()) {
        ASSERT_TRUE(setWrapper) << "wrapper table: no row " << set;
        EXPECT_TRUE(setWrapper->isSet) << "wrapper table: " << set << " only reads";
        EXPECT_EQ(setWrapper->accessor, accessorName) << "wrapper table: " << set << " calls another accessor";
    } else {
        EXPECT_FALSE(setWrapper) << "wrapper table: a get-only property has the row " << set;
    }

    const auto capabilityId = Find(kCapabilityIds, row.capability);
    ASSERT_TRUE(capabilityId) << "capability ids: no " << row.capability;
    const PropertyClassDescriptor* descriptor = tables.descriptor(*capabilityId);
    ASSERT_NE(descriptor, nullptr) << "descriptor rows: no class announces " << row.capability;
    EXPECT_EQ(std::string(descriptor->name), "COvCap" + std::string(row.capability)) << "descriptor rows";
    EXPECT_EQ(std::string(WrapperPositionName(descriptor->getSlot)), get) << "descriptor rows: the get slot";
    EXPECT_EQ(std::string(WrapperPositionName(descriptor->setSlot)), row.GetSet() ? set : "")
        << "descriptor rows: the set slot";

    const auto change = tables.changeId(*index, row.property);
    if (change) {
        EXPECT_EQ(*change, std::optional<std::uint32_t>(*capabilityId)) << "change ids";
    }
}

class PlainProperties : public testing::TestWithParam<const ModuleTables*> {};

TEST_P(PlainProperties, EachRowTakesItsRoadThroughEveryTable) {
    const ModuleTables& tables = *GetParam();
    std::size_t rows = 0;
    for (const PlainRow& row : kPlainRows) {
        if (!row.In(tables.module)) continue;
        SCOPED_TRACE(std::string(row.property));
        WalkRoad(tables, row);
        ++rows;
    }
    EXPECT_GT(rows, 50u);
}

// A property is named once per module, and its get position and class once: two rows for one module
// would make two roads for one property.
TEST_P(PlainProperties, EachPropertyWrapperAndCapabilityOncePerModule) {
    const ModuleTables& tables = *GetParam();
    std::set<std::string_view> properties, wrappers, capabilities;
    for (const PlainRow& row : kPlainRows) {
        if (!row.In(tables.module)) continue;
        EXPECT_TRUE(properties.insert(row.property).second) << row.property << " twice";
        EXPECT_TRUE(wrappers.insert(row.wrapper).second) << "Get" << row.wrapper << " twice";
        EXPECT_TRUE(capabilities.insert(row.capability).second) << row.capability << " twice";
    }
}

// The other way round: a class that alone reads one property with a PTP code through rows only (a get
// row, and a set row on the same accessor) is a row of the list, so that its road is checked too.
TEST_P(PlainProperties, EveryRoadOfRowsOnlyIsOnTheList) {
    const ModuleTables& tables = *GetParam();
    std::set<std::string_view> listed;
    for (const PlainRow& row : kPlainRows) {
        if (row.In(tables.module)) listed.insert(row.property);
    }
    std::map<WrapperPosition, int> readers;
    for (const PropertyClassDescriptor& d : tables.descriptors()) ++readers[d.getSlot];
    for (const PropertyClassDescriptor& d : tables.descriptors()) {
        if (d.getSlot == WrapperPosition::None || readers[d.getSlot] != 1) continue;
        const auto get = tables.wrapper(d.getSlot);
        if (!get || get->isSet) continue;
        const auto accessor = tables.accessor(get->accessor);
        if (!accessor || !accessor->plainBody) continue;
        const std::string_view name = get->accessor;
        const std::string_view property = name.substr(name.starts_with("Access") ? 6 : name.starts_with("Get") ? 3 : 0);
        if (!tables.propertyIndex(property)) continue;
        if (d.setSlot != WrapperPosition::None) {
            const auto set = tables.wrapper(d.setSlot);
            if (!set || !set->isSet || set->accessor != get->accessor) continue;
        }
        EXPECT_TRUE(listed.contains(property)) << d.name << " reads " << property << " through rows only";
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, PlainProperties, testing::Values(&camletb_tables::kTables, &camlet_tables::kTables),
                         [](const testing::TestParamInfo<const ModuleTables*>& info) {
                             return std::string(info.param->module);
                         });

}  // namespace
}  // namespace ov

#pragma once
// A module's property and accessor tables checked against the plain-property list
// (contracts/PlainProperties.h): the property's row holds its PTP code, and its accessor is named after it
// (Access<property>, or Get<property>), runs a plain body on that property and, for a GetSet property,
// passes the caller's mode. Used in static_asserts.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ov::device {

struct NamedAccessor {
    std::string_view name;
    std::uint16_t property;  // the accessor's property index
    bool plainBody;          // Value, List or String
    bool passesMode;         // the caller's mode, not always a read
};

constexpr bool IsNamedAfter(std::string_view accessor, std::string_view property) {
    for (std::string_view prefix : {std::string_view("Access"), std::string_view("Get")}) {
        if (accessor.substr(0, prefix.size()) == prefix && accessor.substr(prefix.size()) == property) return true;
    }
    return false;
}

template <std::size_t N>
constexpr bool HasPlainAccessor(const NamedAccessor (&accessors)[N], std::string_view property, std::uint16_t index,
                                std::string_view access) {
    for (const NamedAccessor& accessor : accessors) {
        if (!IsNamedAfter(accessor.name, property)) continue;
        return accessor.property == index && accessor.plainBody && (access != "GetSet" || accessor.passesMode);
    }
    return false;
}

}  // namespace ov::device

// The checks of one row of the list in a module's file (Plover or Curlew), where prop:: and dpc:: name
// the module's property indices and the PTP codes, `codes` holds the table's codes by index and
// `accessors` its NamedAccessor rows.
#define OV_PLAIN_DEVICE_CHECKS(module, codes, accessors, property, access, modules)                     \
    OV_PLAIN_IF(module, modules,                                                                         \
                static_assert(codes[prop::k##property] == dpc::k##property, #property ": PTP code");     \
                static_assert(::ov::device::HasPlainAccessor(accessors, #property, prop::k##property,    \
                                                             #access),                                   \
                              #property ": no plain accessor Access" #property " on its property");)

#pragma once
// The class table behind CreateInstance: one row per class id with the constructor of its class.
// A constructor answers a new object with count 0 as its primary interface, or null when memory is
// exhausted; it never initialises the object.
#include <new>
#include <span>

#include "framework/interfaces/IOvUnknown.h"

namespace ov {

struct ClassRow {
    u32 classId;
    IOvUnknown* (*construct)();
};

// A new object as its primary interface: classes with several interfaces give their identity.
template <class T>
IOvUnknown* AsPrimary(T* object) {
    if (object == nullptr) return nullptr;
    if constexpr (requires { object->Identity(); }) {
        return object->Identity();
    } else {
        return static_cast<IOvUnknown*>(object);
    }
}

// The constructor of a row.
template <class T>
IOvUnknown* Construct() {
    return AsPrimary(new (std::nothrow) T());
}

// The constructor of a row whose class takes what the module hands in (a constant of the module's).
template <class T, const auto& kArgument>
IOvUnknown* ConstructWith() {
    return AsPrimary(new (std::nothrow) T(kArgument));
}

// The module's own table, ascending by class id.
std::span<const ClassRow> ModuleClassRows();

// Link-time seam: rows that the build links in beside the module's own table, looked up first. The
// module file links none; a test executable links fakes here for classes it stands in for (the
// device control 0x8302 until its facade lands, for example).
std::span<const ClassRow> LinkedClassRows();

// True when the rows are strictly ascending by class id (each id once).
constexpr bool IsStrictlyAscending(std::span<const ClassRow> rows) {
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i - 1].classId >= rows[i].classId) return false;
    }
    return true;
}

}  // namespace ov

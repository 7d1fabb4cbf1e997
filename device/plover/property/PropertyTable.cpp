/*
 * Holds one process-wide, writable copy of the built-in property table and answers lookups from
 * it. PatchPropertyTable changes that copy in place, so later lookups see the patched limits until
 * the next patch. FindPropertyEntry goes by position, GetPropertyForm by the entry's index field.
 */
#include "device/plover/property/PropertyTable.h"

namespace ov::device {

std::array<PropertyEntry, kPropertyCount>& PropertyTable() {
    static std::array<PropertyEntry, kPropertyCount> table = kBuiltInPropertyTable;
    return table;
}

const PropertyEntry* FindPropertyEntry(std::uint16_t index) {
    return index < kPropertyCount ? &PropertyTable()[index] : nullptr;
}

std::uint16_t GetPropertyForm(std::uint16_t index) {
    for (const auto& e : PropertyTable())
        if (e.index == index) return e.form;
    return kFormUnknown;
}

PtpType GetPtpDataType(std::uint16_t code) {
    for (const auto& e : kPtpTypeTable)
        if (e.code == code) return e.type;
    return PtpType::kNone;
}

PtpType GetPropertyDataType(std::uint16_t index) {
    const PropertyEntry* e = FindPropertyEntry(index);
    return e ? GetPtpDataType(e->code) : PtpType::kNone;
}

// Both cases write the movie-size maximum, so a 14 left by an earlier model goes back to 12 when
// neither of the two low flag bits is set.
void PatchPropertyTable(std::int32_t modelFlags) {
    auto& t = PropertyTable();
    // Models with the larger movie-size set offer two more sizes.
    t[prop::kMovieScreenSize].maximum = (modelFlags & 0x3) ? 14 : 12;
    // The other limits are reset to what every supported model uses.
    t[223].minimum = 50;
    t[223].maximum = 204800;
    t[39].minimum = 0;
    t[62].maximum = 45;
    t[46].defaultValue = 37;
    t[46].maximum = 37;
    t[221].defaultValue = 40;
    t[221].maximum = 40;
}

}  // namespace ov::device

/*
 * Turns one line of literals into a filled PropertySpec, so that a property table can be a plain
 * braced list of calls. Value is the base for numeric properties: Range and Enum call it, then
 * replace the form and add their limits or choices. Text plays the same part for strings, with
 * TextEnum adding choices, and Bytes stands apart for byte arrays. The builders share no state and
 * do not check that defaults, limits and data type agree, which is left to whoever writes the row.
 */
#pragma once
// Short forms for writing a camera's property list as data.
#include <initializer_list>
#include <string>
#include <vector>

#include "sim/model/CameraModel.h"
#include "sim/ptp/PtpCodes.h"

namespace ov::sim::model {

// Numbers of every width and sign pass through this one 64-bit signed form. The width lives only
// in the spec's dataType, so a value too large for that type is not noticed here.
inline PropValue N(std::int64_t v) { return PropValue::Num(v); }

// Keeps the order and any duplicates of the list, and an empty list gives an empty vector.
inline std::vector<PropValue> Nums(std::initializer_list<std::int64_t> vs) {
    std::vector<PropValue> out;
    for (auto v : vs) out.push_back(N(v));
    return out;
}

// The default comes before the current value in the argument list. Both are plain integers, so
// swapping them compiles without complaint.
inline PropertySpec Value(std::uint16_t code, std::uint16_t type, bool settable, std::int64_t def, std::int64_t cur) {
    PropertySpec p;
    p.code = code;
    p.dataType = type;
    p.settable = settable;
    p.form = ptp::kFormNone;
    p.factoryDefault = N(def);
    p.initial = N(cur);
    return p;
}

// Starts from Value and overwrites its kFormNone; without that the limits would be stored but the
// form would still say there are none. For a signed type the limits may be negative, as in -6 to 6
// in steps of 1, which allows 13 settings.
inline PropertySpec Range(std::uint16_t code, std::uint16_t type, bool settable, std::int64_t def, std::int64_t cur,
                          std::int64_t min, std::int64_t max, std::int64_t step) {
    PropertySpec p = Value(code, type, settable, def, cur);
    p.form = ptp::kFormRange;
    p.minimum = N(min);
    p.maximum = N(max);
    p.step = N(step);
    return p;
}

// The default and current value are not added to the choices, so they have to appear in the list
// as well.
inline PropertySpec Enum(std::uint16_t code, std::uint16_t type, bool settable, std::int64_t def, std::int64_t cur,
                         std::initializer_list<std::int64_t> values) {
    PropertySpec p = Value(code, type, settable, def, cur);
    p.form = ptp::kFormEnum;
    p.values = Nums(values);
    return p;
}

// Takes no type argument because the type is fixed to kString. The form is not assigned, so it
// stays as PropertySpec initialises it until TextEnum sets one.
inline PropertySpec Text(std::uint16_t code, bool settable, std::string def, std::string cur) {
    PropertySpec p;
    p.code = code;
    p.dataType = ptp::kString;
    p.settable = settable;
    p.factoryDefault = PropValue::Text(std::move(def));
    p.initial = PropValue::Text(std::move(cur));
    return p;
}

// Each choice is a C string and must not be null. The default and current strings are moved on to
// Text, so they cannot be used again in this body.
inline PropertySpec TextEnum(std::uint16_t code, bool settable, std::string def, std::string cur,
                             std::initializer_list<const char*> values) {
    PropertySpec p = Text(code, settable, std::move(def), std::move(cur));
    p.form = ptp::kFormEnum;
    for (auto v : values) p.values.push_back(PropValue::Text(v));
    return p;
}

inline PropertySpec Bytes(std::uint16_t code, bool settable, std::vector<std::uint8_t> def) {
    PropertySpec p;
    p.code = code;
    p.dataType = ptp::kAUInt8;
    p.settable = settable;
    // This line must come before the next one, which moves from def. In the opposite order the
    // factory default would be built from a vector whose contents had already been given away.
    p.factoryDefault = PropValue::Array(def);
    p.initial = PropValue::Array(std::move(def));
    return p;
}

}  // namespace ov::sim::model

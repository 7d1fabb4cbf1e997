#pragma once
// A value map: pairs of (module value, camera value) and what happens to a value that no pair lists.
// One body walks every map in both directions; the maps themselves are data.
#include <cstdint>
#include <span>

namespace ov::convert {

// The numbers match the converters' flag argument: 1 = toward the device, 0 = toward the module.
enum class Direction : std::uint8_t { ToModule = 0, ToDevice = 1 };

struct ValuePair {
    std::int32_t module;
    std::int32_t device;
};

// What an unlisted value turns into. `fails` makes the conversion answer false.
struct Unlisted {
    bool replace;           // false: the value stays as it was
    std::int32_t fallback;  // the value when `replace`
    bool fails;
};

inline constexpr Unlisted KeepAndFail{false, 0, true};
inline constexpr Unlisted KeepQuietly{false, 0, false};
constexpr Unlisted BecomeAndFail(std::int32_t v) { return {true, v, true}; }
constexpr Unlisted BecomeQuietly(std::int32_t v) { return {true, v, false}; }

// The first pair that matches wins in either direction, so a table that sends several module values
// to one camera value lists the one that should come back first.
struct ValueMap {
    std::span<const ValuePair> pairs;
    Unlisted toDevice;
    Unlisted toModule;
};

// Rewrites `value` in place; false when the value was unlisted and the map's rule says so.
bool ApplyMap(const ValueMap& map, std::int32_t& value, Direction direction);

}  // namespace ov::convert

/*
 * Translates a value by a linear scan of a pair table, the direction choosing which column is
 * matched and which is written.
 */
#include "device/property/ValueMap.h"

namespace ov::convert {

bool ApplyMap(const ValueMap& map, std::int32_t& value, Direction direction) {
    const bool toDevice = direction == Direction::ToDevice;
    for (const ValuePair& pair : map.pairs) {
        if ((toDevice ? pair.module : pair.device) == value) {
            value = toDevice ? pair.device : pair.module;
            return true;
        }
    }
    const Unlisted& rule = toDevice ? map.toDevice : map.toModule;
    // Independent of the result: a fallback can be stored even when false is returned.
    if (rule.replace) value = rule.fallback;
    return !rule.fails;
}

}  // namespace ov::convert

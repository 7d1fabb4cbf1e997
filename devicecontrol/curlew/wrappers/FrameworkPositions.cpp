/*
 * Translates a position in the framework's numbering into Camlet's operation of the same name. The
 * interface macros expand into two lists of name and position, which are matched at compile time
 * into an array indexed by framework position. A lookup is then one bounds check and one array
 * read, with no string compare at run time.
 */
#include "devicecontrol/curlew/wrappers/FrameworkPositions.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "framework/interfaces/DeviceControlPositions.h"

namespace ov::curlew {

namespace {

struct NamedPosition {
    std::string_view name;
    std::uint16_t position;
};

#define OV_CAMLET_NAMED_POSITION(name, position) {#name, position},
constexpr NamedPosition kFramework[] = {OV_FACADE_POSITIONS(OV_CAMLET_NAMED_POSITION)};
constexpr NamedPosition kCamlet[] = {OV_CAMLET_FACADE_OPERATIONS(OV_CAMLET_NAMED_POSITION)};
#undef OV_CAMLET_NAMED_POSITION

constexpr std::uint16_t kNoOperation = 0xFFFF;
// One past the highest framework position, whatever the list order: a highest position of 41 would
// give 42 entries.
constexpr std::size_t kFrameworkEnd =
    std::max_element(std::begin(kFramework), std::end(kFramework), [](const NamedPosition& a, const NamedPosition& b) {
        return a.position < b.position;
    })->position + 1u;

// Framework position -> Camlet's position of the same name, built once from the two lists.
constexpr auto kToCamlet = [] {
    std::array<std::uint16_t, kFrameworkEnd> map{};
    // Without this fill, gaps in the numbering and names Camlet lacks would read as position 0.
    map.fill(kNoOperation);
    for (const NamedPosition& framework : kFramework)
        for (const NamedPosition& camlet : kCamlet)
            if (framework.name == camlet.name) map[framework.position] = camlet.position;
    return map;
}();

}  // namespace

std::optional<OperationPosition> OperationForFrameworkPosition(std::uint16_t position) {
    if (position >= kToCamlet.size() || kToCamlet[position] == kNoOperation) return std::nullopt;
    return static_cast<OperationPosition>(kToCamlet[position]);
}

}  // namespace ov::curlew

#pragma once
// The module's constant texts: capability descriptions and value labels, keyed by text id.

#include <cstdint>
#include <span>

namespace ov::text {

struct DescriptionText {
    std::uint32_t id;
    const char* text;  // NUL-terminated ASCII in read-only data
};

// Every entry, sorted by strictly ascending id.
std::span<const DescriptionText> DescriptionTexts();

// The text of an id, or nullptr when the table has none. Binary search; never allocates.
const char* FindDescriptionText(std::uint32_t id);

}  // namespace ov::text

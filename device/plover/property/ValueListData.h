#pragma once
// Built-in value lists: for each listed property, the module's numbering of the camera's codes
// (or of the camera's texts, for the picture sizes), in list order.
#include <array>
#include <cstdint>
#include <span>

namespace ov::device {

struct ValueCode {
    std::int32_t moduleValue;
    std::uint64_t cameraValue;
};

struct LabelCode {
    std::int32_t moduleValue;
    const char* label;
};

// One list: numeric codes or labels, never both.
struct ValueListSource {
    std::uint16_t index;
    std::span<const ValueCode> codes;
    std::span<const LabelCode> labels;
};

inline constexpr std::size_t kValueListCount = 50;
extern const std::array<ValueListSource, kValueListCount> kValueListSources;

}  // namespace ov::device

#pragma once
// The allowed-values map: per property index, the translation between the camera's codes and the
// module's own numbering. Built for the connected model when a session opens; a property without a
// list passes its values through unchanged.
#include "device/property/PtpDataType.h"
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace ov::device {

inline constexpr std::size_t kValueListMaxEntries = 128;
inline constexpr std::size_t kValueLabelSize = 255;

struct ValueListEntry {
    std::int32_t moduleValue = 0;
    std::uint64_t cameraValue = 0;              // numeric lists
    std::array<char, kValueLabelSize> label{};  // string lists, NUL-terminated
};

struct ValueListRecord {
    PtpType dataType = PtpType::kNone;
    std::vector<ValueListEntry> entries;  // at most kValueListMaxEntries
};

enum class LookupDirection : std::uint8_t { kModuleToCamera = 0, kCameraToModule = 1 };

class AllowedValueMap {
public:
    // Builds (or rebuilds) every list; stops at the first list whose code has no known type, leaving
    // the later lists as they were.
    void Build(std::int32_t modelFlags);
    const ValueListRecord* Find(std::int32_t index) const;
    std::size_t Size() const { return lists_.size(); }

    // Camera value (INT8/INT16 readings sign-widened to 32 bits, then zero-extended) to module value.
    bool CameraToModule(std::uint16_t index, std::uint64_t camera, std::int32_t& module) const;
    bool ModuleToCamera(std::uint16_t index, std::int32_t module, std::uint64_t& camera) const;
    // Label lists; without a list both answer true and write nothing.
    bool LabelToModule(std::uint16_t index, const char* label, std::int32_t& module) const;
    bool ModuleToLabel(std::uint16_t index, std::int32_t module, std::span<char, kValueLabelSize> label) const;

private:
    std::map<std::int32_t, ValueListRecord> lists_;
};

// The process-wide map the codec consults.
AllowedValueMap& AllowedValues();

void BuildValueLists(std::int32_t modelFlags);

// Raw form of the lookups. Direction 1 (camera to module): `in` is a u64 camera value, or for a
// string property a NUL-terminated text; `out` an i32. Direction 0 (module to camera): `in` is an
// i32; `out` a u64 camera value, or for a string property a 255-byte label.
bool LookupAllowedValue(std::uint16_t index, const void* in, void* out, std::uint8_t direction);

}  // namespace ov::device

#pragma once
// The PTP operations a session may issue, with their request parameter counts and data phases.
#include <cstdint>
#include <optional>

namespace ov::device {

enum class DataPhase : std::uint32_t { None = 0, FromCamera = 1, ToCamera = 2 };

struct OperationSpec {
    std::uint16_t code;
    std::uint16_t paramCount;
    DataPhase phase;
};

// The row for an operation code; none for a code the session refuses.
std::optional<OperationSpec> FindOperation(std::uint16_t code);

// Operation codes the layer itself issues.
namespace op {
inline constexpr std::uint16_t kGetDeviceInfo = 0x1001;
inline constexpr std::uint16_t kGetObjectInfo = 0x1008;
inline constexpr std::uint16_t kGetDevicePropValue = 0x1015;
inline constexpr std::uint16_t kSetDevicePropValue = 0x1016;
inline constexpr std::uint16_t kDeleteQueued = 0x90C3;
inline constexpr std::uint16_t kSessionCheck = 0x90C2;
inline constexpr std::uint16_t kMovieRecordStart = 0x920A;
inline constexpr std::uint16_t kVendorData = 0x9400;
inline constexpr std::uint16_t kGetEvents = 0x941C;
inline constexpr std::uint16_t kObjectSize64 = 0x9421;
inline constexpr std::uint16_t kEndControl = 0x9422;
inline constexpr std::uint16_t kRemoteMode = 0x9435;
}  // namespace op

}  // namespace ov::device

#pragma once
// The 35 camera commands of OvDevCtrlEntry command 6 as data: the vendor operation each sends, with
// which parameters, whether the readiness operation goes first and how long the camera is polled.
#include <cstdint>

namespace ov::device {

inline constexpr std::int32_t kLastCameraSubCode = 34;

// Where a request parameter comes from.
enum class ParamSource : std::uint8_t { None, P1, P2, P1Plus1, Constant };
struct ParamRule {
    ParamSource source = ParamSource::None;
    std::uint32_t value = 0;  // for Constant
};

enum class ReadyRule : std::uint8_t { No, Yes, WhenP1Zero };

// When the camera is polled after the operation.
enum class WaitRule : std::uint8_t {
    None,
    Always,
    UnlessP2Is1,
    WhenP1NonZero,
    UnlessP1Is1,
    WhenP1Is1AndBusy,  // polls with EndSpotWb, only after a busy answer
};

struct CameraCommandRow {
    std::int32_t subCode;
    std::uint16_t operation;           // the operation sent (with p1 = 0 where the next differs)
    std::uint16_t operationP1NonZero;  // 0: the same operation for every p1
    ParamRule params[2];
    ReadyRule ready;
    WaitRule wait;
    std::uint32_t pollLimit;
};

// The row of a sub-code 0..34.
const CameraCommandRow& CameraCommandRowOf(std::int32_t subCode);

// The operation a row sends for its parameters (sub-code 3 chooses by both parameters; 0 when none).
std::uint16_t CameraCommandOperation(const CameraCommandRow& row, std::int32_t p1, std::int32_t p2);
std::uint32_t CameraCommandParam(const ParamRule& rule, std::int32_t p1, std::int32_t p2);

}  // namespace ov::device

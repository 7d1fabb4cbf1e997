#pragma once
// A camera command of OvDevCtrlEntry command 6 as data: the vendor operation a sub-code sends, with which
// parameters, what is asked of the camera first and when the camera is polled afterwards. Each module
// holds its own rows (one per sub-code, in sub-code order); one body turns a row and the record's two
// parameters into what is sent. What a module does with the answer stays that module's own.
#include "device/ResultWords.h"
#include <cstddef>
#include <cstdint>
#include <span>

namespace ov::device {

// Where a request parameter comes from.
enum class ParamSource : std::uint8_t { None, P1, P2, P1Plus1, Constant };
struct ParamRule {
    ParamSource source = ParamSource::None;
    std::uint32_t value = 0;  // for Constant
};

// Shorthands the modules' rows are written with.
namespace param_rows {
inline constexpr ParamRule None{};
inline constexpr ParamRule P1{ParamSource::P1, 0};
inline constexpr ParamRule P2{ParamSource::P2, 0};
inline constexpr ParamRule P1Plus1{ParamSource::P1Plus1, 0};
constexpr ParamRule Const(std::uint32_t v) { return {ParamSource::Constant, v}; }
}  // namespace param_rows

// What goes to the camera before the operation.
enum class ReadyRule : std::uint8_t {
    No,
    Yes,             // one readiness question, its answer not looked at
    WhenP1Zero,      // the same, only when p1 = 0
    WhenBothZero,    // the same, only when p1 = 0 and p2 = 0
    WaitUntilReady,  // the module's ready wait: the operation is sent only once the camera is not busy
};

// When the camera is polled after a successful operation.
enum class WaitRule : std::uint8_t {
    None,
    Always,
    UnlessP2Is1,
    WhenP1Zero,
    WhenP1NonZero,
    UnlessP1Is1,
    WhenP1Is1AndBusy,  // only after a busy answer: the module's own path
};

// The operation of a row whose operation is kChooseByParams follows both parameters: the first choice
// that matches; none matching sends operation 0, which the operation table refuses.
inline constexpr std::uint16_t kChooseByParams = 0xFFFF;
inline constexpr std::int32_t kAnyParam = INT32_MIN;
struct OperationChoice {
    std::int32_t p1;  // kAnyParam: any
    std::int32_t p2;
    std::uint16_t operation;
};

struct CameraCommandRow {
    std::int32_t subCode;
    std::uint16_t operation;           // the operation sent (with p1 = 0 where the next differs)
    std::uint16_t operationP1NonZero;  // 0: the same operation for every p1
    ParamRule params[2];
    ReadyRule ready;
    WaitRule wait;
    std::uint32_t pollLimit;  // attempts of the completion poll
};

// A module's camera commands: a row per sub-code, in sub-code order, and the choices of the rows that
// choose their operation by both parameters.
struct CameraCommandRows {
    std::span<const CameraCommandRow> rows;
    std::span<const OperationChoice> choices;
};

// What one record sends and whether it polls after a success.
struct CameraCommandPlan {
    std::uint16_t operation = 0;
    std::uint32_t params[2] = {};
    bool askReady = false;        // one readiness question first, its answer not looked at
    bool waitUntilReady = false;  // the module's ready wait first
    bool poll = false;            // the completion poll after a successful answer
    std::uint32_t pollLimit = 0;  // the row's, for a poll
};

// The checks before a row: a session open under the record's handle (else noSession), a sub-code with a
// row (else unknownSubCode); 0 when both hold.
DeviceControlResult CheckCameraCommand(const CameraCommandRows& table, bool sessionOpen, std::int32_t sessionHandle,
                                       std::int32_t subCode, DeviceControlResult noSession,
                                       DeviceControlResult unknownSubCode);

// The plan of a sub-code the caller has checked against the rows.
CameraCommandPlan PlanCameraCommand(const CameraCommandRows& table, std::int32_t subCode, std::int32_t p1,
                                    std::int32_t p2);

// True when every row stands at the index of its sub-code (checked where each module's table is made).
constexpr bool RowsInSubCodeOrder(std::span<const CameraCommandRow> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].subCode != static_cast<std::int32_t>(i)) return false;
    return true;
}

}  // namespace ov::device

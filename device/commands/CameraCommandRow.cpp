/*
 * Turns one row of a command table and a record's two parameters into a plan of what to send,
 * without sending anything. CheckCameraCommand has to pass first, because PlanCameraCommand
 * indexes the rows with the sub-code as it comes. The plan is then put together from independent
 * lookups for operation, parameters, readiness and polling, which depend only on their arguments
 * and keep no state.
 */
#include "device/commands/CameraCommandRow.h"

namespace ov::device {

namespace {

std::uint16_t OperationOf(const CameraCommandRow& row, std::span<const OperationChoice> choices, std::int32_t p1,
                          std::int32_t p2) {
    // The first match wins, so a choice with kAnyParam hides later ones with the same p2. Only p1
    // can be a wildcard; p2 has to match exactly.
    if (row.operation == kChooseByParams) {
        for (const OperationChoice& c : choices)
            if ((c.p1 == kAnyParam || c.p1 == p1) && c.p2 == p2) return c.operation;
        return 0;
    }
    if (row.operationP1NonZero != 0 && p1 != 0) return row.operationP1NonZero;
    return row.operation;
}

std::uint32_t ParamOf(const ParamRule& rule, std::int32_t p1, std::int32_t p2) {
    switch (rule.source) {
    case ParamSource::P1:
        return static_cast<std::uint32_t>(p1);
    case ParamSource::P2:
        return static_cast<std::uint32_t>(p2);
    // The cast comes before the addition so that the largest p1, 0x7FFFFFFF, wraps to 0x80000000
    // as unsigned instead of overflowing a signed integer.
    case ParamSource::P1Plus1:
        return static_cast<std::uint32_t>(p1) + 1;
    case ParamSource::Constant:
        return rule.value;
    case ParamSource::None:
        break;
    }
    return 0;
}

bool AsksReady(ReadyRule rule, std::int32_t p1, std::int32_t p2) {
    switch (rule) {
    case ReadyRule::Yes:
        return true;
    case ReadyRule::WhenP1Zero:
        return p1 == 0;
    case ReadyRule::WhenBothZero:
        return p1 == 0 && p2 == 0;
    // WaitUntilReady gives false here because the plan carries it in a flag of its own; the two
    // flags are never both set.
    case ReadyRule::No:
    case ReadyRule::WaitUntilReady:
        break;
    }
    return false;
}

bool Polls(WaitRule rule, std::int32_t p1, std::int32_t p2) {
    switch (rule) {
    case WaitRule::Always:
        return true;
    case WaitRule::UnlessP2Is1:
        return p2 != 1;
    case WaitRule::WhenP1Zero:
        return p1 == 0;
    case WaitRule::WhenP1NonZero:
        return p1 != 0;
    case WaitRule::UnlessP1Is1:
        return p1 != 1;
    case WaitRule::None:
    // Whether a busy answer came is not known while planning, so this rule yields no general poll.
    case WaitRule::WhenP1Is1AndBusy:
        break;
    }
    return false;
}

}  // namespace

DeviceControlResult CheckCameraCommand(const CameraCommandRows& table, bool sessionOpen, std::int32_t sessionHandle,
                                       std::int32_t subCode, DeviceControlResult noSession,
                                       DeviceControlResult unknownSubCode) {
    if (!sessionOpen || sessionHandle != kOvDevCtrlSessionHandle) return noSession;
    // With 35 rows, 0 to 34 pass; the negative test comes before the cast to an unsigned size.
    if (subCode < 0 || static_cast<std::size_t>(subCode) >= table.rows.size()) return unknownSubCode;
    return 0;
}

CameraCommandPlan PlanCameraCommand(const CameraCommandRows& table, std::int32_t subCode, std::int32_t p1,
                                    std::int32_t p2) {
    const CameraCommandRow& row = table.rows[static_cast<std::size_t>(subCode)];
    CameraCommandPlan plan;
    plan.operation = OperationOf(row, table.choices, p1, p2);
    plan.params[0] = ParamOf(row.params[0], p1, p2);
    plan.params[1] = ParamOf(row.params[1], p1, p2);
    plan.askReady = AsksReady(row.ready, p1, p2);
    plan.waitUntilReady = row.ready == ReadyRule::WaitUntilReady;
    plan.poll = Polls(row.wait, p1, p2);
    plan.pollLimit = row.pollLimit;
    return plan;
}

}  // namespace ov::device

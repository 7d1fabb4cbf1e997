/*
 * Holds the camera commands as a constant table indexed by sub-code and resolves what a row sends.
 * A caller takes the row first, then hands it with the record's two parameters to
 * CameraCommandOperation, and each of the row's parameter rules to CameraCommandParam. The ready
 * rule, wait rule and poll limit are only carried in the row; no function here acts on them.
 */
#include "device/commands/CameraCommandTable.h"

namespace ov::device {

namespace {

constexpr ParamRule None{};
constexpr ParamRule P1{ParamSource::P1, 0};
constexpr ParamRule P2{ParamSource::P2, 0};
constexpr ParamRule P1Plus1{ParamSource::P1Plus1, 0};
constexpr ParamRule Const(std::uint32_t v) { return {ParamSource::Constant, v}; }

// A number of poll attempts, not a time: how long it lasts also depends on the pause between
// attempts.
constexpr std::uint32_t kCaptureLimit = 340000;
// A marker that is never sent itself: CameraCommandOperation replaces it with an operation picked
// from p1 and p2.
constexpr std::uint16_t kChooseByParams = 0xFFFF;  // sub-code 3

using R = ReadyRule;
using W = WaitRule;

// Indexed by sub-code. Sub-codes 5 and 7 take their own paths; their rows give the operation only.
constexpr CameraCommandRow kRows[] = {
    {0, 0x9207, 0, {Const(0xFFFFFFFF), P1}, R::Yes, W::UnlessP2Is1, kCaptureLimit},
    {1, 0x9207, 0, {Const(0xFFFFFFFE), P1}, R::Yes, W::Always, kCaptureLimit},
    {2, 0x9207, 0, {P1, Const(0)}, R::Yes, W::Always, 500},
    {3, kChooseByParams, 0, {None, None}, R::No, W::WhenP1NonZero, 1250},
    {4, 0x9204, 0, {P1Plus1, P2}, R::No, W::None, 0},
    {5, 0x90C2, 0, {None, None}, R::No, W::None, 0},
    {6, 0x9207, 0, {Const(16), P1}, R::Yes, W::Always, 500},
    {7, 0x90C3, 0, {None, None}, R::No, W::None, 0},
    {8, 0x9201, 0x9202, {None, None}, R::WhenP1Zero, W::UnlessP1Is1, 20},
    {9, 0x9205, 0, {P1, P2}, R::No, W::None, 0},
    {10, 0x90CE, 0, {P1, P2}, R::No, W::None, 0},
    {11, 0x920A, 0x920B, {None, None}, R::No, W::None, 0},
    // Bounded like a capture: a camera that never stops answering busy must not hold the caller for good.
    {12, 0x920C, 0, {P1, P2}, R::No, W::Always, kCaptureLimit},
    {13, 0x9402, 0x9403, {None, None}, R::No, W::WhenP1Is1AndBusy, 10},
    {14, 0x9404, 0, {P1, P2}, R::No, W::None, 0},
    {15, 0x9405, 0, {None, None}, R::Yes, W::None, 0},
    {16, 0x9406, 0, {None, None}, R::Yes, W::None, 0},
    {17, 0x940C, 0, {P1, None}, R::No, W::None, 0},
    {18, 0x941B, 0, {P1, P2}, R::No, W::None, 0},
    {19, 0x90CE, 0, {P1, P2}, R::No, W::None, 0},
    {20, 0x9207, 0, {Const(0xFFFFFFFF), P1}, R::Yes, W::None, 0},
    {21, 0x9207, 0, {Const(0xFFFFFFFE), P1}, R::Yes, W::None, 0},
    {22, 0x90C8, 0, {None, None}, R::No, W::None, 0},
    {23, 0x9420, 0, {None, None}, R::No, W::None, 0},
    {24, 0x9426, 0, {P1, None}, R::No, W::None, 0},
    {25, 0x9424, 0, {P1, P2}, R::No, W::None, 0},
    {26, 0x9425, 0, {None, None}, R::No, W::None, 0},
    {27, 0x9422, 0, {P1, None}, R::No, W::None, 0},
    {28, 0x9433, 0, {None, None}, R::No, W::None, 0},
    {29, 0x9436, 0, {Const(1), Const(0)}, R::No, W::None, 0},
    {30, 0x9436, 0, {Const(2), Const(0)}, R::No, W::None, 0},
    {31, 0x9436, 0, {Const(0x202), Const(0)}, R::No, W::None, 0},
    {32, 0x9436, 0, {Const(0x102), Const(0)}, R::No, W::None, 0},
    {33, 0x9436, 0, {Const(0x201), Const(0)}, R::No, W::None, 0},
    {34, 0x9207, 0, {P1, Const(0)}, R::Yes, W::None, 0},
};
// Catches a missing or surplus row, but not two rows that changed places. The lookup goes by
// position and does not read the subCode field, so a new row must stand at its own index.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kLastCameraSubCode + 1);

}  // namespace

// The sub-code must already be known to lie between 0 and kLastCameraSubCode; the index is not
// checked here.
const CameraCommandRow& CameraCommandRowOf(std::int32_t subCode) { return kRows[subCode]; }

// For the row that chooses by parameters, p2 = 0 gives 0x90C1 whatever p1 is, while p2 = 1 or 2
// needs p1 = 0. So p1 = 3, p2 = 0 sends 0x90C1, but p1 = 3, p2 = 1 ends at 0.
std::uint16_t CameraCommandOperation(const CameraCommandRow& row, std::int32_t p1, std::int32_t p2) {
    if (row.operation == kChooseByParams) {
        if (p2 == 0) return 0x90C1;
        if (p1 == 0 && p2 == 1) return 0x90C8;
        if (p1 == 0 && p2 == 2) return 0x9206;
        return 0;  // refused by the operation table
    }
    // Sub-code 8 sends 0x9201 for p1 = 0 and 0x9202 for any other p1, negative ones included. A
    // zero in the second column keeps the first operation for every p1.
    if (row.operationP1NonZero != 0 && p1 != 0) return row.operationP1NonZero;
    return row.operation;
}

// Resolves one rule, so a row needs a call for each of its two parameters. Sub-code 4 with p1 = 2
// and p2 = 7 gives 3 and 7.
std::uint32_t CameraCommandParam(const ParamRule& rule, std::int32_t p1, std::int32_t p2) {
    switch (rule.source) {
    case ParamSource::P1:
        return static_cast<std::uint32_t>(p1);
    case ParamSource::P2:
        return static_cast<std::uint32_t>(p2);
    // Added as unsigned, so p1 = -1 wraps to 0 and the largest p1 does not overflow.
    case ParamSource::P1Plus1:
        return static_cast<std::uint32_t>(p1) + 1;
    case ParamSource::Constant:
        return rule.value;
    case ParamSource::None:
        break;
    }
    return 0;
}

}  // namespace ov::device

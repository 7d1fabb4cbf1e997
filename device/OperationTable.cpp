/*
 * Holds the fixed list of operations a session may issue and finds one by its code, so a code
 * without a row is refused.
 */
#include "device/OperationTable.h"

namespace ov::device {

namespace {

// Short names keep the rows readable: {0x1016, 1, O} takes one parameter and sends data to the
// camera.
constexpr DataPhase N = DataPhase::None;
constexpr DataPhase I = DataPhase::FromCamera;
constexpr DataPhase O = DataPhase::ToCamera;

// Searched in this order.
constexpr OperationSpec kOperations[] = {
    {0x1001, 0, I}, {0x1008, 1, I}, {0x1009, 1, I}, {0x100A, 1, I}, {0x1014, 1, I}, {0x1015, 1, I}, {0x1016, 1, O},
    {0x101B, 3, I}, {0x90C0, 1, N}, {0x90C1, 0, N}, {0x90C2, 1, N}, {0x90C3, 1, N}, {0x941C, 0, I}, {0x90C8, 0, N},
    {0x90CB, 0, N}, {0x90CC, 3, I}, {0x90CD, 3, O}, {0x90CE, 2, N}, {0x9201, 0, N}, {0x9202, 0, N}, {0x9203, 0, I},
    {0x9204, 2, N}, {0x9205, 2, N}, {0x9206, 0, N}, {0x9207, 2, N}, {0x9209, 0, I}, {0x920A, 0, N}, {0x920B, 0, N},
    {0x920C, 2, N}, {0x9400, 3, I}, {0x9402, 0, N}, {0x9403, 0, N}, {0x9404, 2, N}, {0x9405, 0, N}, {0x9406, 0, N},
    {0x940C, 1, N}, {0x940D, 3, I}, {0x940E, 4, O}, {0x9414, 1, I}, {0x9415, 2, I}, {0x9416, 2, I}, {0x9417, 0, O},
    {0x9418, 2, I}, {0x9419, 2, I}, {0x941A, 0, O}, {0x941B, 2, N}, {0x9423, 0, I}, {0x9428, 0, I}, {0x9421, 1, I},
    {0x9420, 0, N}, {0x9424, 2, N}, {0x9425, 0, N}, {0x9432, 1, I}, {0x9426, 1, N}, {0x9435, 1, N}, {0x9422, 1, N},
    {0x9433, 0, N}, {0x9436, 2, N},
};
// Adding or removing a row stops the build until this number is changed too.
static_assert(sizeof(kOperations) / sizeof(kOperations[0]) == 58);

}  // namespace

std::optional<OperationSpec> FindOperation(std::uint16_t code) {
    // The rows are not sorted by code (0x941C stands before 0x90C8), so a binary search would miss
    // some.
    for (const auto& row : kOperations)
        if (row.code == code) return row;
    return std::nullopt;
}

}  // namespace ov::device

/*
 * Turns the transport's 32-bit status into a result word by splitting it into halves and walking a
 * small table from the top. Transactions take a detour: three statuses are picked out before the
 * table sees them.
 */
#include "device/DriverResult.h"
#include <algorithm>
#include <initializer_list>

namespace ov::device {

namespace {

struct StatusRow {
    std::uint16_t upper;
    std::initializer_list<std::uint16_t> lower;  // empty: any lower half
    std::uint8_t resultClass;
};

// First matching row wins; a status that matches no row counts as success.
const StatusRow kStatusRows[] = {
    {0, {}, 0x00},
    {1, {0x0001}, 0xFE},
    {1, {0x0002, 0x1002, 0x1011}, 0x01},
    {1, {0x1001, 0x1003, 0x1004, 0x1006, 0x1007}, 0x02},
    {1, {0x1005}, 0x04},
    {2, {0x0005, 0x1007, 0x1008}, 0x05},
    {3, {0x1012}, 0x05},
};

}  // namespace

DeviceControlResult MapDriverResult(std::uint32_t status) {
    // 0x00021007 splits into upper 2 and lower 0x1007 and gives 0x05000000, while the same lower
    // half under upper 1 gives 0x02000000.
    const auto upper = static_cast<std::uint16_t>(status >> 16);
    const auto lower = static_cast<std::uint16_t>(status);
    for (const auto& row : kStatusRows) {
        if (row.upper == upper &&
            (row.lower.size() == 0 || std::find(row.lower.begin(), row.lower.end(), lower) != row.lower.end()))
            return ClassWord(row.resultClass);
    }
    return 0;
}

DeviceControlResult MapTransactionResult(std::uint32_t status) {
    // These checks must precede the table, which lists 0x1003, 0x1004 and 0x1007 under upper 1 and
    // would answer 0x02000000 for each.
    if (status == kDriverStatusNotOpen) return kTransportLost;
    if (status == kDriverStatusUnknownDevice || status == kDriverStatusDeviceInUse) return kLinkFailing;
    return MapDriverResult(status);
}

}  // namespace ov::device

/*
 * Translates two kinds of answer into result words: the transport's status and the camera's PTP
 * response code. Both are looked up in tables from the top, but a status yields the bare class,
 * while a failing response code is kept in the low half beside its class. They also part on
 * unlisted values: an unlisted status is success, an unlisted response code an error.
 */
#include "device/ResultMapping.h"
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

struct ResponseRow {
    std::initializer_list<std::uint16_t> codes;
    std::uint8_t resultClass;
};

// No code stands in two rows, so their order does not affect the result.
const ResponseRow kResponseRows[] = {
    {{0x2001, 0x0000}, 0x00}, {{0x2003, 0x2004, 0x2006, 0x2007, 0x2009, 0x200A, 0x201B, 0x201D}, 0x1C},
    {{0x200C}, 0x06},         {{0x200D, 0x2012, 0x201F, 0xA003, 0xA008}, 0x0A},
    {{0x200E}, 0x14},         {{0x200F, 0xA004, 0xA00A}, 0x11},
    {{0x2013}, 0x10},         {{0x2019, 0xA202}, 0xFE},
    {{0xA001}, 0x0B},         {{0xA002}, 0x07},
    {{0xA006}, 0x08},         {{0xA007}, 0x09},
    {{0xA00B}, 0x0E},         {{0xA00C}, 0x0D},
    {{0xA00E}, 0x0F},         {{0xA021}, 0x12},
    {{0xA022}, 0x13},         {{0xA200}, 0x15},
    {{0xA201}, 0x16},         {{0xA209}, 0x18},
};
constexpr std::uint8_t kOtherResponseClass = 0x02;

constexpr std::uint16_t kOpMovieRecordStart = 0x920A;
constexpr std::uint16_t kResponseOk = 0x2001;

bool Contains(std::initializer_list<std::uint16_t> list, std::uint16_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

DeviceControlResult MapDriverResult(std::uint32_t status) {
    const auto upper = static_cast<std::uint16_t>(status >> 16);
    const auto lower = static_cast<std::uint16_t>(status);
    for (const auto& row : kStatusRows) {
        // 0x00031012 matches the last row and gives 0x05000000; 0x00031013 matches none and gives
        // 0.
        if (row.upper == upper && (row.lower.size() == 0 || Contains(row.lower, lower)))
            return ClassWord(row.resultClass);
    }
    return 0;
}

DeviceControlResult MapResponseCode(std::uint16_t operationCode, std::uint16_t responseCode,
                                    std::span<const std::uint32_t> responseParams) {
    // Must run before the table, where 0x2001 ends as plain success. With no response parameter,
    // or more than one, the table decides.
    if (responseCode == kResponseOk && operationCode == kOpMovieRecordStart && responseParams.size() == 1) {
        switch (responseParams[0]) {
        case 0:
            return ClassWord(0x19);
        case 1:
            return ClassWord(0x1A);
        case 2:
            return ClassWord(0x1B);
        default:
            return 0;
        }
    }
    for (const auto& row : kResponseRows) {
        // Class 0 returns a bare 0, since adding the code would make 0x2001 look like a failure.
        // Otherwise both are joined: 0x2019 gives 0xFE002019.
        if (Contains(row.codes, responseCode))
            return row.resultClass == 0 ? 0 : (ClassWord(row.resultClass) | responseCode);
    }
    // For example, 0x2002 has no row and gives 0x02002002.
    return ClassWord(kOtherResponseClass) | responseCode;
}

}  // namespace ov::device

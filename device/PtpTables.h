#pragma once
// The shapes of the tables each module's session is driven by, with the one body that walks each: the
// operations a session may issue (parameter count and data phase), and the classes of the camera's
// response codes. Each module holds its own rows.
#include "contracts/DriverRecords.h"
#include "device/ResultWords.h"
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

namespace ov::device {

enum class DataPhase : std::uint32_t { None = 0, FromCamera = 1, ToCamera = 2 };

struct OperationSpec {
    std::uint16_t code;
    std::uint16_t paramCount;
    DataPhase phase;
};

// The first row of the code in a module's operation table; none for a code the session refuses.
inline std::optional<OperationSpec> FindOperation(std::span<const OperationSpec> table, std::uint16_t code) {
    for (const auto& row : table)
        if (row.code == code) return row;
    return std::nullopt;
}

// One transaction as the transport takes it: the request block from the operation's row and the
// caller's first parameters, a zeroed response block, and the call block pointing at both and at the
// data. Not copyable: the call block points into it.
struct PtpCall {
    PtpCall(std::uint32_t sessionHandle, const OperationSpec& spec, std::span<const std::uint32_t> params,
            std::uint32_t dataLength, void* data) {
        request.code = spec.code;
        request.paramCount = spec.paramCount;
        const std::size_t n = std::min<std::size_t>({spec.paramCount, params.size(), kOvPtpBlockParamCount});
        std::copy_n(params.begin(), n, request.params);
        block.sessionHandle = sessionHandle;
        block.dataPhase = static_cast<std::uint32_t>(spec.phase);
        block.requestSize = sizeof request;
        block.request = &request;
        block.dataLength = dataLength;
        block.data = data;
        block.responseSize = sizeof response;
        block.response = &response;
    }
    PtpCall(const PtpCall&) = delete;
    PtpCall& operator=(const PtpCall&) = delete;

    PtpRequestBlock request{};
    PtpResponseBlock response{};
    DriverCallBlock block{};
};

struct ResponseRow {
    std::initializer_list<std::uint16_t> codes;
    std::uint8_t resultClass;  // 0: success
};

// A module's classes of the camera's response codes: its rows, the class of a code none lists, and the
// module's rule for an operation whose answer says more than its response code (none: the rows alone).
struct ResponseTable {
    std::span<const ResponseRow> rows;
    std::uint8_t otherClass;
    std::optional<DeviceControlResult> (*operationRule)(std::uint16_t operationCode, std::uint16_t responseCode,
                                                        std::span<const std::uint32_t> responseParams) = nullptr;
};

// A camera's PTP answer -> (class << 24) | response code by the first row that lists the code, the table's
// other class for a code none lists; 0 for a row of class 0. The module's operation rule, when it has an
// answer, goes first.
inline DeviceControlResult MapResponseCode(const ResponseTable& table, std::uint16_t operationCode,
                                           std::uint16_t responseCode,
                                           std::span<const std::uint32_t> responseParams = {}) {
    if (table.operationRule)
        if (auto word = table.operationRule(operationCode, responseCode, responseParams)) return *word;
    for (const auto& row : table.rows) {
        if (std::find(row.codes.begin(), row.codes.end(), responseCode) != row.codes.end())
            return row.resultClass == 0 ? 0 : (ClassWord(row.resultClass) | responseCode);
    }
    return ClassWord(table.otherClass) | responseCode;
}

}  // namespace ov::device

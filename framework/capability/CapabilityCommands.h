#pragma once
// The first three checks every capability command passes, as data: which commands a class handles
// and which data types each accepts. One body (COvCapBase::CheckCommand) walks a class's table.
#include <span>

#include "base/OvTypes.h"
#include "contracts/TarnConstants.h"

namespace ov {

constexpr u32 DataTypeBit(u32 dataType) { return dataType < 32 ? (1u << dataType) : 0u; }

template <class... T>
constexpr u32 DataTypeBits(T... dataTypes) {
    return (DataTypeBit(dataTypes) | ... | 0u);
}

// One command a class handles and the data types it accepts for it.
struct CapCommandRule {
    u32 command;
    u32 dataTypes;  // DataTypeBits(...)
};
using CapCommandRules = std::span<const CapCommandRule>;

// The operation bit that permits a capability command; 0 for any other command.
constexpr u32 OperationBitOf(u32 command) {
    switch (command) {
    case kOvTARNCommand_CapStart:
        return kOvTARNCapOperation_Start;
    case kOvTARNCommand_CapGet:
        return kOvTARNCapOperation_Get;
    case kOvTARNCommand_CapSet:
        return kOvTARNCapOperation_Set;
    case kOvTARNCommand_CapGetArray:
        return kOvTARNCapOperation_GetArray;
    case kOvTARNCommand_CapGetDefault:
        return kOvTARNCapOperation_GetDefault;
    default:
        return 0;
    }
}

// Data types whose 8-byte data is a pointer into the host's memory.
constexpr bool IsPointerDataType(u32 dataType) {
    return dataType >= kOvTARNDataType_BooleanPtr && dataType != 10 && dataType <= kOvTARNDataType_GenericPtr;
}

}  // namespace ov

#pragma once
// The walk over a module's result-class table (index = class): a class past the table gives
// "unexpected", except the out-of-memory word. Each module keeps its own rows.
#include "contracts/ErrorKinds.h"
#include <cstddef>
#include <cstdint>

namespace ov {

inline constexpr std::uint32_t kOutOfMemoryClassWord = 0x10000001;

template <std::size_t N>
constexpr std::int32_t KindOfClassIn(const std::int32_t (&kindOfClass)[N], std::uint32_t resultClass) {
    if (resultClass < N) return kindOfClass[resultClass];
    return resultClass == kOutOfMemoryClassWord ? static_cast<std::int32_t>(kOvErrorKind_OutOfMemory)
                                                : static_cast<std::int32_t>(kOvErrorKind_Unexpected);
}

// For the modules' compile-time checks of their rows.
template <std::size_t N>
constexpr bool ClassGives(const std::int32_t (&kindOfClass)[N], std::uint32_t resultClass, std::uint32_t kind) {
    return static_cast<std::uint32_t>(KindOfClassIn(kindOfClass, resultClass)) == kind;
}

// The classes both camera families answer alike.
template <std::size_t N>
constexpr bool GivesCommonKinds(const std::int32_t (&kindOfClass)[N]) {
    return ClassGives(kindOfClass, 1, kOvErrorKind_OutOfMemory) && ClassGives(kindOfClass, 2, kOvErrorKind_BadValue) &&
           ClassGives(kindOfClass, 3, kOvErrorKind_BadValue) && ClassGives(kindOfClass, 4, kOvErrorKind_DeviceLost2) &&
           ClassGives(kindOfClass, 5, kOvErrorKind_DeviceLost2) &&
           ClassGives(kindOfClass, 6, kOvErrorKind_CaptureRefused) &&
           ClassGives(kindOfClass, 7, kOvErrorKind_ContrastAFBusy) &&
           ClassGives(kindOfClass, 10, kOvErrorKind_NotPossibleNow);
}

}  // namespace ov

#pragma once
// Who refused a camera object's description: the one judgement of a failed description that the device
// layer (the read-ahead, the judge of a repeated picture event) and the device control (the new picture
// that waits for its description) share.
//   Busy           the transport or the camera (device busy) answered busy: no answer about the picture,
//                  which waits without a clock
//   NoSuchObject   the camera says it holds no such object
//   Passing        any other camera error, or any other word of the transport or of the module's queue:
//                  the picture waits, within the one bound of its descriptions
//   Refused        the module's own refusal (its codec or object table), or the bound is over: for good
#include <cstdint>

#include "contracts/DevCtrlCommon.h"
#include "contracts/PtpCodes.h"

namespace ov {

enum class DescriptionFailure : std::uint8_t { Busy, NoSuchObject, Passing, Refused };

// busy: the failure says busy; refusal: it is of the module's class for an object it refuses; detail: the
// result word without its class byte (the device object's error detail).
constexpr DescriptionFailure ClassifyDescriptionFailure(bool busy, bool refusal, std::uint32_t detail) {
    if (busy) return DescriptionFailure::Busy;
    const std::uint16_t response = DeviceControlResponse(detail);
    if (response == ptp::rc::kInvalidObjectHandle) return DescriptionFailure::NoSuchObject;
    if (refusal && response == 0) return DescriptionFailure::Refused;
    return DescriptionFailure::Passing;
}

// The same on a failed result word, whose class tells busy (kOvDcClass_Busy) and the module's refusal.
constexpr DescriptionFailure ClassifyDescriptionWord(DeviceControlResult word, std::uint32_t refusedClass) {
    return ClassifyDescriptionFailure(DeviceControlClass(word) == kOvDcClass_Busy,
                                      DeviceControlClass(word) == refusedClass, word & 0xFFFFFFu);
}

}  // namespace ov

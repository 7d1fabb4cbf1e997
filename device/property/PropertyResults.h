#pragma once
// Failure words of the property codec (unit 0xF4). Only the class byte decides a caller's reaction;
// the line tells the report sites apart when tracing.
#include "device/records/DevCtrlRecords.h"

namespace ov::device {

inline constexpr DeviceControlResult PropertyFailure(std::uint32_t line) {
    return MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_PropertyCodec, line);
}

inline constexpr DeviceControlResult kPropNoSession = PropertyFailure(0x249);
inline constexpr DeviceControlResult kPropIndexTooLarge = PropertyFailure(0x251);
inline constexpr DeviceControlResult kPropCannotDecode = PropertyFailure(0x2DB);
inline constexpr DeviceControlResult kPropNotSettable = PropertyFailure(0x31A);
inline constexpr DeviceControlResult kPropOutOfRange = PropertyFailure(0x320);
inline constexpr DeviceControlResult kPropCannotEncode = PropertyFailure(0x327);
// The camera's answer is shorter than its own fields and counts say.
inline constexpr DeviceControlResult kPropAnswerTruncated = PropertyFailure(0x340);
// More allowed values than the record holds (128), also a range of more steps than that.
inline constexpr DeviceControlResult kPropTooManyValues = PropertyFailure(0x341);
// An array of more elements than the record holds (64).
inline constexpr DeviceControlResult kPropArrayTooLong = PropertyFailure(0x342);
// A string longer than its destination.
inline constexpr DeviceControlResult kPropStringTooLong = PropertyFailure(0x343);

}  // namespace ov::device

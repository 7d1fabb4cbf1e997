#pragma once
// Failure words of the property codec (unit 0xF4). Only the class byte decides a caller's reaction;
// the line tells the report sites apart when tracing.
#include "device/ResultWords.h"
#include "device/plover/records/DevCtrlRecords.h"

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
// More allowed values than the record holds (128), also a range of more steps than that.
inline constexpr DeviceControlResult kPropTooManyValues = PropertyFailure(0x341);
// An array of more elements than the record holds (64).
inline constexpr DeviceControlResult kPropArrayTooLong = PropertyFailure(0x342);

}  // namespace ov::device

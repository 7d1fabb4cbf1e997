#pragma once
// Result words of Camlet's property access (command 10) and event poll (command 5). Only the class byte
// decides a caller's reaction; unit and line trace where a word was made.
#include "contracts/DevCtrlCommon.h"

namespace ov::curlew {

constexpr DeviceControlResult PropertyWord(std::uint32_t unit, std::uint32_t line) {
    return MakeDeviceControlResult(kOvDcClass_BadRequest, unit, line);
}

inline constexpr DeviceControlResult kPropNoSession = PropertyWord(kOvDcUnit_Handlers, 0x119);             // 0x02F50119
inline constexpr DeviceControlResult kPropIndexTooLarge = PropertyWord(kOvDcUnit_PropertyCodec, 0x121);    // 0x02F40121
inline constexpr DeviceControlResult kPropCannotDecode = PropertyWord(kOvDcUnit_PropertyCodec, 0x190);     // 0x02F40190
inline constexpr DeviceControlResult kPropNotSettable = PropertyWord(kOvDcUnit_PropertyCodec, 0x1BF);      // 0x02F401BF
inline constexpr DeviceControlResult kPropCameraNotLocked = PropertyWord(kOvDcUnit_PropertyCodec, 0x1C4);  // 0x02F401C4
inline constexpr DeviceControlResult kPropOutOfRange = PropertyWord(kOvDcUnit_PropertyCodec, 0x1CA);       // 0x02F401CA
inline constexpr DeviceControlResult kPropCannotEncode = PropertyWord(kOvDcUnit_PropertyCodec, 0x1D1);     // 0x02F401D1
// The camera refused the scene mode with class 11.
inline constexpr DeviceControlResult kPropSceneModeRefused = PropertyWord(kOvDcUnit_Handlers, 0x1E2);  // 0x02F501E2
inline constexpr DeviceControlResult kPollNoSession = PropertyWord(kOvDcUnit_Handlers, 0x102);         // 0x02F50102

}  // namespace ov::curlew

#pragma once
// Result words of Camlet's camera commands (6), the camera clock (9) and the vendor data blocks (12 to
// 14). Only the class byte decides a caller's reaction; unit and line trace where a word was made.
#include "device/curlew/ResultWords.h"

namespace ov::curlew {

inline constexpr std::uint32_t kClass_CaptureRefused = 0x08;

inline constexpr DeviceControlResult kCommandNoSession = HandlerWord(kOvDcClass_BadRequest, 0x274);     // 0x02F50274
inline constexpr DeviceControlResult kCommandUnknownSubCode = HandlerWord(kOvDcClass_BadRequest, 0x36E); // 0x02F5036E
inline constexpr DeviceControlResult kStayedBusyBeforeCommand = HandlerWord(kOvDcClass_Busy, 0x3A1);    // 0xFEF503A1
inline constexpr DeviceControlResult kCaptureRefusedBusy = HandlerWord(kClass_NotPossibleNow, 0x3BC);   // 0x0BF503BC
inline constexpr DeviceControlResult kPreCaptureRefused = HandlerWord(kClass_CaptureRefused, 0x3B1);    // 0x08F503B1
inline constexpr DeviceControlResult kPreCaptureOutOfFocus = HandlerWord(kClass_CaptureRefused, 0x45A); // 0x08F5045A
inline constexpr DeviceControlResult kPollLimitReached = HandlerWord(kOvDcClass_CommFailure, 0x454);    // 0x05F50454
inline constexpr DeviceControlResult kDeleteInfoUnreadable = HandlerWord(kOvDcClass_BadRequest, 0x2E9); // 0x02F502E9
inline constexpr DeviceControlResult kDateTimeNoSession = HandlerWord(kOvDcClass_BadRequest, 0x5BC);    // 0x02F505BC
// The camera's clock is no date of the form YYYYMMDDThhmmss; a field wider than the form takes.
inline constexpr DeviceControlResult kDateTimeUnreadable = HandlerWord(kOvDcClass_BadRequest, 0x5C6);   // 0x02F505C6
inline constexpr DeviceControlResult kDateTimeBadValue = HandlerWord(kOvDcClass_BadRequest, 0x5E0);     // 0x02F505E0
inline constexpr DeviceControlResult kWBPresetNoSession = HandlerWord(kOvDcClass_BadRequest, 0x632);    // 0x02F50632
inline constexpr DeviceControlResult kWBPresetTooLarge = HandlerWord(kOvDcClass_BadRequest, 0x63A);     // 0x02F5063A
inline constexpr DeviceControlResult kImagetoneNoSession = HandlerWord(kOvDcClass_BadRequest, 0x669);   // 0x02F50669
inline constexpr DeviceControlResult kImagetoneBadRequest = HandlerWord(kOvDcClass_BadRequest, 0x671);  // 0x02F50671
inline constexpr DeviceControlResult kImagetoneWriteLength = HandlerWord(kOvDcClass_BadRequest, 0x67B); // 0x02F5067B
inline constexpr DeviceControlResult kImagetoneReadLength = HandlerWord(kOvDcClass_BadRequest, 0x68B);  // 0x02F5068B
// The camera answered a picture-style block (0x90CC) or its information (0x90CF) short of its size.
inline constexpr DeviceControlResult kImagetoneReadCut = HandlerWord(kOvDcClass_BadRequest, 0x690);     // 0x02F50690
inline constexpr DeviceControlResult kImgToneInfoNoSession = HandlerWord(kOvDcClass_BadRequest, 0x6BA); // 0x02F506BA
inline constexpr DeviceControlResult kImgToneInfoBadRequest = HandlerWord(kOvDcClass_BadRequest, 0x6C0); // 0x02F506C0
inline constexpr DeviceControlResult kImgToneInfoCut = HandlerWord(kOvDcClass_BadRequest, 0x6C6);        // 0x02F506C6

}  // namespace ov::curlew

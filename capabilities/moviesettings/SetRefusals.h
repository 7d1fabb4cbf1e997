#pragma once
// When the movie recording, shutter and slot settings refuse Set: one row of conditions per class,
// one body that tests them against the siblings, the exposure-mode watcher, the model mask and the
// camera's settable flag.
#include "base/OvTypes.h"
#include "capabilities/skeleton/PropertyLinks.h"

namespace ov {

namespace set_refusal {
inline constexpr u32 Recording = 1u << 0;           // a movie is being recorded to the card
inline constexpr u32 SpotWB = 1u << 1;              // spot white balance is measuring
inline constexpr u32 ReadOnlyMode = 1u << 2;        // the effective exposure mode is above 3
inline constexpr u32 LogOutput = 1u << 3;           // movie log output is 1
inline constexpr u32 NotSettable = 1u << 4;         // the camera's settable flag of the last read is not 1
inline constexpr u32 ScreenSize15To19 = 1u << 5;    // movie screen size 15 to 19
inline constexpr u32 ScreenSize22Or23 = 1u << 6;    // movie screen size 22 or 23 on a model with mask bit 0 or 1
inline constexpr u32 ScreenSize15To17 = 1u << 7;    // movie screen size 15 to 17
inline constexpr u32 LensFlag1000 = 1u << 8;        // the lens type has bit 0x1000
inline constexpr u32 Mode5Or13 = 1u << 9;           // the effective exposure mode is 5 or 13
inline constexpr u32 ExposureLock = 1u << 10;       // the exposure lock is on
inline constexpr u32 RecordingWithMic4 = 1u << 11;  // recording while the recording microphone is 4
inline constexpr u32 PhotoShooting = 1u << 12;      // live-view photo shooting mode is 1
inline constexpr u32 DelayNot3 = 1u << 13;          // the exposure delay is not 3
inline constexpr u32 HdrOn = 1u << 14;              // the HDR mode is not 0
}  // namespace set_refusal

// The conditions of a class by its capability id; 0 for a class without a row.
u32 SetRefusalsOf(u32 capabilityId);

// True when one of the class's conditions holds now.
bool SetRefused(PropertyLinks& links, u8 settableFlag);

}  // namespace ov

#pragma once
// Interface positions of the device control's wrappers that callers name in code. Capabilities
// driven by a descriptor carry the bare position; the facade's test checks these names against
// its own wrapper table.
#include "base/OvTypes.h"

namespace ov {

enum class WrapperPosition : u16 {
    GetClockDateTime = 74,
    SetClockDateTime = 75,
    GetFlashMode = 115,
    SetFlashMode = 116,
    GetPowerSource = 126,
    GetBatteryLevel = 127,
    GetExternalFlashStatus = 128,
    GetLensStatus = 129,
    GetLensType = 130,
    GetFocalLength = 131,
    GetLensMaxAperture = 132,
    CheckDeviceStatus = 133,
    SetWBPresetName = 180,
    GetWBPresetName = 181,
    GetExternalFlashSort = 204,
    SetImageColorSpace = 208,
    GetImageColorSpace = 209,
    GetExternalNewTypeFlashMode = 205,
    GetLiveViewProhibit = 224,
    GetLiveViewStatus = 225,
    GetLiveViewOn = 226,
    GetImagetoneDataEx2 = 249,
    SetImagetoneDataEx2 = 250,
    SetLiveViewImageSize = 326,
    GetLiveViewImageSize = 327,
    GetQKHandles = 330,
    GetQKAttrDesc = 331,
    GetQKAttrValue = 332,
    SetQKAttrValue = 333,
    GetQKGroupAttrDesc = 334,
    GetQKGroupAttrValue = 335,
    SetQKGroupAttrValue = 336,
    TestFlash = 337,
    DeleteMovieCustomImagetone = 360,
    SetMovieWBPresetName = 389,
    GetMovieWBPresetName = 390,
    GetLiveViewBufferSize = 433,
    GetLiveViewImageMode = 479,
    SetLiveViewImageMode = 480,
    GetTimeCodeOrigin = 489,
    SetTimeCodeOrigin = 490,
    GetLiveViewImageStatus = 491,
    GetManualSettingLensData = 498,
    GetLiveViewImageModeHint = 499,
    ChangeMonitorOffStatus = 508,
};

}  // namespace ov

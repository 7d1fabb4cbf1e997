#pragma once
// Camlet's conversion tables, shared between the conversion table and the converters. A map whose two
// directions are not each other's inverse is two maps, one per direction.
#include "device/property/ValueMap.h"

namespace ov::curlew::convert::tables {

using ov::convert::ValueMap;

// The converters.
extern const ValueMap kExposureTime;
extern const ValueMap kSensitivity;
extern const ValueMap kISOAutoShutterTime;
extern const ValueMap kHDRMode;
extern const ValueMap kAFAreaPoint;

// The maps written out in the operations.
extern const ValueMap kWBModeToCamera;
extern const ValueMap kWBModeToModule;
extern const ValueMap kExposureMode;
extern const ValueMap kFlashMode;
extern const ValueMap kShootingMode;
extern const ValueMap kAEBracketNum;
extern const ValueMap kWBBracketNum;
extern const ValueMap kWBBracketingStep;
extern const ValueMap kNoiseReductionHighISO;
extern const ValueMap kISOAutoHiLimit;
extern const ValueMap kActiveTonalift;

}  // namespace ov::curlew::convert::tables

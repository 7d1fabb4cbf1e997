/*
 * Declares the value maps under one namespace, so that the tables built on them refer to the same
 * objects and no map is duplicated per including file.
 */
#pragma once
// The map data, shared between the converter table and the id table.
#include "device/property/ValueMap.h"

namespace ov::convert::tables {

// A namespace-scope const has internal linkage by default. The extern here gives these names
// external linkage, so a definition must see this declaration or repeat extern to link.
extern const ValueMap kWBMode;
extern const ValueMap kMovieWBMode;
extern const ValueMap kExposureMode;
extern const ValueMap kExposureDelay;
extern const ValueMap kExposureTime;
extern const ValueMap kExternalFlashMode;
extern const ValueMap kISOAutoShutterTime;
extern const ValueMap kMovieScreenSize;
extern const ValueMap kSensitivity;
extern const ValueMap kSensitivityAlt;

extern const ValueMap kFlashMode;
extern const ValueMap kVignetteControl;
extern const ValueMap kWBAutoType;
extern const ValueMap kCompressRAW;
extern const ValueMap kMovieLogSetting;
extern const ValueMap kNoiseReductionHighISO;
extern const ValueMap kShootingMode;
extern const ValueMap kKLXBracketingType;
extern const ValueMap kAEBracketingStep;
extern const ValueMap kAFAreaPoint;
extern const ValueMap kActiveTonalift;
extern const ValueMap kImageColorSpace;
extern const ValueMap kFocusMode;
extern const ValueMap kExternalFlashSort;
extern const ValueMap kShutterSpeedSpecials;

}  // namespace ov::convert::tables

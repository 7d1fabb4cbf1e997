#pragma once
// Interface 12: the seam between a value capability and the camera. The generic capability classes
// call these around every host command; a property class supplies them (through the device control).
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

struct IOvDeviceValue : IOvUnknown {
    // Reads the camera's value (and, where kept, its list or limits) into the capability's fields.
    // False with the capability's error set; kind 112 counts as success for the commands.
    virtual bool ReadFromDevice() = 0;
    // Writes the capability's current value fields to the camera; false with the error set.
    virtual bool WriteToDevice() = 0;
};

}  // namespace ov

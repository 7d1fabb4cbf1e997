#pragma once
// A property the camera only reports. Its write succeeds without a request: the class grants no Set,
// so only a direct IOvDeviceValue call reaches it, and that finds nothing to do (unlike the generic
// body's refusing write of the few classes that answer false).
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

template <class Family>
class COvReadOnlyProperty : public COvPropertyCap<Family> {
public:
    explicit COvReadOnlyProperty(const PropertyClassDescriptor& descriptor) : COvPropertyCap<Family>(descriptor) {}

    bool WriteToDevice() override { return true; }
};

}  // namespace ov

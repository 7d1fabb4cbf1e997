#pragma once
// Shooting and storage settings with behaviour of their own. Shooting speed and file numbering take
// the camera's value from their fixed lists (its default when the value is not listed, no current
// entry when neither is); numbering is not settable while HDR shooting is on either. Shooting
// without a card holds the inverse of the camera's word. The remaining burst count is capped by the
// camera's maximum. Automatic distortion control is not settable with a lens of the type that has
// its own. The compression level reports "JPEG Fine*" on its own while movie live view runs.
// Save media and the remaining card count are plain values, built from their descriptors.
#include "capabilities/skeleton/COvInverseFlagProperty.h"
#include "capabilities/skeleton/ReadOnlyProperty.h"

namespace ov {

// A setting from a fixed list, read as the camera gives it.
class COvCapListedSetting : public COvPropertyCap<COvCapEnumPackedString> {
public:
    explicit COvCapListedSetting(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool ReadFromDevice() override;
};

class COvCapNumberingMode final : public COvCapListedSetting {
public:
    using COvCapListedSetting::COvCapListedSetting;

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// Shooting without a card: the camera's word is the inverse flag.
class COvCapShootNoCard final : public COvInverseFlagProperty {
public:
    using COvInverseFlagProperty::COvInverseFlagProperty;
};

class COvCapRemainContinuousShooting final : public COvReadOnlyProperty<COvCapUnsignedInteger> {
public:
    explicit COvCapRemainContinuousShooting(const PropertyClassDescriptor& descriptor)
        : COvReadOnlyProperty(descriptor) {}

    // Value and default, each at most the camera's maximum.
    bool ReadFromDevice() override;
};

class COvCapAutoDistortion final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapAutoDistortion(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // A new lens reads the lens type first; a refused read leaves the availability as it was.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    u32 lensType_ = 0;
};

class COvCapCompressionLevel final : public COvPropertyCap<COvCapEnumPackedString> {
public:
    explicit COvCapCompressionLevel(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // From the camera, or "JPEG Fine*" with default "JPEG Normal" while movie live view runs.
    bool ReadFromDevice() override;
    bool WriteToDevice() override;
    // Live view and spot white balance: Set, and a new read when movie live view starts or ends.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    // The camera's change report, ignored while movie live view runs.
    bool TakePushed(i32 value) override;

private:
    u32 value_ = 0;          // the level last read or written
    bool movieView_ = false;  // live view runs with the selector on movie
};

}  // namespace ov

#pragma once
// Lens and camera-state values: the kind of the mounted lens as a set of bits (0x825C, read again
// when the lens changes; an unreadable kind reads 0), the manual lens number (0x8256), the aperture
// and shutter-speed lock settings (0x826B, 0x826A: settable only while the camera's flag of the
// last read is 1), the level sensor's angle (0x8271) and whether the camera's information display
// shows an error (0x8228).
#include "capabilities/lens/SiblingFollowers.h"
#include "capabilities/skeleton/UnsignedWithDefault.h"

namespace ov {

// The capability's bits for the bits the camera reports, of those its family has (familyFlags);
// others are dropped.
u32 LensTypeBits(u32 cameraBits, u32 familyFlags = ~0u);
// The camera's angle word: the upper half signed, the lower half the decimals as digits
// (5 -> .5, 25 -> .25); -1 is no reading.
double DecodeAngleLevel(i32 word);

class COvCapLensType : public COvCapFollowsSibling {
public:
    explicit COvCapLensType(const PropertyClassDescriptor& descriptor) : COvCapLensType(descriptor, ~0u) {}
    // Never fails: a camera that cannot tell reads 0.
    bool ReadFromDevice() override;

protected:
    // familyFlags: the lens-type flags the camera family has.
    COvCapLensType(const PropertyClassDescriptor& descriptor, u32 familyFlags)
        : COvCapFollowsSibling(descriptor), familyFlags_(familyFlags) {}
    // The camera's lens-type flags as the capability's bits; a refused read leaves the value.
    void ReadTypeBits();

private:
    u32 familyFlags_;
};

class COvCapManualSetLensNo final : public COvCapUnsignedWithDefault {
public:
    using COvCapUnsignedWithDefault::COvCapUnsignedWithDefault;
};

// A get reads the camera and then gives or withdraws Set by its flag (event 4 when that changed).
class COvCapLockSetting : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
};

class COvCapApertureLockSetting final : public COvCapLockSetting {
public:
    using COvCapLockSetting::COvCapLockSetting;
};

class COvCapShutterSpeedLockSetting final : public COvCapLockSetting {
public:
    using COvCapLockSetting::COvCapLockSetting;
};

class COvCapAngleLevel final : public COvPropertyCap<COvCapFloat> {
public:
    using COvPropertyCap::COvPropertyCap;
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }  // read only: nothing to write
};

class COvCapInfoDisplayErrStatus final : public COvPropertyCap<COvCapBoolean> {
public:
    using COvPropertyCap::COvPropertyCap;
    bool WriteToDevice() override { return true; }  // read only: nothing to write
};

}  // namespace ov

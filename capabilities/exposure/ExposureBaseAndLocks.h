#pragma once
// The remaining exposure settings: the exposure-base fine tuning of each metering method (matrix,
// centre-weighted, spot: -1 to 1 stop in sixths, clamped), the exposure delay, the metering mode, the
// auto-exposure lock (a set sends the lock or unlock command; the value stays the camera's) and the
// flash-value lock state (read only).
#include "capabilities/exposure/StopsRange.h"

namespace ov {

// One body for the three metering methods; the class's wrappers come from its descriptor.
class COvCapExpBase final : public COvCapStopsRange {
public:
    explicit COvCapExpBase(const PropertyClassDescriptor& descriptor) : COvCapStopsRange(descriptor, true) {}

protected:
    // The camera's changes reach these only through gets.
    bool TakePushed(i32) override { return true; }
};

class COvCapExposureDelayEx final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    // The value and the camera's default.
    bool ReadFromDevice() override;
};

class COvCapMeteringMode final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    // Not settable while spot white balance measures, a movie records to the card, the exposure is
    // locked or the exposure mode is read only; a change is event 4.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

class COvCapLockExposure final : public COvPropertyCap<COvCapBoolean> {
public:
    using COvPropertyCap::COvPropertyCap;

    // Set sends the camera command for the requested lock and leaves the value alone.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool WriteToDevice() override;
    // Not settable without an aperture, while spot white balance measures, under the retractable-lens
    // warning, or while the camera reports status bit 0 (kept from the last status notice).
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    u8 statusBit0_ = 0;
    u8 requestedLock_ = 0;
};

class COvCapLockFlashExposure final : public COvPropertyCap<COvCapBoolean> {
public:
    using COvPropertyCap::COvPropertyCap;

    bool WriteToDevice() override { return true; }
};

}  // namespace ov

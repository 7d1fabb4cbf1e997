#pragma once
// Camlet's flash classes: the built-in flash's compensation (settable, -3 to +1 in thirds) and
// status, and the attached unit's compensation, status and new-type mode. The compensations and the
// unit's status are the shared flash bodies with Camlet's rules; the built-in status is a plain read.
#include "capabilities/flash/FlashClasses.h"

namespace ov::curlew {

// Set only while the flashes, the exposure mode, recording, HDR and the flash mode leave it to the
// host; a sibling's notice reads the camera again.
class COvCapInternalFlashComp final : public COvCapFlashComp {
public:
    explicit COvCapInternalFlashComp(const PropertyClassDescriptor& descriptor) : COvCapFlashComp(descriptor, 3) {}

    bool WriteToDevice() override { return WriteSixths(); }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool UpdateSetAvailability() override;
};

// The unit sorts whose compensation Camlet's cameras show (the shared COvCapExternalFlashComp); the
// unit's status is CamletB's class on Camlet's row.
inline constexpr i32 kCurlewFlashSortsWithCompensation[] = {2};

// The unit's mode on the fixed list 0 to 8 (a mode the list lacks leaves no current entry); read
// again when the unit or its status changes, never written.
class COvCapExternalNewTypeFlashMode final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    using COvPropertyCap::COvPropertyCap;

    bool ReadFromDevice() override;
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // The pushed value is not used: the camera is read again, observers told of a new mode.
    bool TakePushed(i32 value) override;
};

}  // namespace ov::curlew

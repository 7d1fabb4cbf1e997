#pragma once
// Camlet's AF, manual-focus and lens classes. Most are offered only while live view runs (the
// live-view status reads 1) in a focus mode that allows them with a lens attached; AF capture is the
// other way round, and the AF mode (only Camlet has it) is set only outside live view with a lens
// that reports the AF-mode flag. The reads, writes and the capture are those of the first module's
// classes of the same names, but for contrast AF's first parameter and the lens type's status check; the lens information is the
// first module's class on Camlet's row.
#include "capabilities/focus/FocusDrive.h"
#include "capabilities/lens/SiblingFollowers.h"
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

class COvCapAFMode final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    // The camera's mode, then the availability; event 4 when that changed after the first one.
    bool ReadFromDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // A new mode is stored and told; event 6, or 4 when the availability changed with it.
    bool TakePushed(i32 value) override;

private:
    // Operations 22 or 18 (and the scene flag); answers whether either changed.
    bool UpdateAvailability();

    bool scene_ = false;
};

class COvCapAFCapture final : public ov::COvCapAFCapture {
public:
    using ov::COvCapAFCapture::COvCapAFCapture;
    // Withdrawn in shooting mode 4, in live view, at shutter speed Time and with the lens warning.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// The first parameter of contrast AF's poll, start and stop that Camlet's cameras take (the first
// module's take 0).
constexpr i32 kContrastAFFirstParameter = 1;

class COvCapContrastAF final : public ov::COvCapContrastAF {
public:
    explicit COvCapContrastAF(const PropertyClassDescriptor& descriptor)
        : ov::COvCapContrastAF(descriptor, kContrastAFFirstParameter) {}
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

class COvCapContrastAFArea final : public ov::COvCapContrastAFArea {
public:
    using ov::COvCapContrastAFArea::COvCapContrastAFArea;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

class COvCapMFDrive final : public ov::COvCapMFDrive {
public:
    using ov::COvCapMFDrive::COvCapMFDrive;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

class COvCapMFDriveStep final : public ov::COvCapMFDriveStep {
public:
    using ov::COvCapMFDriveStep::COvCapMFDriveStep;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// The lens's kind as the capability's bits (LensTypeBits); 0 without a lens, asked no further.
class COvCapLensType final : public ov::COvCapFollowsSibling {
public:
    using ov::COvCapFollowsSibling::COvCapFollowsSibling;
    // A refused status read fails; a refused type read reads 0.
    bool ReadFromDevice() override;
};

// The capability's bits for the camera's lens-type flags; flags without a row are dropped.
u32 LensTypeBits(u32 cameraFlags);

}  // namespace ov::curlew

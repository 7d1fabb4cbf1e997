#pragma once
// Camlet's AF, manual-focus and lens classes. Most are offered only while live view runs (the
// live-view status reads 1) in a focus mode that allows them with a lens attached; AF capture is the
// other way round, and the AF mode (only Camlet has it) is set only outside live view with a lens
// that reports the AF-mode flag. The reads, writes, the capture and the availability bodies are those
// of the first module's classes of the same names, given Camlet's rules; the lens information is the
// first module's class on Camlet's row.
#include "capabilities/focus/FocusDrive.h"
#include "capabilities/lens/LensAndLockSettings.h"
#include "capabilities/skeleton/CameraStateBits.h"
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

// CamletB's classes on Camlet's rules: live view is on at status 1 only, AF capture has reasons of
// its own, and contrast AF's poll, start and stop take 1 as their first parameter.
class COvCapAFCapture final : public ov::COvCapAFCapture {
public:
    explicit COvCapAFCapture(const PropertyClassDescriptor& descriptor);

protected:
    // Withdrawn in shooting mode 4, in live view, at shutter speed Time and with the lens warning.
    bool Unavailable() override;
};

class COvCapContrastAF final : public ov::COvCapContrastAF {
public:
    explicit COvCapContrastAF(const PropertyClassDescriptor& descriptor);
};

class COvCapContrastAFArea final : public ov::COvCapContrastAFArea {
public:
    explicit COvCapContrastAFArea(const PropertyClassDescriptor& descriptor);
};

class COvCapMFDrive final : public ov::COvCapMFDrive {
public:
    explicit COvCapMFDrive(const PropertyClassDescriptor& descriptor);
};

class COvCapMFDriveStep final : public ov::COvCapMFDriveStep {
public:
    explicit COvCapMFDriveStep(const PropertyClassDescriptor& descriptor);
};

// The lens-type flags Camlet's cameras have: all of CamletB's but 0x200.
constexpr u32 kCamletLensTypeFlags = ~kOvLensType_Flag200;

// CamletB's lens type on Camlet's flags: 0 without a lens, asked no further.
class COvCapLensType final : public ov::COvCapLensType {
public:
    explicit COvCapLensType(const PropertyClassDescriptor& descriptor)
        : ov::COvCapLensType(descriptor, kCamletLensTypeFlags) {}
    // A refused status read fails; a refused type read reads 0.
    bool ReadFromDevice() override;
};

}  // namespace ov::curlew

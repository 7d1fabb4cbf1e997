#pragma once
// Shooting settings: the shooting mode (0x818D, the short list {0, 2} while movie live view runs,
// else {0, 1, 2, 3, 11}), the continuous-shooting limit (0x813E, a range the camera gives, read
// again when the compression changes), the continuous-shooting number (0x81AE, capped at 0xFFFF and
// read back after each write), the CCD data mode and noise reduction (0x81D0, 0x816D: withdrawn for
// a lens of a kind and photo shooting in live view), and automatic ISO control (0x816C, the shared
// recording-and-mode rule). The high-ISO noise reduction is built from its descriptor alone.
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/UnsignedWithDefault.h"

namespace ov {

class COvCapShootingMode final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    using COvPropertyCap::COvPropertyCap;

    // The list by live view, then the camera's value in it (else 0).
    bool RebuildValueList();
    // The camera's value when listed, else its default.
    bool ReadFromDevice() override;
    // Live view rebuilds the list; Set follows the recording to the card; event 4 when Set or the
    // list changed.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    // A listed value at another index becomes current and is told to the observers; no event.
    bool TakePushed(i32 value) override;

private:
    // The camera's value at its index, or when unlisted `otherwise` at its own.
    void Select(u32 value, u32 otherwise);

    bool fullList_ = false;
};

class COvCapShootingLimit final : public COvPropertyCap<COvCapRange> {
public:
    using COvPropertyCap::COvPropertyCap;

    // Value, default and range from the camera; default and value kept within the maximum, one
    // step per whole number.
    bool ReadFromDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// Both modules' number of shots of a burst, at most the shot limit (CamletB's a fixed cap, Camlet's
// the camera's remaining shots).
class COvCapContinuousShootingNum : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    static constexpr u32 kCap = 0xFFFF;
    using COvPropertyCap::COvPropertyCap;

    bool ReadFromDevice() override;
    // Above the limit: kind 3, nothing sent. The camera's value is read back after the write; a
    // different one is taken (at most the limit) and reported as event 6.
    bool WriteToDevice() override;
    virtual u32 ShotLimit() const { return kCap; }
};

// Set refused while recording to the card or measuring spot white balance, or while one more
// sibling says so; reported as event 267.
template <class Base>
class COvCapGuardedSetting : public Base {
public:
    using Base::Base;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

class COvCapCCDDataMode final : public COvCapGuardedSetting<COvCapUnsignedWithDefault> {
public:
    using COvCapGuardedSetting::COvCapGuardedSetting;
};

class COvCapNoiseReduction final : public COvCapGuardedSetting<COvPropertyCap<COvCapBoolean>> {
public:
    using COvCapGuardedSetting::COvCapGuardedSetting;
};

// The generic bodies serve unsigned and list classes only: this boolean with the mode watcher and the
// shared recording-and-mode rule is built on the skeleton without anything of its own.
class COvCapIsoControl final : public COvPropertyCap<COvCapBoolean> {
public:
    using COvPropertyCap::COvPropertyCap;
};

}  // namespace ov

#pragma once
// Camlet's bracketing and shooting classes. Bracketing is steered by the bracketing variation (1 AE,
// 3 white balance, 4 KLX): the enable flag read from the camera, the number of frames (the AE or WB
// bracket number, on a list of one), the count of the bracket, the AE step on a list that follows the
// exposure-step interval, the WB step and the KLX type on fixed lists; then the continuous-shooting
// number, kept under the camera's shot limit, and the shooting mode. A camera value a list does not
// hold is never an error: it is ignored (the AE step falls back to its default entry).
#include "capabilities/bracketing/Bracketing.h"
#include "capabilities/shooting/ShootingSettings.h"
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

// A fixed list of the descriptor whose camera value is taken only when listed. The list is built
// before the descriptor's first steps; the getter answers the entry at the current index.
class COvCapListedValue : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    using COvPropertyCap::COvPropertyCap;

    // The camera's value becomes current when listed; any other is ignored (the read succeeds).
    bool ReadFromDevice() override;

protected:
    bool FirstEvaluation() override;
    bool ReportsCachedValue() const override { return false; }
    virtual WrapperPosition ReadSlot() { return Descriptor().getSlot; }
    // The listed value at another index becomes current and the observers hear of it; no event.
    bool TakeListedPush(i32 value);
    // Set and the unavailable bit together; event 267 when the operations changed and notify is set.
    void Enable(bool enabled, u32 notify);
};

class COvCapEnableBracketing final : public COvPropertyCap<COvCapBoolean> {
public:
    using COvPropertyCap::COvPropertyCap;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// The number of frames: the WB bracket number under WB bracketing, else the AE one; offered, never set.
class COvCapBracketingType final : public COvCapListedValue {
public:
    using COvCapListedValue::COvCapListedValue;
    // A change of the variation shows at the next read.
    bool OnIDChanged(u32, u32) override { return true; }

protected:
    WrapperPosition ReadSlot() override;
};

// The camera's count while AE or KLX bracketing is on, else 0 without asking the camera.
class COvCapBracketingCount final : public ov::COvCapBracketingCount {
public:
    using ov::COvCapBracketingCount::COvCapBracketingCount;

protected:
    bool Counts(i32 variation) const override;
};

// The AE step: its list by the exposure-step interval, rebuilt at the read after the interval or a
// pushed unlisted value asked for it.
class COvCapAEBracketingStep final : public COvCapListedValue {
public:
    using COvCapListedValue::COvCapListedValue;

    // Rebuilds when asked; an unlisted camera value gives way to the default entry.
    bool ReadFromDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
    bool RebuildPending() const { return rebuild_; }

protected:
    bool FirstEvaluation() override;
    bool TakePushed(i32 value) override;

private:
    void BuildIntervalList();

    i32 interval_ = 0;
    bool rebuild_ = false;
};

class COvCapWBBracketingStep final : public COvCapListedValue {
public:
    using COvCapListedValue::COvCapListedValue;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool TakePushed(i32 value) override { return TakeListedPush(value); }
};

class COvCapKLXBracketingType final : public COvCapListedValue {
public:
    using COvCapListedValue::COvCapListedValue;
};

class COvCapShootingMode final : public COvCapListedValue {
public:
    using COvCapListedValue::COvCapListedValue;
    // Set withdrawn while the information display reports an error or a movie is recorded to the card.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// The number of shots of a burst, at most the shot limit: the default of the remaining continuous
// shots.
class COvCapContinuousShootingNum final : public ov::COvCapContinuousShootingNum {
public:
    using ov::COvCapContinuousShootingNum::COvCapContinuousShootingNum;

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
    u32 ShotLimit() const override { return limit_; }

private:
    u32 limit_ = 0;
};

}  // namespace ov::curlew

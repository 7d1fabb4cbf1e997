#pragma once
// Bracketing, steered by the bracketing variation (0 AE and flash, 1 AE only, 2 flash only, 3 white
// balance, 4 KLX): the enable flag (the camera's flag kept beside the value the host sees, which live
// view turns off), the number of frames (the exposure or the white-balance bracket number), the AE and
// WB steps, the KLX setting and the count of the bracket. The four lists are the camera's, re-read when
// the camera reports a change; a value it does not list gives way to the class's fallback. The
// bracketing factor is a descriptor row.
#include <span>

#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// The bracketing variations (the camera's BracketingVary) both modules test.
constexpr i32 kOvBracketingVary_AE = 1;  // AE only
constexpr i32 kOvBracketingVary_FlashOnly = 2;
constexpr i32 kOvBracketingVary_WhiteBalance = 3;
constexpr i32 kOvBracketingVary_KLX = 4;

// The camera lists: number of frames, AE step, WB step, KLX setting.
class COvCapBracketingList : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    using COvPropertyCap::COvPropertyCap;

    // The current entry through the class's set wrapper. The kept value follows the write and is put
    // back when the camera refuses it (a value it already holds, kind 112, is kept).
    bool WriteToDevice() override;
    // Withdrawn (Set and the unavailable bit) while the variation or a sibling forbids it.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool InitialRefresh() override { return Refresh(); }
    // The camera reported a change: the list read again, observers told of a new value, then event 4
    // for a new list or 6 for a new value alone.
    bool TakePushed(i32) override;

    // The list, current and default entries from the camera; false with its error, nothing changed.
    bool Refresh();
    virtual WrapperPosition ReadSlot() { return Descriptor().getSlot; }
    virtual WrapperPosition WriteSlot() { return Descriptor().setSlot; }
    // Values the list leaves out.
    virtual std::span<const u32> Skipped() { return {}; }
    // Before a pushed refresh.
    virtual void BeforePushedRefresh() {}
    // After an availability run; answers whether an event is due although the operations stayed.
    virtual bool AfterAvailability(bool) { return false; }
};

class COvCapBracketingType final : public COvCapBracketingList {
public:
    using COvCapBracketingList::COvCapBracketingList;

protected:
    WrapperPosition ReadSlot() override;
    WrapperPosition WriteSlot() override;
    std::span<const u32> Skipped() override;
    void BeforePushedRefresh() override { largeSteps_ = LargeStepsNow(); }
    // While available the large-step flag follows the AE step; a change re-reads the list.
    bool AfterAvailability(bool available) override;

private:
    // Exposure bracketing (variation 0 to 2) at AE step 7 or 8 offers no 6 or 7 frames.
    bool LargeStepsNow();
    bool WhiteBalance();

    bool largeSteps_ = false;
};

class COvCapAEBracketingStep final : public COvCapBracketingList {
public:
    using COvCapBracketingList::COvCapBracketingList;
};

class COvCapWBBracketingStep final : public COvCapBracketingList {
public:
    using COvCapBracketingList::COvCapBracketingList;
};

class COvCapKLXBracketingType final : public COvCapBracketingList {
public:
    using COvCapBracketingList::COvCapBracketingList;
};

class COvCapEnableBracketing final : public COvPropertyCap<COvCapBooleanEx> {
public:
    using COvPropertyCap::COvPropertyCap;

    // The effective value; on success the camera's flag follows it.
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    // Reads again; observers hear of a new camera flag, the host (event 6) of a new effective value.
    bool TakePushed(i32) override;

private:
    // The camera's flag, and the effective value: on while the flag is and live view is off.
    bool ReadEnabledState();

    bool liveView_ = false;
};

class COvCapBracketingCount : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    // The camera's count; 0 unless bracketing is on and not white-balance bracketing.
    bool ReadFromDevice() override;
    // On a change of the enable flag or the variation: read again while bracketing counts, else 0.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // The variations whose count the camera is asked for while bracketing is on: AE, flash and KLX.
    virtual bool Counts(i32 variation) const;
};

}  // namespace ov

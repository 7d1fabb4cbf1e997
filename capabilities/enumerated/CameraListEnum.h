#pragma once
// An enumeration whose list is the camera's: the list, the current and the default entry as the
// camera last reported them, re-read only when the camera reports a change (a get answers from the
// last refresh and never contacts the camera). It keeps the raw value (the camera's value, or the
// class's fallback value when its list lacks it, or the value last written) and the camera's
// settable flag. The descriptor says the rest, as data:
//   fallbackValue      what an unlisted current or default value gives way to
//   keepsSettableFlag  Set also needs the camera's settable flag at 1
//   rule               the shared rule that grants Set (Recording, RecordingAndMode, SpotWhiteBalance,
//                      None: always, or only by the flag)
//   changeReport       the events of a camera change (ListOrValue, ListOpsOrValue, ...); the three
//                      that report operations also recompute Set after the refresh
//   operationsEvent    the event of a Set change from a sibling (267, or 4)
//   init               the first evaluation: RefreshEnum, OnIDChanged(x), NotifySelf(flag)
// A class adds a refusing condition of its own (AlsoRefused), values its list leaves out (Skipped),
// or another refresh (RefreshEnumFromDevice).
#include <span>
#include <vector>

#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

template <class Family>
class COvCapCameraList : public COvPropertyCap<Family> {
public:
    explicit COvCapCameraList(const PropertyClassDescriptor& descriptor) : COvPropertyCap<Family>(descriptor) {}

    bool ReadFromDevice() override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // Re-reads list, current and default entry, raw value and settable flag. A failed read keeps
    // them all and copies the device control's error.
    virtual bool RefreshEnumFromDevice();

    i32 RawValue() const { return static_cast<i32>(this->CachedValue()); }

protected:
    // The list step of Initialize; a class that may start without the camera's list ignores its result.
    bool InitialRefresh() override { return RefreshEnumFromDevice(); }
    // The camera reported a change: the passed value is not used, the camera is read again.
    bool TakePushed(i32 value) override;

    // Set by the class's rule (and flag, and AlsoRefused); answers what changed. No event.
    PropertyChanges UpdateAvailability();
    // A refusing condition beyond the shared rule.
    virtual bool AlsoRefused() { return false; }
    // Camera values the list leaves out.
    virtual std::span<const u32> Skipped() const { return {}; }
    // Whether a camera change of the value is told to the observers (it always is to the host).
    virtual bool TellsObserversOfChanges() const { return true; }

    // What a change is told by: the raw value, or the entry at the current index in the classes
    // that keep no raw value.
    i64 ComparedValue() const;
    std::vector<u32> ListValues() const;
};

using COvCapCameraListEnum = COvCapCameraList<COvCapEnumUnsignedLong>;

extern template class COvCapCameraList<COvCapEnumUnsignedLong>;
extern template class COvCapCameraList<COvCapEnumPackedString>;

}  // namespace ov

#pragma once
// The exposure-mode watcher: a plain data base of the property capabilities whose value may only be
// set in some exposure modes. Bind (in the derived class's Initialize) takes the object's exposure
// mode and the three user-mode capabilities and registers the derived class as their observer; the
// derived class then asks the mode tests in its OnIDChanged.
#include "contracts/CapabilityIds.h"
#include <optional>

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvIDObserver.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

class COvReadOnlyType2 {
public:
    COvReadOnlyType2() { error_.emplace(nullptr); }
    ~COvReadOnlyType2();
    COvReadOnlyType2(const COvReadOnlyType2&) = delete;
    COvReadOnlyType2& operator=(const COvReadOnlyType2&) = delete;

    // Binds device control (kept without a reference), ids, exposure mode and user modes 1 to 3;
    // the observer is registered once with each mode capability that has a subject. False with
    // kind 5 in the watcher's carrier at the first missing piece (what was bound stays bound).
    bool Bind(IOvParent* parent, COvError* ownerCarrier, IOvIDObserver* observer);

    // The exposure mode, or in the user-setting modes 15, 16 and 18 the mode that the matching
    // user mode stands for. An unbound mode capability reads as 0.
    i32 GetEffectiveMode();
    bool IsMode5Or13();
    // Any effective mode above 3 (taken as unsigned) makes a property read-only.
    bool IsReadOnlyMode();

    COvError& Error() { return *error_; }
    IOvRM5DeviceControl* DeviceControl() const { return deviceControl_; }
    IOvIDControl* Ids() const { return ids_; }

    // user-mode value -> effective mode
    static i32 MapUserMode(i32 userMode);

private:
    bool Missing();

    IOvRM5DeviceControl* deviceControl_ = nullptr;
    IOvIDControl* ids_ = nullptr;
    IOvTransInteger* exposureMode_ = nullptr;
    IOvTransInteger* userMode1_ = nullptr;
    IOvTransInteger* userMode2_ = nullptr;
    IOvTransInteger* userMode3_ = nullptr;
    IOvParent* parent_ = nullptr;
    std::optional<COvError> error_;  // re-made by Bind to belong to the derived capability
};

}  // namespace ov

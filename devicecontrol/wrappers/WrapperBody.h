#pragma once
// The one body behind both modules' property wrapper rows, under the instance lock: the device check (no
// device call when it fails), for a set the value toward the camera, one device call in the row's
// mode with the device error of its failure (taken before the lock goes: another host's call may leave its
// own error once it has), then the set's value or the read fields back toward the module.
// What a module does at each step is its `Steps` for one call:
//   bool Check()              the device is there; else the carrier is set
//   bool ToDevice()           a set's value in the camera's numbering; false: kind 3, no call
//   auto Hold()               the instance lock for a scope
//   bool Call(mode)           one call of the row's accessor
//   void FetchDeviceError()   the device's error onto the carrier
//   bool AfterSet(ok)         the value back to the module's numbering; the set's answer
//   bool AfterGet()           the read fields to the module's numbering; false: kind 3
//   bool Fail(line)           kind 3 onto the carrier; false
#include <cstdint>

#include "devicecontrol/wrappers/WrapperRow.h"

namespace ov {

template <class Steps>
bool RunWrapperSteps(Steps& steps, WrapperDirection direction) {
    const bool write = direction == WrapperDirection::Set;
    bool ok;
    {
        // The check under the same hold as the call: another host's list or open may cut the session this
        // instance holds, or open a new one of the camera, in between.
        auto hold = steps.Hold();
        if (!steps.Check()) return false;
        if (write && !steps.ToDevice()) return steps.Fail(__LINE__);
        ok = steps.Call(AccessMode(direction));
        if (!ok) steps.FetchDeviceError();
    }
    if (write) return steps.AfterSet(ok);
    return ok && (steps.AfterGet() || steps.Fail(__LINE__));
}

}  // namespace ov

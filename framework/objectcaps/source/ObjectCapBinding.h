#pragma once
// What the capabilities of a camera object bind in Initialize: the device control, the object's ids
// and (through capability 3) the event sink; and the request record naming the object.
#include "framework/capability/COvValueCap.h"

namespace ov {

class ObjectCapBinding {
public:
    ObjectCapBinding() = default;
    ObjectCapBinding(const ObjectCapBinding&) = delete;
    ObjectCapBinding& operator=(const ObjectCapBinding&) = delete;
    ~ObjectCapBinding() { Reset(); }

    // False with kind 5 on the capability when any piece is missing. The capability manager is
    // not kept.
    bool Bind(COvValueCap& cap);
    void Reset();

    IOvRM5DeviceControl* Control() const { return control_; }
    IOvIDControl* Ids() const { return ids_; }
    // A zeroed record naming the object: source id, third id, item id (the handle), data-object id
    // and kind.
    DeviceValueRecord Request() const;
    // Copies the device control's error onto the capability and answers false.
    bool CopyDeviceError(COvCapBase& cap) const;

private:
    IOvRM5DeviceControl* control_ = nullptr;  // not counted: the owner outlives its capabilities
    IOvIDControl* ids_ = nullptr;
};

}  // namespace ov

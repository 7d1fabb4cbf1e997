/*
 * Gathers what an object's capability needs to talk to the camera: Bind collects the interfaces
 * through the parent link, Request turns the ids into a record, and CopyDeviceError passes on a
 * refused call.
 */
#include "framework/objectcaps/source/ObjectCapBinding.h"

#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

bool ObjectCapBinding::Bind(COvValueCap& cap) {
    // Binding again starts clean, so the ids reference of an earlier Bind is not leaked.
    Reset();
    void* control = nullptr;
    if (cap.ParentLink().QueryParent(kOvIID_RM5DeviceControl, &control) == kOvS_OK && control != nullptr) {
        cap.ParentLink().ReleaseParent();  // the owner's count, raised by the uncounted answer
        control_ = static_cast<IOvRM5DeviceControl*>(control);
    }
    ids_ = QueryParentAs<IOvIDControl>(&cap.ParentLink(), kOvIID_IDControl);
    OvRef<IOvCapabilityManager> manager(
        QueryParentAs<IOvCapabilityManager>(&cap.ParentLink(), kOvIID_CapabilityManager));
    if (control_ == nullptr || ids_ == nullptr || !manager) {
        cap.Error().Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_VideoCaps));
        return false;
    }
    // Reached only with all three interfaces present. If the sink is refused, Bind fails but the
    // control and ids stay set until Reset.
    return cap.TakeEventSink(manager.get());
}

void ObjectCapBinding::Reset() {
    ReleaseInterface(ids_);
    control_ = nullptr;
}

DeviceValueRecord ObjectCapBinding::Request() const {
    DeviceValueRecord record{};
    // Before a successful lookup of the ids, the record stays all zero and names no object.
    if (ids_ != nullptr) {
        record.deviceId = static_cast<i32>(ids_->GetSourceId());
        record.thirdId = ids_->GetThirdId();
        record.objectHandle = ids_->GetItemId();
        record.dataObjectId = ids_->GetDataObjectId();
        record.objectKind = static_cast<i32>(ids_->GetKind());
    }
    return record;
}

bool ObjectCapBinding::CopyDeviceError(COvCapBase& cap) const {
    // Needs the control from Bind, so call it only after a device request was made through it.
    cap.Error().CopyFrom(control_);
    return false;
}

}  // namespace ov

/*
 * Connects a live-view capability to its owner and carries its requests to the device control.
 * Bind has to succeed before Call, CopyDeviceError or ReadPicture is used, since they rely on the
 * control pointer without testing it. Request supplies the camera's id for both property calls and
 * picture reads.
 */
#include "framework/objectcaps/liveview/LiveViewBinding.h"

#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

bool LiveViewBinding::Bind(COvValueCap& cap, IOvRM5DeviceControl* control, OvRef<IOvCapabilityManager>* managerOut) {
    // Releases the ids held from an earlier Bind, which would otherwise be overwritten without a
    // release.
    Reset();
    if (control == nullptr) return false;  // kind 5 already set by the link
    control_ = control;
    ids_ = QueryParentAs<IOvIDControl>(&cap.ParentLink(), kOvIID_IDControl);
    OvRef<IOvCapabilityManager> manager(
        QueryParentAs<IOvCapabilityManager>(&cap.ParentLink(), kOvIID_CapabilityManager));
    if (ids_ == nullptr || !manager) {
        cap.Error().Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ValueCaps));
        return false;
    }
    if (!cap.TakeEventSink(manager.get())) return false;
    if (managerOut != nullptr) *managerOut = std::move(manager);
    return true;
}

void LiveViewBinding::Reset() {
    ReleaseInterface(ids_);
    control_ = nullptr;
}

DeviceValueRecord LiveViewBinding::Request() const {
    DeviceValueRecord record{};
    // Before a successful lookup of the ids, the record carries device id 0.
    record.deviceId = ids_ != nullptr ? static_cast<i32>(ids_->GetSourceId()) : 0;
    return record;
}

bool LiveViewBinding::CopyDeviceError(COvCapBase& cap) const {
    cap.Error().CopyFrom(control_);
    return false;
}

bool LiveViewBinding::ReadPicture(COvCapBase& cap, void* buffer, u32& size) const {
    DataReadRequest request{};
    request.sourceId = static_cast<u32>(Request().deviceId);
    request.requestType = kOvObjectData_LiveView;
    request.size = size;
    request.buffer = buffer;
    if (!control_->ReadLiveViewImage(&request)) return CopyDeviceError(cap);
    // Updated only on success, so after a failed read the caller still has the size it passed in.
    size = request.size;
    return true;
}

}  // namespace ov

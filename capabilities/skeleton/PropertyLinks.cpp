/*
 * Connects a property capability to its parent's services and answers its questions about the
 * camera and its siblings. Bind has to run first: it fills the control, id, mask and sibling
 * links, and the later requests, device calls and sibling lookups read them, falling back to 0,
 * false or null where one is absent. Device calls made here pass through TryDevice, which picks
 * the facade entry; CallDevice adds the error report. ReleaseSiblings can run ahead of the
 * destructor.
 */
#include "capabilities/skeleton/PropertyLinks.h"

#include "capabilities/skeleton/CameraStateBits.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/IOvTransValues.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

constexpr u16 kFirstWrapperPosition = 74;

bool IsModeCapability(u32 id) {
    return id == kOvCapId_ExposureMode || id == kOvCapId_UserMode1 || id == kOvCapId_UserMode2 ||
           id == kOvCapId_UserMode3;
}

}  // namespace

PropertyLinks::PropertyLinks(const PropertyClassDescriptor& descriptor) : descriptor_(&descriptor) {
    if (descriptor.modeWatcher) watcher_.emplace();
}

PropertyLinks::~PropertyLinks() {
    // Last declared first; the device control was never counted. The watcher goes after these.
    ReleaseSiblings();
    ReleaseInterface(ids_);
}

void PropertyLinks::ReleaseSiblings() {
    for (auto it = siblings_.rbegin(); it != siblings_.rend(); ++it) ReleaseInterface(it->itf);
    // Emptying the vector keeps the destructor from releasing the same links a second time when
    // Terminate has already released them.
    siblings_.clear();
}

// Answers false so that a failing step of Bind can report and leave in one statement. The line is
// the caller's, so the error location tells which step failed.
bool PropertyLinks::Missing(COvCapBase& cap, u32 line) {
    cap.Error().Set(kOvErrorKind_Unexpected, Location(line));
    return false;
}

bool PropertyLinks::Bind(COvCapBase& cap, IOvIDObserver* self, IOvEventProc** sink) {
    IOvParent& parent = cap.ParentLink();
    void* out = nullptr;
    if (parent.QueryParent(kOvIID_RM5DeviceControl, &out) != kOvS_OK || out == nullptr) return Missing(cap, __LINE__);
    control_ = static_cast<IOvRM5DeviceControl*>(out);
    parent.ReleaseParent();  // the link borrows: the parent outlives its capabilities

    IOvIDControl* ids = QueryParentAs<IOvIDControl>(&parent, kOvIID_IDControl);
    if (ids == nullptr) return Missing(cap, __LINE__);
    // The old reference is given up only after the new one is obtained: binding again does not
    // leak the earlier id control, and a failed query leaves it in place.
    ReleaseInterface(ids_);
    ids_ = ids;

    OvRef<IOvCapabilityManager> manager(QueryParentAs<IOvCapabilityManager>(&parent, kOvIID_CapabilityManager));
    if (!manager) return Missing(cap, __LINE__);
    mask_ = manager->GetMask();  // kept by every class; those that test the model read it

    for (const SiblingLink& binding : descriptor_->siblings) {
        // Id 0 ends the descriptor's sibling rows; entries behind it are not read.
        if (binding.capabilityId == 0) break;
        IOvUnknown* sibling = manager->Find(binding.capabilityId);
        if (sibling == nullptr) return Missing(cap, __LINE__);
        // Linking and observing are independent. A row with heldAs None adds nothing to siblings_,
        // so SiblingValue gives 0 for it, yet the sibling must still exist and can be observed
        // below.
        if (binding.heldAs != sibling_interface::None) {
            IOvUnknown* link = QueryAs<IOvUnknown>(sibling, binding.heldAs);
            if (link == nullptr) return Missing(cap, __LINE__);
            siblings_.push_back(Link{binding.capabilityId, binding.heldAs, link});
        }
        if (binding.observed) {
            // A sibling without a subject is linked but not watched.
            if (OvRef<IOvIDObserverSubject> subject =
                    QueryRef<IOvIDObserverSubject>(sibling, kOvIID_IDObserverSubject)) {
                subject->Attach(self);
            }
        }
    }

    // The reference obtained here passes to the caller through sink. That happens before the
    // watcher is bound, so the caller owns it even when Bind then answers false.
    IOvEventProc* events = QueryAs<IOvEventProc>(manager->Find(kOvCapId_EventProc), kOvIID_EventProc);
    if (events == nullptr) return Missing(cap, __LINE__);
    *sink = events;

    // The first two groups go on without a mode capability (the watcher's tests read it as 0); the
    // later classes fail Initialize as at any other missing link.
    if (watcher_ && !watcher_->Bind(&parent, &cap.Error(), self) && descriptor_->unit >= kFirstUnitNeedingModeWatcher) {
        return Missing(cap, __LINE__);
    }
    return true;
}

// Until Bind has linked the id control, the request carries device id 0.
DeviceValueRecord PropertyLinks::Request() const {
    DeviceValueRecord record{};
    record.deviceId = ids_ != nullptr ? static_cast<i32>(ids_->GetSourceId()) : 0;
    return record;
}

bool PropertyLinks::CallDevice(COvCapBase& cap, u16 position, DeviceValueRecord& record) const {
    if (control_ == nullptr) {
        cap.Error().Set(kOvErrorKind_Unexpected, Location(__LINE__));
        return false;
    }
    const bool ok = TryDevice(position, record);
    if (!ok) cap.Error().CopyFrom(control_);
    return ok;
}

bool PropertyLinks::TryDevice(u16 position, DeviceValueRecord& record) const {
    if (control_ == nullptr) return false;
    // Position 73 still goes to RunCameraCommand; 74 is the first that goes to CallWrapper, with
    // its number unchanged.
    return position < kFirstWrapperPosition ? control_->RunCameraCommand(static_cast<CameraCommand>(position), &record)
                                            : control_->CallWrapper(position, &record);
}

u32 PropertyLinks::DeviceStatusBits() const {
    DeviceValueRecord record = Request();
    // A passed check has no bits to report. Without a device control the record stays zeroed, so
    // that case gives 0 as well.
    if (TryDevice(WrapperPosition::CheckDeviceStatus, record)) return 0;
    return static_cast<u32>(record.value.current);
}

bool PropertyLinks::StatusPermitsCommand(COvCapBase& cap) const {
    DeviceValueRecord status = Request();
    // A refusal with status 5 still permits the command, because bit 0 is set (binary 101); a
    // refusal with status 4 does not, and the facade's error is copied below.
    if (TryDevice(WrapperPosition::CheckDeviceStatus, status) ||
        (static_cast<u32>(status.value.current) & kOvDeviceStatus_Bit0) != 0) {
        return true;
    }
    if (control_ != nullptr) cap.Error().CopyFrom(control_);
    return false;
}

IOvUnknown* PropertyLinks::Sibling(u32 capabilityId) const {
    for (const Link& link : siblings_) {
        if (link.capabilityId == capabilityId) return link.itf;
    }
    return nullptr;
}

// The first link with the id decides, even if a later one holds the same sibling through another
// interface. The stored iid selects the cast, so it must name the interface the pointer was
// queried for. A float of 2.9 gives 2, and -2.9 gives -2.
i32 PropertyLinks::SiblingValue(u32 capabilityId) const {
    for (const Link& link : siblings_) {
        if (link.capabilityId != capabilityId) continue;
        switch (link.iid) {
        case kOvIID_TransInteger:
            return static_cast<IOvTransInteger*>(link.itf)->GetValue();
        case kOvIID_TransBoolean:
            return static_cast<IOvTransBoolean*>(link.itf)->GetValue() ? 1 : 0;
        case kOvIID_TransBooleanEx:
            return static_cast<IOvTransBooleanEx*>(link.itf)->GetValue() ? 1 : 0;
        case kOvIID_TransFloat:
            return static_cast<i32>(static_cast<IOvTransFloat*>(link.itf)->GetValue());
        default:
            return 0;
        }
    }
    return 0;
}

bool PropertyLinks::SiblingRawValue(u32 capabilityId) const {
    for (const Link& link : siblings_) {
        // Id and interface must both match: a link to the same sibling through another interface
        // is passed over, since the cast below would be wrong for it.
        if (link.capabilityId == capabilityId && link.iid == kOvIID_TransBooleanEx) {
            return static_cast<IOvTransBooleanEx*>(link.itf)->GetRawValue();
        }
    }
    return false;
}

// Works from the descriptor, not from siblings_, so the answer stays the same after
// ReleaseSiblings. In a class with a watcher the four mode ids count as watched even when no
// sibling row names them.
bool PropertyLinks::Watches(u32 capabilityId) const {
    if (watcher_ && IsModeCapability(capabilityId)) return true;
    for (const SiblingLink& binding : descriptor_->siblings) {
        if (binding.capabilityId == 0) break;
        if (binding.capabilityId == capabilityId && binding.observed) return true;
    }
    return false;
}

}  // namespace ov

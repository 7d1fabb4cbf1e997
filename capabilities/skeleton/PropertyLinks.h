#pragma once
// What a property capability holds beyond its family: the device-control link (borrowed, never
// released), the parent id control (one reference), the sibling links (one reference each) and,
// in the classes that have one, the exposure-mode watcher. Bind is the binding sequence of
// Initialize; the destructor releases the own members last first, then the watcher.
#include <optional>
#include <vector>

#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "framework/capability/COvCapBase.h"
#include "framework/capability/COvReadOnlyType2.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvIDObserver.h"

namespace ov {

class PropertyLinks {
public:
    explicit PropertyLinks(const PropertyClassDescriptor& descriptor);
    ~PropertyLinks();
    PropertyLinks(const PropertyLinks&) = delete;
    PropertyLinks& operator=(const PropertyLinks&) = delete;

    const PropertyClassDescriptor& Descriptor() const { return *descriptor_; }

    // Steps 1 to 6 of Initialize: device control, ids, capability manager (and the model mask),
    // the siblings in the descriptor's order, the event sink (handed over with one reference), the
    // mode watcher. Kind 5 at the first missing piece; what was linked stays linked.
    bool Bind(COvCapBase& cap, IOvIDObserver* self, IOvEventProc** sink);

    // A zeroed request naming the camera.
    DeviceValueRecord Request() const;
    // One facade operation by interface position: the camera commands below the wrappers, the
    // wrappers from 74 on. False copies the facade's error onto the capability.
    bool CallDevice(COvCapBase& cap, u16 position, DeviceValueRecord& record) const;
    bool CallDevice(COvCapBase& cap, WrapperPosition position, DeviceValueRecord& record) const {
        return CallDevice(cap, static_cast<u16>(position), record);
    }
    bool CallDevice(COvCapBase& cap, CameraCommand command, DeviceValueRecord& record) const {
        return CallDevice(cap, static_cast<u16>(command), record);
    }
    // The same without taking the facade's error: for probes whose refusal is an answer, not a fault.
    bool TryDevice(u16 position, DeviceValueRecord& record) const;
    bool TryDevice(WrapperPosition position, DeviceValueRecord& record) const {
        return TryDevice(static_cast<u16>(position), record);
    }
    // The camera's status word when it reports status bits (the status check answers false), else 0.
    u32 DeviceStatusBits() const;
    // The status check before a camera command: passed, or refused with status bit 0 set (a camera
    // reporting that bit can still act); otherwise false with the facade's error copied onto the capability.
    bool StatusPermitsCommand(COvCapBase& cap) const;

    IOvRM5DeviceControl* Control() const { return control_; }
    IOvIDControl* Ids() const { return ids_; }
    u32 ModelMask() const { return mask_; }
    COvReadOnlyType2* Watcher() { return watcher_ ? &*watcher_ : nullptr; }

    // The linked sibling's interface, or null when the class holds no link to that id.
    IOvUnknown* Sibling(u32 capabilityId) const;
    // The sibling's value through the interface it is linked by (integer, boolean as 0/1, float
    // truncated); 0 for a sibling without a link.
    i32 SiblingValue(u32 capabilityId) const;
    // A boolean-with-raw-value sibling's camera flag; false for any other link or none.
    bool SiblingRawValue(u32 capabilityId) const;
    // True when the class watches the id: an observed sibling, or a mode capability in a class
    // with a watcher.
    bool Watches(u32 capabilityId) const;
    std::size_t LinkCount() const { return siblings_.size(); }
    // Releases the sibling links, last first (Terminate): siblings that link each other (the spot
    // white-balance mode and the preset protections, the recording status and the live-view selector)
    // would otherwise keep each other, and their parent object, alive.
    void ReleaseSiblings();

    // Error location of this class's unit.
    u32 Location(u32 line) const { return OvErrorLocation(descriptor_->unit, line); }

private:
    struct Link {
        u32 capabilityId;
        u32 iid;
        IOvUnknown* itf;
    };
    bool Missing(COvCapBase& cap, u32 line);

    const PropertyClassDescriptor* descriptor_;
    std::optional<COvReadOnlyType2> watcher_;
    IOvRM5DeviceControl* control_ = nullptr;
    IOvIDControl* ids_ = nullptr;
    std::vector<Link> siblings_;
    u32 mask_ = 0;
};

}  // namespace ov

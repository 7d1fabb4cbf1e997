/*
 * Keeps an enumeration in step with the list the camera reports and works out which changes to
 * announce. A pushed change is handled by comparison: value, operations and list are noted, the
 * camera is read again, and the differences go first to the observers and then to the host. A
 * change of a watched sibling only recomputes whether Set is permitted.
 */
#include "capabilities/enumerated/CameraListEnum.h"

#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// The change reports that also tell of a changed Set: those classes recompute it after the refresh.
bool ReportsOperations(ChangeReport report) {
    return report == ChangeReport::ListOpsOrValue || report == ChangeReport::ListThenOpsOrValue ||
           report == ChangeReport::ListValueOrAvailability;
}

}  // namespace

template <class Family>
bool COvCapCameraList<Family>::RefreshEnumFromDevice() {
    DeviceValueRecord record = this->Links().Request();
    if (!this->Links().CallDevice(*this, this->Descriptor().getSlot, record)) return false;
    this->RefreshList(record, Skipped());
    return true;
}

template <class Family>
PropertyChanges COvCapCameraList<Family>::UpdateAvailability() {
    // Taken before the shared rule runs, so that only the end result counts: if Set was off, the
    // rule grants it and AlsoRefused clears it again, no change is reported.
    const u32 before = this->Operations();
    PropertyChanges changes = COvPropertyCap<Family>::UpdateAvailability(this->Descriptor().keepsSettableFlag);
    if (AlsoRefused()) this->SetOperations(this->Operations() & ~kOvTARNCapOperation_Set);
    changes.operations = this->Operations() != before;
    return changes;
}

template <class Family>
bool COvCapCameraList<Family>::OnIDChanged(u32 capabilityId, u32 notify) {
    // An id that is not watched is no failure, just nothing to do.
    if (!this->Links().Watches(capabilityId)) return true;
    if (UpdateAvailability().operations && notify != 0) {
        this->FireEvent(this->Descriptor().operationsEvent, this->CapabilityId());
    }
    return true;
}

template <class Family>
bool COvCapCameraList<Family>::TakePushed(i32) {
    // All three snapshots must precede the refresh, which overwrites what they are compared with.
    const i64 value = ComparedValue();
    const u32 operations = this->Operations();
    const std::vector<u32> list = ListValues();
    if (!RefreshEnumFromDevice()) return false;
    if (ReportsOperations(this->Descriptor().changeReport)) UpdateAvailability();
    PropertyChanges changes;
    changes.list = ListValues() != list;
    changes.value = ComparedValue() != value;
    changes.operations = this->Operations() != operations;
    // A failed notification ends here without a host event, although the refreshed state is
    // already in place.
    if (changes.value && TellsObserversOfChanges() && !this->NotifyObservers()) return false;
    this->SendChangeEvent(changes, 1);
    return true;
}

template <class Family>
i64 COvCapCameraList<Family>::ComparedValue() const {
    if (this->Descriptor().changeReport != ChangeReport::ListOrIndexedValue) return RawValue();
    const u32 index = this->CurrentIndex();
    // With no current entry the answer is -1, which in 64 bits cannot equal any listed u32, not
    // even 0xFFFFFFFF.
    return index < this->ListSize() ? static_cast<i64>(this->ValueAt(index)) : -1;
}

template <class Family>
std::vector<u32> COvCapCameraList<Family>::ListValues() const {
    std::vector<u32> values;
    values.reserve(this->ListSize());
    for (u32 i = 0; i < this->ListSize(); ++i) values.push_back(this->ValueAt(i));
    return values;
}

// The bodies live in this source and the header declares both instantiations extern, so another
// family needs a line in each place.
template class COvCapCameraList<COvCapEnumUnsignedLong>;
template class COvCapCameraList<COvCapEnumPackedString>;

}  // namespace ov

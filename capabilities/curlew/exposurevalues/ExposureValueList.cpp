/*
 * Supplies the steps that the aperture and shutter speed lists share: writing the current entry,
 * reading the list, and comparing the state before and after a change. A report from the camera
 * goes through Refresh, which takes a snapshot, rebuilds through the derived class and passes the
 * differences on. The derived classes use the same snapshot for their own notices.
 */
#include "capabilities/curlew/exposurevalues/ExposureValues.h"

#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/ListedValues.h"
#include "capabilities/skeleton/OperationGrant.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

bool CamletExposureValueList::WriteToDevice() {
    // The index can lie past the end, for instance after a shutter rebuild whose value is not
    // listed; the write is then refused before the camera is called.
    if (CurrentIndex() >= ListSize()) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    ov::DeviceValueRecord record = Links().Request();
    record.value.current = static_cast<i32>(ValueAt(CurrentIndex()));
    if (!Links().CallDevice(*this, Descriptor().setSlot, record)) return false;
    value_ = record.value.current;
    return true;
}

CamletExposureValueList::Before CamletExposureValueList::Remember() const {
    // The list is copied because a rebuild clears the entries it would be compared with.
    return Before{value_, Description().operations, Description().visibility, mode_, ov::ListedValues(*this)};
}

bool CamletExposureValueList::AvailabilityChanged(const Before& before) const {
    return Description().operations != before.operations || Description().visibility != before.visibility ||
           mode_ != before.mode;
}

bool CamletExposureValueList::ListChanged(const Before& before) const { return ov::ListedValues(*this) != before.list; }

void CamletExposureValueList::Append(i32 value) {
    Entries().push_back(EnumEntry{static_cast<u32>(value), TextOf(value)});
}

void CamletExposureValueList::ClearList() {
    Entries().clear();
    GetPackedStringSize();
}

bool CamletExposureValueList::ReadList(ov::DeviceValueRecord& record) {
    record = Links().Request();
    return Links().CallDevice(*this, Descriptor().getSlot, record);
}

void CamletExposureValueList::SetAvailability(bool settable, bool unavailable) {
    SetOperationAndUnavailable(*this, kOvTARNCapOperation_Set, settable, unavailable);
}

bool CamletExposureValueList::Settable() const { return (Description().operations & kOvTARNCapOperation_Set) != 0; }

bool CamletExposureValueList::Refresh() {
    const Before before = Remember();
    // The derived class's step comes first so that the rebuild works with fresh flags; if either
    // fails, nothing is reported.
    if (!BeforeReportedRebuild() || !RebuildValueList()) return false;
    PropertyChanges changes;
    changes.list = ListChanged(before);
    changes.value = value_ != before.value;
    changes.operations = Description().operations != before.operations;
    changes.visibility = Description().visibility != before.visibility;
    return ReportRefresh(*this, changes);
}

}  // namespace ov::curlew

/*
 * Rereads the camera on a sibling's notice or a camera report, and compares the state before and
 * after to decide what to announce.
 */
#include "capabilities/lens/SiblingFollowers.h"

#include "capabilities/skeleton/AnnounceChange.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

bool COvCapFollowsSibling::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    const u32 before = Current();
    if (!ReadFromDevice()) return false;
    return Current() == before || AnnounceChange(*this, notify, kOvCapEvent_ValueChanged);
}

bool COvCapRefreshedList::Refresh() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // Reached only after a successful call, which is why a failure leaves the list untouched.
    RefreshList(record);
    return true;
}

bool COvCapRefreshedList::TakePushed(i32) {
    // Copies, because Refresh replaces both list and value. The pushed value is ignored in favour
    // of a full read.
    const std::vector<u32> list = Values();
    const u32 cached = CachedValue();
    if (!Refresh()) return false;
    PropertyChanges changes;
    changes.list = Values() != list;
    changes.value = CachedValue() != cached;
    return ReportRefresh(*this, changes);
}

}  // namespace ov

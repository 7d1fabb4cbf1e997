/*
 * Keeps the mode list, its current entry and Set in agreement with the recording status and the
 * mode last read. BuildValueList and UpdateAvailability both depend on LastMode, so a camera
 * report reads the mode before running them. Sibling notices use the same two steps, and either
 * path fires at most one event. The automatic type only puts a check in front of the inherited
 * write.
 */
#include "capabilities/moviewb/MovieWBMode.h"

#include <vector>

#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

constexpr u32 kAuto = 0;
constexpr u32 kSameAsPhoto = static_cast<u32>(kOvMovieWBMode_SameAsPhoto);

}  // namespace

bool COvCapMovieWBMode::FirstEvaluation() {
    // With 15 as the last mode, the first list keeps every fixed entry even during a recording.
    // The recording notice below rebuilds it from the mode actually read.
    SetLastMode(kSameAsPhoto);
    BuildValueList();
    if (!ReadFromDevice()) return false;
    if (!OnIDChanged(kOvCapId_SpotWBMode, 0) || !OnIDChanged(kOvCapId_MovRecInCardStatus, 0)) return false;
    return NotifyFirstValue(0);
}

bool COvCapMovieWBMode::BuildValueList() {
    std::vector<u32> before;
    for (u32 i = 0; i < ListSize(); ++i) before.push_back(ValueAt(i));
    const bool recording = Links().SiblingValue(kOvCapId_MovRecInCardStatus) == 1;
    // While recording with mode 4 in force, 15 is dropped and the default becomes 0. With 15 in
    // force it stays, so the current mode still has an entry.
    const bool offerSameAsPhoto = !recording || LastMode() == kSameAsPhoto;
    Entries().clear();
    for (const ListEntry& e : Descriptor().fixedList) {
        if (e.value != kSameAsPhoto || offerSameAsPhoto) Entries().push_back(EnumEntry{e.value, e.textId});
    }
    // Both lookups follow the refill, since leaving out an entry can move the positions of others.
    SetDefaultIndex(IndexOf(offerSameAsPhoto ? kSameAsPhoto : kAuto));
    SetCurrentIndex(IndexOf(LastMode()));
    GetPackedStringSize();
    // Only the listed values are compared; a different current entry alone does not count as a
    // change.
    if (before.size() != ListSize()) return true;
    for (u32 i = 0; i < ListSize(); ++i) {
        if (before[i] != ValueAt(i)) return true;
    }
    return false;
}

bool COvCapMovieWBMode::UpdateAvailability() {
    PropertyLinks& links = Links();
    bool refused = links.SiblingValue(kOvCapId_SpotWBMode) == 1 ||
                   (links.Watcher() != nullptr && links.Watcher()->IsReadOnlyMode());
    if (!refused) {
        refused = links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1 && LastMode() == kSameAsPhoto;
    }
    return GrantSet(*this, !refused);
}

bool COvCapMovieWBMode::OnIDChanged(u32 capabilityId, u32) {
    bool operationsChanged = false;
    if (capabilityId == kOvCapId_MovRecInCardStatus) {
        const bool listChanged = BuildValueList();
        operationsChanged = UpdateAvailability();
        // The description event stands for a change of Set as well, so no second event follows.
        if (listChanged) {
            FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
            return true;
        }
    } else if (Links().Watches(capabilityId)) {
        operationsChanged = UpdateAvailability();
    }
    if (operationsChanged) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return true;
}

bool COvCapMovieWBMode::TakePushed(i32) {
    const u32 before = LastMode();
    if (!ReadFromDevice()) return false;
    const bool modeChanged = LastMode() != before;
    // If telling the observers fails, the list is not rebuilt, Set is not recomputed and no event
    // is fired.
    if (modeChanged && !NotifyObservers()) return false;
    const bool listChanged = BuildValueList();
    const bool operationsChanged = UpdateAvailability();
    u32 event = 0;
    if (listChanged) {
        event = kOvCapEvent_DescriptionChanged;
    } else if (operationsChanged) {
        // A new mode together with a changed Set is raised to a description change, so that one
        // event covers both.
        event = modeChanged ? kOvCapEvent_DescriptionChanged : kOvCapEvent_AvailabilityChanged;
    } else if (modeChanged) {
        event = kOvCapEvent_ValueChanged;
    }
    if (event != 0) FireEvent(event, CapabilityId());
    return true;
}

bool COvCapMovieWBAutoType::WriteToDevice() {
    if (Current() == 0) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    return COvPropertyCap::WriteToDevice();
}

}  // namespace ov

/*
 * Holds a listed value and its default, taken from the camera or, in movie view, fixed at 5 and 2
 * without a request. Movie view means that the live-view status is not 0 and the selector is 1;
 * OnIDChanged works it out and ReadFromDevice branches on it. Pushes and sibling changes both
 * compare the state before and after a refresh, tell the observers of a new value first and then
 * send the event.
 */
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/ListedValues.h"
#include "capabilities/storage/StorageSettings.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// What movie live view records, and the default it reports then.
constexpr u32 kJpegFineStar = 5;
// Also the value held before the first read.
constexpr u32 kJpegNormal = 2;

}  // namespace

bool COvCapCompressionLevel::FirstEvaluation() {
    value_ = kJpegNormal;
    SetCurrentIndex(0);
    // Starting from false makes the first read ask the camera. The OnIDChanged call below then
    // finds out whether movie view is on and, if so, reads again to take the fixed pair.
    movieView_ = false;
    BuildList();
    if (!ReadFromDevice()) return false;
    if (!OnIDChanged(kOvCapId_LiveViewSelector, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapCompressionLevel::ReadFromDevice() {
    u32 value = kJpegFineStar;
    u32 defaultValue = kJpegNormal;
    if (!movieView_) {
        DeviceValueRecord record = Links().Request();
        if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
        value = static_cast<u32>(record.value.current);
        defaultValue = static_cast<u32>(record.value.defaultValue);
    }
    value_ = value;
    u32 index = IndexOf(value);
    // An unlisted value gets one rebuild of the list and a second search.
    if (index >= ListSize()) {
        BuildList();
        index = IndexOf(value);  // still not listed: no current entry
    }
    SetCurrentIndex(index);
    const u32 defaultIndex = IndexOf(defaultValue);
    // A default that is not listed falls back to the entry whose value is 0.
    SetDefaultIndex(defaultIndex < ListSize() ? defaultIndex : IndexOf(0));
    return true;
}

bool COvCapCompressionLevel::WriteToDevice() { return WriteCurrentEntry(*this, Links(), value_); }

// The pushed number is ignored: it only prompts a fresh read. In movie view the value is fixed, so
// there is nothing to refresh.
bool COvCapCompressionLevel::TakePushed(i32) {
    if (movieView_) return true;
    const u32 value = value_;
    const CapabilityDescription before = Description();
    const std::vector<u32> list = ListedValues(*this);
    BuildList();
    if (!ReadFromDevice()) return false;
    const bool valueChanged = value_ != value;
    if (valueChanged && !NotifyObservers()) return false;
    // One event at most: a changed list, operation or visibility is reported as a description
    // change, which takes the place of the value event.
    if (list != ListedValues(*this) || Description().operations != before.operations ||
        Description().visibility != before.visibility) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (valueChanged) {
        FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

bool COvCapCompressionLevel::OnIDChanged(u32 capabilityId, u32 notify) {
    const bool wasMovieView = movieView_;
    const PropertyLinks& links = Links();
    if (capabilityId == kOvCapId_LiveViewStatus || capabilityId == kOvCapId_LiveViewSelector) {
        movieView_ = links.SiblingValue(kOvCapId_LiveViewStatus) != 0 &&
                     links.SiblingValue(kOvCapId_LiveViewSelector) == 1;
    } else if (capabilityId != kOvCapId_SpotWBMode) {
        return true;
    }
    const bool endedMovieView = wasMovieView && !movieView_;
    const u32 value = value_;
    const bool operationsChanged =
        GrantSet(*this, links.SiblingValue(kOvCapId_SpotWBMode) != 1 && !movieView_);
    std::vector<u32> list;
    if (endedMovieView) {
        list = ListedValues(*this);
        BuildList();
    }
    // Both entering and leaving movie view need a read. With 2 held, entering makes the value 5
    // and so counts as a value change; leaving asks the camera again.
    if (movieView_ != wasMovieView && !ReadFromDevice()) return false;
    PropertyChanges changes;
    changes.list = endedMovieView && list != ListedValues(*this);
    changes.value = value_ != value;
    changes.operations = operationsChanged;
    // Observers hear of a new value even when notify is 0, which is passed to SendChangeEvent
    // alone.
    if (changes.value && !NotifyObservers()) return false;
    SendChangeEvent(changes, notify);
    return true;
}

}  // namespace ov

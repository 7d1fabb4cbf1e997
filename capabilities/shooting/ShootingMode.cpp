/*
 * Keeps the shooting mode's value list, current index and cached value in step with live view,
 * recording and the camera. A live-view change swaps the list first and then reads the camera,
 * because the value has to be looked up in the new list. Select sets index and cached value
 * together for both kinds of read, and TakePushed does the same for a reported value.
 */
#include "capabilities/shooting/ShootingSettings.h"

#include <iterator>

#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// Movie live view offers only these.
constexpr u32 kShortList[] = {0, 2};
constexpr u32 kFullList[] = {0, 1, 2, 3, 11};

}  // namespace

bool COvCapShootingMode::FirstEvaluation() {
    SetCachedValue(0);
    SetDefaultIndex(IndexOf(0));
    if (!RebuildValueList()) return false;
    return COvPropertyCap::FirstEvaluation();  // the read, Set by the recording, the first notice
}

// With the short list, a camera value of 3 and `otherwise` 0, the mode becomes 0 at index 0. The
// fallback itself is not checked for being listed; 0 is in both lists.
void COvCapShootingMode::Select(u32 value, u32 otherwise) {
    if (IndexOf(value) >= ListSize()) value = otherwise;
    SetCurrentIndex(IndexOf(value));
    SetCachedValue(value);
}

bool COvCapShootingMode::RebuildValueList() {
    PropertyLinks& links = Links();
    const bool movieLiveView =
        links.SiblingValue(kOvCapId_LiveViewSelector) == 1 && links.SiblingValue(kOvCapId_LiveViewStatus) != 0;
    // Recorded before the camera is asked, so OnIDChanged can tell that the list switched even if
    // the read is refused.
    fullList_ = !movieLiveView;
    if (fullList_) {
        Values().assign(std::begin(kFullList), std::end(kFullList));
    } else {
        Values().assign(std::begin(kShortList), std::end(kShortList));
    }
    DeviceValueRecord record = links.Request();
    if (!links.CallDevice(*this, Descriptor().getSlot, record)) return false;
    Select(static_cast<u32>(record.value.current), 0);
    return true;
}

bool COvCapShootingMode::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    Select(static_cast<u32>(record.value.current), static_cast<u32>(record.value.defaultValue));
    return true;
}

bool COvCapShootingMode::TakePushed(i32 value) {
    const u32 index = IndexOf(static_cast<u32>(value));
    // A value the present list lacks, such as 3 during movie live view, is dropped and still
    // counts as handled.
    if (index >= ListSize() || index == CurrentIndex()) return true;
    SetCurrentIndex(index);
    SetCachedValue(static_cast<u32>(value));
    return NotifyObservers();
}

bool COvCapShootingMode::OnIDChanged(u32 capabilityId, u32 notify) {
    const bool liveView = capabilityId == kOvCapId_LiveViewStatus || capabilityId == kOvCapId_LiveViewSelector;
    if (!liveView && capabilityId != kOvCapId_MovRecInCardStatus) return true;
    const bool fullBefore = fullList_;
    const u32 before = Operations();
    if (liveView) RebuildValueList();  // a refused read keeps the new list; Set is decided all the same
    const bool recording = Links().SiblingValue(kOvCapId_MovRecInCardStatus) == 1;
    // Recording takes Set away and its end gives it back; the other operations stay.
    SetOperations(recording ? before & ~kOvTARNCapOperation_Set : before | kOvTARNCapOperation_Set);
    if (Operations() == before && fullList_ == fullBefore) return true;
    // Observers hear of the change even when notify is 0, which holds back only the event.
    if (!NotifyObservers()) return false;
    if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

}  // namespace ov

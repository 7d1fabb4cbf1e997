/*
 * Recomputes the recording status when either of its two siblings gives notice, and supplies the
 * live-view test for the prohibition class.
 */
#include "capabilities/curlew/scenestorage/RecordingAndClock.h"

#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"

namespace ov::curlew {

namespace {

constexpr i32 kLiveViewOn = 1;
// The prohibition word's bit that tells a recording to the card runs.
constexpr u32 kRecordingBit = 0x400;

}  // namespace

bool COvCapMovRecInCardStatus::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_LiveViewStatus && capabilityId != kOvCapId_MovRecInCardProhibit) return true;
    PropertyLinks& links = Links();
    const bool liveView = links.SiblingValue(kOvCapId_LiveViewStatus) == kLiveViewOn;
    const u32 prohibit = static_cast<u32>(links.SiblingValue(kOvCapId_MovRecInCardProhibit));
    const u32 before = Current();
    // The bit counts only in live view: a word of 0x401 gives 1 while live view runs and 0
    // otherwise.
    SetCurrent(liveView && (prohibit & kRecordingBit) != 0 ? 1 : 0);
    PropertyChanges changes;
    changes.value = Current() != before;
    changes.operations = GrantSet(*this, liveView);
    // Observers are told before the event goes out. If that fails, the subject's error becomes
    // this object's error and no event is sent.
    if (changes.value && !Subject().Notify(CapabilityId(), notify)) {
        Error().CopyFrom(&Subject());
        return false;
    }
    SendChangeEvent(changes, notify);
    return true;
}

bool COvCapMovRecInCardProhibit::LiveViewRuns(i32 status) const { return status == kLiveViewOn; }

}  // namespace ov::curlew

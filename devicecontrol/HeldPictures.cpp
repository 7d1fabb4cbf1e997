#include "devicecontrol/HeldPictures.h"

#include <algorithm>

#include "framework/module/EntryClock.h"

namespace ov {

bool HeldPictures::Holds(std::uint32_t handle) const {
    return std::find(handles_.begin(), handles_.end(), handle) != handles_.end();
}

HeldPictures::Step HeldPictures::Poll(bool earlierInHand, bool oneOpen) {
    if (handles_.empty() || !earlierInHand || oneOpen) {
        unopenedPolls_ = 0;
        if (handles_.empty()) return Step::Nothing;
        return earlierInHand ? Step::Wait : Step::Announce;
    }
    // A host that steps its idle source without a pause makes its polls in a few milliseconds: the chance
    // lasts for a time as well.
    const std::uint32_t now = EntryNow();
    if (unopenedPolls_++ == 0) unopenedSince_ = now;
    if (unopenedPolls_ < kFairChancePolls || now - unopenedSince_ < kFairChanceMs) return Step::Wait;
    unopenedPolls_ = 0;
    return Step::GiveUp;
}

std::uint32_t HeldPictures::Take() {
    if (handles_.empty()) return 0;
    const std::uint32_t handle = handles_.front();
    handles_.pop_front();
    return handle;
}

void HeldPictures::Clear() {
    handles_.clear();
    unopenedPolls_ = 0;
}

void LetGoOfReadAhead(IOvRM5DeviceControl& control, i32 deviceId, u32 handle) {
    // Cut short while the read-ahead reads it, then out of the queue.
    DataReadRequest abort{};
    abort.sourceId = static_cast<u32>(deviceId);
    abort.objectHandle = handle;
    control.AbortDataRead(&abort);
    DataReadRequest drop{};
    drop.sourceId = static_cast<u32>(deviceId);
    drop.objectHandle = handle;
    control.EndDataRead(&drop);
}

}  // namespace ov

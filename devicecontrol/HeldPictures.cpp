#include "devicecontrol/HeldPictures.h"

#include <algorithm>

#include "framework/module/EntryClock.h"

namespace ov {

bool HeldPictures::Holds(std::uint32_t handle) const {
    return std::find(handles_.begin(), handles_.end(), handle) != handles_.end();
}

HeldPictures::Step HeldPictures::Poll(bool earlierInHand, bool oneOpen) {
    if (!earlierInHand) told_ = false;
    if (handles_.empty() || !earlierInHand || oneOpen) {
        if (handles_.empty()) return Step::Nothing;
        return earlierInHand ? Step::Wait : Step::Announce;
    }
    // Objects in hand the host was never told of (cached unannounced): their chance starts now.
    if (!told_) Told();
    if (EntryNow() - toldAt_ < kFairChanceMs) return Step::Wait;
    told_ = false;
    return Step::GiveUp;
}

void HeldPictures::Told() {
    told_ = true;
    toldAt_ = EntryNow();
}

std::uint32_t HeldPictures::Take() {
    if (handles_.empty()) return 0;
    const std::uint32_t handle = handles_.front();
    handles_.pop_front();
    return handle;
}

void HeldPictures::Clear() {
    handles_.clear();
    told_ = false;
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

#include "devicecontrol/HeldPictures.h"

#include "contracts/TarnTypes.h"

namespace ov {

HeldPictures::Step HeldPictures::Poll(bool earlierObjects, bool oneOpen) {
    if (handles_.empty() || !earlierObjects || oneOpen) {
        unopenedPolls_ = 0;
        if (handles_.empty()) return Step::Nothing;
        return earlierObjects ? Step::Wait : Step::Announce;
    }
    if (++unopenedPolls_ < kFairChancePolls) return Step::Wait;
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

void LetGoOfObject(IOvRM5DeviceControl& control, IOvUnknown* source, i32 deviceId, u32 handle, bool tellHost) {
    // Cut short while the read-ahead reads it, then out of the queue: the pictures behind it move up.
    DataReadRequest abort{};
    abort.sourceId = static_cast<u32>(deviceId);
    abort.objectHandle = handle;
    control.AbortDataRead(&abort);
    DataReadRequest drop{};
    drop.sourceId = static_cast<u32>(deviceId);
    drop.objectHandle = handle;
    control.EndDataRead(&drop);
    if (OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(source, kOvIID_ChildManager)) {
        children->RemoveId(handle);
    }
    if (tellHost) control.NotifySource(deviceId, kOvTARNEvent_RemoveChild, handle);
}

}  // namespace ov

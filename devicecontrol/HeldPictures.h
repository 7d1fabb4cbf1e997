#pragma once
// Pictures the camera announces while the host still has an earlier camera object of the same source
// wait here, in the camera's order (the order of the read-ahead), so that the host hears of one at a
// time while the camera's other events keep coming. The earlier objects keep the next picture waiting
// for as long as the host has one of them open; with none open they get a fair chance of
// kFairChancePolls event polls of the source, after which the host is taken to have given them up.
#include <cstdint>
#include <deque>

#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

class HeldPictures {
public:
    static constexpr std::uint32_t kFairChancePolls = 50;

    enum class Step : std::uint8_t {
        Nothing,   // no picture waits
        Wait,      // the earlier objects keep it waiting
        GiveUp,    // the earlier objects had their chance: let go of them, then announce
        Announce,  // nothing earlier is left: announce the first picture that waits
    };

    // A new picture: held (true) when earlier objects are left or pictures wait already; else it may be
    // announced at once.
    bool HoldBehind(bool earlierObjects, std::uint32_t handle) {
        if (!earlierObjects && handles_.empty()) return false;
        handles_.push_back(handle);
        return true;
    }
    // One event poll of the source: whether earlier objects are left, and whether the host has one
    // of them open.
    Step Poll(bool earlierObjects, bool oneOpen);
    // The first picture that waits, taken out; 0 when none does.
    std::uint32_t Take();
    void Clear();

    // A device control's step at the start of each event poll, over its cache (a map from handle to an
    // entry with an `announced` byte): the cached objects given up (forget(handle, hostWasTold)) once
    // their chance is over, then the first picture that waits announced (announce(handle)) when
    // nothing earlier is left. Answers what the announcement answered, else true.
    template <class Cache, class Forget, class Announce>
    bool Advance(IOvUnknown* source, Cache& cache, Forget forget, Announce announce);

private:
    std::deque<std::uint32_t> handles_;
    std::uint32_t unopenedPolls_ = 0;  // polls with a picture waiting and no earlier object open
};

// Whether the host has one of the cached camera objects (a map keyed by handle) open as an item of
// the source.
template <class Cache>
bool HostHasOneOpen(IOvUnknown* source, const Cache& cache) {
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(source, kOvIID_ChildManager);
    if (!children) return false;
    for (const auto& entry : cache) {
        if (children->FindOpen(entry.first) != nullptr) return true;
    }
    return false;
}

template <class Cache, class Forget, class Announce>
bool HeldPictures::Advance(IOvUnknown* source, Cache& cache, Forget forget, Announce announce) {
    switch (Poll(!cache.empty(), HostHasOneOpen(source, cache))) {
    case Step::Nothing:
    case Step::Wait:
        return true;
    case Step::GiveUp:
        while (!cache.empty()) {
            const std::uint32_t handle = cache.begin()->first;
            forget(handle, cache.begin()->second->announced != 0);
        }
        break;
    case Step::Announce:
        break;
    }
    return announce(Take());
}

// Lets go of a camera object the host gave up: a read-ahead of it is dropped (what the camera still
// holds of it stays there), its id leaves the source's children and, with tellHost, the host hears that
// it is gone (module event 1). The device control forgets its own records of it. Answers nothing: the
// device control's carrier may be left with the reason of a step that found nothing to drop.
void LetGoOfObject(IOvRM5DeviceControl& control, IOvUnknown* source, i32 deviceId, u32 handle, bool tellHost);

}  // namespace ov

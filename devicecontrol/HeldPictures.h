#pragma once
// Pictures the camera announces while the host still has an earlier camera object of the same source in
// hand wait here, in the camera's order (the order of the read-ahead), so that the host hears of one at a
// time while the camera's other events keep coming. An earlier object is in hand until the read-ahead lets
// go of it: it keeps the next picture waiting for as long as the host has its item open; with none open
// the earlier objects get a fair chance of kFairChanceMs on the entry point's clock from the host's
// announcement of them, after which the read-ahead lets go of them and the next picture is announced. The
// chance is time, not polls: a poll lasts as long as the link takes to answer, so a count of polls would
// grow with a slow link's delay. An object let go of stays the host's to take: a child of the source whose
// data are read straight from the camera. A picture the camera could not describe yet, as while its link
// answers busy or the camera answers a passing error, waits here too, before the others, until it can be
// described and announced, or is given up (contracts/DescriptionFailure.h): busy has no clock; a passing
// failure is bounded by the device layer's one bound of the picture's descriptions, which answers the
// module's refusal once it is over.
#include <cstdint>
#include <deque>
#include <vector>

#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

class HeldPictures {
public:
    // A host hears of a picture inside an event poll and may open it as the poll returns; one that first
    // finishes what it was doing (a window's messages, its next poll) has two seconds: dozens of polls at
    // the pace of a timer or of a loop that polls as it idles, two at one a second.
    static constexpr std::uint32_t kFairChanceMs = 2000;

    enum class Step : std::uint8_t {
        Nothing,   // no picture waits
        Wait,      // the earlier objects in hand keep it waiting
        GiveUp,    // the earlier objects had their chance: given up for now (read-ahead let go), then announce
        Announce,  // nothing earlier is in hand: announce the first picture that waits
    };

    // A new picture: held (true) when earlier objects are in hand or pictures wait already; else it may be
    // announced at once.
    bool HoldBehind(bool earlierInHand, std::uint32_t handle) {
        if (!earlierInHand && handles_.empty()) return false;
        handles_.push_back(handle);
        return true;
    }
    // A picture the camera could not describe now: it waits before every other, and the next poll that
    // finds nothing earlier in hand describes and announces it.
    void HoldFirst(std::uint32_t handle) { handles_.push_front(handle); }
    // The host was told of a camera object now: the fair chance of the objects in hand starts.
    void Told();
    bool Holds(std::uint32_t handle) const;
    // One event poll of the source, now: whether earlier objects are in hand, and whether the host has
    // one of them open.
    Step Poll(bool earlierInHand, bool oneOpen);
    // The first picture that waits, taken out; 0 when none does.
    std::uint32_t Take();
    void Clear();

    // A device control's step at the start of each event poll, over its cache (a map from handle to an
    // entry with a `letGo` byte): the objects in hand given up for now (giveUp(handle)) once their chance is
    // over, then the first picture that waits announced (announce(handle)) when nothing earlier is in hand.
    // Answers what the announcement answered, else true.
    template <class Cache, class GiveUp, class Announce>
    bool Advance(IOvUnknown* source, Cache& cache, GiveUp giveUp, Announce announce);

private:
    std::deque<std::uint32_t> handles_;
    bool told_ = false;         // the chance started, at:
    std::uint32_t toldAt_ = 0;  // the entry point's clock
};

// Whether any of the cached camera objects (a map keyed by handle) is still in the read-ahead's hands.
template <class Cache>
bool AnyInHand(const Cache& cache) {
    for (const auto& entry : cache) {
        if (entry.second->letGo == 0) return true;
    }
    return false;
}

// Whether the host has one of the cached camera objects still in hand open as an item of the source.
template <class Cache>
bool HostHasOneInHandOpen(IOvUnknown* source, const Cache& cache) {
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(source, kOvIID_ChildManager);
    if (!children) return false;
    for (const auto& entry : cache) {
        if (entry.second->letGo == 0 && children->FindOpen(entry.first) != nullptr) return true;
    }
    return false;
}

template <class Cache, class GiveUp, class Announce>
bool HeldPictures::Advance(IOvUnknown* source, Cache& cache, GiveUp giveUp, Announce announce) {
    switch (Poll(AnyInHand(cache), HostHasOneInHandOpen(source, cache))) {
    case Step::Nothing:
    case Step::Wait:
        return true;
    case Step::GiveUp: {
        std::vector<std::uint32_t> inHand;
        for (const auto& entry : cache) {
            if (entry.second->letGo == 0) inHand.push_back(entry.first);
        }
        for (const std::uint32_t handle : inHand) giveUp(handle);
        break;
    }
    case Step::Announce:
        break;
    }
    return announce(Take());
}

// The read-ahead of a camera object cut short and dropped (what the camera holds of it stays there), so
// that the pictures behind it move up. Answers nothing: the device control's carrier may be left with the
// reason of a step that found nothing to drop.
void LetGoOfReadAhead(IOvRM5DeviceControl& control, i32 deviceId, u32 handle);

}  // namespace ov

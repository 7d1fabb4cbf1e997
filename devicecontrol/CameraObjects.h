#pragma once
// What a device control knows of the camera objects of its sources, by handle, in the one place every path
// asks (the descriptions themselves stay in the module's cache):
//   pending    described and announced or about to be: the host's marks on it (deleted, transfer complete);
//              an object becomes pending only once the camera described it
//   gone       forgotten, and the camera no longer holds it (deleted, or it said so): its open is refused
//              until a new picture comes under the handle
//   held       a new picture waiting to be announced, behind the host's object in hand or for a
//              description (HeldPictures)
//   a movie    announced by the camera and waiting for a description
// Whether an event under a handle seen before is a new picture is the device layer's judgement; this side
// takes a new picture under a cached handle as replacing the earlier one.
#include <algorithm>
#include <cstdint>
#include <list>
#include <optional>
#include <set>
#include <vector>

#include "devicecontrol/HeldPictures.h"

namespace ov {

template <class Pending>
class CameraObjects {
public:
    Pending* FindPending(std::uint32_t handle) {
        auto it = std::find_if(pending_.begin(), pending_.end(), [handle](const Pending& p) { return p.handle == handle; });
        return it == pending_.end() ? nullptr : &*it;
    }
    bool IsPending(std::uint32_t handle) { return FindPending(handle) != nullptr; }
    // A described object: pending from now on, its description loaded.
    void Adopt(Pending pending) {
        pending.infoLoaded = 1;
        pending_.push_back(pending);
    }
    void DropPending(std::uint32_t handle) {
        std::erase_if(pending_, [handle](const Pending& p) { return p.handle == handle; });
    }
    // The host deleted it through the module: the camera holds it no longer.
    void MarkDeleted(std::uint32_t handle) {
        if (Pending* p = FindPending(handle)) p->deleted = 1;
    }
    // Whether the camera no longer holds it: deleted, or reported gone.
    bool KnownGone(std::uint32_t handle) {
        const Pending* p = FindPending(handle);
        return gone_.count(handle) != 0 || (p != nullptr && p->deleted);
    }
    // Forgotten: no longer pending; gone, when the camera holds it no longer (remembered for its opens).
    void Forget(std::uint32_t handle, bool gone) {
        if (gone || KnownGone(handle)) gone_.insert(handle);
        DropPending(handle);
    }
    // Asked again and the camera has no such object.
    void NoteGone(std::uint32_t handle) { gone_.insert(handle); }
    // A new picture under the handle: nothing of an earlier one refuses it.
    void Renew(std::uint32_t handle) { gone_.erase(handle); }

    HeldPictures& Held() { return held_; }

    std::optional<std::uint32_t> FirstMovie() const {
        if (movies_.empty()) return std::nullopt;
        return movies_.front();
    }
    // A movie the camera could not describe yet: it waits in its place in line.
    void MovieWaits(std::uint32_t handle) {
        if (std::find(movies_.begin(), movies_.end(), handle) == movies_.end()) movies_.push_back(handle);
    }
    void MovieDone(std::uint32_t handle) { std::erase(movies_, handle); }

    // The module object opened again: nothing pending.
    void ClearPending() { pending_.clear(); }
    // The source closed: nothing of its camera's objects stays.
    void ClearSource() {
        held_.Clear();
        movies_.clear();
        gone_.clear();
    }

private:
    std::list<Pending> pending_;
    std::set<std::uint32_t> gone_;
    HeldPictures held_;
    std::vector<std::uint32_t> movies_;  // in the camera's order
};

}  // namespace ov

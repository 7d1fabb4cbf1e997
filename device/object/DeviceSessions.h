#pragma once
// What both device objects do alike with their sessions by device id (each module's SessionRecord):
// a second open of an open session only counts it (and answers the model flags its first open had), a
// session the camera aborted is opened anew.
#include <cstdint>
#include <memory>
#include <new>

namespace ov {

// The session record of a device id; null when none is kept.
template <class Sessions>
auto FindSessionOf(Sessions& sessions, std::int32_t deviceId) -> decltype(sessions.begin()->second.get()) {
    auto it = sessions.find(deviceId);
    return it == sessions.end() ? nullptr : it->second.get();
}

// True when an open session of the id was counted once more, its model flags written to modelFlags (when
// given): every source of the camera masks its capabilities alike. An aborted one is dropped.
template <class Sessions>
bool CountOpenSession(Sessions& sessions, std::int32_t deviceId, std::int32_t* modelFlags) {
    auto it = sessions.find(deviceId);
    if (it == sessions.end()) return false;
    if (it->second->open) {
        ++it->second->openCount;
        if (modelFlags) *modelFlags = it->second->modelFlags;
        return true;
    }
    sessions.erase(it);
    return false;
}

// A new session record of the id on the camera's session handle; null when there is no memory.
template <class Record>
std::unique_ptr<Record> NewSessionRecord(std::int32_t deviceId, std::int32_t sessionHandle) {
    auto session = std::unique_ptr<Record>(new (std::nothrow) Record);
    if (session) {
        session->deviceId = deviceId;
        session->sessionHandle = sessionHandle;
    }
    return session;
}

}  // namespace ov

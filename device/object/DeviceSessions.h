#pragma once
// What both device objects do alike with their sessions (each module's SessionRecord): a second open of an
// open session only counts it (and answers the model flags its first open had); each record has a serial
// of its own, so that a source closes the very session it opened. The device layer keeps one camera
// session: a session the transport cut off (the camera pulled) is closed on the layer at the next list or
// open, whatever its count, or at its last holder's close if that comes first; its record is set aside,
// counted down by the closes of the sources that still hold it, while the camera, plugged in again, opens
// anew under the same id.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace ov {

// What became of the session record a source holds by its serial.
enum class HeldSession {
    kLive,  // the camera's open session
    kCut,   // the camera aborted it or the transport cut it off: the source's camera is gone
    kNone,  // no record of that serial (the device object was made anew since)
};

template <class Record>
class DeviceSessions {
public:
    // The open record of a device id; null when none is kept.
    Record* Find(std::int32_t deviceId) {
        auto it = current_.find(deviceId);
        return it == current_.end() ? nullptr : it->second.get();
    }
    const Record* Find(std::int32_t deviceId) const {
        auto it = current_.find(deviceId);
        return it == current_.end() ? nullptr : it->second.get();
    }
    // The serial of the device id's record (0: none); a source keeps it to close its own session.
    std::uint32_t Serial(std::int32_t deviceId) {
        const Record* record = Find(deviceId);
        return record ? record->serial : 0;
    }
    // Whether a close of the id with this serial (0: the id's record) has a record to count down.
    bool Holds(std::int32_t deviceId, std::uint32_t serial) { return RecordOf(deviceId, serial) != nullptr; }
    // The one answer every holder of a record meets at its next call: a source works only through the
    // record it holds, never through one another source opened under the camera's id since.
    HeldSession StateOf(std::int32_t deviceId, std::uint32_t serial) const {
        const Record* current = Find(deviceId);
        if (current != nullptr && current->serial == serial) return current->open ? HeldSession::kLive : HeldSession::kCut;
        for (const auto& record : setAside_) {
            if (record->serial == serial) return HeldSession::kCut;
        }
        return HeldSession::kNone;
    }
    // A holder learned that the camera of its session is gone (its transactions answer so): every other
    // holder meets it too, and the next list or open closes the session on the layer.
    void Cut(std::int32_t deviceId, std::uint32_t serial) {
        Record* current = Find(deviceId);
        if (current != nullptr && current->serial == serial) current->open = 0;
    }
    // Whether a record holds the layer's session: a session the layer keeps otherwise is no source's,
    // which none can use or close.
    bool HoldsLayer() const { return layerSerial_ != 0; }
    // The records, for a line of the debug output: "id#serial live|cut xCount [layer]" each, the set-aside
    // ones after "aside".
    std::string Describe() const {
        std::string text;
        auto add = [&](const Record& r) {
            text += " " + std::to_string(r.deviceId) + "#" + std::to_string(r.serial) + (r.open ? " live" : " cut") +
                    " x" + std::to_string(r.openCount) + (r.serial == layerSerial_ ? " layer" : "");
        };
        for (const auto& [id, record] : current_) add(*record);
        if (!setAside_.empty()) text += "; aside";
        for (const auto& record : setAside_) add(*record);
        return text.empty() ? " none" : text;
    }
    std::int32_t FirstId() const { return current_.empty() ? 0 : current_.begin()->first; }
    bool HasCurrent() const { return !current_.empty(); }

    // True when an open record of the id was counted once more, its model flags written to modelFlags
    // (when given): every source of the camera masks its capabilities alike. The caller sets the records
    // the camera aborted aside first (SetAsideCutOff).
    bool Count(std::int32_t deviceId, std::int32_t* modelFlags) {
        Record* record = Find(deviceId);
        if (record == nullptr) return false;
        ++record->openCount;
        if (modelFlags) *modelFlags = record->modelFlags;
        return true;
    }

    // A new record of the id on the session the layer has just opened, now the layer's; null when there
    // is no memory. A record the id still had is set aside for its holders.
    Record* Add(std::int32_t deviceId, std::int32_t sessionHandle) {
        auto record = std::unique_ptr<Record>(new (std::nothrow) Record);
        if (!record) return nullptr;
        record->deviceId = deviceId;
        record->sessionHandle = sessionHandle;
        record->serial = NextSerial();
        if (Find(deviceId) != nullptr) SetAside(deviceId);
        Record* kept = record.get();
        current_[deviceId] = std::move(record);
        layerSerial_ = kept->serial;
        return kept;
    }

    // One close of a session: of the id's record when serial is 0 or its own, else of the set-aside record
    // of that serial. When its last count goes, closeOnLayer(record) closes the session on the layer if the
    // layer still holds it (false: the close failed, the count stays); the record goes. False also when no
    // record matches.
    template <class CloseOnLayer>
    bool Release(std::int32_t deviceId, std::uint32_t serial, CloseOnLayer closeOnLayer) {
        Record* record = RecordOf(deviceId, serial);
        if (record == nullptr) return false;
        if (--record->openCount > 0) return true;
        if (record->serial == layerSerial_) {
            if (!closeOnLayer(*record)) {
                record->openCount = 1;
                return false;
            }
            layerSerial_ = 0;
        }
        if (record == Find(deviceId)) {
            current_.erase(deviceId);
        } else {
            std::erase_if(setAside_, [&](const auto& kept) { return kept.get() == record; });
        }
        return true;
    }

    // Every record the camera aborted (a poll handed the abort out), or that cutOff(record) finds cut off by
    // the transport: its session closed on the layer now, if the layer holds it (closeOnLayer), and the
    // record set aside for the sources that still hold it.
    template <class CutOff, class CloseOnLayer>
    void SetAsideCutOff(CutOff cutOff, CloseOnLayer closeOnLayer) {
        std::vector<std::int32_t> ids;
        for (auto& [id, record] : current_) {
            if (!record->open || cutOff(*record)) ids.push_back(id);
        }
        for (const std::int32_t id : ids) SetAside(id);
        CloseLayersIfSetAside(closeOnLayer);
        // Records no source holds any more stayed only for the layer's session.
        std::erase_if(setAside_, [&](const auto& record) {
            return record->openCount <= 0 && record->serial != layerSerial_;
        });
    }

    // The layer's session, if a set-aside record holds it, closed; the set-aside records dropped (the
    // device object's end).
    template <class CloseOnLayer>
    void CloseSetAside(CloseOnLayer closeOnLayer) {
        CloseLayersIfSetAside(closeOnLayer);
        setAside_.clear();
    }
    // The id's record dropped without a close.
    void Drop(std::int32_t deviceId) { current_.erase(deviceId); }

private:
    void SetAside(std::int32_t deviceId) {
        auto it = current_.find(deviceId);
        if (it == current_.end()) return;
        it->second->open = 0;
        // Kept while sources hold it, or while the layer's session is still its (closed at the next list or
        // open).
        if (it->second->openCount > 0 || it->second->serial == layerSerial_) setAside_.push_back(std::move(it->second));
        current_.erase(it);
    }
    // The record a close of the id with this serial counts down: the id's own when serial is 0 or its own,
    // else the set-aside one of that serial; null when none matches.
    Record* RecordOf(std::int32_t deviceId, std::uint32_t serial) {
        Record* current = Find(deviceId);
        if (current != nullptr && (serial == 0 || current->serial == serial)) return current;
        if (serial == 0) return nullptr;
        for (const auto& record : setAside_) {
            if (record->serial == serial) return record.get();
        }
        return nullptr;
    }
    // The layer's session closed if a set-aside record holds it.
    template <class CloseOnLayer>
    void CloseLayersIfSetAside(CloseOnLayer& closeOnLayer) {
        for (auto& record : setAside_) {
            if (record->serial == layerSerial_ && closeOnLayer(*record)) layerSerial_ = 0;
        }
    }

    // Serials come from one counter of the module file in the process, never 0: a source that outlived
    // a device object never meets its serial again in the next one.
    static std::uint32_t NextSerial() {
        static std::atomic<std::uint32_t> next{0};
        std::uint32_t serial = ++next;
        while (serial == 0) serial = ++next;
        return serial;
    }

    std::map<std::int32_t, std::unique_ptr<Record>> current_;
    std::vector<std::unique_ptr<Record>> setAside_;  // cut off, still held by sources
    std::uint32_t layerSerial_ = 0;  // the record whose session the device layer holds; 0: none
};

}  // namespace ov

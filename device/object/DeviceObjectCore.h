#pragma once
// What the device objects of both modules keep alike: the error triple, the queue of module events,
// the records of the listed devices, and the one call into the module's OvDevCtrlEntry that records a
// failure. Each module hands in its own entry and its own result-class to error-kind table.
#include "base/OvTypes.h"
#include "contracts/DevCtrlCommon.h"
#include "contracts/DeviceRequestRecords.h"
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace ov {

inline constexpr char kOvDeviceVendor[] = "ORVEL";
inline constexpr i32 kOvDeviceKind = 4;

// A listed device as the device object keeps it.
struct DeviceRecord {
    std::string vendor = kOvDeviceVendor;
    std::string name;  // the first identity text of the device
    std::string third;
    i32 deviceId = 0;
    i32 kind = kOvDeviceKind;
};

class DeviceObjectCore {
public:
    using KindOfClass = std::int32_t (*)(std::uint32_t resultClass);
    using DeviceCallback = std::int32_t (*)(std::int32_t deviceId, const char* name, void* userData);

    DeviceObjectCore(OvDevCtrlEntryProc entry, KindOfClass kindOf) : entry_(entry), kindOf_(kindOf) {}

    OvDevCtrlEntryProc Entry() const { return entry_; }
    // Whether the layer answers the session's value with the word, the module's "camera gone" for a
    // session the transport cut off. Sets no error: a question, not a failure.
    bool SessionValueIs(std::int32_t sessionHandle, DeviceControlResult word) const {
        SessionValueRecord value{sessionHandle, 0};
        return entry_(kOvDevCtrl_SessionValue, &value) == word;
    }
    // Whether the layer keeps a camera session: its session value answers other than the module's word
    // for no session. A question, not a failure.
    bool LayerKeepsSession(DeviceControlResult noSessionWord) const {
        SessionValueRecord value{kOvDevCtrlSessionHandle, 0};
        return entry_(kOvDevCtrl_SessionValue, &value) != noSessionWord;
    }
    // One entry command; a failure word sets the triple. True on success.
    bool Send(std::uint32_t command, void* record, std::int32_t line);
    // The word of the last command Send saw fail.
    DeviceControlResult LastFailure() const { return lastFailure_; }
    // One line of the module's debug output on a session open that failed, or that a stray session on the
    // layer held up: which step, what the layer answered, what became of the stray session, which records
    // the device object holds.
    static void ReportOpen(const char* module, std::int32_t deviceId, const char* step, DeviceControlResult word,
                           const char* stray, const std::string& records);
    // The command on the session the device object required: none (the object has set its error) sends
    // nothing; otherwise the record takes the session's handle and goes out.
    template <class Session, class Record>
    bool SendOnSession(const Session* session, std::uint32_t command, Record& record, std::int32_t line) {
        if (session == nullptr) return false;
        record.session = session->sessionHandle;
        return Send(command, &record, line);
    }

    bool ClearError();
    void GetLastError(std::int32_t* kind, std::int32_t* location, std::int32_t* detail) const;
    void SetErrorFromResult(DeviceControlResult result, std::int32_t line);
    void SetError(std::int32_t kind, std::int32_t line, std::int32_t detail);
    void SetErrorFromPair(const std::int32_t* classAndDetail, std::int32_t line);
    std::int32_t ErrorKind() const { return kind_; }

    void PushEvent(std::int32_t event, std::int32_t p1, std::int32_t p2);
    // The oldest event, or zeros when none waits.
    void PopEvent(std::int32_t* event, std::int32_t* p1, std::int32_t* p2);
    bool HasEvents() const { return !events_.empty(); }
    // The error triple as an event: (kind, location, detail).
    void PushErrorTriple() { PushEvent(kind_, location_, detail_); }

    // A listed device named by its first identity text; kind 7 (no memory) or 5 (already listed) and
    // false when it cannot be kept.
    bool AddDevice(std::int32_t deviceId, const char (&name)[kOvIdentityTextSize], std::int32_t line);
    bool ForgetDevice(std::int32_t deviceId);
    bool ForgetAllDevices();
    // The ids of the listed devices, ascending.
    std::set<std::int32_t> ListedIds() const;
    // The name of a listed device; kind 8 for one not listed.
    bool GetDeviceName(SourceNameRecord& record);
    // The callback for every listed device in identifier order; its first non-zero answer becomes the
    // error kind and ends with false.
    bool CallForEachDevice(DeviceCallback callback, void* userData, std::int32_t line);

private:
    struct Event {
        std::int32_t event, p1, p2;
    };
    OvDevCtrlEntryProc entry_;
    KindOfClass kindOf_;
    DeviceControlResult lastFailure_ = 0;
    std::int32_t kind_ = 0;
    std::int32_t detail_ = 0;
    std::int32_t location_ = 0;
    std::deque<Event> events_;
    std::map<std::int32_t, std::unique_ptr<DeviceRecord>> devices_;
};

}  // namespace ov

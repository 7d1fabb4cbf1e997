// A test host for TARNEntryPoint: records every completion and every event its procedures receive.
#pragma once

#include <cstring>
#include <mutex>
#include <vector>

#include "contracts/TarnRecords.h"

namespace ov::hosttest {

struct Completion {
    TARNObjectRecord* object;
    std::uint32_t command;
    std::uint32_t param;
    std::uint32_t dataType;
    std::uint64_t data;
    std::uint64_t hostRef;
    std::int32_t result;
};

struct Event {
    std::uint64_t hostRef;
    std::uint32_t event;
    std::uint64_t data;
};

inline std::vector<Completion> g_completions;
inline std::vector<Event> g_events;
// A host calling on two threads hears from the module on both: what a procedure records, and a look at it
// while another thread may call, take this.
inline std::mutex g_recording;

inline void RecordCompletion(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param,
                             std::uint32_t dataType, std::uint64_t data, std::uint64_t hostRef, std::int32_t result) {
    std::lock_guard<std::mutex> guard(g_recording);
    g_completions.push_back({object, command, param, dataType, data, hostRef, result});
}

inline std::int32_t RecordEvent(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data) {
    std::lock_guard<std::mutex> guard(g_recording);
    g_events.push_back({hostRef, event, data});
    return 0;
}

inline std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// A record as a host leaves it before Open: every byte set, so untouched fields stand out.
inline TARNObjectRecord BlankRecord(std::uint64_t hostRef) {
    TARNObjectRecord record;
    std::memset(&record, 0xAB, sizeof record);
    record.hostRef = hostRef;
    return record;
}

}  // namespace ov::hosttest

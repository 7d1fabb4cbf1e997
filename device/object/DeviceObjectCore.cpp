/*
 * Keeps an error triple, an event queue and a list of device records for a device object, and
 * passes commands to the entry function it was given. Failures end in SetError, either directly or
 * after the result class has gone through the supplied kind table. Success does not reset the
 * triple; ClearError does.
 */
#include "device/object/DeviceObjectCore.h"
#include "contracts/ErrorKinds.h"
#include "device/object/DebugLine.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace ov {

namespace {
constexpr std::int32_t kLocationBase = 0xEE0000;
}  // namespace

bool DeviceObjectCore::Send(std::uint32_t command, void* record, std::int32_t line) {
    const DeviceControlResult result = entry_(command, record);
    if (DeviceControlSucceeded(result)) return true;
    // Keeps the whole word, since the triple holds only the mapped kind and the low 24 bits. A
    // later success does not reset it.
    lastFailure_ = result;
    SetErrorFromResult(result, line);
    return false;
}

void DeviceObjectCore::ReportOpen(const char* module, std::int32_t deviceId, const char* step, DeviceControlResult word,
                                  const char* stray, const std::string& records) {
    char head[200];
    std::snprintf(head, sizeof head, "%s: camera %d: %s answered 0x%08X; %s; records:", module,
                  static_cast<int>(deviceId), step, static_cast<unsigned>(word), stray);
    // The records are joined on as a string, so however long they are they are not cut by the
    // 200-byte buffer, which limits only the head.
    WriteDebugLine(head + records);
}

bool DeviceObjectCore::ClearError() {
    kind_ = detail_ = location_ = 0;
    return true;
}

void DeviceObjectCore::GetLastError(std::int32_t* kind, std::int32_t* location, std::int32_t* detail) const {
    if (kind) *kind = kind_;
    if (location) *location = location_;
    if (detail) *detail = detail_;
}

void DeviceObjectCore::SetErrorFromResult(DeviceControlResult result, std::int32_t line) {
    // The class selects the kind, and the low 24 bits are the detail.
    SetError(kindOf_(DeviceControlClass(result)), line, static_cast<std::int32_t>(result & 0xFFFFFF));
}

void DeviceObjectCore::SetError(std::int32_t kind, std::int32_t line, std::int32_t detail) {
    kind_ = kind;
    detail_ = detail;
    location_ = kLocationBase + line;
}

void DeviceObjectCore::SetErrorFromPair(const std::int32_t* classAndDetail, std::int32_t line) {
    if (classAndDetail == nullptr) return SetError(kOvErrorKind_Unexpected, line, 0);
    // The first element is a class still to be mapped; the second is stored as the detail
    // unmasked.
    SetError(kindOf_(static_cast<std::uint32_t>(classAndDetail[0])), line, classAndDetail[1]);
}

void DeviceObjectCore::PushEvent(std::int32_t event, std::int32_t p1, std::int32_t p2) { events_.push_back({event, p1, p2}); }

void DeviceObjectCore::PopEvent(std::int32_t* event, std::int32_t* p1, std::int32_t* p2) {
    // Starts as zeros, which is what the caller receives when the queue is empty.
    Event taken{};
    if (!events_.empty()) {
        taken = events_.front();
        events_.pop_front();
    }
    if (event) *event = taken.event;
    if (p1) *p1 = taken.p1;
    if (p2) *p2 = taken.p2;
}

bool DeviceObjectCore::AddDevice(std::int32_t deviceId, const char (&name)[kOvIdentityTextSize], std::int32_t line) {
    auto device = std::unique_ptr<DeviceRecord>(new (std::nothrow) DeviceRecord);
    if (!device) {
        SetError(kOvErrorKind_OutOfMemory, line, 0);
        return false;
    }
    // The length is bounded by the field, so a text filling it without a terminator is read no
    // further than its end.
    device->name = std::string(name, strnlen(name, kOvIdentityTextSize));
    device->deviceId = deviceId;
    // On a duplicate identifier the record already listed stays and the new one is freed.
    if (!devices_.emplace(deviceId, std::move(device)).second) {
        SetError(kOvErrorKind_Unexpected, line, 0);
        return false;
    }
    return true;
}

bool DeviceObjectCore::ForgetDevice(std::int32_t deviceId) {
    devices_.erase(deviceId);
    return true;
}

bool DeviceObjectCore::ForgetAllDevices() {
    devices_.clear();
    return true;
}

// Returns a copy, so the caller may add or forget devices while going through it.
std::set<std::int32_t> DeviceObjectCore::ListedIds() const {
    std::set<std::int32_t> ids;
    for (const auto& entry : devices_) ids.insert(entry.first);
    return ids;
}

bool DeviceObjectCore::GetDeviceName(SourceNameRecord& record) {
    auto it = devices_.find(static_cast<std::int32_t>(record.deviceId));
    if (it == devices_.end()) {
        SetError(kOvErrorKind_DeviceLost, __LINE__, 0);
        return false;
    }
    const std::string& name = it->second->name;
    // Leaves room for the terminator; longer names are cut.
    const std::size_t n = std::min(name.size(), sizeof(record.name) - 1);
    std::memcpy(record.name, name.data(), n);
    record.name[n] = '\0';
    std::memset(record.second, 0, sizeof(record.second));
    record.after = 0;
    return true;
}

bool DeviceObjectCore::CallForEachDevice(DeviceCallback callback, void* userData, std::int32_t line) {
    if (callback == nullptr) return true;
    // The callback must not cause the device list to change, because the map is being walked. The
    // name pointer belongs to the record and is valid only while that device stays listed.
    for (const auto& [id, device] : devices_) {
        const std::int32_t answer = callback(id, device->name.c_str(), userData);
        // An answer of 9, for example, ends the walk and is stored as error kind 9, without
        // passing through the kind table.
        if (answer != 0) {
            SetError(answer, line, 0);
            return false;
        }
    }
    return true;
}

}  // namespace ov

#pragma once
// A device control stand-in for the wrappers: a registry of one id, a lock that counts, and a device
// whose answers are scripted per accessor. Every device call is recorded with the lock state.
#include <functional>
#include <map>
#include <vector>

#include "devicecontrol/plover/wrappers/WrapperDevicePort.h"

namespace ov::test {

struct DeviceCall {
    DeviceAccessor accessor;
    std::int32_t mode;
    std::int32_t sentValue;  // record.value.current when the call came in
    bool locked;
    bool status = false;  // a device status read
};

class FakeWrapperPort : public WrapperDevicePort {
public:
    static constexpr std::int32_t kDevice = 7;

    using Answer = std::function<bool(DeviceValueRecord&)>;
    std::map<DeviceAccessor, Answer> answers;  // missing: the call succeeds and writes nothing
    Answer statusAnswer;
    std::vector<DeviceCall> calls;
    int lockDepth = 0;
    int locks = 0;
    int fetches = 0;
    bool fetchedLocked = true;  // every fetch of the device error came under the lock
    std::int32_t errorKind = 0, errorLocation = 0, errorExtra = 0;
    std::uint32_t modelFlags = 0;

    bool checkedUnlocked = false;  // a device check came without the lock
    bool CheckDevice(std::int32_t deviceId) override {
        checkedUnlocked |= lockDepth == 0;
        if (deviceId == kDevice) return true;
        SetError(3, static_cast<std::int32_t>(WrapperLocation(__LINE__)), 0);
        return false;
    }
    void Lock() override {
        ++lockDepth;
        ++locks;
    }
    void Unlock() override { --lockDepth; }
    bool AccessProperty(DeviceAccessor accessor, DeviceValueRecord& record, std::int32_t mode) override {
        calls.push_back({accessor, mode, record.value.current, lockDepth == 1});
        auto it = answers.find(accessor);
        return it == answers.end() || it->second(record);
    }
    bool GetDeviceStatus(DeviceValueRecord& record) override {
        calls.push_back({DeviceAccessor{}, 0, record.value.current, lockDepth == 1, true});
        return statusAnswer ? statusAnswer(record) : true;
    }
    void FetchDeviceError() override {
        ++fetches;
        if (lockDepth == 0) fetchedLocked = false;
        SetError(kDeviceErrorKind, kDeviceErrorLocation, 99);
    }
    void SetError(std::int32_t kind, std::int32_t location, std::int32_t extra) override {
        errorKind = kind;
        errorLocation = location;
        errorExtra = extra;
    }
    std::uint32_t ModelFlags(std::int32_t) override { return modelFlags; }

    static constexpr std::int32_t kDeviceErrorKind = 42;
    static constexpr std::int32_t kDeviceErrorLocation = 0xEE0010;
};

inline FakeWrapperPort::Answer Fails() {
    return [](DeviceValueRecord&) { return false; };
}
inline FakeWrapperPort::Answer Reads(std::int32_t value) {
    return [value](DeviceValueRecord& r) {
        r.value.current = value;
        return true;
    };
}

inline DeviceValueRecord RecordFor(std::int32_t deviceId) {
    DeviceValueRecord r{};
    r.deviceId = deviceId;
    return r;
}

}  // namespace ov::test

#pragma once
// What a property wrapper needs of the device control instance that runs it: the registry check, the
// instance lock, the device object's property accessors, the device error fetch and the instance's
// error carrier. The device control implements it over its own state; tests use a fake.
#include <cstdint>

#include "contracts/DeviceRequestRecords.h"
#include "device/plover/object/PropertyAccessorTable.h"

namespace ov {

class WrapperDevicePort {
public:
    virtual ~WrapperDevicePort() = default;

    // The camera is there for this instance (its session lives, or it is listed and the instance holds
    // none); else false, the carrier saying why (the camera gone, or never known). Under the lock.
    virtual bool CheckDevice(std::int32_t deviceId) = 0;
    // The instance lock; every device call below runs between Lock and Unlock.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // One call of the device object's accessor; mode 0 reads, 1 writes.
    virtual bool AccessProperty(DeviceAccessor accessor, DeviceValueRecord& record, std::int32_t mode) = 0;
    // The status flags the session keeps, in record.value.current.
    virtual bool GetDeviceStatus(DeviceValueRecord& record) = 0;
    // Copies the device object's error triple onto the instance's carrier; takes the lock itself (the
    // wrappers ask before they let it go, as another host's call may leave its own error once they have).
    virtual void FetchDeviceError() = 0;
    // Sets the instance's error carrier.
    virtual void SetError(std::int32_t kind, std::int32_t location, std::int32_t extra) = 0;
    // The model flags of the device's session (they pick the sensitivity table).
    virtual std::uint32_t ModelFlags(std::int32_t deviceId) = 0;
};

// Holds the instance lock for a scope.
class WrapperLock {
public:
    explicit WrapperLock(WrapperDevicePort& port) : port_(port) { port_.Lock(); }
    ~WrapperLock() { Release(); }
    void Release() {
        if (held_) {
            held_ = false;
            port_.Unlock();
        }
    }
    WrapperLock(const WrapperLock&) = delete;
    WrapperLock& operator=(const WrapperLock&) = delete;

private:
    WrapperDevicePort& port_;
    bool held_ = true;
};

// Error locations of the wrappers: source unit 0xFF, the line for tracing.
inline constexpr std::int32_t WrapperLocation(int line) { return (0xFF << 16) | (line & 0xFFFF); }

}  // namespace ov

// CamletB's camera family: its transport devices are those whose first identity text is the identity
// text; the scans and the removal query look for its hardware ids and identity text.
#include "device/plover/CameraIdentity.h"
#include "device/DeviceFamily.h"
#include "device/DeviceWatcher.h"
#include "device/DriverWrapper.h"
#include <array>

namespace ov::device {

namespace {

void EnumeratePloverDevices(DriverWrapper& driver, DeviceWatcher& watcher) {
    auto ids = driver.BeginEnumeration(watcher);
    if (!ids) return;
    std::int32_t count = 0;
    std::array<std::uint8_t, kOvDriverDeviceInfoSize> info{};
    for (std::uint32_t id : *ids) {
        if (driver.ReadDeviceInfo(id, info) != DriverWrapper::DeviceInfoAnswer::Read) continue;
        const char* identity = reinterpret_cast<const char*>(info.data() + kOvDriverIdentityOffset);
        if (!MatchesIdentityText(identity, kOvDriverIdentityTextSize)) continue;
        if (driver.StoreDevice(id, info)) ++count;
    }
    driver.SetDeviceCount(count);
    // A run ends when the transport lists a camera of ours: the retry limit only stops asking for a
    // camera the scan sees but the transport does not list, and a connected camera stays in every list.
    if (count == 0)
        watcher.ClearCameraPresent();
    else
        watcher.CameraListed();
}

bool IsPloverRemovalKey(const std::string& upperHardwareKey) { return IsIdentityText(upperHardwareKey.c_str()); }

constexpr DeviceFamily kPloverDevices = {&EnumeratePloverDevices, &IsSupportedHardwareId, &IsPloverRemovalKey};

}  // namespace

const DeviceFamily& PloverDevices() { return kPloverDevices; }

}  // namespace ov::device

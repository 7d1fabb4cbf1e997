#include "device/curlew/CurlewDevices.h"
#include "device/curlew/CurlewIdentity.h"
#include "device/DeviceWatcher.h"
#include "device/DriverWrapper.h"
#include <algorithm>
#include <array>
#include <string_view>

namespace ov::curlew {

namespace {

using device::DriverWrapper;
using DeviceInfo = std::array<std::uint8_t, kOvDriverDeviceInfoSize>;

// The first identity text, cut at its first blank: the rest of its 16 bytes become zeros.
std::string_view CutFirstIdentityText(DeviceInfo& info) {
    constexpr std::size_t from = kOvDriverIdentityOffset, to = from + kOvDriverIdentityTextSize;
    std::size_t end = from;
    while (end < to && info[end] != 0 && info[end] != ' ') ++end;
    std::fill(info.begin() + end, info.begin() + to, std::uint8_t{0});
    return std::string_view(reinterpret_cast<const char*>(info.data()), info.size()).substr(from, end - from);
}

}  // namespace

const device::DeviceFamily& CurlewDevices() {
    static constexpr device::DeviceFamily kCurlewDevices = {&EnumerateDriverDevices, &IsSupportedHardwareId,
                                                            &IsRemovalKey};
    return kCurlewDevices;
}

void EnumerateDriverDevices(DriverWrapper& driver, device::DeviceWatcher& watcher) {
    auto ids = driver.BeginEnumeration(watcher);
    if (!ids) return;
    auto count = static_cast<std::int32_t>(ids->size());
    DeviceInfo info{};
    for (std::uint32_t id : *ids) {
        const auto answer = driver.ReadDeviceInfo(id, info);
        if (answer == DriverWrapper::DeviceInfoAnswer::FirstCallFailed) continue;
        if (answer == DriverWrapper::DeviceInfoAnswer::SecondCallFailed || !IsFamilyModel(CutFirstIdentityText(info))) {
            --count;
            continue;
        }
        driver.StoreDevice(id, info);
    }
    driver.SetDeviceCount(count);
    // As in CamletB: a run ends when the transport lists a camera of the family, so that a connected
    // camera does not drop out of every 31st device list.
    if (count == 0)
        watcher.ClearCameraPresent();
    else
        watcher.CameraListed();
}

}  // namespace ov::curlew

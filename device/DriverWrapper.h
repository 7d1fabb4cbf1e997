#pragma once
// The binding to the transport library OvtPTP: loading it from the module's own folder, its one entry
// point, and the table of accepted devices (named elsewhere by their 1-based slot, the device index).
// Shared by both modules; which devices the table accepts is the module's camera family.
#include "contracts/DevCtrlCommon.h"
#include "contracts/DriverRecords.h"
#include "device/DeviceFamily.h"
#include "device/ResultWords.h"
#include "os/Library.h"
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ov::device {

class DeviceWatcher;

class DriverWrapper {
public:
    static constexpr std::size_t kSlots = kOvDriverMaxDevices;

    explicit DriverWrapper(const DeviceFamily& family = PloverDevices()) : family_(&family) {}
    DriverWrapper(const DriverWrapper&) = delete;
    DriverWrapper& operator=(const DriverWrapper&) = delete;
    ~DriverWrapper() { UnloadDriver(); }

    // Loads OvtPTP.dll from the folder of the module that holds this code (never through the DLL search
    // order), resolves OvDriverEntry and opens the transport. False leaves nothing loaded.
    bool LoadDriver();
    // The same from a given folder (an absolute path).
    bool LoadDriverFrom(const std::wstring& folder);
    // Binds an entry point that is already in the process (a fake transport) and opens it.
    bool BindEntry(OvDriverEntryProc entry);
    // Closes the transport when an entry is known, then unloads the library.
    void UnloadDriver();

    bool IsLoaded() const { return entry_ != nullptr; }
    std::uint32_t MaxTransferSize() const { return maxTransferSize_; }

    // Device list command: lists (re-enumerating when the watcher allows it) or describes one device.
    void ListDriverDevices(DeviceWatcher& watcher, DeviceListRecord& record);
    bool GetDriverDevice(DeviceListRecord& record) const;
    // Asks the transport for its devices and keeps the family's (the family's own enumeration).
    void EnumerateDriverDevices(DeviceWatcher& watcher) { family_->enumerateDriverDevices(*this, watcher); }
    std::int32_t DeviceCount() const { return deviceCount_; }
    const DriverDeviceEntry* Slot(std::int32_t deviceIndex) const;

    // ---- what a family's enumeration is built from ----
    // The steps every family's enumeration starts with: at the run limit nothing is asked (a run with
    // flag 0 is counted); otherwise the table is emptied and the transport asked for its device ids. A
    // list that fails or is empty counts a run and clears the camera-present flag. None when the
    // enumeration ends here, with the device count 0.
    std::optional<std::vector<std::uint32_t>> BeginEnumeration(DeviceWatcher& watcher);
    enum class DeviceInfoAnswer { FirstCallFailed, SecondCallFailed, Read };
    // The device information of one transport device: a call without a buffer, then one into the
    // zeroed buffer (a partial answer counts as read).
    DeviceInfoAnswer ReadDeviceInfo(std::uint32_t deviceId, std::array<std::uint8_t, kOvDriverDeviceInfoSize>& info) const;
    // Takes a device into the first free slot with the identity texts of its device information; false
    // when all slots are in use.
    bool StoreDevice(std::uint32_t deviceId, const std::array<std::uint8_t, kOvDriverDeviceInfoSize>& info);
    void SetDeviceCount(std::int32_t count) { deviceCount_ = count; }

    // Commands 4, 6 and 5 with the mapped status as result.
    DeviceControlResult OpenDriverDevice(std::int32_t deviceIndex, DriverOpenDeviceRecord& record);
    DeviceControlResult CloseDriverDevice(DriverCloseDeviceRecord& record);
    DeviceControlResult DriverTransact(DriverCallBlock& block);

private:
    bool OpenTransport(OvDriverEntryProc entry);
    void ClearSlots();
    std::uint32_t Call(std::uint32_t command, void* record) const;

    const DeviceFamily* family_;
    std::uint64_t context_ = 0;
    std::int32_t deviceCount_ = 0;
    std::array<DriverDeviceEntry, kSlots> slots_{};
    os::Library library_;
    OvDriverEntryProc entry_ = nullptr;
    std::uint32_t maxTransferSize_ = 0;
};

}  // namespace ov::device

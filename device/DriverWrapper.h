#pragma once
// The binding to the transport library OvtPTP: loading it from the module's own folder, its one entry
// point, and the table of accepted devices (named elsewhere by their 1-based slot, the device index).
#include "contracts/DriverRecords.h"
#include "device/DeviceResult.h"
#include "device/records/DevCtrlRecords.h"
#include "os/Library.h"
#include <array>
#include <cstdint>
#include <string>

namespace ov::device {

class DeviceWatcher;

class DriverWrapper {
public:
    static constexpr std::size_t kSlots = kOvDriverMaxDevices;

    DriverWrapper() = default;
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
    // Asks the transport for its devices and keeps the ones whose identity text is ours.
    void EnumerateDriverDevices(DeviceWatcher& watcher);
    std::int32_t DeviceCount() const { return deviceCount_; }
    const DriverDeviceEntry* Slot(std::int32_t deviceIndex) const;

    // Commands 4, 6 and 5 with the mapped status as result.
    DeviceControlResult OpenDriverDevice(std::int32_t deviceIndex, DriverOpenDeviceRecord& record);
    DeviceControlResult CloseDriverDevice(DriverCloseDeviceRecord& record);
    DeviceControlResult DriverTransact(DriverCallBlock& block);

private:
    bool OpenTransport(OvDriverEntryProc entry);
    void ClearSlots();
    std::uint32_t Call(std::uint32_t command, void* record) const;

    std::uint64_t context_ = 0;
    std::int32_t deviceCount_ = 0;
    std::array<DriverDeviceEntry, kSlots> slots_{};
    os::Library library_;
    OvDriverEntryProc entry_ = nullptr;
    std::uint32_t maxTransferSize_ = 0;
    std::array<std::uint8_t, kOvDriverDeviceInfoSize> info_{};
};

}  // namespace ov::device

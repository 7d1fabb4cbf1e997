/*
 * Binds one transport entry point and keeps a fixed table of the devices accepted from it. A
 * successful open stores the entry, its context and the transfer size and empties the table; from
 * then on commands go through Call, which supplies that context. A family's enumeration is put
 * together from BeginEnumeration for the ids, ReadDeviceInfo for one device and StoreDevice for
 * its slot. Opening a device then turns a slot index back into the transport's own id.
 */
#include "device/DriverWrapper.h"
#include "device/DeviceWatcher.h"
#include "device/DriverResult.h"
#include "os/ModulePath.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace ov::device {

namespace {

const wchar_t kLibraryName[] = L"OvtPTP.dll";

// What a call answers while no transport is bound: the transport's own "library missing" status.
constexpr std::uint32_t kStatusNotLoaded = 0x00011005;

// More devices than any transport can carry: a count above this is a broken answer, not a list.
constexpr std::uint32_t kMaxListedDevices = 4096;

}  // namespace

// With no entry bound, the substitute status passes through the same mapping as a real one:
// 0x00011005 becomes 0x04000000.
std::uint32_t DriverWrapper::Call(std::uint32_t command, void* record) const {
    return entry_ ? entry_(command, record, context_) : kStatusNotLoaded;
}

bool DriverWrapper::LoadDriver() { return LoadDriverFrom(os::ThisModuleFolder()); }

bool DriverWrapper::LoadDriverFrom(const std::wstring& folder) {
    // An earlier binding is closed first, so a failed load leaves the wrapper unbound even when it
    // was bound before.
    UnloadDriver();
    // Only ever the file beside the module: a module path without a folder loads nothing rather than
    // letting the DLL search order pick some OvtPTP.dll.
    if (folder.empty() || !library_.LoadFromFolder(folder, kLibraryName)) return false;
    auto entry = library_.Resolve<OvDriverEntryProc>(kOvDriverEntryName);
    if (!entry || !OpenTransport(entry)) {
        // entry_ is still null here, since UnloadDriver cleared it and a refused open does not set
        // it, so no pointer into the library outlives the unload.
        library_.Unload();
        return false;
    }
    return true;
}

bool DriverWrapper::BindEntry(OvDriverEntryProc entry) {
    UnloadDriver();
    return entry && OpenTransport(entry);
}

bool DriverWrapper::OpenTransport(OvDriverEntryProc entry) {
    DriverOpenRecord open{};
    std::memcpy(open.version, kOvDriverVersion, sizeof open.version);
    // Called directly and with context 0, because the context is part of this call's answer and
    // Call needs entry_ to be set.
    if (entry(kOvDriverCommand_Open, &open, 0) != kOvDriverStatus_Success) {
        entry_ = nullptr;
        return false;
    }
    entry_ = entry;
    context_ = open.driverContext;
    maxTransferSize_ = open.maxTransferSize;
    // Slots and count describe devices of the previous binding, and UnloadDriver does not reset
    // them.
    deviceCount_ = 0;
    ClearSlots();
    return true;
}

void DriverWrapper::UnloadDriver() {
    // The close needs the entry, the context and the library's code, so it comes before all three
    // are dropped. Its status is ignored, and a second unload skips it because entry_ is null by
    // then.
    if (entry_) {
        DriverCloseRecord close{};
        Call(kOvDriverCommand_Close, &close);
    }
    entry_ = nullptr;
    context_ = 0;
    library_.Unload();
}

void DriverWrapper::ClearSlots() { slots_.fill(DriverDeviceEntry{}); }

const DriverDeviceEntry* DriverWrapper::Slot(std::int32_t deviceIndex) const {
    // Index 1 is slots_[0] and index kSlots the last. A pointer only means that the index is in
    // range; whether the slot holds a device is told by inUse.
    if (deviceIndex < 1 || deviceIndex > static_cast<std::int32_t>(kSlots)) return nullptr;
    return &slots_[static_cast<std::size_t>(deviceIndex - 1)];
}

std::optional<std::vector<std::uint32_t>> DriverWrapper::BeginEnumeration(DeviceWatcher& watcher) {
    // This return comes before ClearSlots, so at the limit the slots keep their devices while the
    // count reads 0.
    if (watcher.RunLimitReached()) {
        watcher.CountEnumerationRun(false);
        deviceCount_ = 0;
        return std::nullopt;
    }
    ClearSlots();
    deviceCount_ = 0;
    watcher.EnumerationBegins();

    // Without a buffer the transport only reports how many ids it has; the second call below
    // fetches them.
    DriverDeviceListRecord list{kOvDriverDeviceListSelector, 0, nullptr};
    if (Call(kOvDriverCommand_DeviceList, &list) != kOvDriverStatus_Success || list.count == 0 ||
        list.count > kMaxListedDevices) {
        watcher.CountEnumerationRun(true);
        watcher.ClearCameraPresent();
        return std::nullopt;
    }
    const std::uint32_t reported = list.count;
    // The size stays that of the first answer, as the count of the second is not read; ids the
    // transport leaves unwritten remain 0.
    std::vector<std::uint32_t> ids(reported, 0);
    list = DriverDeviceListRecord{kOvDriverDeviceListSelector, reported, ids.data()};
    // Unlike a failure of the first call, this one does not count a run.
    if (Call(kOvDriverCommand_DeviceList, &list) != kOvDriverStatus_Success) {
        watcher.ClearCameraPresent();
        return std::nullopt;
    }
    return ids;
}

DriverWrapper::DeviceInfoAnswer DriverWrapper::ReadDeviceInfo(
    std::uint32_t deviceId, std::array<std::uint8_t, kOvDriverDeviceInfoSize>& info) const {
    // Only the status of this call matters, since the record is rebuilt before the second one.
    DriverDeviceInfoRecord record{deviceId, 0, 0, nullptr};
    if (Call(kOvDriverCommand_DeviceInfo, &record) != kOvDriverStatus_Success) return DeviceInfoAnswer::FirstCallFailed;
    info.fill(0);  // per device, so that a short answer cannot reuse the previous device's identity
    record = DriverDeviceInfoRecord{deviceId, kOvDriverDeviceInfoSize, 0, info.data()};
    const std::uint32_t status = Call(kOvDriverCommand_DeviceInfo, &record);
    if (status != kOvDriverStatus_Success && status != kOvDriverStatus_DeviceInfoPartial)
        return DeviceInfoAnswer::SecondCallFailed;
    return DeviceInfoAnswer::Read;
}

bool DriverWrapper::StoreDevice(std::uint32_t deviceId, const std::array<std::uint8_t, kOvDriverDeviceInfoSize>& info) {
    // The lowest free slot is taken, so after ClearSlots the devices get the indices 1, 2, 3 in
    // the order they are stored.
    auto slot = std::find_if(slots_.begin(), slots_.end(), [](const DriverDeviceEntry& e) { return !e.inUse; });
    if (slot == slots_.end()) return false;
    slot->inUse = 1;
    slot->deviceId = static_cast<std::int32_t>(deviceId);
    static_assert(kOvDriverIdentityOffset + sizeof slot->identity <= kOvDriverDeviceInfoSize);
    std::memcpy(slot->identity, info.data() + kOvDriverIdentityOffset, sizeof slot->identity);
    return true;
}

void DriverWrapper::ListDriverDevices(DeviceWatcher& watcher, DeviceListRecord& record) {
    // When the watcher declines, only the count goes to 0; the slots stay filled and their indices
    // are still written below.
    if (watcher.ShouldReenumerate())
        EnumerateDriverDevices(watcher);
    else
        deviceCount_ = 0;
    record.deviceCount = deviceCount_;
    std::fill(std::begin(record.indices), std::end(record.indices), 0);
    std::size_t n = 0;
    // Used slots are packed to the front: two stored devices give 1, 2 and then zeros.
    for (std::size_t i = 0; i < kSlots; ++i)
        if (slots_[i].inUse) record.indices[n++] = static_cast<std::int32_t>(i + 1);
}

bool DriverWrapper::GetDriverDevice(DeviceListRecord& record) const {
    const DriverDeviceEntry* slot = Slot(record.deviceIndex);
    if (!slot || !slot->inUse) return false;
    std::memcpy(record.texts, slot->identity, sizeof record.texts);
    record.deviceCount = deviceCount_;
    return true;
}

DeviceControlResult DriverWrapper::OpenDriverDevice(std::int32_t deviceIndex, DriverOpenDeviceRecord& record) {
    const DriverDeviceEntry* slot = Slot(deviceIndex);
    if (!slot) return kNoDeviceIndex;
    // The caller's deviceId is overwritten; the slot decides which device is opened.
    record.deviceId = static_cast<std::uint32_t>(slot->deviceId);
    return MapDriverResult(Call(kOvDriverCommand_OpenDevice, &record));
}

DeviceControlResult DriverWrapper::CloseDriverDevice(DriverCloseDeviceRecord& record) {
    return MapDriverResult(Call(kOvDriverCommand_CloseDevice, &record));
}

DeviceControlResult DriverWrapper::DriverTransact(DriverCallBlock& block) {
    // Mapped differently from open and close: 0x00011004 is kTransportLost here but 0x02000000
    // there.
    return MapTransactionResult(Call(kOvDriverCommand_Transaction, &block));
}

}  // namespace ov::device

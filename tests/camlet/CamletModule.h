#pragma once
// Camlet.tnx loaded from a folder, with its OvDevCtrlEntry, and the simulated transport's helpers that
// the module tests and the second process of the shared-counter test use alike.
#include "device/curlew/records/DevCtrlRecords.h"
#include "contracts/PtpCodes.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "tests/support/SimLibrary.h"
#include <cstdint>
#include <string>
#include <vector>

namespace ov::curlew::test {

struct CamletModule {
    os::Library lib;
    OvDevCtrlEntryProc entry = nullptr;

    bool Load(const std::wstring& folder = os::ThisModuleFolder(), const wchar_t* file = L"Camlet.tnx") {
        if (!lib.LoadFromFolder(folder, file)) return false;
        entry = lib.Resolve<OvDevCtrlEntryProc>(kOvDevCtrlEntryName);
        return entry != nullptr;
    }
    std::uint32_t Open() {
        ModuleOpenRecord open{lib.Get()};
        return entry(kOvDevCtrl_OpenModule, &open);
    }
    std::uint32_t Close() { return entry(kOvDevCtrl_CloseModule, nullptr); }
    // The number of listed cameras, -1 when the command failed.
    std::int32_t List() {
        DeviceListRecord list{};
        return entry(kOvDevCtrl_GetDeviceList, &list) == 0 ? list.deviceCount : -1;
    }
    std::uint32_t OpenSession(std::int32_t deviceIndex, std::int32_t* flags = nullptr) {
        SessionOpenRecord r{deviceIndex, 0, -1};
        const std::uint32_t result = entry(kOvDevCtrl_OpenSession, &r);
        if (flags) *flags = r.modelFlags;
        return result;
    }
    std::uint32_t CloseSession() {
        SessionCloseRecord r{kOvDevCtrlSessionHandle};
        return entry(kOvDevCtrl_CloseSession, &r);
    }
};

// A property write the camera received: {property code, ...} of each SetDevicePropValue from the mark on.
inline std::vector<std::uint32_t> PropertyWrites(testsupport::SimLibrary& sim, std::size_t mark) {
    std::vector<std::uint32_t> out;
    const auto log = sim.Transactions();
    for (std::size_t i = mark; i < log.size(); ++i)
        if (log[i].operation == 0x1016 && log[i].dataLength == 1) out.push_back(log[i].params[0]);
    return out;
}

inline std::int64_t PropertyValue(testsupport::SimLibrary& sim, std::uint32_t camera, std::uint16_t code) {
    std::int64_t value = -1;
    sim.OvSimGetProperty(camera, code, &value);
    return value;
}

inline constexpr std::uint16_t kComputerControl = ptp::dpc::kComputerControl, kSaveMedia = ptp::dpc::kSaveMedia;

}  // namespace ov::curlew::test

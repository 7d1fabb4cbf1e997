#pragma once
// OvtPTP.dll loaded from the test's folder, with OvDriverEntry and every control resolved. A test keeps it
// loaded while it uses the controls: the last unload of the transport resets the simulated cameras.
#include "contracts/DriverRecords.h"
#include "contracts/PtpCodes.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"

#include <cstdint>
#include <vector>

namespace ov::testsupport {

struct SimLibrary {
    os::Library lib;
#define OV_SIM_FN(name) decltype(&::name) name = nullptr;
// clang-format off
#define OV_SIM_FUNCTIONS(X) \
    X(OvSimReset) \
    X(OvSimLoadScenario) \
    X(OvSimSetMaxTransferSize) \
    X(OvSimAddCamera) \
    X(OvSimRemoveCamera) \
    X(OvSimLoseCamera) \
    X(OvSimPlugInCamera) \
    X(OvSimNotify) \
    X(OvSimCameraIds) \
    X(OvSimGetCameraState) \
    X(OvSimSetProperty) \
    X(OvSimSetPropertyText) \
    X(OvSimSetPropertyValues) \
    X(OvSimGetProperty) \
    X(OvSimGetPropertyText) \
    X(OvSimQueueEvent) \
    X(OvSimAddObject) \
    X(OvSimRemoveObject) \
    X(OvSimObjectExists) \
    X(OvSimFailResponse) \
    X(OvSimFailResponseAfter) \
    X(OvSimFailTransport) \
    X(OvSimFailCommand) \
    X(OvSimTruncateData) \
    X(OvSimCorruptData) \
    X(OvSimDelay) \
    X(OvSimClearFaults) \
    X(OvSimLogCount) \
    X(OvSimLogRead) \
    X(OvSimLogClear) \
    X(OvSimTransportOpens) \
    X(OvSimReplaceData) \
    X(OvSimSetBusyPolls) \
    X(OvSimAnnounceHostWrites)
// clang-format on
    OV_SIM_FUNCTIONS(OV_SIM_FN)
#undef OV_SIM_FN
    OvDriverEntryProc entry = nullptr;

    bool Load() {
        if (!lib.LoadFromFolder(os::ThisModuleFolder(), L"OvtPTP.dll")) return false;
        entry = lib.Resolve<OvDriverEntryProc>(kOvDriverEntryName);
        bool ok = entry != nullptr;
#define OV_SIM_RESOLVE(name)                   \
    name = lib.Resolve<decltype(name)>(#name); \
    ok = ok && name != nullptr;
        OV_SIM_FUNCTIONS(OV_SIM_RESOLVE)
#undef OV_SIM_RESOLVE
        return ok;
    }

    // Every logged transaction, the transport's own included, in order.
    std::vector<OvSimLogEntry> Log() {
        std::vector<OvSimLogEntry> out;
        const std::uint32_t count = OvSimLogCount();
        for (std::uint32_t i = 0; i < count; ++i) {
            OvSimLogEntry e{};
            if (OvSimLogRead(i, &e)) out.push_back(e);
        }
        return out;
    }

    // The answers other than OK to the calls of the operation whose first parameter is the handle, in
    // order, by response code (0: the transport failed the call).
    std::vector<std::uint16_t> Refused(std::uint16_t operation, std::uint32_t handle) {
        std::vector<std::uint16_t> refused;
        for (const OvSimLogEntry& e : Log()) {
            if (e.operation == operation && e.params[0] == handle && e.response != ptp::rc::kOk)
                refused.push_back(e.response);
        }
        return refused;
    }

    // The host's transactions (not the transport's own), in order.
    std::vector<OvSimLogEntry> Transactions() {
        std::vector<OvSimLogEntry> out;
        for (std::uint32_t i = 0, n = OvSimLogCount(); i < n; ++i) {
            OvSimLogEntry e{};
            if (OvSimLogRead(i, &e) && e.origin == 0) out.push_back(e);
        }
        return out;
    }
};

}  // namespace ov::testsupport

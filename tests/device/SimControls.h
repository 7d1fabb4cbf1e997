#pragma once
// The simulated transport loaded from the test's folder with the few controls these tests use.
// Kept loaded for a whole test, so the layer's own load and unload do not reset the cameras.
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include <vector>

namespace ov::device::test {

struct SimControls {
    os::Library lib;
    decltype(&::OvSimReset) Reset = nullptr;
    decltype(&::OvSimAddCamera) AddCamera = nullptr;
    decltype(&::OvSimRemoveCamera) RemoveCamera = nullptr;
    decltype(&::OvSimLogCount) LogCount = nullptr;
    decltype(&::OvSimLogRead) LogRead = nullptr;
    decltype(&::OvSimLogClear) LogClear = nullptr;
    decltype(&::OvSimFailResponse) FailResponse = nullptr;
    decltype(&::OvSimClearFaults) ClearFaults = nullptr;

    bool Load() {
        if (!lib.LoadFromFolder(os::ThisModuleFolder(), L"OvtPTP.dll")) return false;
        Reset = lib.Resolve<decltype(Reset)>("OvSimReset");
        AddCamera = lib.Resolve<decltype(AddCamera)>("OvSimAddCamera");
        RemoveCamera = lib.Resolve<decltype(RemoveCamera)>("OvSimRemoveCamera");
        LogCount = lib.Resolve<decltype(LogCount)>("OvSimLogCount");
        LogRead = lib.Resolve<decltype(LogRead)>("OvSimLogRead");
        LogClear = lib.Resolve<decltype(LogClear)>("OvSimLogClear");
        FailResponse = lib.Resolve<decltype(FailResponse)>("OvSimFailResponse");
        ClearFaults = lib.Resolve<decltype(ClearFaults)>("OvSimClearFaults");
        return Reset && AddCamera && RemoveCamera && LogCount && LogRead && LogClear && FailResponse && ClearFaults;
    }

    // The host's transactions (not the transport's own), in order.
    std::vector<OvSimLogEntry> Transactions() {
        std::vector<OvSimLogEntry> out;
        for (std::uint32_t i = 0, n = LogCount(); i < n; ++i) {
            OvSimLogEntry e{};
            if (LogRead(i, &e) && e.origin == 0) out.push_back(e);
        }
        return out;
    }
};

}  // namespace ov::device::test

#pragma once
// OvtPTP.dll loaded from the test's folder, with OvDriverEntry and the controls resolved.
#include <gtest/gtest.h>

#include "device/records/DriverRecords.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"

struct SimLibrary {
    ov::os::Library lib;
#define OV_SIM_FN(name) decltype(&::name) name = nullptr;
#define OV_SIM_FUNCTIONS(X)                                                                                    \
    X(OvSimReset) X(OvSimLoadScenario) X(OvSimSetMaxTransferSize) X(OvSimAddCamera) X(OvSimRemoveCamera)       \
    X(OvSimNotify) X(OvSimCameraIds) X(OvSimGetCameraState) X(OvSimSetProperty) X(OvSimSetPropertyText)       \
    X(OvSimSetPropertyValues) X(OvSimGetProperty) X(OvSimGetPropertyText) X(OvSimQueueEvent) X(OvSimAddObject) \
    X(OvSimRemoveObject) X(OvSimObjectExists) X(OvSimFailResponse) X(OvSimFailTransport) X(OvSimFailCommand)   \
    X(OvSimTruncateData) X(OvSimCorruptData) X(OvSimDelay) X(OvSimClearFaults) X(OvSimLogCount)              \
    X(OvSimLogRead) X(OvSimLogClear) X(OvSimReplaceData) X(OvSimSetBusyPolls)
    OV_SIM_FUNCTIONS(OV_SIM_FN)
#undef OV_SIM_FN
    ov::OvDriverEntryProc entry = nullptr;

    bool Load() {
        if (!lib.LoadFromFolder(ov::os::ThisModuleFolder(), L"OvtPTP.dll")) return false;
        entry = lib.Resolve<ov::OvDriverEntryProc>(ov::kOvDriverEntryName);
        bool ok = entry != nullptr;
#define OV_SIM_RESOLVE(name) name = lib.Resolve<decltype(name)>(#name); ok = ok && name != nullptr;
        OV_SIM_FUNCTIONS(OV_SIM_RESOLVE)
#undef OV_SIM_RESOLVE
        return ok;
    }

    std::vector<OvSimLogEntry> Log() {
        std::vector<OvSimLogEntry> out(OvSimLogCount());
        for (std::uint32_t i = 0; i < out.size(); ++i) OvSimLogRead(i, &out[i]);
        return out;
    }
};

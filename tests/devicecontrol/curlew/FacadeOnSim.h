#pragma once
// Camlet's device control on its real device object and a device stack of the test's own, bound to the
// simulated transport in this process with one camera of the second family: no real pauses, the
// camera's transactions logged by the simulator.
#include "device/curlew/entry/DevCtrlCommands.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/SessionCounter.h"
#include "devicecontrol/curlew/COvRM5DeviceControl.h"
#include "contracts/ErrorKinds.h"
#include "framework/interfaces/InterfaceIds.h"
#include "tests/camlet/CamletModule.h"
#include "tests/support/CameraControls.h"
#include "tests/support/SimLibrary.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>

namespace ov::curlew::test {

class FacadeOnSim : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Load());
        ASSERT_TRUE(sim.OvSimReset());
        camera = sim.OvSimAddCamera("curlew");
        ASSERT_NE(camera, 0u);
        sim.OvSimSetProperty(camera, kSaveMedia, 1);  // so that the last close's write shows
        state.Watcher().UseScanClass("OvCamletTestNoSuchClass");
        state.SetRetryPause([](std::uint32_t) {});
        state.SetCommandWaits({[](std::uint32_t) {}, [] {}});
        counterBefore = SharedSessionCounter();
        current = &state;
        BindDeviceEntry(&Entry);
    }
    void TearDown() override {
        for (COvRM5DeviceControl* c : controls) {
            c->Close();
            c->Release();
        }
        if (state.IsOpen()) state.CloseModule();
        SharedSessionCounter() = counterBefore;
        BindDeviceEntry(nullptr);
        current = nullptr;
    }

    // A new instance with one reference, released by TearDown (the module's first, so it closes last).
    COvRM5DeviceControl* NewControl() {
        auto* control = static_cast<COvRM5DeviceControl*>(static_cast<IOvRM5DeviceControl*>(CreateDeviceControl()));
        if (control == nullptr) return nullptr;
        control->AddRef();
        controls.insert(controls.begin(), control);
        return control;
    }

    // The module's instance: device object made, layer opened, cameras listed; the id of the one camera.
    std::int32_t OpenModule(COvRM5DeviceControl*& module) {
        module = NewControl();
        if (module == nullptr) return 0;
        module->SetInstanceHandle(GetModuleHandleW(nullptr));
        EXPECT_TRUE(module->Initialize());
        EXPECT_TRUE(module->Open());
        EXPECT_TRUE(module->EnumerateDevices());
        OvRef<IOvIDIterator> listed(module->CreateDeviceIterator());
        if (!listed) return 0;
        const std::vector<u32> ids = testsupport::Ids(listed.get());
        EXPECT_EQ(ids.size(), 1u);
        return ids.empty() ? 0 : static_cast<std::int32_t>(ids[0]);
    }

    std::vector<std::uint16_t> Operations() {
        std::vector<std::uint16_t> out;
        for (const OvSimLogEntry& e : sim.Transactions()) out.push_back(e.operation);
        return out;
    }
    u32 Kind(COvRM5DeviceControl* c) { return c->Error().Record().kind; }

    testsupport::SimLibrary sim;
    std::uint32_t camera = 0;
    ModuleState state;
    std::uint32_t counterBefore = 0;
    std::vector<COvRM5DeviceControl*> controls;

private:
    // The module's entry on the test's state. The list of cameras is the transport's, as the watcher
    // gives it when it sees a camera plugged in for the system (none is, here).
    static inline ModuleState* current = nullptr;
    static std::uint32_t Entry(std::uint32_t command, void* record) {
        auto* list = static_cast<DeviceListRecord*>(record);
        if (command != kOvDevCtrl_GetDeviceList || list == nullptr || list->deviceIndex != 0 || !current->IsOpen())
            return RunDevCtrlCommand(*current, command, record);
        device::DriverWrapper& driver = current->Driver();
        driver.EnumerateDriverDevices(current->Watcher());
        list->deviceCount = driver.DeviceCount();
        std::int32_t n = 0;
        for (std::int32_t index = 1; index <= static_cast<std::int32_t>(kOvDeviceListCapacity); ++index) {
            const auto* slot = driver.Slot(index);
            if (slot != nullptr && slot->inUse) list->indices[n++] = index;
        }
        return 0;
    }
};

}  // namespace ov::curlew::test

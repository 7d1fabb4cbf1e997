#pragma once
// Device controls as the module makes them, on the real device layer: the module's own control opened on
// the layer, and a source's control opened on the one camera it lists.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::testsupport {

// A new control, held once by the caller.
inline COvRM5DeviceControl* NewDeviceControl() {
    auto* c = static_cast<COvRM5DeviceControl*>(static_cast<IOvRM5DeviceControl*>(CreateDeviceControl()));
    c->AddRef();
    return c;
}

// The ids an iterator lists, in order.
inline std::vector<u32> Ids(IOvIDIterator* it) {
    std::vector<u32> ids;
    for (it->Reset(); !it->AtEnd(); it->Next()) ids.push_back(it->Current());
    return ids;
}

// Both controls are closed and released again, in the host's order, when this goes.
class CameraControls {
public:
    CameraControls() = default;
    CameraControls(const CameraControls&) = delete;
    CameraControls& operator=(const CameraControls&) = delete;
    ~CameraControls() {
        if (source && deviceOpen_) source->CloseDevice(id);
        if (module) module->Close();
        if (source) source->Release();
        if (module) module->Release();
    }

    // The module's control (made here unless the test made it) opened on the layer, listing exactly one
    // camera, whose id it keeps. The camera must be plugged in and added before.
    void OpenModule() {
        if (!module) module = NewDeviceControl();
        module->SetInstanceHandle(GetModuleHandleW(nullptr));
        ASSERT_TRUE(module->Initialize());
        ASSERT_TRUE(module->Open());
        ASSERT_TRUE(module->EnumerateDevices());
        OvRef<IOvIDIterator> listed(module->CreateDeviceIterator());
        const std::vector<u32> ids = Ids(listed.get());
        ASSERT_EQ(1u, ids.size());
        id = static_cast<i32>(ids[0]);
    }
    // A source's control opened on that camera, with the flags the open answered; with a parent (a
    // source object of the test's), the control finds the module's objects through it as in the module.
    void OpenSource(IOvUnknown* parent = nullptr) {
        source = NewDeviceControl();
        if (parent != nullptr) {
            OvRef<IOvParent> link = QueryRef<IOvParent>(static_cast<IOvRM5DeviceControl*>(source), kOvIID_Parent);
            ASSERT_TRUE(link);
            link->SetParent(parent);
        }
        ASSERT_TRUE(source->Initialize());
        ASSERT_TRUE(source->OpenDevice(id, &flags)) << source->Error().Record().kind;
        deviceOpen_ = true;
    }
    void Open() {
        ASSERT_NO_FATAL_FAILURE(OpenModule());
        ASSERT_NO_FATAL_FAILURE(OpenSource());
    }

    COvRM5DeviceControl* module = nullptr;
    COvRM5DeviceControl* source = nullptr;
    i32 id = 0;
    i32 flags = 0;

private:
    bool deviceOpen_ = false;
};

}  // namespace ov::testsupport

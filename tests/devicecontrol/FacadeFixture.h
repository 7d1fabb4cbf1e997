/*
 * Puts each test on a freshly made control whose device object is a scripted fake, reached through
 * a factory swapped into the shared control state. Set-up empties that state before it
 * initialises, opens and enumerates, then drops the recorded calls, so a test counts only its own.
 * Tear-down releases the controls before it clears the shared state and puts the saved factory
 * back. CacheObject takes a handle through the pending and describing steps for tests that need a
 * cached object.
 */
#pragma once
// A device control on a scripted device object with camera 5 enumerated.
#include <gtest/gtest.h>

#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "tests/devicecontrol/FakeDevice.h"

namespace ov::test {

// The factory is a plain function pointer and can carry no fixture, so the current test's fake
// reaches it through this global.
inline FakeDevice* g_fakeDevice = nullptr;
inline int g_devicesMade = 0;

inline i32 MakeFakeDevice(IOvDevice** device) {
    ++g_devicesMade;
    *device = g_fakeDevice;
    return 0;
}

constexpr i32 kCamera = 5;
constexpr i32 kUnknownCamera = 6;

class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        PloverControlState& state = SharedDeviceControlState();
        savedFactory_ = state.maker;
        // With no device left in the shared state, Initialize has to go through the maker set
        // below.
        state.device = nullptr;
        ClearDeviceRegistries();
        g_fakeDevice = &fake;
        g_devicesMade = 0;
        state.maker = &MakeFakeDevice;
        control = NewControl();
        ASSERT_TRUE(control->Initialize());
        ASSERT_TRUE(control->Open());
        fake.cameras = {{kCamera, "Orvel R5"}};
        ASSERT_TRUE(control->EnumerateDevices());
        fake.calls.clear();
    }
    void TearDown() override {
        for (auto* c : extra_) c->Release();
        control->Release();
        PloverControlState& state = SharedDeviceControlState();
        state.device = nullptr;
        ClearDeviceRegistries();
        state.maker = savedFactory_;
        g_fakeDevice = nullptr;
    }

    static COvRM5DeviceControl* NewControl() {
        auto* c = static_cast<COvRM5DeviceControl*>(static_cast<IOvRM5DeviceControl*>(CreateDeviceControl()));
        c->AddRef();
        return c;
    }
    COvRM5DeviceControl* Another() {
        extra_.push_back(NewControl());
        return extra_.back();
    }

    u32 Kind(COvRM5DeviceControl* c = nullptr) { return (c ? c : control)->Error().Record().kind; }
    DeviceValueRecord Record(i32 device = kCamera) {
        DeviceValueRecord r{};
        r.deviceId = device;
        return r;
    }
    // An object of the camera, described by the device as `kind`, cached and pending.
    void CacheObject(u32 handle, i32 kind, const char* name = "IMG_0001.JPG") {
        control->AddPendingObject(handle);
        // Captures by value because the effect stays installed after this function returns. The
        // name is still only a pointer, so pass a literal or a string that outlives the effect.
        fake.effects["GetObjectInfo"] = [=](void* p) {
            auto* info = static_cast<ObjectInfoRecord*>(p);
            info->kind = kind;
            info->sizeIndex = 2;
            info->objectSize = 123456;
            info->thumbnailSize = kOvThumbnailSize;
            info->flag = 1;
            info->year = 2026;
            info->month = 12;
            info->day = 14;
            info->hour = 9;
            info->minute = 30;
            info->second = 5;
            std::snprintf(info->fileName, sizeof info->fileName, "%s", name);
        };
        fake.effects["TakeDeferredObjectEntry"] = [](void* p) {
            auto* e = static_cast<HandleEntryRecord*>(p);
            e->position = 3;
            e->count = 40;
            e->totalSize = 0x123456789LL;
        };
        ASSERT_TRUE(control->CacheObjectInfo(ObjectIdTriple{kCamera, 0, handle}));
        fake.calls.clear();
    }

    FakeDevice fake;
    COvRM5DeviceControl* control = nullptr;

private:
    DeviceObjectFactory savedFactory_ = nullptr;
    std::vector<COvRM5DeviceControl*> extra_;
};

}  // namespace ov::test

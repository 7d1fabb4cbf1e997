/*
 * Binds the exports of device_session_host.dll to typed pointers, so a test process can drive the
 * device layer inside that DLL. Load must succeed before a pointer is called; until then they are
 * null.
 */
#pragma once
// device_session_host.dll loaded from the test's folder.
#include "os/Library.h"
#include "os/ModulePath.h"
#include <cstdint>

namespace ov::device::test {

struct SessionHost {
    os::Library lib;
    std::uint32_t (*OpenModule)() = nullptr;
    std::uint32_t (*CloseModule)() = nullptr;
    std::int32_t (*ListDevices)() = nullptr;
    std::uint32_t (*OpenSession)(std::int32_t) = nullptr;
    std::uint32_t (*CloseSession)() = nullptr;
    std::uint32_t (*Counter)() = nullptr;

    bool Load() {
        if (!lib.LoadFromFolder(os::ThisModuleFolder(), L"device_session_host.dll")) return false;
        // The type comes from the member, so each member's signature must match its export by
        // hand.
        OpenModule = lib.Resolve<decltype(OpenModule)>("HostOpenModule");
        CloseModule = lib.Resolve<decltype(CloseModule)>("HostCloseModule");
        ListDevices = lib.Resolve<decltype(ListDevices)>("HostListDevices");
        OpenSession = lib.Resolve<decltype(OpenSession)>("HostOpenSession");
        CloseSession = lib.Resolve<decltype(CloseSession)>("HostCloseSession");
        Counter = lib.Resolve<decltype(Counter)>("HostSessionCounter");
        // One missing export fails the whole load.
        return OpenModule && CloseModule && ListDevices && OpenSession && CloseSession && Counter;
    }
};

}  // namespace ov::device::test

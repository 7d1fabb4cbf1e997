// Scaffolding only: the exports answer "not supported" until the entry point and the device-control
// entry are built. This file goes away when they land.
#include <cstdint>

extern "C" __declspec(dllexport) std::int32_t TARNEntryPoint(void*, std::uint32_t, std::uint32_t, std::uint32_t,
                                                              std::uint64_t, void*, std::uint64_t) {
    return -127;
}

extern "C" __declspec(dllexport) std::uint32_t OvDevCtrlEntry(std::uint32_t, void*) {
    return 0x02000000u;
}

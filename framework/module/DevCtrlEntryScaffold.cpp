// Scaffolding only: answers a class-0x02 word until the device-control entry is built; then this file goes.
#include <cstdint>

extern "C" std::uint32_t OvDevCtrlEntry(std::uint32_t, void*) { return 0x02000000u; }

// Scaffolding only: answers "not supported" until the real entry point is built; then this file goes.
#include <cstdint>

extern "C" std::int32_t TARNEntryPoint(void*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t, void*,
                                       std::uint64_t) {
    return -127;
}

// Test DLL: one counter in the shared data section.
#include "os/SharedCounter.h"
#include <windows.h>

OV_SHARED_COUNTER(g_counter);

extern "C" __declspec(dllexport) std::uint32_t CounterGet() { return g_counter; }
extern "C" __declspec(dllexport) std::uint32_t CounterIncrement() {
    ov::os::SharedCounter c(g_counter);
    return c.Increment();
}
extern "C" __declspec(dllexport) std::uint32_t CounterDecrement() {
    ov::os::SharedCounter c(g_counter);
    return c.Decrement();
}

#pragma once
#include <cstdint>

// A u32 in a data section that every process loading the same DLL shares. Define it in the DLL:
//   OV_SHARED_COUNTER(g_openSessions);
// The section is marked shared by the linker; callers guard it with a cross-process lock.
#define OV_SHARED_COUNTER(name) __attribute__((section(".shr"), shared)) volatile std::uint32_t name = 0

namespace ov::os {

// View of a shared counter; the caller holds the cross-process lock that guards it.
class SharedCounter {
public:
    explicit SharedCounter(volatile std::uint32_t& cell) : cell_(cell) {}
    std::uint32_t Get() const { return cell_; }
    std::uint32_t Increment() {
        std::uint32_t v = cell_ + 1;
        cell_ = v;
        return v;
    }
    // Never goes below zero.
    std::uint32_t Decrement() {
        std::uint32_t v = cell_ ? cell_ - 1 : 0;
        cell_ = v;
        return v;
    }
    void Set(std::uint32_t v) { cell_ = v; }

private:
    volatile std::uint32_t& cell_;
};

}  // namespace ov::os

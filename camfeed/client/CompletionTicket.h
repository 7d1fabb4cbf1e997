#pragma once
#include <atomic>
#include <cstdint>

namespace ov::camfeed {

// The reference of one issued command. The waiting wrapper and the module's completion each hold one
// reference, so a completion that arrives after the wait gave up still writes into a live ticket.
class CompletionTicket {
public:
    static CompletionTicket* Create();  // two references; null when out of memory

    void Complete(std::int32_t result);  // the module's side: record, count, drop its reference
    void Release();                      // drop one reference

    bool Completed() const { return counter_.load() != 0; }
    std::int32_t Result() const { return result_.load(); }
    std::uint64_t Reference() const { return reference_; }

private:
    CompletionTicket() = default;
    std::atomic<long> refs_{2};
    std::atomic<long> counter_{0};
    std::atomic<std::int32_t> result_{0};
    std::uint64_t reference_ = 0;
};

}  // namespace ov::camfeed

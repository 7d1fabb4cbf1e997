#pragma once
// Faults a test has asked the transport to inject, each for a device and an operation (or a transport
// command) and for a number of calls.
#include <cstdint>
#include <optional>
#include <vector>

namespace ov::sim {

enum class FaultKind { Response, TransportStatus, CommandStatus, Truncate, Corrupt, Replace, Delay };

struct FaultRule {
    FaultKind kind = FaultKind::Response;
    std::uint32_t deviceId = 0;   // 0: any
    std::uint32_t target = 0;     // operation code, or command number for CommandStatus; 0: any
    std::uint32_t remaining = 0;  // calls left; 0: until cleared
    std::uint32_t skip = 0;       // matching calls answered as usual before the fault starts
    bool forever = false;
    std::uint32_t value = 0;            // response code, status, length, offset or milliseconds
    std::uint8_t byte = 0;              // Corrupt: the byte written
    std::vector<std::uint32_t> params;  // Response: its parameters
    std::vector<std::uint8_t> data;     // Replace: the bytes sent instead
};

class FaultPlan {
public:
    void Add(FaultRule rule) {
        rule.forever = rule.remaining == 0;
        rules_.push_back(std::move(rule));
    }
    void Clear() { rules_.clear(); }
    // The first matching rule of the kind; used up by one call.
    std::optional<FaultRule> Take(FaultKind kind, std::uint32_t deviceId, std::uint32_t target) {
        for (auto it = rules_.begin(); it != rules_.end(); ++it) {
            if (it->kind != kind) continue;
            if (it->deviceId != 0 && it->deviceId != deviceId) continue;
            if (it->target != 0 && it->target != target) continue;
            if (it->skip != 0) {
                --it->skip;
                continue;
            }
            FaultRule r = *it;
            if (!it->forever && --it->remaining == 0) rules_.erase(it);
            return r;
        }
        return std::nullopt;
    }
    bool Empty() const { return rules_.empty(); }

private:
    std::vector<FaultRule> rules_;
};

}  // namespace ov::sim

#pragma once
// One PTP transaction as the camera sees it: the request with its parameters and, for a data phase
// towards the camera, the bytes sent; the answer with its response, parameters and data.
#include <cstdint>
#include <vector>

namespace ov::sim {

enum class DataPhase : std::uint32_t { None = 0, FromCamera = 1, ToCamera = 2 };

struct PtpRequest {
    std::uint16_t code = 0;
    std::uint32_t paramCount = 0;
    std::uint32_t params[5] = {};
    DataPhase phase = DataPhase::None;
    std::vector<std::uint8_t> dataOut;  // bytes the host sends (phase ToCamera)

    std::uint32_t Param(int i) const { return i < static_cast<int>(paramCount) ? params[i] : 0; }
};

struct PtpAnswer {
    std::uint16_t response = 0;
    std::uint32_t paramCount = 0;
    std::uint32_t params[5] = {};
    std::vector<std::uint8_t> data;  // bytes the camera sends (phase FromCamera)

    static PtpAnswer Code(std::uint16_t code) {
        PtpAnswer a;
        a.response = code;
        return a;
    }
    void AddParam(std::uint32_t p) {
        if (paramCount < 5) params[paramCount++] = p;
    }
};

}  // namespace ov::sim

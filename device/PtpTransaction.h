#pragma once
// One PTP transaction as the handlers hand it to the session.
#include <cstdint>

namespace ov::device {

struct PtpTransaction {
    std::uint16_t code = 0;
    std::uint32_t params[4] = {};
    // In: the buffer size or the number of bytes to send; out: the number of bytes transferred.
    std::uint32_t dataLength = 0;
    // Response parameters 1 to 3, written only where a module reads them (CamletB: operation 0x9400).
    std::uint32_t responseParams[3] = {};
    void* data = nullptr;
};

}  // namespace ov::device

#pragma once
// Camlet's capture termination (0x8318): CamletB's command with the host's 8-byte record, startable
// only in manual exposure (mode 3) at the long-exposure code 555 while no movie is recorded to the
// card. Its unavailable bit never changes; a change of Start is reported as 267.
#include "capabilities/capture/TerminateCapture.h"

namespace ov::curlew {

class COvCapTerminateCapture final : public ov::COvCapTerminateCapture {
public:
    using ov::COvCapTerminateCapture::COvCapTerminateCapture;

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov::curlew

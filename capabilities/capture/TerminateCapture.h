#pragma once
// Ending a capture the camera keeps running (0x8318): the host hands an 8-byte record of two command
// parameters with the start, and the camera receives them unchanged with the termination command.
// Available, unless a movie is recorded to the card, in bulb exposures (manual mode at 555), in
// still live view in the shooting modes 1, 2 and 11, and in movie live view with save-frame mode 2.
#include <cstddef>

#include "capabilities/skeleton/COvHostRecordCap.h"

namespace ov {

struct TerminateCaptureRecord {
    u32 firstParameter;
    u32 secondParameter;
};
static_assert(sizeof(TerminateCaptureRecord) == 8);
static_assert(offsetof(TerminateCaptureRecord, secondParameter) == 4);

class COvCapTerminateCapture : public COvHostRecordCap {
public:
    explicit COvCapTerminateCapture(const PropertyClassDescriptor& descriptor)
        : COvHostRecordCap(descriptor, sizeof(TerminateCaptureRecord), false) {}

    // Start only: the host's record (data type 19, not null) is kept and sent; anything else sends
    // nothing.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    // The record is the host's to keep: nothing is handed back.
    bool GetData(void*, u32*) override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov

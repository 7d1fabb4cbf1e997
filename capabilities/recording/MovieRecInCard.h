#pragma once
// Movie recording to the card. The status (capability 0x8298) starts and stops the recording and
// tells whether one runs: the camera is never asked for it; the device control sets it from the
// camera's start and end reports. A stop request keeps 1 until the camera reports the end. Set only
// while movie live view runs without spot white balance. The prohibition (0x8299) is the camera's
// own word, offered only while live view runs.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

class COvCapMovRecInCardStatus : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapMovRecInCardStatus(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override { return true; }
    // 1 starts a recording, 0 ends it; anything else is kind 3.
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    // The camera's start (1) or end (0) report.
    bool TakePushed(i32 value) override;

private:
    u32 Set(u32 value);
};

class COvCapMovRecInCardProhibit : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapMovRecInCardProhibit(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // Nothing to write: the capability only reads.
    bool WriteToDevice() override { return true; }
    // Shown while live view runs, hidden otherwise.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    // Whether the live-view status says live view runs: any status but 0.
    virtual bool LiveViewRuns(i32 status) const { return status != 0; }
};

}  // namespace ov

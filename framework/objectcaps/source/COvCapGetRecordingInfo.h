#pragma once
// 0x8500 on a video object: where the movie file stands among the camera's movie objects (position,
// count, total size; TARNRecordingInfoRecord, data type 19), from the object cache.
#include "contracts/CapabilityIds.h"
#include "framework/capability/COvValueCap.h"
#include "framework/objectcaps/source/ObjectCapBinding.h"
#include "framework/interfaces/IOvTransGeneric.h"

namespace ov {

class COvCapGetRecordingInfo : public COvValueCap, public IOvTransGeneric {
public:
    COvCapGetRecordingInfo() : COvValueCap(false) {}
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_Generic; }
    bool Initialize() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }
    // Takes a 16-byte record as the value and tells the observers.
    bool SetData(const void* data) override;
    bool GetData(void*, u32*) override { return true; }

    const TARNRecordingInfoRecord& Value() const { return value_; }

protected:
    ~COvCapGetRecordingInfo() override = default;

private:
    ObjectCapBinding binding_;
    TARNRecordingInfoRecord value_{};
};

}  // namespace ov

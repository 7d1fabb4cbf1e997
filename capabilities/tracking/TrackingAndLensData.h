#pragma once
// Live-view subject tracking and the stored data of manually set lenses, both host records: the
// tracking record starts (action 1, at a point) or ends (action 0) tracking and is only set; the
// lens-data record asks for the size of one lens's data (12 bytes) or of all lenses' (88 bytes),
// which the camera answers and is kept, then a second call hands the kept bytes to the host.
#include <vector>

#include "capabilities/skeleton/COvHostRecordCap.h"

namespace ov {

// Answers interface 9 with its observer part, as the lens data does not.
class COvCapTrackingAFArea final : public COvObserverAnswered<COvHostRecordCap> {
public:
    explicit COvCapTrackingAFArea(const PropertyClassDescriptor& descriptor)
        : COvObserverAnswered(descriptor, sizeof(TARNTrackingAFAreaRecord)) {}

    // Set only: the record goes to the camera as a start or end command; nothing is kept.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool SetData(const void*) override { return true; }
    bool GetData(void*, u32*) override { return true; }
    // Set while live view runs (status 3), spot white balance is off, and the area mode of the
    // selected live view (photo: focus area, movie: movie AF area) is one of the automatic ones.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

class COvCapGetManualSettingLensData final : public COvHostRecordCap {
public:
    explicit COvCapGetManualSettingLensData(const PropertyClassDescriptor& descriptor)
        : COvHostRecordCap(descriptor, sizeof(TARNManualLensDataRecord)) {}

    bool ReadFromDevice() override;

private:
    bool QueryData(TARNManualLensDataRecord& record);
    void DropCache() override;

    u32 lens_ = 0;
    bool cached_ = false;  // a query answered since the last Initialize
    std::vector<u8> cache_;
};

}  // namespace ov

#pragma once
// A point that is a request rather than a setting (moving a measuring or focusing area): Set is its
// only command; each point goes to the class's camera command as its first (x) and second (y)
// parameter, never compared with the last one, and tells no observer. A refused write restores the
// previous point (kind 112 counting as done).
#include "capabilities/skeleton/COvPropertyCap.h"
#include "framework/capability/HostData.h"

namespace ov {

class COvSetOnlyPoint : public COvPropertyCap<COvCapPoint> {
public:
    COvSetOnlyPoint(const PropertyClassDescriptor& descriptor, CameraCommand command)
        : COvPropertyCap(descriptor), command_(command) {}

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask*) override {
        static constexpr CapCommandRule kSetPoint[] = {{kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_PointPtr)}};
        if (!CheckCommand(kSetPoint, command, dataType, data)) return kOvStep_Failed;
        const TARNPointRecord old = Current();
        const TARNPointRecord point = ReadHost<TARNPointRecord>(data);
        SetCurrent(point.x, point.y);
        if (WriteToDevice()) return kOvStep_Done;
        SetCurrent(old.x, old.y);
        return ToleratedStep();
    }
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override {
        DeviceValueRecord record = Links().Request();
        record.param1 = Current().x;
        record.param2 = Current().y;
        return Links().CallDevice(*this, command_, record);
    }

private:
    CameraCommand command_;
};

}  // namespace ov

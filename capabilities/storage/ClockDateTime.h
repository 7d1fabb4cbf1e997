#pragma once
// The camera clock (capability 0x8124), both modules': the host's date record, months 0 to 11, where
// the camera counts 1 to 12. Until the first read it shows 1 January of the year in the row's initial
// value (each module's cameras start at their own year), midnight. A get reads the camera, a set writes it; Set is withdrawn while a movie is
// recorded to the card, which is reported as the descriptor's operations event. Its base has no
// observer part or event sink: both are the class's own.
#include "capabilities/skeleton/PropertyLinks.h"
#include "framework/capability/COvCapDateTimeBasic.h"

namespace ov {

class COvCapClockDateTime final : public COvCapDateTimeBasic, public IOvIDObserver {
public:
    explicit COvCapClockDateTime(const PropertyClassDescriptor& descriptor);
    ~COvCapClockDateTime() override { ReleaseInterface(eventSink_); }

    // 9 -> the observer part; the rest as its base.
    OV_CAP_FORWARD_UNKNOWN(COvCapDateTimeBasic)

    bool Initialize() override;
    // A camera month outside 1 to 12 is refused with kind 3; the held date stays.
    bool ReadFromDevice() override;
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    // The device control, or null with kind 5 before Initialize has linked it.
    IOvRM5DeviceControl* Control();

    PropertyLinks links_;
    IOvEventProc* eventSink_ = nullptr;
    TARNDateTimeRecord firstDate_;
};

}  // namespace ov

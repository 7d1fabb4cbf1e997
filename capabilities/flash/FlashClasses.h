#pragma once
// Flash exposure: the built-in flash's compensation (settable, in thirds or halves of a stop as the
// EV interval says), an attached unit's compensation (read only, in sixths) and whether a unit is
// attached and ready. The camera reports both compensations in sixths of a stop; the capabilities
// hold stops and keep the camera's integer beside them.
#include <span>

#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// What the two compensations share: the camera's integer, the units per stop that give the step
// count, and a read that clamps into the range.
class COvCapFlashComp : public COvPropertyCap<COvCapRange> {
public:
    COvCapFlashComp(const PropertyClassDescriptor& descriptor, u32 unitsPerStop)
        : COvPropertyCap(descriptor), unitsPerStop_(unitsPerStop) {}

    bool ReadFromDevice() override;
    i32 DeviceValue() const { return deviceValue_; }

protected:
    // (maximum - minimum) x units + 1; answers whether the count changed.
    bool UpdateStepCount();
    // After a sibling's change: with notify, the camera's value is read again; a new one is told to
    // the observers with that notify flag. False when an observer refused.
    bool ReReadOnNotice(u32 notify, bool& valueChanged);
    void SetUnitsPerStop(u32 units) { unitsPerStop_ = units; }
    void SetDeviceValue(i32 value) { deviceValue_ = value; }
    u8 CameraSettable() const { return settable_; }
    // The value in sixths, halves taken away from zero, through the set wrapper.
    bool WriteSixths();
    // Event after a refresh: operation changes as 267 when nothing else moved, else 4; otherwise 4
    // for a new step count, 6 for a new camera value; 0 for none.
    static u32 RefreshEvent(bool operations, bool steps, bool value);
    // The camera's change: read again, then the availability; one event.
    bool TakePushed(i32 raw) override;
    // Set granted or withdrawn by the class's own rule; answers whether the operations changed.
    virtual bool UpdateSetAvailability() { return false; }

private:
    i32 deviceValue_ = 0;  // sixths of a stop
    u32 unitsPerStop_;
    u8 settable_ = 0;
};

class COvCapInternalFlashComp final : public COvCapFlashComp {
public:
    explicit COvCapInternalFlashComp(const PropertyClassDescriptor& descriptor) : COvCapFlashComp(descriptor, 3) {}

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool WriteToDevice() override { return WriteSixths(); }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool UpdateSetAvailability() override;
};

// An attached unit's compensation, read only: shown while the unit is of a sort that compensates
// (the family's own list) in a new-type mode that does.
class COvCapAttachedFlashComp : public COvCapFlashComp {
public:
    COvCapAttachedFlashComp(const PropertyClassDescriptor& descriptor, std::span<const i32> sorts)
        : COvCapFlashComp(descriptor, 6), sorts_(sorts) {}

    bool WriteToDevice() override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // The camera's integer, stored unclamped; no event.
    bool TakePushed(i32 raw) override;

private:
    std::span<const i32> sorts_;
};

// The unit sorts whose compensation CamletB's cameras show.
inline constexpr i32 kPloverFlashSortsWithCompensation[] = {2, 4};

// The attached unit's compensation, both modules': the module names the unit sorts its cameras
// compensate.
template <const auto& kSortsWithCompensation>
class COvCapExternalFlashComp final : public COvCapAttachedFlashComp {
public:
    explicit COvCapExternalFlashComp(const PropertyClassDescriptor& descriptor)
        : COvCapAttachedFlashComp(descriptor, kSortsWithCompensation) {}
};

// The unit's status 0 to 5 as 2 (none or not ready), 1 or 0; any other status is refused as a bad
// value.
class COvCapFlashUnitStatus : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapFlashUnitStatus(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }

protected:
    // Reads again and always tells the observers (AF capture fires the event itself).
    bool TakePushed(i32 value) override;
};

// The attached unit's status, both modules'.
class COvCapExternalFlashStatus final : public COvCapFlashUnitStatus {
public:
    using COvCapFlashUnitStatus::COvCapFlashUnitStatus;
};

}  // namespace ov

#pragma once
// What the labelled exposure-value lists share (still and movie shutter speed and aperture): entries
// {value, text id} where a text id names the label of a special value and every other value is
// formatted as a number (independent of the host's C locale); the camera's value kept in a member
// of its own, which the value getter answers; a write of the entry at the current index; a get that
// reads nothing (the list and value follow the camera through the class's rebuilds); and the list
// comparison and the one event of a refresh.
#include <span>
#include <string>
#include <vector>

#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// Labels of ordinary entries, as printf writes them in the C locale.
// Shutter speed, numerator << 16 | denominator seconds: "%d" (whole seconds), "%g" (a fraction not
// below 1), else "1/%g" of the inverse: 0x001E0001 "30", 0x000D000A "1.3", 0x000100FA "1/250".
std::string ShutterSpeedLabel(u32 value);
// Aperture, the f-number x 100, "%g" of value x 0.01: 560 "5.6", 1400 "14".
std::string ApertureLabel(u32 value);

// Text ids of the special entries' labels.
constexpr u16 kOvText_ApertureNone = 21901;  // "--": the value 0
constexpr u16 kOvText_ApertureEE = 21902;    // "EE": the value 0xFFFFFFFF
constexpr u32 kOvAperture_EE = 0xFFFFFFFFu;

class COvCapExposureValueList : public COvPropertyCap<COvCapEnumPackedStringEx> {
public:
    using LabelFormat = std::string (*)(u32 value);
    COvCapExposureValueList(const PropertyClassDescriptor& descriptor, LabelFormat format);

    bool ReadFromDevice() override { return true; }
    // The entry at the current index through the class's set wrapper; on success it is the value.
    bool WriteToDevice() override;

    u32 DeviceValue() const { return value_; }

protected:
    // What a refresh compares: the value, the operations and the visibility before it.
    struct Before {
        u32 value;
        CapabilityDescription description;
    };
    Before Remember() const { return Before{value_, Description()}; }
    // What changed since then; the list is compared by the caller (it keeps its own copy). A refresh
    // reports it with the skeleton's ReportRefresh.
    PropertyChanges ChangesSince(const Before& before, bool listChanged) const;

    bool EntryLabel(IOvResourceManager& texts, u32 index, char* buffer, u32 size) override;
    u32 CachedValue() const override { return value_; }

    void SetDeviceValue(u32 value) { value_ = value; }
    std::vector<u32> ListValues() const;
    bool ListDiffers(const std::vector<u32>& before) const { return ListValues() != before; }
    // The current index of the held value; when it is not listed, entry 0 and its value (an empty
    // list keeps the value and an index that the getters answer as "no entry").
    void SelectHeldValue();
    // Sets or clears the Set operation and the unavailable bit.
    void SetAvailability(bool settable, bool unavailable);

    // The values a read listed, at most the record's room whatever count it claims.
    static std::span<const i32> Listed(const DeviceValueRecord& record);
    // The mode watcher's effective exposure mode (0 without a watcher).
    i32 EffectiveMode();
    // Device status bit 0 as the status check reports it now.
    bool ReadDeviceStatus0();
    // The lens status from the camera: whether it reads "no lens data". False with the device
    // control's error copied.
    bool ReadLensStatus();
    bool NoLensData() const { return noLensData_; }

private:
    LabelFormat format_;
    u32 value_ = 0;
    bool noLensData_ = false;
};

// What the still and movie apertures share: the list rebuilt from the camera (only the lens's value
// for a lens of type 0x1000 without Set), kept beside the previous one, the steps a sibling's notice
// starts from (device status, lens, mode, rebuild) and the one report of a rebuild.
class COvCapApertureList : public COvCapExposureValueList {
public:
    // Keeps the present list as the previous one and builds the new one from the camera.
    bool RebuildValueList();
    // Set and the unavailable bit; settableFlag is the camera's set permission of the read.
    virtual void UpdateAvailability(i32 settableFlag) = 0;
    // The list differs from the previous one in size or in a value.
    bool ListChanged() const { return ListDiffers(previous_); }

protected:
    explicit COvCapApertureList(const PropertyClassDescriptor& descriptor)
        : COvCapExposureValueList(descriptor, &ApertureLabel) {}

    enum class Step : u8 { DeviceStatus, Lens, Mode, Rebuild };
    // From that step on to the rebuild; force runs the device-status step even when bit 0 is as it was.
    bool React(Step from, u32 notify, bool force);
    // The camera reported a change: rebuild, observers and one event.
    bool TakePushed(i32 value) override;

    bool deviceStatus0_ = false;
    u32 lensType_ = 0;
    i32 mode_ = 0;  // the effective exposure mode as last announced

private:
    bool ReadLensType();
    std::vector<u32> previous_;
};

}  // namespace ov

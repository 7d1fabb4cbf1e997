#pragma once
// Aperture (capability 0x8113) and shutter speed (0x8112) of Camlet: plain enumerations labelled from
// the text table, their lists read from the camera at each rebuild, their availability from the
// exposure mode, the lens and the camera's status. A get serves what the last rebuild cached.
#include <vector>

#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

// What both share: the camera's value kept beside the list, the write of the current entry, the
// device flags from the status check and the bookkeeping of a refresh.
class CamletExposureValueList : public COvPropertyCap<COvCapEnumPackedString> {
public:
    using COvPropertyCap::COvPropertyCap;

    bool ReadFromDevice() override { return true; }
    // The entry at the current index through the set wrapper; on success the value the device control
    // hands back is the camera's.
    bool WriteToDevice() override;

    // Reads the camera and refills the list, the value and the current index.
    virtual bool RebuildValueList() = 0;
    // Set and the unavailable bit from the siblings and the flags; always true.
    virtual bool UpdateAvailability() = 0;

    i32 DeviceValue() const { return value_; }

protected:
    // What a refresh compares against.
    struct Before {
        i32 value;
        u32 operations;
        u32 visibility;
        i32 mode;
        std::vector<u32> list;
    };
    Before Remember() const;
    bool AvailabilityChanged(const Before& before) const;
    bool ListChanged(const Before& before) const;

    // The label's text id of a value.
    virtual u16 TextOf(i32 value) const = 0;
    void Append(i32 value);
    // Empties the list (and its packed size).
    void ClearList();
    // The camera's list read through the get wrapper; false with the device control's error.
    bool ReadList(ov::DeviceValueRecord& record);
    void SetAvailability(bool settable, bool unavailable);
    bool Settable() const;
    // The device report: rebuild (the class's steps before it first), observers, one event.
    bool Refresh();
    virtual bool BeforeReportedRebuild() { return true; }
    bool TakePushed(i32) override { return Refresh(); }
    // The host's value is the current entry's (CamletB's classes of these ids answer a cached one).
    bool ReportsCachedValue() const override { return false; }

    i32 Sibling(u32 capabilityId) { return Links().SiblingValue(capabilityId); }

    i32 value_ = 0;
    i32 mode_ = 0;  // the exposure mode as last cached
};

class COvCapAperture final : public CamletExposureValueList {
public:
    using CamletExposureValueList::CamletExposureValueList;

    bool RebuildValueList() override;
    bool UpdateAvailability() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    u16 TextOf(i32 value) const override;

private:
    void ReadDeviceFlags();

    bool deviceStatus_ = false;
    u32 lensFlags_ = 0;  // the lens-type word last read
};

class COvCapShutterSpeed final : public CamletExposureValueList {
public:
    using CamletExposureValueList::CamletExposureValueList;

    bool RebuildValueList() override;
    bool UpdateAvailability() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    u16 TextOf(i32 value) const override;
    bool BeforeReportedRebuild() override {
        ReadDeviceFlags();
        return true;
    }

private:
    void ReadDeviceFlags();
    // Bulb, then Time, each at the front, of those the camera offered; conditionally only while the
    // mode offers them (mode 3, HDR off).
    void InsertSpecials(bool bulb, bool time, bool conditionally);
    // A busy camera takes the first entry when the shutter is settable; answers whether the specials
    // go in unconditionally.
    bool WriteFirstWhileBusy();
    bool Check(const Before& before, u32 notify);
    bool Rebuild(const Before& before, u32 notify);

    bool deviceStatus_ = false;
    bool busy_ = false;
};

}  // namespace ov::curlew

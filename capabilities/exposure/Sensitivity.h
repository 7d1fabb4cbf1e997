#pragma once
// The sensitivity and the limits of the camera's automatic ISO control.
// - COvCapSensitivity (0x8117): the camera's sensitivity indexes, labelled by index (text 12301 on),
//   with "Auto" (index 41, the camera's automatic-sensitivity flag) in front in the modes above 3
//   while no movie is recorded to the card; not settable while spot white balance measures.
// - COvCapISOAutoHiLimit (0x81F2): the camera's high-limit code, refused when it is not a whole step
//   of the EV interval; settable only while automatic ISO control is on (the shared ISO-limit rule).
// The slowest shutter time of the control (0x81C4) is a generic class.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// The sensitivity index that stands for automatic sensitivity; never written as a sensitivity.
constexpr u32 kOvSensitivity_Auto = 41;
// The last index with a label; the camera's indexes above it are not offered.
constexpr u32 kOvSensitivity_LastLabelled = 72;
// The default entry ("100").
constexpr u32 kOvSensitivity_Default = 31;

// The camera's automatic-sensitivity flag reads 1; a refused read is recorded on the capability and
// answers false.
bool ReadSensitivityAutoOn(COvCapBase& cap, PropertyLinks& links);
// Switches the camera's automatic-sensitivity flag; false with the device control's error.
bool WriteSensitivityAuto(COvCapBase& cap, PropertyLinks& links, u8 on);

// After a set whose write switched the camera's automatic flag off and then failed, the camera holds
// no "Auto" any more: the class reads again what it holds (readBack, the class's pushed refresh), and
// the set's refusal stays what the host is answered.
template <class ReadBack>
void ReadBackAfterHalfWrite(COvCapBase& cap, ReadBack&& readBack) {
    const ErrorRecord refusal = cap.Error().Record();
    readBack();
    cap.Error().Set(refusal.kind, refusal.location, refusal.extra);
}

// What both modules' sensitivity lists share: "Auto" in front of the camera's indexes while the class
// offers it, and the read-back after a half-done write.
class COvAutoSensitivityCap : public COvPropertyCap<COvCapEnumPackedString> {
public:
    using COvPropertyCap::COvPropertyCap;

    // A set that failed after its write had switched the automatic flag off reads the camera again.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    // The entry at the current index: "Auto" as the automatic flag, any other as the sensitivity
    // (after switching the flag off when "Auto" was the value). A refused write keeps the value the
    // camera has, as the index does.
    bool WriteToDevice() override;

protected:
    // The camera's list: "Auto" first while offered, then its indexes up to lastLabelled; value is the
    // camera's sensitivity, or "Auto" while offered and the camera's flag is on (a refused read of the
    // flag is recorded, the sensitivity stays). False with the device control's error.
    bool ReadAutoList(DeviceValueRecord& record, u32 lastLabelled, u32& value);

    u32 value_ = 0;             // a sensitivity index, or "Auto"
    bool halfWritten_ = false;  // the last write switched the flag off, then failed
    bool autoOffered_ = false;
};

class COvCapSensitivity final : public COvAutoSensitivityCap {
public:
    explicit COvCapSensitivity(const PropertyClassDescriptor& descriptor) : COvAutoSensitivityCap(descriptor) {}

    // A get answers the list of the last rebuild.
    bool ReadFromDevice() override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // The list and value from the camera; false with the device control's error when the read fails.
    bool RebuildValueList();

protected:
    bool FirstEvaluation() override;
    // The camera reported a change: rebuild, event 4 for a new list, else 6 for a new value.
    bool TakePushed(i32 value) override;
    u32 CachedValue() const override { return value_; }

private:
    // "Auto" is offered in the modes above 3 while no movie is recorded to the card.
    bool AutoOffered();
    std::vector<u32> ListValues() const;

    i32 evInterval_ = 0;
    bool liveViewPhoto_ = false;
};

class COvCapISOAutoHiLimit final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapISOAutoHiLimit(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // Writes the value unless IsValueRefused refuses it.
    bool WriteToDevice() override;
    // True, with the error set, for a code out of range (kind 3) or not a step of the present EV
    // interval (kind 1).
    bool IsValueRefused(u32 value);
};

}  // namespace ov

#pragma once
// The mounted lens (capability 0x8144): a read-only text naming it by its focal-length range, its
// largest apertures and its kind ("SG 18-55/F3.5-5.6G"), built from the camera on every get. Its
// second value part (interface 16) answers the lens status, 0x30000 while the lens gives no data;
// the camera's report of a lens change reads that status again and tells the observers.
#include <string>

#include "capabilities/skeleton/COvPropertyCap.h"
#include "framework/interfaces/IOvResourceManager.h"

namespace ov {

class COvCapLensInfo : public COvPropertyCap<COvCapString>, public IOvTransInteger {
public:
    explicit COvCapLensInfo(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    OV_CAP_FORWARD_UNKNOWN(COvPropertyCap<COvCapString>)
    using COvCapString::GetValue;
    using COvCapString::SetValue;

    // Get (data type 11) only: builds the text, stores it when it changed (which notifies), hands it out.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    // The get builds the text; nothing else is read or written.
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }

    // The lens status from the camera; false with the device control's error.
    bool ReadLensData();

    // The integer part.
    i32 GetValue() override { return static_cast<i32>(lensStatus_); }
    i32 GetDefault() override { return 1; }
    // The pushed value is not used: the status is read again (its failure ignored), observers told.
    bool SetValue(i32) override;

protected:
    bool FirstEvaluation() override;

private:
    enum class Built : u8 { Text, KeepHeld, Failed };
    Built BuildText(IOvResourceManager& texts, std::string& text);
    // The label of an aperture code ("4.0" shown as "4"); false with the manager's error.
    bool ApertureText(IOvResourceManager& texts, i32 code, std::string& text);
    u32 Refuse(u32 kind, u32 line);

    u32 lensStatus_ = 0;
};

}  // namespace ov

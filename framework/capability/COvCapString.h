#pragma once
// Text capabilities (type 8), data type 11 for every command (tested before the command). A text
// holds at most 255 characters, so a host's 256-byte buffer always takes the answer; longer texts
// are refused with kind 4. Setting a text always writes and notifies, also when it is unchanged.
#include <string>

#include "framework/capability/COvValueCap.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

class COvCapString : public COvValueCap, public IOvTransString {
public:
    static constexpr u32 kMaxTextLength = 255;

    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_String; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    bool SetValue(const char* text) override;
    bool GetValue(char* buffer, u32* length) override;

    // For derived classes that vet texts before writing them.
    virtual bool IsValidChar(u32 character);
    virtual bool IsPrintableChar(u32 character);

    const std::string& Text() const { return text_; }

protected:
    COvCapString() : COvValueCap(true) {}
    // Stores a text without notifying (a derived class's device read); kind 4 when too long.
    bool StoreText(const char* text);

private:
    std::string text_;
};

}  // namespace ov

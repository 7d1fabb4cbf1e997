#pragma once
// The camera's text fields and their write, as every text class sends it: the host's text cut to the
// field (what lies beyond is dropped unseen), each character kept tested by the class's rule, the rest
// of the field filled with spaces. A refused character is kind 3 and nothing is sent.
#include <cstring>
#include <string>

#include "capabilities/skeleton/COvPropertyCap.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/COvCapString.h"

namespace ov {

struct TextField {
    u32 capabilityId;
    u32 length;
};
inline constexpr TextField kTextFields[] = {
    {kOvCapId_UserComment, 36},
    {kOvCapId_ArtistName, 36},
    {kOvCapId_CopyrightInfo, 54},
};

// The camera field's length of that capability: 36, 54, or 0 for another.
constexpr u32 TextFieldLength(u32 capabilityId) {
    for (const TextField& field : kTextFields) {
        if (field.capabilityId == capabilityId) return field.length;
    }
    return 0;
}

using TextCharRule = bool (COvCapString::*)(u32 character);

inline bool WritePaddedText(COvPropertyCap<COvCapString>& cap, TextCharRule accepts) {
    const u32 length = TextFieldLength(cap.Descriptor().capabilityId);
    const std::string taken = cap.Text().substr(0, length);
    for (const char c : taken) {
        if (!(cap.*accepts)(static_cast<unsigned char>(c))) {
            cap.Error().Set(kOvErrorKind_BadValue, cap.Links().Location(__LINE__));
            return false;
        }
    }
    DeviceValueRecord record = cap.Links().Request();
    record.text.length = static_cast<i32>(length);
    std::memset(record.text.text, ' ', length);
    std::memcpy(record.text.text, taken.data(), taken.size());
    return cap.Links().CallDevice(cap, cap.Descriptor().setSlot, record);
}

}  // namespace ov

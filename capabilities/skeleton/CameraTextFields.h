#pragma once
// The texts the camera writes into its pictures (comment, artist name, copyright): their fields, the
// read and write every text class makes of them, and the switches that make the camera add them.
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

// The write: the host's text cut to the field (what lies beyond is dropped unseen), each character kept
// tested by the class's rule, the rest of the field filled with spaces. A refused character is kind 3
// and nothing is sent.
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

enum class TrailingSpaces { Kept, Dropped };

// The read: the camera's count of characters, which must fit a text (0 to 255; else kind 3, nothing is
// taken and the held text stays), stored through the value interface, so that the observers hear of
// every read.
inline bool ReadCameraText(COvPropertyCap<COvCapString>& cap, TrailingSpaces spaces) {
    DeviceValueRecord record = cap.Links().Request();
    if (!cap.Links().CallDevice(cap, cap.Descriptor().getSlot, record)) return false;
    const i32 length = record.text.length;
    if (length < 0 || length > static_cast<i32>(COvCapString::kMaxTextLength)) {
        cap.Error().Set(kOvErrorKind_BadValue, cap.Links().Location(__LINE__));
        return false;
    }
    std::string text(record.text.text, static_cast<std::size_t>(length));
    if (spaces == TrailingSpaces::Dropped) text.erase(text.find_last_not_of(' ') + 1);
    return cap.SetValue(text.c_str());
}

// A camera text read and written by the two bodies above: the class's trailing spaces and character
// rule are its data.
template <TrailingSpaces kSpaces, TextCharRule kAccepts>
class COvCameraTextCap : public COvPropertyCap<COvCapString> {
public:
    using COvPropertyCap::COvPropertyCap;

    bool ReadFromDevice() override { return ReadCameraText(*this, kSpaces); }
    bool WriteToDevice() override { return WritePaddedText(*this, kAccepts); }
};

// The comment's and the copyright's switch: any camera value but 0 is on (a pushed value is on only
// when it is 1).
class COvCapEnableSwitch final : public COvPropertyCap<COvCapBoolean> {
public:
    explicit COvCapEnableSwitch(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool ReadFromDevice() override {
        DeviceValueRecord record = Links().Request();
        if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
        SetCurrent(record.value.current != 0);
        return true;
    }
};

}  // namespace ov

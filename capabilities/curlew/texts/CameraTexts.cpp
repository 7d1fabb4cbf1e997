#include "capabilities/curlew/texts/CameraTexts.h"

#include <cstring>
#include <string>

#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov::camlet {

namespace {

struct TextField {
    u32 capabilityId;
    u32 length;
};
constexpr TextField kTextFields[] = {
    {kOvCapId_UserComment, 36},
    {kOvCapId_ArtistName, 36},
    {kOvCapId_CopyrightInfo, 54},
};

}  // namespace

u32 COvCapCameraText::FieldLength(u32 capabilityId) {
    for (const TextField& field : kTextFields) {
        if (field.capabilityId == capabilityId) return field.length;
    }
    return 0;
}

bool COvCapCameraText::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    const i32 length = record.text.length;
    if (length < 0 || length > static_cast<i32>(kMaxTextLength)) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    std::string text(record.text.text, static_cast<std::size_t>(length));
    text.erase(text.find_last_not_of(' ') + 1);
    // Through the value interface: the observers hear of every read.
    return SetValue(text.c_str());
}

bool COvCapCameraText::WriteToDevice() {
    const std::size_t length = FieldLength(Descriptor().capabilityId);
    std::string sent = Text().substr(0, length);
    for (const char c : sent) {
        if (!IsValidChar(static_cast<unsigned char>(c))) {
            Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
            return false;
        }
    }
    sent.resize(length, ' ');
    DeviceValueRecord record = Links().Request();
    record.text.length = static_cast<i32>(sent.size());
    std::memcpy(record.text.text, sent.data(), sent.size());
    return Links().CallDevice(*this, Descriptor().setSlot, record);
}

bool COvCapEnableSwitch::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(record.value.current != 0);
    return true;
}

std::span<const ClassRow> CameraTextClassRows() {
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapCameraText, kOvCapId_UserComment>(),
        CamletOwnClassRow<COvCapEnableSwitch, kOvCapId_EnableComment>(),
        CamletOwnClassRow<COvCapEnableSwitch, kOvCapId_EnableCopyright>(),
        CamletOwnClassRow<COvCapCameraText, kOvCapId_ArtistName>(),
        CamletOwnClassRow<COvCapCameraText, kOvCapId_CopyrightInfo>(),
    };
    return rows;
}

}  // namespace ov::camlet

#include "capabilities/curlew/texts/CameraTexts.h"

#include <string>

#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/skeleton/TextWrite.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov::camlet {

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
    return WritePaddedText(*this, &COvCapString::IsValidChar);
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

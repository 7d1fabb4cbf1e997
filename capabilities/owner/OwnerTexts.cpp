/*
 * Moves owner texts between space-padded camera fields and trimmed strings, leaving the padding
 * and the character test to a shared helper on writes.
 */
#include "capabilities/owner/OwnerTexts.h"

#include <algorithm>
#include <string>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/CameraTextFields.h"
#include "contracts/CapabilityIds.h"

namespace ov {

bool COvCapOwnerText::WriteToDevice() {
    return WritePaddedText(*this, &COvCapString::IsPrintableChar);
}

bool COvCapOwnerText::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // Never more than the record carries, whatever count it claims.
    const std::size_t carried = std::min<std::size_t>(sizeof record.text.text - 1, kMaxTextLength);
    // A negative length counts as 0 and an overlong one as the limit, so the copy below needs no
    // terminator in the record.
    const std::size_t count = static_cast<std::size_t>(std::clamp<i32>(record.text.length, 0, static_cast<i32>(carried)));
    std::string text(record.text.text, count);
    // For a text of spaces only, the search gives npos, and adding 1 wraps to 0, which erases
    // everything.
    text.erase(text.find_last_not_of(' ') + 1);
    // Stored through the value interface: every read tells the observers.
    return SetValue(text.c_str());
}

std::span<const ClassRow> OwnerTextClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapOwnerText, kOvCapId_ArtistName>(),
        OwnClassRow<COvCapOwnerText, kOvCapId_CopyrightInfo>(),
        OwnClassRow<COvCapEnableSwitch, kOvCapId_EnableCopyright>(),
    };
    return rows;
}

}  // namespace ov

#include "capabilities/owner/OwnerTexts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "capabilities/PropertyClassFamilies.h"
#include "contracts/CapabilityIds.h"

namespace ov {

namespace {

struct OwnerField {
    u32 capabilityId;
    u32 length;
};
constexpr OwnerField kOwnerFields[] = {
    {kOvCapId_ArtistName, 36},
    {kOvCapId_CopyrightInfo, 54},
};

}  // namespace

u32 COvCapOwnerText::FieldLength(u32 capabilityId) {
    for (const OwnerField& field : kOwnerFields) {
        if (field.capabilityId == capabilityId) return field.length;
    }
    return 0;
}

bool COvCapOwnerText::WriteToDevice() {
    const std::size_t length = FieldLength(Descriptor().capabilityId);
    // Characters beyond the field are dropped unseen; the rest must be printable.
    const std::string taken = Text().substr(0, length);
    for (const char c : taken) {
        if (!IsPrintableChar(static_cast<unsigned char>(c))) {
            Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
            return false;
        }
    }
    DeviceValueRecord record = Links().Request();
    record.text.length = static_cast<i32>(length);
    std::memset(record.text.text, ' ', length);
    std::memcpy(record.text.text, taken.data(), taken.size());
    return Links().CallDevice(*this, Descriptor().setSlot, record);
}

bool COvCapOwnerText::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // Never more than the record carries, whatever count it claims.
    const std::size_t carried = std::min<std::size_t>(sizeof record.text.text - 1, kMaxTextLength);
    const std::size_t count = static_cast<std::size_t>(std::clamp<i32>(record.text.length, 0, static_cast<i32>(carried)));
    std::string text(record.text.text, count);
    text.erase(text.find_last_not_of(' ') + 1);
    // Stored through the value interface: every read tells the observers.
    return SetValue(text.c_str());
}

bool COvCapEnableCopyright::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(record.value.current != 0);
    return true;
}

std::span<const ClassRow> OwnerTextClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapOwnerText, kOvCapId_ArtistName>(),
        OwnClassRow<COvCapOwnerText, kOvCapId_CopyrightInfo>(),
        OwnClassRow<COvCapEnableCopyright, kOvCapId_EnableCopyright>(),
    };
    return rows;
}

}  // namespace ov

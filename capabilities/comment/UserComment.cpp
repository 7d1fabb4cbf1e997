#include "capabilities/comment/UserComment.h"

#include <cstring>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/ReadOnlyProperty.h"
#include "capabilities/skeleton/TextWrite.h"
#include "contracts/CapabilityIds.h"

namespace ov {

bool COvCapUserComment::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    const i32 length = record.text.length;
    if (length < 0 || length > static_cast<i32>(kMaxTextLength)) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    // No further than the count, which lies within the record's text.
    char text[kOvDeviceValueTextSize] = {};
    std::memcpy(text, record.text.text, static_cast<std::size_t>(length));
    return SetValue(text);
}

bool COvCapUserComment::WriteToDevice() {
    return WritePaddedText(*this, &COvCapString::IsPrintableChar);
}

bool COvCapEnableComment::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(record.value.current != 0);
    return true;
}

// --- Class rows ---

std::span<const ClassRow> UserCommentClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapUserComment, kOvCapId_UserComment>(),
        OwnClassRow<COvCapEnableComment, kOvCapId_EnableComment>(),
        OwnClassRow<COvReadOnlyProperty<COvCapUnsignedInteger>, kOvCapId_CameraInclination>(),
    };
    return rows;
}

}  // namespace ov

/*
 * Fetches an object's file name from the device control once and keeps it as the capability's
 * text, after Adjust has had the chance to change it for the kind of object.
 */
#include "framework/objectcaps/item/COvCapFileName.h"

#include "framework/objectcaps/item/CameraObjectReads.h"

namespace ov {

namespace {
constexpr u32 kNameBufferSize = 256;
}  // namespace

bool COvCapFileName::Initialize() {
    SetDescription(CapabilityDescription{9, 1, kOvTARNCapOperation_Get, 1009});
    return StoreText("");
}

bool COvCapFileName::ReadFromDevice() {
    if (!Text().empty()) return true;
    IOvRM5DeviceControl* control = LinkDeviceControl();
    if (control == nullptr) return false;
    OvRef<IOvIDControl> ids(QueryOwnerIds());
    if (!ids) return false;
    DeviceValueRecord record = CameraObjectRecord(*ids.get());
    char buffer[kNameBufferSize] = {};
    if (!control->GetFileName(&record, buffer, sizeof buffer)) {
        Error().CopyFrom(control);
        return false;
    }
    // Ends the text even if the answer filled all 256 bytes.
    buffer[sizeof buffer - 1] = '\0';
    std::string name(buffer);
    Adjust(name);
    return SetValue(name.c_str());
}

void COvCapThumbnailFileName::Adjust(std::string& name) {
    // The first '.' counts, not the last: A.B.JPG becomes A.DAT.
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return;
    name.replace(dot + 1, std::string::npos, "DAT");
}

}  // namespace ov

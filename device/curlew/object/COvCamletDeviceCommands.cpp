// Camlet's device object: the property accessors (one shared body per kind, bound by the accessor
// table), the two composites, the camera commands (by the command table) and the data operations.
#include "device/curlew/object/COvCamletDevice.h"
#include "device/curlew/property/PropertyTable.h"
#include "contracts/ErrorKinds.h"
#include <algorithm>
#include <cstring>

namespace ov::curlew {

namespace {
// Turns host requests into command records and sends them on the device's session through core_.
// Some records are the caller's own; others are built here, with results copied back after
// success. The property accessors share three bodies that meet in SendPropertyRequest, and macros
// generate most public methods from the two tables. Property requests, camera commands and clock
// access refuse a busy session, while object, preset, imagetone and session-value requests do not.
constexpr std::int32_t kModeGet = 0, kModeSet = 1;

// The lens identifiers whose lens type the composite corrects, and the bits it sets or clears.
constexpr std::int32_t kLensKit = 100;
constexpr std::int32_t kLensesOfSecondKind[] = {149, 155, 157};
// Bits 12 and 13 together, 0x1000 | 0x2000: GetLensType sets one of them for the lenses named
// above and clears both for any other.
constexpr std::uint32_t kLensTypeBits = 0x3000;
}  // namespace

// Mode and index are filled in here, so callers prepare only the value or text of a set. The
// default for the line is taken where the call is written, so a recorded location points into the
// shared body and not to the accessor from the table.
bool COvCamletDevice::SendPropertyRequest(PropertyRequestRecord& request, std::uint16_t index, std::int32_t deviceId,
                                          std::int32_t mode, std::int32_t line) {
    request.mode = mode;
    request.property.index = index;
    return core_.SendOnSession(RequireSession(deviceId, line, true), kOvDevCtrl_DeviceProperty, request, line);
}

// A set sends the caller's value and reads nothing back; a get fills the caller's record from the answer.
template <typename Fill>
static bool ValueAccess(COvCamletDevice& device, std::uint16_t index, DeviceValueRecord& record, std::int32_t mode,
                        Fill fill) {
    // Zeroed, so a set carries nothing but the value, mode and index.
    PropertyRequestRecord request{};
    if (mode == kModeSet) request.property.value = record.value;
    if (!device.SendPropertyRequest(request, index, record.deviceId, mode)) return false;
    // Every mode other than 1 counts as a read, as it does in AccessDeviceProperty: mode 2 would
    // fill the record too.
    if (mode != kModeSet) fill(request.property);
    return true;
}

// For properties with a list of choices; the caller's getSet, minimum and maximum stay as they
// were.
bool COvCamletDevice::AccessPropertyList(std::uint16_t index, DeviceValueRecord& record, std::int32_t mode) {
    return ValueAccess(*this, index, record, mode, [&](const PropertyPart& part) {
        record.value = part.value;
        record.defaultValue = part.defaultValue;
        // Limited before the copy, which uses the limited count: entries past the capacity are
        // dropped, and the count reported matches what was copied.
        record.listCount = std::min<std::int32_t>(part.listCount, kPropertyListCapacity);
        std::copy_n(part.list, record.listCount, record.list);
    });
}

// For properties with a range; the caller's list and listCount stay as they were.
bool COvCamletDevice::AccessPropertyValue(std::uint16_t index, DeviceValueRecord& record, std::int32_t mode) {
    return ValueAccess(*this, index, record, mode, [&](const PropertyPart& part) {
        record.value = part.value;
        record.getSet = part.getSet;
        record.defaultValue = part.defaultValue;
        record.minimum = part.minimum;
        record.maximum = part.maximum;
    });
}

bool COvCamletDevice::AccessPropertyString(std::uint16_t index, DeviceValueRecord& record, std::int32_t mode) {
    PropertyRequestRecord request{};
    if (mode == kModeSet) {
        // A length of -3 becomes 0 and sends an empty text; one past the capacity is cut. The cast
        // below relies on the capacity fitting in eight bits.
        const std::size_t length = std::clamp<std::int32_t>(record.textLength, 0, kPropertyTextCapacity);
        request.property.textLength = static_cast<std::uint8_t>(length);
        std::memcpy(request.property.text, record.text, length);
    }
    if (!SendPropertyRequest(request, index, record.deviceId, mode)) return false;
    if (mode == kModeSet) return true;
    // The length in the answer is bounded again before it steers a copy into the caller's record.
    const std::size_t length = std::min<std::size_t>(request.property.textLength, kPropertyTextCapacity);
    record.textLength = static_cast<std::int32_t>(length);
    // No terminator is added and bytes past the length keep their old content, so readers must go
    // by textLength.
    std::memcpy(record.text, request.property.text, length);
    return true;
}

// One accessor per row: the shared body on its property, with the caller's mode or always a read.
#define OV_CAMLET_MODE_Caller accessMode
// Rows marked Get read even when the caller passes the set mode.
#define OV_CAMLET_MODE_Get kModeGet
#define OV_CAMLET_BODY_Value(name, property, mode) return AccessPropertyValue(prop::k##property, record, mode);
#define OV_CAMLET_BODY_List(name, property, mode) return AccessPropertyList(prop::k##property, record, mode);
#define OV_CAMLET_BODY_String(name, property, mode) return AccessPropertyString(prop::k##property, record, mode);
#define OV_CAMLET_BODY_Composite(name, property, mode)
// The outer macro receives the whole definition and either keeps or drops it. A row with body List
// and mode Caller becomes a method that returns AccessPropertyList on its property with
// accessMode.
#define OV_CAMLET_ACCESSOR_BODY(name, property, body, mode)                          \
    OV_CAMLET_ACCESSOR_IF_##body(                                                     \
        bool COvCamletDevice::name(DeviceValueRecord& record, std::int32_t accessMode) { \
            (void)accessMode;                                                         \
            OV_CAMLET_BODY_##body(name, property, OV_CAMLET_MODE_##mode)              \
        })
#define OV_CAMLET_ACCESSOR_IF_Value(...) __VA_ARGS__
#define OV_CAMLET_ACCESSOR_IF_List(...) __VA_ARGS__
#define OV_CAMLET_ACCESSOR_IF_String(...) __VA_ARGS__
// Drops the generated method, so a Composite row needs a handwritten one, as GetLensType and
// GetDeviceStatus have below.
#define OV_CAMLET_ACCESSOR_IF_Composite(...)
OV_CAMLET_DEVICE_ACCESSORS(OV_CAMLET_ACCESSOR_BODY)

bool COvCamletDevice::GetLensType(DeviceValueRecord& record, std::int32_t) {
    if (!AccessPropertyValue(prop::kLensType, record, kModeGet)) return false;
    DeviceValueRecord lens{};
    lens.deviceId = record.deviceId;
    if (FindSession(record.deviceId) == nullptr) {
        SetError(kOvErrorKind_BadValue, __LINE__, 0);
        return false;
    }
    // The result is not checked: if this read fails without an answer, lens.value is still 0,
    // matches no identifier below and takes the last branch.
    AccessPropertyValue(prop::kLensInfoD0E0, lens, kModeGet);
    auto value = static_cast<std::uint32_t>(record.value);
    // Take a value of 0x3181. Lens 100 clears 0x2183 and sets 0x1000, giving 0x1000. Lenses 149,
    // 155 and 157 clear 0x1183 and set 0x2000, giving 0x2000. Any other lens loses only 0x3000 and
    // keeps 0x0181.
    if (lens.value == kLensKit)
        value = (value & ~0x2183u) | 0x1000u;
    else if (std::find(std::begin(kLensesOfSecondKind), std::end(kLensesOfSecondKind), lens.value) != std::end(kLensesOfSecondKind))
        value = (value & ~0x1183u) | 0x2000u;
    else
        value &= ~kLensTypeBits;
    // Only the value is corrected; default, minimum and maximum stay as the first read gave them.
    record.value = static_cast<std::int32_t>(value);
    return true;
}

// The mode is ignored and the status always read. OpenSession relies on this call right after
// adding its record.
bool COvCamletDevice::GetDeviceStatus(DeviceValueRecord& record, std::int32_t) {
    if (!AccessPropertyValue(prop::kDeviceStatus, record, kModeGet)) return false;
    if (FindSession(record.deviceId) != nullptr) return true;
    SetError(kOvErrorKind_BadValue, __LINE__, 0);
    return false;
}

// ---- camera commands ----------------------------------------------------------------------------------

bool COvCamletDevice::SendCameraCommand(DeviceValueRecord& record, std::int32_t subCode, std::int32_t p1, std::int32_t p2) {
    CameraCommandRecord command{0, subCode, p1, p2};
    return core_.SendOnSession(RequireSession(record.deviceId, __LINE__, true), kOvDevCtrl_CameraCommand, command,
                               __LINE__);
}

// A table row names its argument sources by the last part of these macros, which the command body
// pastes on.
#define OV_CAMLET_ARG_P1 record.p1
#define OV_CAMLET_ARG_P2 record.p2
#define OV_CAMLET_ARG_Handle static_cast<std::int32_t>(record.objectHandle)
#define OV_CAMLET_ARG_Zero 0
#define OV_CAMLET_ARG_One 1
// A row with Handle and Zero, for example, sends the object handle as the first parameter and 0 as
// the second.
#define OV_CAMLET_COMMAND_BODY(name, subCode, p1, p2)                             \
    bool COvCamletDevice::name(DeviceValueRecord& record) {                         \
        return SendCameraCommand(record, subCode, OV_CAMLET_ARG_##p1, OV_CAMLET_ARG_##p2); \
    }
// The header expands the same table for the declarations, so a new row yields both declaration and
// definition.
OV_CAMLET_CAMERA_COMMANDS(OV_CAMLET_COMMAND_BODY)

// ---- data and the session's values ---------------------------------------------------------------------

bool COvCamletDevice::GetObjectInfo(const DeviceValueRecord& request, ObjectInfoRecord& info) {
    // The answer lands directly in the caller's info; only the handle is set beforehand.
    info.handle = request.objectHandle;
    return core_.SendOnSession(RequireSession(request.deviceId, __LINE__), kOvDevCtrl_ObjectInfo, info, __LINE__);
}

bool COvCamletDevice::ReadObjectData(DeviceValueRecord& record) {
    // A vendor read sends p3 with an offset of 0; every other type sends the offset with p3 as 0.
    const bool vendorRead = record.dataType == kObjectData_VendorRead;
    ObjectDataRecord data{0,
                          record.objectHandle,
                          record.dataType,
                          vendorRead ? record.p3 : 0,
                          vendorRead ? 0u : record.offset,
                          record.length,
                          record.data};
    if (!core_.SendOnSession(RequireSession(record.deviceId, __LINE__), kOvDevCtrl_ObjectData, data, __LINE__))
        return false;
    // The length works both ways: the caller's request goes in, the layer's figure comes out.
    // After a failure the caller's value stands.
    record.length = data.length;
    return true;
}

bool COvCamletDevice::DateTime(std::int32_t deviceId, DateTimeRecord& clock, std::int32_t mode) {
    // Overwrites whatever mode the caller left in the record, so the method called decides the
    // direction.
    clock.mode = mode;
    return core_.SendOnSession(RequireSession(deviceId, __LINE__, true), kOvDevCtrl_DateTime, clock, __LINE__);
}

bool COvCamletDevice::GetDateTime(std::int32_t deviceId, DateTimeRecord& clock) { return DateTime(deviceId, clock, kModeGet); }
bool COvCamletDevice::SetDateTime(std::int32_t deviceId, DateTimeRecord& clock) { return DateTime(deviceId, clock, kModeSet); }

bool COvCamletDevice::GetLockCamera(DeviceValueRecord& record) {
    SessionValueRecord count{0, 0};
    if (!core_.SendOnSession(RequireSession(record.deviceId, __LINE__), kOvDevCtrl_SessionValue, count, __LINE__))
        return false;
    // Written only after success; a failed request leaves the caller's value alone.
    record.value = count.value;
    return true;
}

bool COvCamletDevice::SetWBPresetData(std::int32_t deviceId, WBPresetDataRecord& record) {
    return core_.SendOnSession(RequireSession(deviceId, __LINE__), kOvDevCtrl_WBPresetData, record, __LINE__);
}

// Serves both directions, with mode 0 from GetImagetoneData and 1 from SetImagetoneData. The
// length is copied back after either.
bool COvCamletDevice::ImagetoneData(DeviceValueRecord& record, std::int32_t mode) {
    ImagetoneDataRecord data{};
    data.mode = mode;
    data.p1 = record.p1;
    data.p2 = record.p2;
    data.length = record.length;
    data.p3 = record.p3;
    data.data = record.data;
    if (!core_.SendOnSession(RequireSession(record.deviceId, __LINE__), kOvDevCtrl_ImagetoneData, data, __LINE__))
        return false;
    record.length = data.length;
    return true;
}

bool COvCamletDevice::GetImgToneInfo(DeviceValueRecord& record) {
    ImgToneInfoRecord info{};
    info.item = record.p1;
    info.length = static_cast<std::int32_t>(record.length);
    // The caller's buffer is handed on, so it must stay valid throughout the call. Unlike in
    // ImagetoneData, the caller's length is not updated afterwards.
    info.data = record.data;
    return core_.SendOnSession(RequireSession(record.deviceId, __LINE__), kOvDevCtrl_ImgToneInfo, info, __LINE__);
}

}  // namespace ov::curlew

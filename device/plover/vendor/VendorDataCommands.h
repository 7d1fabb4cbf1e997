#pragma once
// OvDevCtrlEntry commands 12 to 17 and 20: blocks of vendor data between the host's buffer and the
// camera, one vendor operation each. The blocks pass through unread, but for byte 35 of the
// picture-style data, which tells its short (36-byte) or long (614-byte) form.
#include "device/plover/ResultWords.h"
#include "device/plover/PtpPort.h"
#include "device/plover/records/DevCtrlRecords.h"

namespace ov::device {

class ModuleState;

constexpr DeviceControlResult VendorWord(std::uint32_t line) {
    return MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Handlers, line);
}
inline constexpr DeviceControlResult kImagetoneNoSession = VendorWord(0x84E);
inline constexpr DeviceControlResult kImagetoneBadRecord = VendorWord(0x857);
inline constexpr DeviceControlResult kQKHandlesNoSession = VendorWord(0x890);
inline constexpr DeviceControlResult kQKHandlesBadRecord = VendorWord(0x896);
inline constexpr DeviceControlResult kQKAttrDescNoSession = VendorWord(0x8BA);
inline constexpr DeviceControlResult kQKAttrDescBadRecord = VendorWord(0x8C1);
inline constexpr DeviceControlResult kQKAttrValueNoSession = VendorWord(0x8E5);
inline constexpr DeviceControlResult kQKAttrValueBadGet = VendorWord(0x8F0);
inline constexpr DeviceControlResult kQKAttrValueBadSet = VendorWord(0x8FC);
inline constexpr DeviceControlResult kQKAttrValueBadMode = VendorWord(0x904);
inline constexpr DeviceControlResult kQKGroupDescNoSession = VendorWord(0x929);
inline constexpr DeviceControlResult kQKGroupDescBadRecord = VendorWord(0x92E);
inline constexpr DeviceControlResult kQKGroupValueNoSession = VendorWord(0x951);
inline constexpr DeviceControlResult kQKGroupValueBadGet = VendorWord(0x95C);
inline constexpr DeviceControlResult kQKGroupValueBadSet = VendorWord(0x969);
inline constexpr DeviceControlResult kQKGroupValueBadMode = VendorWord(0x971);
inline constexpr DeviceControlResult kLensDataNoSession = VendorWord(0xA1E);
inline constexpr DeviceControlResult kLensDataBadRecord = VendorWord(0xA29);

inline constexpr std::int32_t kImagetoneShortSize = 36;
inline constexpr std::int32_t kImagetoneLongSize = 614;

// Each takes the camera of the record's session handle (null: no session open). Pure code: the
// commands and the picture-style form byte are fuzzed natively behind a scripted camera.
DeviceControlResult AccessImagetoneData(PtpPort* session, ImagetoneDataRecord& record);
DeviceControlResult ReadQKHandles(PtpPort* session, QKHandlesRecord& record);
DeviceControlResult ReadQKAttrDesc(PtpPort* session, QKDescRecord& record);
DeviceControlResult AccessQKAttrValue(PtpPort* session, QKValueRecord& record);
DeviceControlResult ReadQKGroupAttrDesc(PtpPort* session, QKDescRecord& record);
DeviceControlResult AccessQKGroupAttrValue(PtpPort* session, QKValueRecord& record);
DeviceControlResult ReadManualSettingLensData(PtpPort* session, LensDataRecord& record);

// Row handlers of commands 12 to 17 and 20 (VendorDataRows.cpp).
DeviceControlResult ImagetoneDataCommand(ModuleState& layer, void* record);
DeviceControlResult QKHandlesCommand(ModuleState& layer, void* record);
DeviceControlResult QKAttrDescCommand(ModuleState& layer, void* record);
DeviceControlResult QKAttrValueCommand(ModuleState& layer, void* record);
DeviceControlResult QKGroupAttrDescCommand(ModuleState& layer, void* record);
DeviceControlResult QKGroupAttrValueCommand(ModuleState& layer, void* record);
DeviceControlResult ManualSettingLensDataCommand(ModuleState& layer, void* record);

}  // namespace ov::device

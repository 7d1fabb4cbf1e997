#pragma once
// Commands 9 (the camera clock), 12 (a white-balance preset's data to the camera), 13 (a picture
// style's data block read or written) and 14 (a picture style's information block) of Camlet's
// OvDevCtrlEntry.
#include "device/curlew/records/CameraCommandRecords.h"
#include "device/curlew/ResultWords.h"

namespace ov::curlew {

class CameraSession;
class ModuleState;

inline constexpr std::uint32_t kWBPresetParameterLimit = 0x07FF07FF;
inline constexpr std::uint32_t kWBPresetLengthLimit = 13440;
inline constexpr std::uint32_t kImagetoneBlockSize = 610;
inline constexpr std::int32_t kImgToneInfoSize = 39;

// Each on the session of the record's handle (null: none).
DeviceControlResult AccessDateTime(CameraSession* session, DateTimeRecord& record);
DeviceControlResult WriteWBPresetData(CameraSession* session, WBPresetDataRecord& record);
DeviceControlResult AccessImagetoneData(CameraSession* session, ImagetoneDataRecord& record);
DeviceControlResult ReadImgToneInfo(CameraSession* session, ImgToneInfoRecord& record);

// The row handlers.
DeviceControlResult DateTimeCommand(ModuleState& state, void* record);
DeviceControlResult WBPresetDataCommand(ModuleState& state, void* record);
DeviceControlResult ImagetoneDataCommand(ModuleState& state, void* record);
DeviceControlResult ImgToneInfoCommand(ModuleState& state, void* record);

}  // namespace ov::curlew

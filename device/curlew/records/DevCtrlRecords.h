#pragma once
// Records of Camlet's OvDevCtrlEntry(command, record) with its command numbers (contracts/DevCtrlCommon.h
// holds what every module's entry shares: the result word and the records of commands 0, 2, 9 and 11). The
// caller owns each record; the handler reads its inputs from it and writes its outputs into it. Fields
// follow one another without padding and an 8-byte pointer may stand on an offset that is only a
// multiple of 4, hence pack(4).
#include "contracts/DevCtrlCommon.h"
#include <cstddef>
#include <cstdint>

namespace ov::curlew {

using ov::DeviceControlResult;
using ov::DeviceListRecord;
using ov::ModuleOpenRecord;
// Command 11: its value is Camlet's camera-lock count.
using ov::SessionValueRecord;

inline constexpr std::uint32_t kOvDevCtrl_WBPresetData = 12;
inline constexpr std::uint32_t kOvDevCtrl_ImagetoneData = 13;
inline constexpr std::uint32_t kOvDevCtrl_ImgToneInfo = 14;
inline constexpr std::uint32_t kOvDevCtrl_LastCommand = kOvDevCtrl_ImgToneInfo;

// Object handles 0x58000000 to 0x5FFFFFFF (class 11): objects the caller reads directly, never queued.
inline constexpr std::uint32_t kDirectHandleClass = 11;
constexpr bool IsDirectHandle(std::uint32_t handle) { return (handle >> kOvObjectHandleClassShift) == kDirectHandleClass; }

// ObjectDataRecord::dataType.
inline constexpr std::int32_t kObjectData_Thumbnail = 0;
inline constexpr std::int32_t kObjectData_Part = 1;  // a queued object's next chunk, or a direct partial read
inline constexpr std::int32_t kObjectData_LiveView = 2;
inline constexpr std::int32_t kObjectData_AbortTransfer = 3;
inline constexpr std::int32_t kObjectData_DropTransfer = 4;
inline constexpr std::int32_t kObjectData_VendorRead = 5;

inline constexpr std::size_t kObjectFileNameSize = 64;

// Kinds of session events, as the session queues them and the event poll (command 5) hands them out
// (the value's meaning in brackets).
inline constexpr std::int32_t kEvent_ObjectQueued = 1;     // an object in camera memory, queued for transfer (handle)
inline constexpr std::int32_t kEvent_PropertyChanged = 2;  // (property index)
inline constexpr std::int32_t kEvent_PropertyListChanged = 3;  // only in the poll's answer (property index)
inline constexpr std::int32_t kEvent_SessionAborted = 4;   // (0)
inline constexpr std::int32_t kEvent_VendorC102 = 5;       // vendor event 0xC102 (0)
inline constexpr std::int32_t kEvent_CaptureComplete = 6;  // (0)
inline constexpr std::int32_t kEvent_DirectObjectAdded = 7;  // an object of handle class 11 (handle)
inline constexpr std::int32_t kEvent_MovieRecordComplete = 8;  // vendor event 0xC105 (its parameter)

#pragma pack(push, 4)

// Command 3.
struct SessionOpenRecord {
    std::int32_t deviceIndex;  // in: 1-based table index
    std::int32_t session;      // out: kOvDevCtrlSessionHandle
    std::int32_t modelFlags;   // out
};
static_assert(sizeof(SessionOpenRecord) == 12);
static_assert(offsetof(SessionOpenRecord, deviceIndex) == 0);
static_assert(offsetof(SessionOpenRecord, session) == 4);
static_assert(offsetof(SessionOpenRecord, modelFlags) == 8);

// Command 4.
struct SessionCloseRecord {
    std::int32_t session;  // in: must be kOvDevCtrlSessionHandle
};
static_assert(sizeof(SessionCloseRecord) == 4);

// Command 7: an object's description.
struct ObjectInfoRecord {
    std::int32_t session;  // in: kOvDevCtrlSessionHandle on the direct path
    std::uint32_t handle;  // in
    std::int32_t kind = 0;  // out: 1 to 5
    std::int32_t imageSizeIndex = 0;
    std::uint32_t compressedSize = 0;
    std::int32_t thumbnailSize = 0;  // always 57,600
    std::uint16_t flag = 0;
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char fileName[kObjectFileNameSize] = {};
};
static_assert(sizeof(ObjectInfoRecord) == 104);
static_assert(offsetof(ObjectInfoRecord, handle) == 4);
static_assert(offsetof(ObjectInfoRecord, compressedSize) == 16);
static_assert(offsetof(ObjectInfoRecord, flag) == 24);
static_assert(offsetof(ObjectInfoRecord, second) == 36);
static_assert(offsetof(ObjectInfoRecord, fileName) == 38);

// Command 8: object data.
struct ObjectDataRecord {
    std::int32_t session;
    std::uint32_t handle;
    std::int32_t dataType;  // kObjectData_*
    std::int32_t p3;
    std::uint32_t offset;
    std::uint32_t length;  // in; data type 5 may change it
    void* data;
};
static_assert(sizeof(ObjectDataRecord) == 32);
static_assert(offsetof(ObjectDataRecord, handle) == 4);
static_assert(offsetof(ObjectDataRecord, dataType) == 8);
static_assert(offsetof(ObjectDataRecord, p3) == 12);
static_assert(offsetof(ObjectDataRecord, offset) == 16);
static_assert(offsetof(ObjectDataRecord, length) == 20);
static_assert(offsetof(ObjectDataRecord, data) == 24);

#pragma pack(pop)

}  // namespace ov::curlew

#pragma once
// What every module's OvDevCtrlEntry has in common: its signature, the command numbers 0 to 11, the
// result word with its units and the classes that mean the same in every module, the one session handle,
// and the records of commands 0 (module open), 2 (device list), 9 (camera clock) and 11 (session value). Each module's other commands and
// records are its own (CamletB's in device/plover/records/, Camlet's in device/curlew/records/). Fields
// follow one another without padding and an 8-byte pointer may stand on an offset that is only a
// multiple of 4, hence pack(4).
#include <cstddef>
#include <cstdint>

namespace ov {

// u32 OvDevCtrlEntry(u32 command, void* record)
using OvDevCtrlEntryProc = std::uint32_t (*)(std::uint32_t command, void* record);

inline constexpr char kOvDevCtrlEntryName[] = "OvDevCtrlEntry";

// Commands 0 to 11 carry the same number in every module; the later ones are each module's own.
inline constexpr std::uint32_t kOvDevCtrl_OpenModule = 0;
inline constexpr std::uint32_t kOvDevCtrl_CloseModule = 1;
inline constexpr std::uint32_t kOvDevCtrl_GetDeviceList = 2;
inline constexpr std::uint32_t kOvDevCtrl_OpenSession = 3;
inline constexpr std::uint32_t kOvDevCtrl_CloseSession = 4;
inline constexpr std::uint32_t kOvDevCtrl_PollEvents = 5;
inline constexpr std::uint32_t kOvDevCtrl_CameraCommand = 6;
inline constexpr std::uint32_t kOvDevCtrl_ObjectInfo = 7;
inline constexpr std::uint32_t kOvDevCtrl_ObjectData = 8;
inline constexpr std::uint32_t kOvDevCtrl_DateTime = 9;
inline constexpr std::uint32_t kOvDevCtrl_DeviceProperty = 10;
inline constexpr std::uint32_t kOvDevCtrl_SessionValue = 11;

// The session handle that opening a session hands out; every session-bound record must carry it.
inline constexpr std::int32_t kOvDevCtrlSessionHandle = 1;

// ---- DeviceControlResult ----------------------------------------------------------------------------
// 0 is success; otherwise (class << 24) | (unit << 16) | line, (class << 24) | PTP response code, or the
// class alone. Only the class byte decides what a caller does; a class byte of 0 is success. The unit
// and line only trace where a word was made.
using DeviceControlResult = std::uint32_t;

inline constexpr std::uint32_t kOvDcUnit_Transport = 0xF2;
inline constexpr std::uint32_t kOvDcUnit_Entry = 0xF3;
inline constexpr std::uint32_t kOvDcUnit_PropertyCodec = 0xF4;
inline constexpr std::uint32_t kOvDcUnit_Handlers = 0xF5;
inline constexpr std::uint32_t kOvDcUnit_Session = 0xF6;
inline constexpr std::uint32_t kOvDcUnit_TransferQueue = 0xF8;

// Classes of the same meaning in every module; the camera's refusals map to module-specific classes.
inline constexpr std::uint32_t kOvDcClass_Success = 0x00;
inline constexpr std::uint32_t kOvDcClass_OutOfMemory = 0x01;
inline constexpr std::uint32_t kOvDcClass_BadRequest = 0x02;
inline constexpr std::uint32_t kOvDcClass_NotOpen = 0x03;
inline constexpr std::uint32_t kOvDcClass_NoTransport = 0x04;
inline constexpr std::uint32_t kOvDcClass_CommFailure = 0x05;
// Not possible now, in the camera's state or on the link's: worth trying again.
inline constexpr std::uint32_t kOvDcClass_NotPossibleNow = 0x0A;
// Camera or transport busy; never leaves an entry as such (each module turns it into its busy word).
inline constexpr std::uint32_t kOvDcClass_Busy = 0xFE;

constexpr DeviceControlResult MakeDeviceControlResult(std::uint32_t cls, std::uint32_t unit, std::uint32_t line) {
    return (cls << 24) | ((unit & 0xFF) << 16) | (line & 0xFFFF);
}
constexpr std::uint32_t DeviceControlClass(DeviceControlResult word) { return word >> 24; }
constexpr bool DeviceControlSucceeded(DeviceControlResult word) { return DeviceControlClass(word) == 0; }
// The camera's response code (standard 0x2xxx or vendor 0xAxxx) that a failed word carries below its class
// byte, as a mapped camera answer does; 0 for the module's or the transport's own words. Also of the
// detail of a device object's error triple, which is the word without its class byte.
constexpr std::uint16_t DeviceControlResponse(std::uint32_t word) {
    const std::uint32_t low = word & 0xFFFFFFu;
    const std::uint32_t group = low & 0xF000u;
    return low < 0x10000u && (group == 0x2000u || group == 0xA000u) ? static_cast<std::uint16_t>(low) : 0;
}

// ---- Object handles ---------------------------------------------------------------------------------

// The top five bits of an object handle are its class.
inline constexpr std::uint32_t kOvObjectHandleClassShift = 27;

// ---- Records of commands 0, 2, 9 and 11 -----------------------------------------------------------------

inline constexpr std::size_t kOvDeviceListCapacity = 64;
inline constexpr std::size_t kOvIdentityTextCount = 4;
inline constexpr std::size_t kOvIdentityTextSize = 16;

#pragma pack(push, 4)

// Command 0.
struct ModuleOpenRecord {
    void* moduleInstance;  // in: the module's instance handle
};
static_assert(sizeof(ModuleOpenRecord) == 8);
static_assert(offsetof(ModuleOpenRecord, moduleInstance) == 0);

// Command 2: index 0 lists the accepted devices, a 1-based table index describes that device.
struct DeviceListRecord {
    std::int32_t deviceIndex;                               // in
    std::int32_t deviceCount;                               // out
    std::int32_t indices[kOvDeviceListCapacity];            // out when listing, then zeros
    char texts[kOvIdentityTextCount][kOvIdentityTextSize];  // out when describing
};
static_assert(sizeof(DeviceListRecord) == 328);
static_assert(offsetof(DeviceListRecord, deviceIndex) == 0);
static_assert(offsetof(DeviceListRecord, deviceCount) == 4);
static_assert(offsetof(DeviceListRecord, indices) == 8);
static_assert(offsetof(DeviceListRecord, texts) == 264);

// Command 9: the camera clock.
struct DateTimeRecord {
    std::int32_t session;
    std::int32_t mode;   // 0 get, 1 set
    std::uint16_t year;  // out on get, in on set
    std::uint16_t month;
    std::uint16_t day;
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
};
static_assert(sizeof(DateTimeRecord) == 20);
static_assert(offsetof(DateTimeRecord, session) == 0);
static_assert(offsetof(DateTimeRecord, mode) == 4);
static_assert(offsetof(DateTimeRecord, year) == 8);
static_assert(offsetof(DateTimeRecord, month) == 10);
static_assert(offsetof(DateTimeRecord, day) == 12);
static_assert(offsetof(DateTimeRecord, hour) == 14);
static_assert(offsetof(DateTimeRecord, minute) == 16);
static_assert(offsetof(DateTimeRecord, second) == 18);

// Command 11: the camera-lock state of the session. What the value counts is each module's own:
// CamletB's is a flag (1 locked, 0 not), Camlet's the count of locks not yet undone.
struct SessionValueRecord {
    std::int32_t session;  // in: must be kOvDevCtrlSessionHandle
    std::int32_t value;    // out
};
static_assert(sizeof(SessionValueRecord) == 8);
static_assert(offsetof(SessionValueRecord, session) == 0);
static_assert(offsetof(SessionValueRecord, value) == 4);

#pragma pack(pop)

}  // namespace ov

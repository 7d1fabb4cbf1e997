#pragma once
// Records exchanged with the transport library through OvDriverEntry(command, record, context), and the
// PTP request/response blocks carried by a transaction. The transport is a separate binary, so these
// layouts are fixed byte for byte: fields follow one another without padding, and an 8-byte pointer may
// sit on an offset that is only a multiple of 4 (hence pack(4); no field here is wider-aligned than that
// needs, so pack(4) adds no gaps and keeps the 4-byte fields naturally aligned).
#include <cstddef>
#include <cstdint>

namespace ov {

// ---- OvDriverEntry ----------------------------------------------------------------------------------

// Called by the transport on any of its threads: (notification code, value).
using OvDriverNotificationProc = void (*)(std::uint32_t notification, std::uint64_t value);

// u32 OvDriverEntry(u32 command, void* record, u64 context); context is what command 1 returned
// (0 for command 1 itself). Status 0 is success.
using OvDriverEntryProc = std::uint32_t (*)(std::uint32_t command, void* record, std::uint64_t context);

inline constexpr char kOvDriverEntryName[] = "OvDriverEntry";
inline constexpr char kOvDriverLibraryName[] = "OvtPTP.dll";

inline constexpr std::uint32_t kOvDriverCommand_Open = 1;
inline constexpr std::uint32_t kOvDriverCommand_DeviceList = 2;
inline constexpr std::uint32_t kOvDriverCommand_DeviceInfo = 3;
inline constexpr std::uint32_t kOvDriverCommand_OpenDevice = 4;
inline constexpr std::uint32_t kOvDriverCommand_Transaction = 5;
inline constexpr std::uint32_t kOvDriverCommand_CloseDevice = 6;
inline constexpr std::uint32_t kOvDriverCommand_Close = 7;

// Status words of OvDriverEntry. The upper half selects the group that MapDriverResult looks at.
inline constexpr std::uint32_t kOvDriverStatus_Success = 0;
// The second device-information call may answer this and the device is still taken.
inline constexpr std::uint32_t kOvDriverStatus_DeviceInfoPartial = 0x00010002;
inline constexpr std::uint32_t kOvDriverStatus_GroupShift = 16;

// The one notification the module reacts to: the transport cut the camera session.
inline constexpr std::uint32_t kOvDriverNotification_AbortSession = 0x10000004;

// Fixed values the module puts into the records.
inline constexpr char kOvDriverVersion[4] = {'1', '2', '0', '0'};  // no terminating NUL
inline constexpr std::uint32_t kOvDriverDeviceListSelector = 0x3000;
inline constexpr std::uint32_t kOvDriverDeviceInfoSize = 256;
inline constexpr std::uint32_t kOvDriverIdentityOffset = 64;  // identity texts inside the device information
inline constexpr std::uint32_t kOvDriverIdentityTextCount = 4;
inline constexpr std::uint32_t kOvDriverIdentityTextSize = 16;
inline constexpr std::uint32_t kOvDriverMaxDevices = 64;

// Data phase of a transaction.
inline constexpr std::uint32_t kOvDataPhase_None = 0;
inline constexpr std::uint32_t kOvDataPhase_FromCamera = 1;
inline constexpr std::uint32_t kOvDataPhase_ToCamera = 2;

#pragma pack(push, 4)

// Command 1.
struct DriverOpenRecord {
    char version[4];                // kOvDriverVersion
    std::uint32_t reserved0;        // 0
    std::uint32_t reserved1;        // 0
    std::uint32_t maxTransferSize;  // out; 0 = no limit
    std::uint64_t driverContext;    // out
};
static_assert(sizeof(DriverOpenRecord) == 24);
static_assert(offsetof(DriverOpenRecord, version) == 0);
static_assert(offsetof(DriverOpenRecord, reserved0) == 4);
static_assert(offsetof(DriverOpenRecord, reserved1) == 8);
static_assert(offsetof(DriverOpenRecord, maxTransferSize) == 12);
static_assert(offsetof(DriverOpenRecord, driverContext) == 16);

// Command 2.
struct DriverDeviceListRecord {
    std::uint32_t selector;  // kOvDriverDeviceListSelector
    std::uint32_t count;     // in: capacity of ids; out: number of devices
    std::uint32_t* ids;      // null on the first call
};
static_assert(sizeof(DriverDeviceListRecord) == 16);
static_assert(offsetof(DriverDeviceListRecord, selector) == 0);
static_assert(offsetof(DriverDeviceListRecord, count) == 4);
static_assert(offsetof(DriverDeviceListRecord, ids) == 8);

// Command 3.
struct DriverDeviceInfoRecord {
    std::uint32_t deviceId;
    std::uint32_t bufferSize;  // 0 on the first call, kOvDriverDeviceInfoSize on the second
    std::uint32_t reserved;    // not set by the module
    void* buffer;              // null on the first call
};
static_assert(sizeof(DriverDeviceInfoRecord) == 20);
static_assert(offsetof(DriverDeviceInfoRecord, deviceId) == 0);
static_assert(offsetof(DriverDeviceInfoRecord, bufferSize) == 4);
static_assert(offsetof(DriverDeviceInfoRecord, reserved) == 8);
static_assert(offsetof(DriverDeviceInfoRecord, buffer) == 12);

// Command 4; command 6 takes the same record with only the session handle set.
struct DriverOpenDeviceRecord {
    std::uint32_t deviceId;
    std::uint32_t sessionHandle;      // out of command 4, in to command 6
    std::uint32_t reserved0;          // 0
    OvDriverNotificationProc notify;  // null for command 6
    std::uint64_t reserved1;          // 0
};
static_assert(sizeof(DriverOpenDeviceRecord) == 28);
static_assert(offsetof(DriverOpenDeviceRecord, deviceId) == 0);
static_assert(offsetof(DriverOpenDeviceRecord, sessionHandle) == 4);
static_assert(offsetof(DriverOpenDeviceRecord, reserved0) == 8);
static_assert(offsetof(DriverOpenDeviceRecord, notify) == 12);
static_assert(offsetof(DriverOpenDeviceRecord, reserved1) == 20);
using DriverCloseDeviceRecord = DriverOpenDeviceRecord;

// Command 7: 24 zero bytes.
struct DriverCloseRecord {
    std::uint8_t reserved[24];
};
static_assert(sizeof(DriverCloseRecord) == 24);

// ---- PTP transaction blocks (command 5) ------------------------------------------------------------

inline constexpr std::uint32_t kOvPtpBlockParamCount = 5;

struct PtpRequestBlock {
    std::uint16_t code;      // operation code
    std::uint16_t reserved;  // 0
    std::uint32_t paramCount;
    std::uint32_t params[kOvPtpBlockParamCount];
};
static_assert(sizeof(PtpRequestBlock) == 28);
static_assert(offsetof(PtpRequestBlock, code) == 0);
static_assert(offsetof(PtpRequestBlock, reserved) == 2);
static_assert(offsetof(PtpRequestBlock, paramCount) == 4);
static_assert(offsetof(PtpRequestBlock, params) == 8);

struct PtpResponseBlock {
    std::uint16_t code;      // response code
    std::uint16_t reserved;  // 0
    std::uint32_t paramCount;
    std::uint32_t params[kOvPtpBlockParamCount];
};
static_assert(sizeof(PtpResponseBlock) == 28);
static_assert(offsetof(PtpResponseBlock, code) == 0);
static_assert(offsetof(PtpResponseBlock, reserved) == 2);
static_assert(offsetof(PtpResponseBlock, paramCount) == 4);
static_assert(offsetof(PtpResponseBlock, params) == 8);

// Zeroed before each transaction; the transport fills the response block, the data length and the
// two status words.
struct DriverCallBlock {
    std::uint32_t sessionHandle;
    std::uint32_t dataPhase;    // kOvDataPhase_*
    std::uint32_t reserved0;    // 0
    std::uint32_t status[2];    // while both are 0 the response code decides the result
    std::uint8_t reserved1[8];  // 0
    std::uint32_t requestSize;  // sizeof(PtpRequestBlock)
    PtpRequestBlock* request;
    std::uint32_t dataLength;  // in: buffer size or bytes to send; out: bytes transferred
    void* data;
    std::uint32_t responseSize;  // sizeof(PtpResponseBlock)
    PtpResponseBlock* response;
};
static_assert(sizeof(DriverCallBlock) == 64);
static_assert(offsetof(DriverCallBlock, sessionHandle) == 0);
static_assert(offsetof(DriverCallBlock, dataPhase) == 4);
static_assert(offsetof(DriverCallBlock, reserved0) == 8);
static_assert(offsetof(DriverCallBlock, status) == 12);
static_assert(offsetof(DriverCallBlock, reserved1) == 20);
static_assert(offsetof(DriverCallBlock, requestSize) == 28);
static_assert(offsetof(DriverCallBlock, request) == 32);
static_assert(offsetof(DriverCallBlock, dataLength) == 40);
static_assert(offsetof(DriverCallBlock, data) == 44);
static_assert(offsetof(DriverCallBlock, responseSize) == 52);
static_assert(offsetof(DriverCallBlock, response) == 56);

// ---- Device table -----------------------------------------------------------------------------------

// One slot of the module's table of accepted transport devices; named elsewhere by its 1-based slot.
struct DriverDeviceEntry {
    std::int32_t inUse;                                                    // 1 or 0
    std::int32_t deviceId;                                                 // the transport's identifier
    char identity[kOvDriverIdentityTextCount][kOvDriverIdentityTextSize];  // device information bytes 64..127
};
static_assert(sizeof(DriverDeviceEntry) == 72);
static_assert(offsetof(DriverDeviceEntry, inUse) == 0);
static_assert(offsetof(DriverDeviceEntry, deviceId) == 4);
static_assert(offsetof(DriverDeviceEntry, identity) == 8);

#pragma pack(pop)

}  // namespace ov

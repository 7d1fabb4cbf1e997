#pragma once
// Records of CamletB's OvDevCtrlEntry(command, record), the module's device-control export, with its
// command numbers and the classes of its result words (contracts/DevCtrlCommon.h holds what every
// module's entry shares: the word, the records of commands 0, 2, 9 and 11). The caller owns each record; the handler reads its inputs
// from it and writes its outputs into it. Fields follow one another without padding and an 8-byte
// pointer may stand on an offset that is only a multiple of 4, hence pack(4).
#include <cstddef>
#include <cstdint>

#include "contracts/DevCtrlCommon.h"
#include "contracts/DeviceRequestRecords.h"

namespace ov {

inline constexpr std::uint32_t kOvDevCtrl_ImagetoneData = 12;
inline constexpr std::uint32_t kOvDevCtrl_QKHandles = 13;
inline constexpr std::uint32_t kOvDevCtrl_QKAttrDesc = 14;
inline constexpr std::uint32_t kOvDevCtrl_QKAttrValue = 15;
inline constexpr std::uint32_t kOvDevCtrl_QKGroupAttrDesc = 16;
inline constexpr std::uint32_t kOvDevCtrl_QKGroupAttrValue = 17;
inline constexpr std::uint32_t kOvDevCtrl_HandleEntry = 18;
inline constexpr std::uint32_t kOvDevCtrl_LiveViewBufferSize = 19;
inline constexpr std::uint32_t kOvDevCtrl_ManualSettingLensData = 20;
inline constexpr std::uint32_t kOvDevCtrl_LastCommand = kOvDevCtrl_ManualSettingLensData;

// Record modes.
inline constexpr std::int32_t kOvDevCtrlMode_Get = 0;
inline constexpr std::int32_t kOvDevCtrlMode_Set = 1;

// ---- DeviceControlResult classes of CamletB (contracts/DevCtrlCommon.h holds the word and the classes
// every module shares) ----------------------------------------------------------------------------------
inline constexpr std::uint32_t kOvDcClass_StoreFull = 0x06;
inline constexpr std::uint32_t kOvDcClass_ResponseA002 = 0x07;
inline constexpr std::uint32_t kOvDcClass_CapturePrepRefused = 0x08;
inline constexpr std::uint32_t kOvDcClass_ResponseA007 = 0x09;
inline constexpr std::uint32_t kOvDcClass_ObjectNotRecognised = 0x0B;
inline constexpr std::uint32_t kOvDcClass_ResponseA00C = 0x0D;
inline constexpr std::uint32_t kOvDcClass_ResponseA00B = 0x0E;
inline constexpr std::uint32_t kOvDcClass_ResponseA00E = 0x0F;
inline constexpr std::uint32_t kOvDcClass_StoreNotAvailable = 0x10;
inline constexpr std::uint32_t kOvDcClass_NothingToHandOut = 0x11;
inline constexpr std::uint32_t kOvDcClass_ResponseA021 = 0x12;
inline constexpr std::uint32_t kOvDcClass_ResponseA022 = 0x13;
inline constexpr std::uint32_t kOvDcClass_StoreReadOnly = 0x14;
inline constexpr std::uint32_t kOvDcClass_CameraWorking = 0x15;
inline constexpr std::uint32_t kOvDcClass_ResponseA201 = 0x16;
inline constexpr std::uint32_t kOvDcClass_ResponseA209 = 0x18;
inline constexpr std::uint32_t kOvDcClass_MovieStartAnswer0 = 0x19;
inline constexpr std::uint32_t kOvDcClass_MovieStartAnswer1 = 0x1A;
inline constexpr std::uint32_t kOvDcClass_MovieStartAnswer2 = 0x1B;
inline constexpr std::uint32_t kOvDcClass_Rejected = 0x1C;

// ObjectDataRecord::dataType takes the object-data types (kOvObjectData_*) of DeviceRequestRecords.h.

inline constexpr std::size_t kOvObjectFileNameSize = 64;
inline constexpr std::size_t kOvPropertyMaxValues = 128;
inline constexpr std::size_t kOvPropertyStringSize = 256;
inline constexpr std::size_t kOvPropertyMaxArray = 64;

#pragma pack(push, 4)

// Command 3. The last field is one byte; the record is rounded up to whole words.
struct SessionOpenRecord {
    std::int32_t deviceIndex;  // in: 1-based table index
    std::int32_t session;      // out: kOvDevCtrlSessionHandle
    std::int32_t modelFlags;   // out
    std::uint8_t noTransfer;   // in: probe open, no transfer start
    std::uint8_t reserved[3];
};
static_assert(sizeof(SessionOpenRecord) == 16);
static_assert(offsetof(SessionOpenRecord, deviceIndex) == 0);
static_assert(offsetof(SessionOpenRecord, session) == 4);
static_assert(offsetof(SessionOpenRecord, modelFlags) == 8);
static_assert(offsetof(SessionOpenRecord, noTransfer) == 12);

// Command 4.
struct SessionCloseRecord {
    std::int32_t session;  // in: must be kOvDevCtrlSessionHandle
    std::uint8_t keep;     // in: keep the camera under control (no end sequence)
    std::uint8_t reserved[3];
};
static_assert(sizeof(SessionCloseRecord) == 8);
static_assert(offsetof(SessionCloseRecord, session) == 0);
static_assert(offsetof(SessionCloseRecord, keep) == 4);

// A property's description from its index on: the tail of PropertyRequestRecord that the event poll
// hands out and that the camera session caches. From `list` on the areas overlap: a property uses the
// allowed-value list with the string, or the two arrays, by its form and data type.
struct PropertyListArea {
    std::int32_t values[kOvPropertyMaxValues];  // allowed values, in the module's numbering
    std::uint8_t textLength;                    // without the terminating NUL
    char text[kOvPropertyStringSize];           // 8-bit string value
};
struct PropertyArrayArea {
    std::uint8_t overlap[580];  // lies under the list and the start of the text
    std::int32_t currentCount;
    std::int32_t current[kOvPropertyMaxArray];
    std::int32_t defaultCount;
    std::int32_t defaults[kOvPropertyMaxArray];
};
struct PropertyDescription {
    std::uint16_t index;  // in: property index
    std::uint16_t form;   // out
    std::uint8_t getSet;  // out: the camera's GetSet byte, where decoded
    std::uint8_t reserved0[3];
    std::int32_t value;         // in on set, out on get
    std::int32_t defaultValue;  // out
    std::int32_t minimum;       // out
    std::int32_t maximum;       // out
    std::uint8_t count;         // out: number of allowed values
    std::uint8_t reserved1[3];
    union {
        PropertyListArea list;
        PropertyArrayArea arrays;
    };
    std::uint8_t extra[8];  // not written by the property command
};
static_assert(sizeof(PropertyListArea) == 772);  // 769 bytes of fields, rounded to whole words
static_assert(sizeof(PropertyArrayArea) == 1100);
static_assert(sizeof(PropertyDescription) == 1136);

// Command 10.
struct PropertyRequestRecord {
    std::int32_t session;  // must be kOvDevCtrlSessionHandle
    std::int32_t mode;     // 0 get, any other value set
    PropertyDescription property;
};
static_assert(sizeof(PropertyRequestRecord) == 1144);
static_assert(offsetof(PropertyRequestRecord, session) == 0);
static_assert(offsetof(PropertyRequestRecord, mode) == 4);
static_assert(offsetof(PropertyRequestRecord, property) == 8);
// Offsets inside the whole request record.
static_assert(8 + offsetof(PropertyDescription, index) == 8);
static_assert(8 + offsetof(PropertyDescription, form) == 10);
static_assert(8 + offsetof(PropertyDescription, getSet) == 12);
static_assert(8 + offsetof(PropertyDescription, value) == 16);
static_assert(8 + offsetof(PropertyDescription, defaultValue) == 20);
static_assert(8 + offsetof(PropertyDescription, minimum) == 24);
static_assert(8 + offsetof(PropertyDescription, maximum) == 28);
static_assert(8 + offsetof(PropertyDescription, count) == 32);
static_assert(8 + offsetof(PropertyDescription, list) == 36);
static_assert(8 + offsetof(PropertyDescription, list) + offsetof(PropertyListArea, values) == 36);
static_assert(8 + offsetof(PropertyDescription, list) + offsetof(PropertyListArea, textLength) == 548);
static_assert(8 + offsetof(PropertyDescription, list) + offsetof(PropertyListArea, text) == 549);
static_assert(8 + offsetof(PropertyDescription, arrays) + offsetof(PropertyArrayArea, currentCount) == 616);
static_assert(8 + offsetof(PropertyDescription, arrays) + offsetof(PropertyArrayArea, current) == 620);
static_assert(8 + offsetof(PropertyDescription, arrays) + offsetof(PropertyArrayArea, defaultCount) == 876);
static_assert(8 + offsetof(PropertyDescription, arrays) + offsetof(PropertyArrayArea, defaults) == 880);
static_assert(8 + offsetof(PropertyDescription, extra) == 1136);

// Command 5.
struct EventPollRecord {
    std::int32_t session;
    std::int32_t wantedKind;       // in: 0 any
    std::int32_t eventKind;        // out: 0 none
    std::int32_t queuedBefore;     // out: events queued before this one was taken
    std::int32_t param1;           // out
    std::int32_t param2;           // out
    PropertyDescription property;  // out, event kinds 3 and 4 only
};
static_assert(sizeof(EventPollRecord) == 1160);
static_assert(offsetof(EventPollRecord, session) == 0);
static_assert(offsetof(EventPollRecord, wantedKind) == 4);
static_assert(offsetof(EventPollRecord, eventKind) == 8);
static_assert(offsetof(EventPollRecord, queuedBefore) == 12);
static_assert(offsetof(EventPollRecord, param1) == 16);
static_assert(offsetof(EventPollRecord, param2) == 20);
static_assert(offsetof(EventPollRecord, property) == 24);

// Command 6.
struct CameraCommandRecord {
    std::int32_t session;
    std::int32_t subCode;  // 0 to 34
    std::int32_t param1;
    std::int32_t param2;
    std::int32_t param3;  // not read
};
static_assert(sizeof(CameraCommandRecord) == 20);
static_assert(offsetof(CameraCommandRecord, session) == 0);
static_assert(offsetof(CameraCommandRecord, subCode) == 4);
static_assert(offsetof(CameraCommandRecord, param1) == 8);
static_assert(offsetof(CameraCommandRecord, param2) == 12);
static_assert(offsetof(CameraCommandRecord, param3) == 16);

// Command 7. Bytes 102 to 119 belong to the caller: the device control keeps a movie object's
// recording values (its handle entry) there.
struct ObjectInfoRecord {
    std::int32_t session;
    std::uint32_t handle;        // in
    std::int32_t kind;           // out: 1 to 6
    std::int32_t sizeIndex;      // out: picture-size index
    std::uint32_t objectSize;    // out
    std::int32_t thumbnailSize;  // out: kOvThumbnailSize
    std::uint8_t flag;           // out
    std::uint8_t reserved0;      // not written
    std::uint16_t year;          // out
    std::uint16_t month;
    std::uint16_t day;
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
    char fileName[kOvObjectFileNameSize];  // out, NUL-terminated when shorter
    std::uint8_t reserved1[2];
    std::int32_t recordingPosition;
    std::int32_t recordingCount;
    std::int64_t recordingTotalSize;
};
static_assert(sizeof(ObjectInfoRecord) == 120);
static_assert(offsetof(ObjectInfoRecord, session) == 0);
static_assert(offsetof(ObjectInfoRecord, handle) == 4);
static_assert(offsetof(ObjectInfoRecord, kind) == 8);
static_assert(offsetof(ObjectInfoRecord, sizeIndex) == 12);
static_assert(offsetof(ObjectInfoRecord, objectSize) == 16);
static_assert(offsetof(ObjectInfoRecord, thumbnailSize) == 20);
static_assert(offsetof(ObjectInfoRecord, flag) == 24);
static_assert(offsetof(ObjectInfoRecord, reserved0) == 25);
static_assert(offsetof(ObjectInfoRecord, year) == 26);
static_assert(offsetof(ObjectInfoRecord, month) == 28);
static_assert(offsetof(ObjectInfoRecord, day) == 30);
static_assert(offsetof(ObjectInfoRecord, hour) == 32);
static_assert(offsetof(ObjectInfoRecord, minute) == 34);
static_assert(offsetof(ObjectInfoRecord, second) == 36);
static_assert(offsetof(ObjectInfoRecord, fileName) == 38);
static_assert(offsetof(ObjectInfoRecord, reserved1) == 102);
static_assert(offsetof(ObjectInfoRecord, recordingPosition) == 104);
static_assert(offsetof(ObjectInfoRecord, recordingCount) == 108);
static_assert(offsetof(ObjectInfoRecord, recordingTotalSize) == 112);

// Command 8.
struct ObjectDataRecord {
    std::int32_t session;
    std::uint32_t handle;
    std::int32_t dataType;  // kOvObjectData_*
    std::int32_t parameter;
    std::uint32_t offset;  // in; for vendor data out: response parameter 2
    std::uint32_t extra;   // for vendor data out: response parameter 3
    std::uint32_t length;  // in: buffer size; written back by the handler
    void* buffer;
};
static_assert(sizeof(ObjectDataRecord) == 36);
static_assert(offsetof(ObjectDataRecord, session) == 0);
static_assert(offsetof(ObjectDataRecord, handle) == 4);
static_assert(offsetof(ObjectDataRecord, dataType) == 8);
static_assert(offsetof(ObjectDataRecord, parameter) == 12);
static_assert(offsetof(ObjectDataRecord, offset) == 16);
static_assert(offsetof(ObjectDataRecord, extra) == 20);
static_assert(offsetof(ObjectDataRecord, length) == 24);
static_assert(offsetof(ObjectDataRecord, buffer) == 28);

// Commands 9 and 11 take the shared records of contracts/DevCtrlCommon.h; command 11's value is
// CamletB's camera-lock flag (1 locked, 0 not).

// Command 12.
struct ImagetoneDataRecord {
    std::int32_t session;
    std::int32_t mode;  // 0 get, 1 set
    std::int32_t item;
    std::int32_t param2;    // 0 or 1
    std::int32_t length;    // in/out
    std::int32_t reserved;  // not read
    std::int32_t param3;    // 0 or 1
    void* data;
};
static_assert(sizeof(ImagetoneDataRecord) == 36);
static_assert(offsetof(ImagetoneDataRecord, session) == 0);
static_assert(offsetof(ImagetoneDataRecord, mode) == 4);
static_assert(offsetof(ImagetoneDataRecord, item) == 8);
static_assert(offsetof(ImagetoneDataRecord, param2) == 12);
static_assert(offsetof(ImagetoneDataRecord, length) == 16);
static_assert(offsetof(ImagetoneDataRecord, reserved) == 20);
static_assert(offsetof(ImagetoneDataRecord, param3) == 24);
static_assert(offsetof(ImagetoneDataRecord, data) == 28);

// Command 13.
struct QKHandlesRecord {
    std::int32_t session;
    std::int32_t parameter;
    std::int32_t length;  // in/out
    void* data;
};
static_assert(sizeof(QKHandlesRecord) == 20);
static_assert(offsetof(QKHandlesRecord, session) == 0);
static_assert(offsetof(QKHandlesRecord, parameter) == 4);
static_assert(offsetof(QKHandlesRecord, length) == 8);
static_assert(offsetof(QKHandlesRecord, data) == 12);

// Commands 14 and 16.
struct QKDescRecord {
    std::int32_t session;
    std::int32_t param1;
    std::int32_t param2;
    std::int32_t length;  // in/out
    void* data;
};
static_assert(sizeof(QKDescRecord) == 24);
static_assert(offsetof(QKDescRecord, session) == 0);
static_assert(offsetof(QKDescRecord, param1) == 4);
static_assert(offsetof(QKDescRecord, param2) == 8);
static_assert(offsetof(QKDescRecord, length) == 12);
static_assert(offsetof(QKDescRecord, data) == 16);

// Commands 15 and 17.
struct QKValueRecord {
    std::int32_t session;
    std::int32_t mode;  // 0 get, 1 set
    std::int32_t param1;
    std::int32_t param2;
    std::int32_t length;  // in/out
    void* data;
};
static_assert(sizeof(QKValueRecord) == 28);
static_assert(offsetof(QKValueRecord, session) == 0);
static_assert(offsetof(QKValueRecord, mode) == 4);
static_assert(offsetof(QKValueRecord, param1) == 8);
static_assert(offsetof(QKValueRecord, param2) == 12);
static_assert(offsetof(QKValueRecord, length) == 16);
static_assert(offsetof(QKValueRecord, data) == 20);

// Command 18.
struct HandleEntryRecord {
    std::int32_t session;
    std::uint32_t handle;
    std::int32_t position;   // out
    std::int32_t count;      // out
    std::int64_t totalSize;  // out
};
static_assert(sizeof(HandleEntryRecord) == 24);
static_assert(offsetof(HandleEntryRecord, session) == 0);
static_assert(offsetof(HandleEntryRecord, handle) == 4);
static_assert(offsetof(HandleEntryRecord, position) == 8);
static_assert(offsetof(HandleEntryRecord, count) == 12);
static_assert(offsetof(HandleEntryRecord, totalSize) == 16);

// Command 19.
struct LiveViewBufferSizeRecord {
    std::int32_t session;
    std::uint32_t size;  // out
};
static_assert(sizeof(LiveViewBufferSizeRecord) == 8);
static_assert(offsetof(LiveViewBufferSizeRecord, session) == 0);
static_assert(offsetof(LiveViewBufferSizeRecord, size) == 4);

// Command 20.
struct LensDataRecord {
    std::int32_t session;
    std::int32_t reserved;  // must be 0
    std::int32_t parameter;
    std::int32_t length;  // in/out
    void* data;
};
static_assert(sizeof(LensDataRecord) == 24);
static_assert(offsetof(LensDataRecord, session) == 0);
static_assert(offsetof(LensDataRecord, reserved) == 4);
static_assert(offsetof(LensDataRecord, parameter) == 8);
static_assert(offsetof(LensDataRecord, length) == 12);
static_assert(offsetof(LensDataRecord, data) == 16);

// One event record. In the camera session's lists the kind is a device event kind 1 to 21; in the
// device object's list it is a device-control event number 96 to 163 or, when a poll failed, an error
// kind with {kind, location, detail}. All zero means no event.
struct DeviceEventRecord {
    std::int32_t kind = 0;
    std::int32_t param1 = 0;
    std::int32_t param2 = 0;
    friend bool operator==(const DeviceEventRecord&, const DeviceEventRecord&) = default;
};
static_assert(sizeof(DeviceEventRecord) == 12);
static_assert(offsetof(DeviceEventRecord, kind) == 0);
static_assert(offsetof(DeviceEventRecord, param1) == 4);
static_assert(offsetof(DeviceEventRecord, param2) == 8);

#pragma pack(pop)

}  // namespace ov

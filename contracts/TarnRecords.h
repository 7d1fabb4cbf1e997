#pragma once
// Records that cross TARNEntryPoint and the host procedures, packed to 2-byte alignment as hosts lay
// them out. Hosts own the records they pass; the module builds the ones it passes on its own stack.
// 8-byte data and host references are plain 64-bit values: the module never interprets a host
// reference and reads the data by data type.
#include <cstddef>
#include <cstdint>

#include "contracts/TarnConstants.h"

namespace ov {

#pragma pack(push, 2)

// Names one object at TARNEntryPoint; kept by the opened object until it closes.
struct TARNObjectRecord {
    std::uint32_t objectType;  // kOvTARNObjectType_*
    std::uint32_t objectId;    // module, source, item or data-object id
    std::uint64_t hostRef;     // the host's own; never written by the module
    void* moduleRef;           // the opened object's IOvCapabilityManager; null while closed
};
static_assert(sizeof(TARNObjectRecord) == 24);
static_assert(offsetof(TARNObjectRecord, objectType) == 0);
static_assert(offsetof(TARNObjectRecord, objectId) == 4);
static_assert(offsetof(TARNObjectRecord, hostRef) == 8);
static_assert(offsetof(TARNObjectRecord, moduleRef) == 16);

inline constexpr std::size_t kOvTARNCapDescriptionSize = 256;

// One capability's description; GetCapInfo fills an array of them.
struct TARNCapInfoRecord {
    std::uint32_t capId;
    std::uint32_t capType;  // kOvTARNCapType_*
    std::uint32_t visibility;
    std::uint32_t operations;                     // kOvTARNCapOperation_* bits
    char description[kOvTARNCapDescriptionSize];  // NUL-terminated
};
static_assert(sizeof(TARNCapInfoRecord) == 272);
static_assert(offsetof(TARNCapInfoRecord, capId) == 0);
static_assert(offsetof(TARNCapInfoRecord, capType) == 4);
static_assert(offsetof(TARNCapInfoRecord, visibility) == 8);
static_assert(offsetof(TARNCapInfoRecord, operations) == 12);
static_assert(offsetof(TARNCapInfoRecord, description) == 16);

// ---- Value records ----------------------------------------------------------------------------------

// kOvTARNDataType_PointPtr
struct TARNPointRecord {
    std::int32_t x;
    std::int32_t y;
};
static_assert(sizeof(TARNPointRecord) == 8);
static_assert(offsetof(TARNPointRecord, x) == 0);
static_assert(offsetof(TARNPointRecord, y) == 4);

// kOvTARNDataType_DateTimePtr. The month is 0-based. The reserved bytes are 0 in values read from the
// camera and pass through unchanged on a set.
struct TARNDateTimeRecord {
    std::uint16_t year;
    std::uint16_t month;  // 0 (January) to 11
    std::uint16_t day;    // 1 to 31
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
    std::uint8_t reserved[4];
};
static_assert(sizeof(TARNDateTimeRecord) == 16);
static_assert(offsetof(TARNDateTimeRecord, year) == 0);
static_assert(offsetof(TARNDateTimeRecord, month) == 2);
static_assert(offsetof(TARNDateTimeRecord, day) == 4);
static_assert(offsetof(TARNDateTimeRecord, hour) == 6);
static_assert(offsetof(TARNDateTimeRecord, minute) == 8);
static_assert(offsetof(TARNDateTimeRecord, second) == 10);
static_assert(offsetof(TARNDateTimeRecord, reserved) == 12);

// kOvTARNDataType_SizePtr
struct TARNSizeRecord {
    std::uint32_t width;
    std::uint32_t height;
};
static_assert(sizeof(TARNSizeRecord) == 8);
static_assert(offsetof(TARNSizeRecord, width) == 0);
static_assert(offsetof(TARNSizeRecord, height) == 4);

// kOvTARNDataType_EnumPtr. The element pointer sits at offset 18, not 8-aligned: copy it out rather
// than binding a reference to it.
struct TARNEnumRecord {
    std::uint32_t elementKind;   // kOvTARNEnumElement_*
    std::uint32_t elementCount;  // values; for packed texts the byte size of all texts with NULs
    std::uint32_t currentIndex;
    std::uint32_t defaultIndex;
    std::uint16_t elementSize;  // 4 for u32 values, 1 for packed texts
    void* elements;             // host's buffer of count x size bytes
};
static_assert(sizeof(TARNEnumRecord) == 26);
static_assert(offsetof(TARNEnumRecord, elementKind) == 0);
static_assert(offsetof(TARNEnumRecord, elementCount) == 4);
static_assert(offsetof(TARNEnumRecord, currentIndex) == 8);
static_assert(offsetof(TARNEnumRecord, defaultIndex) == 12);
static_assert(offsetof(TARNEnumRecord, elementSize) == 16);
static_assert(offsetof(TARNEnumRecord, elements) == 18);

// kOvTARNDataType_ArrayPtr. The first 24 bytes are the array header that an array capability keeps.
struct TARNArrayRecord {
    std::uint32_t elementKind;  // kOvTARNArrayElement_*
    std::uint32_t elementCount;
    std::uint32_t dimension1;
    std::uint32_t dimension2;
    std::uint32_t dimension3;
    std::uint16_t elementSize;  // bytes
    std::uint16_t bitsPerElement;
    void* data;  // host's buffer of count x size bytes
};
static_assert(sizeof(TARNArrayRecord) == 32);
static_assert(offsetof(TARNArrayRecord, elementKind) == 0);
static_assert(offsetof(TARNArrayRecord, elementCount) == 4);
static_assert(offsetof(TARNArrayRecord, dimension1) == 8);
static_assert(offsetof(TARNArrayRecord, dimension2) == 12);
static_assert(offsetof(TARNArrayRecord, dimension3) == 16);
static_assert(offsetof(TARNArrayRecord, elementSize) == 20);
static_assert(offsetof(TARNArrayRecord, bitsPerElement) == 22);
static_assert(offsetof(TARNArrayRecord, data) == 24);
inline constexpr std::size_t kOvTARNArrayHeaderSize = offsetof(TARNArrayRecord, data);

// kOvTARNDataType_RangePtr. Ranges without steps use the doubles, stepped ranges the indexes.
struct TARNRangeRecord {
    double value;
    double defaultValue;
    std::uint32_t stepIndex;  // also the input of CapSet
    std::uint32_t defaultStepIndex;
    double minimum;
    double maximum;
    std::uint32_t stepCount;  // 0: continuous
};
static_assert(sizeof(TARNRangeRecord) == 44);
static_assert(offsetof(TARNRangeRecord, value) == 0);
static_assert(offsetof(TARNRangeRecord, defaultValue) == 8);
static_assert(offsetof(TARNRangeRecord, stepIndex) == 16);
static_assert(offsetof(TARNRangeRecord, defaultStepIndex) == 20);
static_assert(offsetof(TARNRangeRecord, minimum) == 24);
static_assert(offsetof(TARNRangeRecord, maximum) == 32);
static_assert(offsetof(TARNRangeRecord, stepCount) == 40);

// kOvTARNDataType_GenericPtr of the video-data capability.
struct TARNVideoDataRecord {
    std::uint64_t position;   // out of GetArray: the camera's position after the last piece
    std::uint64_t delivered;  // out of GetArray: bytes written into the buffer
    std::uint64_t length;     // out of Get: bytes not yet read; in to GetArray: bytes wanted
    void* buffer;             // in to GetArray: room for length bytes
};
static_assert(sizeof(TARNVideoDataRecord) == 32);
static_assert(offsetof(TARNVideoDataRecord, position) == 0);
static_assert(offsetof(TARNVideoDataRecord, delivered) == 8);
static_assert(offsetof(TARNVideoDataRecord, length) == 16);
static_assert(offsetof(TARNVideoDataRecord, buffer) == 24);

// kOvTARNDataType_GenericPtr of Camlet's movie-data capability (0x8317).
struct TARNVideoChunkRecord {
    std::uint32_t unused0;
    std::uint32_t unused1;
    std::uint32_t delivered;  // out of GetArray: bytes written into the buffer
    std::uint32_t length;     // in to GetArray: bytes wanted; out of Get: bytes not yet read
    void* buffer;             // in to GetArray: room for length bytes
};
static_assert(sizeof(TARNVideoChunkRecord) == 24);
static_assert(offsetof(TARNVideoChunkRecord, delivered) == 8);
static_assert(offsetof(TARNVideoChunkRecord, length) == 12);
static_assert(offsetof(TARNVideoChunkRecord, buffer) == 16);

// kOvTARNDataType_GenericPtr of the recording-information capability; all 0 for non-movie objects.
struct TARNRecordingInfoRecord {
    std::uint32_t position;  // 0-based place among the movie objects counted together
    std::uint32_t count;
    std::uint64_t totalSize;  // bytes
};
static_assert(sizeof(TARNRecordingInfoRecord) == 16);
static_assert(offsetof(TARNRecordingInfoRecord, position) == 0);
static_assert(offsetof(TARNRecordingInfoRecord, count) == 4);
static_assert(offsetof(TARNRecordingInfoRecord, totalSize) == 8);

// kOvTARNDataType_GenericPtr of the flash-unit handle list: a query with count 0 answers the count,
// a second call with room for them fills the host buffer.
struct TARNQKHandlesRecord {
    std::uint32_t group;     // 0 every group, else one group bit (1 ... 64)
    std::uint32_t count;     // 0 asks for it; out: the number of handles
    std::uint32_t size;      // bytes of the buffer; out: 4 x count
    std::uint32_t reserved;  // carried through
    std::uint64_t buffer;    // host address of count u32 handles
};
static_assert(sizeof(TARNQKHandlesRecord) == 24);
static_assert(offsetof(TARNQKHandlesRecord, count) == 4);
static_assert(offsetof(TARNQKHandlesRecord, size) == 8);
static_assert(offsetof(TARNQKHandlesRecord, buffer) == 16);

// kOvTARNDataType_GenericPtr of a flash unit's or group's attribute descriptors or values: a query
// with size 0 answers the size, a second call with a buffer that large receives the camera's bytes.
struct TARNQKAttrRecord {
    std::uint32_t target;     // a unit handle (0 every unit), or a group bit (0 every group)
    std::uint32_t attribute;  // 0 every attribute
    std::uint32_t size;       // 0 asks for it; else bytes of the buffer; out: bytes of the data
    std::uint32_t reserved;   // carried through
    std::uint64_t buffer;     // host address
};
static_assert(sizeof(TARNQKAttrRecord) == 24);
static_assert(offsetof(TARNQKAttrRecord, attribute) == 4);
static_assert(offsetof(TARNQKAttrRecord, size) == 8);
static_assert(offsetof(TARNQKAttrRecord, buffer) == 16);

// kOvTARNDataType_GenericPtr of the test firing: handed to the camera as they are.
struct TARNTestFlashRecord {
    std::uint32_t first;
    std::uint32_t second;
};
static_assert(sizeof(TARNTestFlashRecord) == 8);
static_assert(offsetof(TARNTestFlashRecord, second) == 4);

// kOvTARNDataType_GenericPtr of a picture style's data block.
struct TARNImagetoneDataRecord {
    std::uint32_t entry;      // the picture style
    std::uint32_t size;       // bytes of the buffer; out: bytes of the block
    std::uint32_t writeFlag;  // set only; its low byte: 0 or not 0
    std::uint32_t reserved;   // carried through
    std::uint64_t buffer;     // host address of the block
};
static_assert(sizeof(TARNImagetoneDataRecord) == 24);
static_assert(offsetof(TARNImagetoneDataRecord, size) == 4);
static_assert(offsetof(TARNImagetoneDataRecord, writeFlag) == 8);
static_assert(offsetof(TARNImagetoneDataRecord, buffer) == 16);

// kOvTARNDataType_GenericPtr of a picture style's information block.
struct TARNImgToneInfoRecord {
    std::uint32_t entry;   // the picture style
    std::uint32_t size;    // bytes of the buffer: the block's own 39
    std::uint64_t buffer;  // host address of the block
};
static_assert(sizeof(TARNImgToneInfoRecord) == 16);
static_assert(offsetof(TARNImgToneInfoRecord, size) == 4);
static_assert(offsetof(TARNImgToneInfoRecord, buffer) == 8);
// kOvTARNDataType_GenericPtr of a white-balance preset: the gains and the block go to the camera.
struct TARNWBPresetDataRecord {
    std::uint32_t reserved;  // carried through
    std::uint32_t gains;     // red in the upper, blue in the lower 16 bits, as the gains read them
    std::uint32_t size;      // bytes of the block
    std::uint32_t reserved2;  // carried through
    std::uint64_t data;      // host address of the block
};
static_assert(sizeof(TARNWBPresetDataRecord) == 24);
static_assert(offsetof(TARNWBPresetDataRecord, gains) == 4);
static_assert(offsetof(TARNWBPresetDataRecord, size) == 8);
static_assert(offsetof(TARNWBPresetDataRecord, data) == 16);

// kOvTARNDataType_GenericPtr of the time-code origin: the four fields count only in mode 1.
#pragma pack(push, 1)
struct TARNTimeCodeOriginRecord {
    std::uint8_t mode;  // the camera's origin mode; 1: the fields below are given
    std::uint8_t field1;
    std::uint8_t field2;
    std::uint8_t field3;
    std::uint32_t field4;
};
#pragma pack(pop)
static_assert(sizeof(TARNTimeCodeOriginRecord) == 8);
static_assert(offsetof(TARNTimeCodeOriginRecord, field3) == 3);
static_assert(offsetof(TARNTimeCodeOriginRecord, field4) == 4);

// kOvTARNDataType_GenericPtr of subject tracking in live view: start (1) at a point, or end (0).
struct TARNTrackingAFAreaRecord {
    std::uint32_t action;
    std::int32_t parameter1;
    std::uint32_t parameter2;
};
static_assert(sizeof(TARNTrackingAFAreaRecord) == 12);
static_assert(offsetof(TARNTrackingAFAreaRecord, parameter1) == 4);
static_assert(offsetof(TARNTrackingAFAreaRecord, parameter2) == 8);

// kOvTARNDataType_GenericPtr of the stored data of manually set lenses: a query with size 0 answers
// the size, a second call with a buffer that large receives the camera's bytes.
struct TARNManualLensDataRecord {
    std::uint32_t lens;    // 0xFFFFFFFF every lens, else 0 ... 19
    std::uint32_t size;    // 0 asks for it; else bytes of the buffer; out: bytes of the data
    std::uint64_t buffer;  // host address
};
static_assert(sizeof(TARNManualLensDataRecord) == 16);
static_assert(offsetof(TARNManualLensDataRecord, size) == 4);
static_assert(offsetof(TARNManualLensDataRecord, buffer) == 8);

// ---- Host procedures and the records passed to them -------------------------------------------------

// kOvTARNDataType_CallbackPtr: installs a host procedure on a callback capability. The procedure is a
// TARNEventProc, TARNProgressProc, TARNDataProc or TARNUIRequestProc, by capability.
struct TARNCallbackRecord {
    void* proc;
    std::uint64_t hostRef;  // passed back unchanged as the procedure's reference
};
static_assert(sizeof(TARNCallbackRecord) == 16);
static_assert(offsetof(TARNCallbackRecord, proc) == 0);
static_assert(offsetof(TARNCallbackRecord, hostRef) == 8);

// Data of the events that carry more than one value.
struct TARNEventParamRecord {
    std::uint32_t event;       // the same number as the event argument
    std::uint32_t paramCount;  // 1 or 2
    std::uint32_t param1;
    std::uint32_t param2;  // not written when the count is 1
};
static_assert(sizeof(TARNEventParamRecord) == 16);
static_assert(offsetof(TARNEventParamRecord, event) == 0);
static_assert(offsetof(TARNEventParamRecord, paramCount) == 4);
static_assert(offsetof(TARNEventParamRecord, param1) == 8);
static_assert(offsetof(TARNEventParamRecord, param2) == 12);

struct TARNUIRequestRecord {
    std::uint32_t kind;           // kOvTARNUIRequestKind_*
    std::uint32_t defaultAnswer;  // kOvTARNUIRequestAnswer_*
    std::uint32_t flag;
    const char* text;         // never null: empty when the caller gave none
    const char* detail;       // never null: empty when the caller gave none
    std::uint64_t reserved0;  // 0
    std::uint64_t reserved1;  // 0
};
static_assert(sizeof(TARNUIRequestRecord) == 44);
static_assert(offsetof(TARNUIRequestRecord, kind) == 0);
static_assert(offsetof(TARNUIRequestRecord, defaultAnswer) == 4);
static_assert(offsetof(TARNUIRequestRecord, flag) == 8);
static_assert(offsetof(TARNUIRequestRecord, text) == 12);
static_assert(offsetof(TARNUIRequestRecord, detail) == 20);
static_assert(offsetof(TARNUIRequestRecord, reserved0) == 28);
static_assert(offsetof(TARNUIRequestRecord, reserved1) == 36);

// File-data form of TARNDataInfoRecord: a block of an image object, or the name of the file it went to.
struct TARNFileDataInfo {
    std::uint32_t dataKind;
    std::uint32_t fileDataType;  // the object's file data type
    std::uint32_t totalLength;   // of the whole object, bytes
    std::uint32_t start;         // offset of this block in the object
    std::uint32_t length;        // of this block
    std::uint32_t diskFile;      // 1: the data argument is a file name, 0: it is the block
    std::uint32_t removeAfter;   // 1 in block deliveries, 0 in the file notification
};
static_assert(sizeof(TARNFileDataInfo) == 28);
static_assert(offsetof(TARNFileDataInfo, dataKind) == 0);
static_assert(offsetof(TARNFileDataInfo, fileDataType) == 4);
static_assert(offsetof(TARNFileDataInfo, totalLength) == 8);
static_assert(offsetof(TARNFileDataInfo, start) == 12);
static_assert(offsetof(TARNFileDataInfo, length) == 16);
static_assert(offsetof(TARNFileDataInfo, diskFile) == 20);
static_assert(offsetof(TARNFileDataInfo, removeAfter) == 24);

// Image form of TARNDataInfoRecord: a rectangle of a thumbnail picture.
struct TARNImageDataInfo {
    std::uint32_t dataKind;
    std::uint32_t totalWidth;
    std::uint32_t totalHeight;
    std::uint32_t colorSpace;
    std::uint32_t left;  // data rectangle
    std::uint32_t top;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bytesPerRow;
    std::uint16_t bitsPerComponent[4];  // entries beyond the number of components 0
    std::uint16_t reserved;             // 0
};
static_assert(sizeof(TARNImageDataInfo) == 46);
static_assert(offsetof(TARNImageDataInfo, dataKind) == 0);
static_assert(offsetof(TARNImageDataInfo, totalWidth) == 4);
static_assert(offsetof(TARNImageDataInfo, totalHeight) == 8);
static_assert(offsetof(TARNImageDataInfo, colorSpace) == 12);
static_assert(offsetof(TARNImageDataInfo, left) == 16);
static_assert(offsetof(TARNImageDataInfo, top) == 20);
static_assert(offsetof(TARNImageDataInfo, width) == 24);
static_assert(offsetof(TARNImageDataInfo, height) == 28);
static_assert(offsetof(TARNImageDataInfo, bytesPerRow) == 32);
static_assert(offsetof(TARNImageDataInfo, bitsPerComponent) == 36);
static_assert(offsetof(TARNImageDataInfo, reserved) == 44);

// What a TARNDataProc receives: the data kind first, then one of the two forms.
union TARNDataInfoRecord {
    std::uint32_t dataKind;  // kOvTARNDataKind_*
    TARNFileDataInfo file;
    TARNImageDataInfo image;
};
static_assert(sizeof(TARNDataInfoRecord) == 46);
static_assert(offsetof(TARNDataInfoRecord, file) == 0);
static_assert(offsetof(TARNDataInfoRecord, image) == 0);

#pragma pack(pop)

// Called once when a command ends, with the values the command was given and its result last. A module
// Open passes a null object record.
using TARNCompletionCallback = void (*)(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param,
                                        std::uint32_t dataType, std::uint64_t data, std::uint64_t hostRef,
                                        std::int32_t result);

// TARNEntryPoint, the module's export: the data is a value or a pointer, by data type.
using TARNEntryPointProc = std::int32_t (*)(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param,
                                            std::uint32_t dataType, std::uint64_t data,
                                            TARNCompletionCallback completion, std::uint64_t hostRef);
inline constexpr char kOvTARNEntryPointName[] = "TARNEntryPoint";

// Host procedures. The data of an event is a u32 value or a TARNEventParamRecord pointer, by event.
// The answers of the event and progress procedures are not used.
using TARNEventProc = std::int32_t (*)(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data);
using TARNProgressProc = std::int32_t (*)(std::uint32_t command, std::uint32_t param, std::uint64_t hostRef,
                                          std::uint32_t done, std::uint32_t total);
// Non-zero ends the transfer and becomes the command's result.
using TARNDataProc = std::int32_t (*)(std::uint64_t hostRef, TARNDataInfoRecord* info, void* data);
// Answers a kOvTARNUIRequestAnswer_* value.
using TARNUIRequestProc = std::uint32_t (*)(std::uint64_t hostRef, TARNUIRequestRecord* request);

}  // namespace ov

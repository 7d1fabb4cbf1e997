#pragma once
// Request records that the device control hands to the device object: the value record of every
// property, camera-command and data operation, the data-read request, the source-name record and the
// date of an object or of the camera clock. The caller owns each record; the device object reads and
// writes it in place.
#include <cstddef>
#include <cstdint>

namespace ov {

inline constexpr std::size_t kOvDeviceValueMaxList = 128;
inline constexpr std::size_t kOvDeviceValueMaxArray = 64;
inline constexpr std::size_t kOvDeviceValueTextSize = 256;  // up to 255 bytes and a NUL
inline constexpr std::size_t kOvSourceNameTextSize = 256;

// Object-data types: DataReadRequest::requestType, and the device layer's ObjectDataRecord::dataType.
// For handles that go through the transfer queue, type 1 takes the next queued piece (the host reads the
// data: an object the camera frees once read through may now be read ahead), types 5 and 6 abort or drop
// the transfer.
inline constexpr std::int32_t kOvObjectData_Thumbnail = 0;
inline constexpr std::int32_t kOvObjectData_Part = 1;
inline constexpr std::int32_t kOvObjectData_LiveView = 2;
inline constexpr std::int32_t kOvObjectData_AbortTransfer = 5;
inline constexpr std::int32_t kOvObjectData_DropTransfer = 6;
inline constexpr std::int32_t kOvObjectData_VendorData = 7;

// A thumbnail is always a 160 x 120 RGB picture.
inline constexpr std::int32_t kOvThumbnailSize = 57600;

#pragma pack(push, 4)

// Value and range properties; also the status flags, the pre-capture parameter and the two values
// that the lock-flag and buffer-size reads answer (all in `current`).
struct DeviceValueArea {
    std::int32_t current;
    std::int32_t defaultValue;
    std::int32_t minimum;
    std::int32_t maximum;
    std::uint8_t extra[8];  // copied unchanged from the camera's property description
    std::uint8_t flag;      // the description's get/set byte
};

// List properties.
struct DeviceListArea {
    std::int32_t current;
    std::int32_t defaultValue;
    std::int32_t getSet;  // the description's get/set byte
    std::int32_t count;   // number of allowed values
    std::int32_t values[kOvDeviceValueMaxList];
};

// String properties.
struct DeviceStringArea {
    std::int32_t length;  // at most 255
    char text[kOvDeviceValueTextSize];
};

// The one array property: the first list is the current one, the second the default one.
struct DeviceArrayArea {
    std::int32_t firstCount;
    std::int32_t first[kOvDeviceValueMaxArray];
    std::int32_t secondCount;
    std::int32_t second[kOvDeviceValueMaxArray];
    std::uint8_t flag;
};

// Picture-style, flash-unit and lens-data operations.
struct DeviceDataArea {
    std::int32_t length;  // in: buffer capacity; out where the operation says
    void* data;
};

struct DeviceValueRecord {
    std::int32_t deviceId;
    std::uint32_t thirdId;
    std::uint32_t objectHandle;
    std::uint32_t dataObjectId;
    std::int32_t objectKind;
    std::int32_t param1;
    std::int32_t param2;
    std::int32_t param3;
    std::int32_t pictureStyleParam;  // third parameter of the picture-style data operations
    union {                          // the largest first, so that {} clears all of it
        DeviceListArea list;
        DeviceValueArea value;
        DeviceStringArea text;
        DeviceArrayArea array;
        DeviceDataArea data;
    };
};
static_assert(offsetof(DeviceValueRecord, param1) == 20);
static_assert(offsetof(DeviceValueRecord, pictureStyleParam) == 32);
static_assert(offsetof(DeviceValueRecord, list) == 36);
static_assert(offsetof(DeviceValueRecord, value) == 36);
static_assert(offsetof(DeviceValueRecord, data) == 36);
static_assert(sizeof(DeviceListArea) >= sizeof(DeviceArrayArea) && sizeof(DeviceListArea) >= sizeof(DeviceStringArea));
static_assert(sizeof(DeviceValueRecord) == 36 + sizeof(DeviceListArea));

// Request types of a data read (DataReadRequest::requestType); they are the object-data types.
struct DataReadRequest {
    std::uint32_t sourceId;  // the device id
    std::uint32_t thirdId;
    std::uint32_t objectHandle;
    std::uint32_t dataObjectId;
    std::int32_t dataKind;  // 3 image, 4 thumbnail
    void* callback;         // of the asking command, null for thumbnails
    void* callbackContext;
    std::int32_t lastChunk;      // the parameter of request type 7
    std::uint32_t offset;        // in; for type 7 out: the first answer
    std::uint32_t secondAnswer;  // for type 7 out
    std::int32_t requestType;    // kOvObjectData_*
    std::uint32_t size;          // wanted on input, delivered on output
    void* buffer;
};

// The name read of a source: the caller sets the device id and two empty texts.
struct SourceNameRecord {
    std::uint32_t deviceId;
    char name[kOvSourceNameTextSize];
    char second[kOvSourceNameTextSize];
    std::uint32_t after;
};

#pragma pack(pop)

struct ObjectDateTime {
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

}  // namespace ov

#pragma once
// What Camlet's device object keeps per camera session and hands to and from the device control: the
// value record of every property, command and data operation, and the module events it queues.
#include "device/curlew/property/PropertyRecords.h"
#include <cstdint>
#include <memory>

namespace ov::curlew {

// The facade's request: the device, then the parts that each kind of operation reads or fills.
struct DeviceValueRecord {
    std::int32_t deviceId;
    // Property accessors.
    std::int32_t value;
    std::int32_t defaultValue;
    std::int32_t minimum;
    std::int32_t maximum;
    std::uint8_t getSet;
    std::int32_t listCount;
    std::int32_t list[kPropertyListCapacity];
    std::int32_t textLength;
    char text[kPropertyTextCapacity];
    // Camera commands (p1, p2) and data blocks (p1 to p3, length, data).
    std::int32_t p1;
    std::int32_t p2;
    std::int32_t p3;
    std::uint32_t length;
    void* data;
    // Object data.
    std::uint32_t objectHandle;
    std::int32_t dataType;
    std::uint32_t offset;
};

struct SessionRecord {
    std::uint8_t open = 1;  // 0 once the camera aborted the session
    std::uint8_t busy = 0;
    std::int32_t statusFlags = 0;  // the camera's status flags, kept current by their changes
    std::int32_t openCount = 1;
    std::int32_t deviceId = 0;
    std::int32_t sessionHandle = 0;
    std::int32_t modelFlags = 0;
    std::uint32_t serial = 0;  // this record's own, among every record of the device object
    std::unique_ptr<std::uint8_t[]> buffer;
};

// A module event waiting for the facade.
struct ModuleEvent {
    std::int32_t event;
    std::int32_t p1;
    std::int32_t p2;
    bool operator==(const ModuleEvent&) const = default;
};

// What GetEvent hands out.
struct ModuleEventRecord {
    std::int32_t hasEvent;
    std::int32_t event;
    std::uint16_t p1;
    std::int32_t p2;
};

}  // namespace ov::curlew

#pragma once
// Records of Camlet's OvDevCtrlEntry commands 10 (property access) and 5 (event poll). The caller owns
// each record; fields lie at their natural alignment, which the static_asserts pin down.
#include <cstddef>
#include <cstdint>

namespace ov::curlew {

inline constexpr std::size_t kPropertyListCapacity = 64;
inline constexpr std::size_t kPropertyTextCapacity = 67;

// One property in the module's numbering: what a get fills and a set sends.
struct PropertyPart {
    std::uint16_t index;  // in
    std::uint16_t form;   // from the table
    std::uint8_t getSet;  // the camera's get/set byte (index 33 only)
    std::int32_t value;
    std::int32_t defaultValue;
    std::int32_t minimum;
    std::int32_t maximum;
    std::uint8_t listCount;
    std::int32_t list[kPropertyListCapacity];
    std::uint8_t textLength;  // without a terminator
    char text[kPropertyTextCapacity];
};
static_assert(sizeof(PropertyPart) == 352);
static_assert(offsetof(PropertyPart, form) == 2);
static_assert(offsetof(PropertyPart, getSet) == 4);
static_assert(offsetof(PropertyPart, value) == 8);
static_assert(offsetof(PropertyPart, defaultValue) == 12);
static_assert(offsetof(PropertyPart, minimum) == 16);
static_assert(offsetof(PropertyPart, maximum) == 20);
static_assert(offsetof(PropertyPart, listCount) == 24);
static_assert(offsetof(PropertyPart, list) == 28);
static_assert(offsetof(PropertyPart, textLength) == 284);
static_assert(offsetof(PropertyPart, text) == 285);

// Command 10.
struct PropertyRequestRecord {
    std::int32_t session;  // in: must be kOvDevCtrlSessionHandle
    std::int32_t mode;     // in: 0 get, 1 set
    PropertyPart property;
};
static_assert(sizeof(PropertyRequestRecord) == 360);
static_assert(offsetof(PropertyRequestRecord, mode) == 4);
static_assert(offsetof(PropertyRequestRecord, property) == 8);

// Command 5.
struct EventPollRecord {
    std::int32_t session;       // in: must be kOvDevCtrlSessionHandle
    std::int32_t wantedKind;    // in: 0 any
    std::int32_t kind;          // out
    std::int32_t eventsQueued;  // out: the session's events before this poll took one
    std::int32_t value;         // out
    PropertyPart property;      // out: kinds 2 and 3, and index 92
};
static_assert(sizeof(EventPollRecord) == 372);
static_assert(offsetof(EventPollRecord, kind) == 8);
static_assert(offsetof(EventPollRecord, eventsQueued) == 12);
static_assert(offsetof(EventPollRecord, value) == 16);
static_assert(offsetof(EventPollRecord, property) == 20);

}  // namespace ov::curlew

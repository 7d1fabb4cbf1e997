#pragma once
// Interface 0x1018: a capability's current value as a small self-describing record.
#include <cstddef>

#include "framework/interfaces/IOvUnknown.h"

namespace ov {

constexpr u16 kOvSerializeForm_Swapped = 0;
constexpr u16 kOvSerializeForm_Native = 1;
constexpr u16 kOvSerializeForm_KindFirst = 128;  // 128..143: the form field is itself the kind
constexpr u16 kOvSerializeForm_KindLast = 143;

constexpr u16 kOvSerializeKind_Unsigned = 0x82;
constexpr u16 kOvSerializeKind_Boolean = 0x84;  // u32, 1 is true
constexpr u16 kOvSerializeKind_Double = 0x89;

constexpr u32 kOvSerializedSize_U32 = 8;
constexpr u32 kOvSerializedSize_Double = 12;

#pragma pack(push, 2)
// 8 bytes for an integer or boolean value, 12 for a double.
struct SerializedValueRecord {
    u16 form;
    u16 kind;
    union {
        u32 u;
        double d;
    } value;
};
#pragma pack(pop)
static_assert(sizeof(SerializedValueRecord) == 12);
static_assert(offsetof(SerializedValueRecord, form) == 0);
static_assert(offsetof(SerializedValueRecord, kind) == 2);
static_assert(offsetof(SerializedValueRecord, value) == 4);

struct IOvSerialize : IOvUnknown {
    virtual u32 GetSerializedSize() = 0;
    // Takes the value, writes it to the camera and notifies; the size must be the class's own.
    virtual bool Load(const SerializedValueRecord* record, u32 size) = 0;
    virtual bool Save(SerializedValueRecord* out, u32 size) = 0;
};

}  // namespace ov

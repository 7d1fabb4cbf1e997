/*
 * Converts one value to and from a small record made of a form, a kind and the value bytes.
 * Decoding accepts several forms and checks the result against the kind the class expects;
 * encoding writes the native form only.
 */
#include "framework/capability/SerializedValue.h"

#include <cstring>
#include <utility>

#include "base/ByteReader.h"

namespace ov {

namespace {

// The form and the kind take two bytes each, so the value starts at byte 4.
constexpr u32 kValueOffset = 4;

}  // namespace

bool DecodeSerialized(const SerializedValueRecord* record, u32 size, u32 classSize, u16 classKind, SerialValue* value) {
    // The last test keeps the subtraction of kValueOffset below from wrapping.
    if (record == nullptr || size != classSize || size < kValueOffset) return false;
    codec::ByteReader reader(record, size);
    u16 form = 0;
    u16 kind = 0;
    u8 bytes[8] = {};
    const u32 valueSize = size - kValueOffset;
    if (valueSize > sizeof bytes || !reader.U16(form) || !reader.U16(kind) || !reader.Bytes(bytes, valueSize))
        return false;
    if (form == kOvSerializeForm_Swapped) {
        kind = static_cast<u16>((kind >> 8) | (kind << 8));
        // Swaps within each 16-bit pair, not across the whole value: bytes 1 2 3 4 become 2 1 4 3.
        for (u32 i = 0; i + 1 < valueSize; i += 2) std::swap(bytes[i], bytes[i + 1]);
    } else if (form >= kOvSerializeForm_KindFirst && form <= kOvSerializeForm_KindLast) {
        // In this range the form itself names the kind, and the kind field that was read is
        // ignored.
        kind = form;
    } else if (form != kOvSerializeForm_Native) {
        return false;
    }
    if (kind != classKind) return false;
    if (kind == kOvSerializeKind_Double) {
        if (valueSize != sizeof(double)) return false;
        std::memcpy(&value->d, bytes, sizeof(double));
    } else {
        if (valueSize != sizeof(u32)) return false;
        std::memcpy(&value->u, bytes, sizeof(u32));
    }
    return true;
}

// The size must match exactly, and nothing is written when it does not.
bool EncodeSerialized(SerializedValueRecord* out, u32 size, u32 classSize, u16 classKind, const SerialValue& value) {
    if (out == nullptr || size != classSize) return false;
    const u16 form = kOvSerializeForm_Native;
    auto* bytes = reinterpret_cast<u8*>(out);
    std::memcpy(bytes, &form, 2);
    std::memcpy(bytes + 2, &classKind, 2);
    if (classKind == kOvSerializeKind_Double) {
        std::memcpy(bytes + kValueOffset, &value.d, sizeof(double));
    } else {
        std::memcpy(bytes + kValueOffset, &value.u, sizeof(u32));
    }
    return true;
}

}  // namespace ov

#pragma once
// The codec of SerializedValueRecord shared by the IOvSerialize classes.
#include "framework/interfaces/IOvSerialize.h"

namespace ov {

struct SerialValue {
    u32 u = 0;       // kinds 0x82 and 0x84
    double d = 0.0;  // kind 0x89
};

// Reads a record of size bytes that must be of the class's size and kind. Form 1 is native, form 0
// has its kind and value bytes exchanged in adjacent pairs, forms 128 to 143 are the kind with a
// native value. False for anything else (the class then reports kind 3).
bool DecodeSerialized(const SerializedValueRecord* record, u32 size, u32 classSize, u16 classKind, SerialValue* value);

// Writes form 1, the kind and the value; false when size is not the class's size.
bool EncodeSerialized(SerializedValueRecord* out, u32 size, u32 classSize, u16 classKind, const SerialValue& value);

}  // namespace ov

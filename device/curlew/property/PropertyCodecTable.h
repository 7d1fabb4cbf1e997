#pragma once
// How each property index's camera value becomes the module's value and back: one codec per index
// (the raw value unless the table names another), with the value map of a mapped index.
#include "device/property/ValueMap.h"
#include <cstdint>

namespace ov::curlew {

enum class Codec : std::uint8_t {
    Raw,              // the bare value as its type gives it
    Mapped,           // the bare value through the index's value map; an unlisted value fails
    Tenths,           // the bare value divided by 10 (read only)
    ImageSizeText,    // a bare text, numbered by its label; any other text reads as 0
    Text,             // a bare text: its characters' low bytes
    List,             // descriptor: value, default and the enumeration
    StepList,         // descriptor: value, and the range spelled out as a list
    Aperture,         // descriptor: value, default and the enumeration in tenths; 0xFFFF is "none"
    ExposureComp,     // descriptor: the enumeration in thousandths of a stop, as sixths
    RangeWithGetSet,  // descriptor: get/set byte, value, default and the range's limits
    Range,            // descriptor: value, default and the range's limits
    LensType,         // descriptor: the current value, 64 bits wide on some models
};

struct IndexCodec {
    Codec codec;
    const ov::convert::ValueMap* map;  // Mapped only
};

// The codec of an index (Raw for every index the table does not name).
IndexCodec CodecOf(std::uint16_t index);

// Whether a get reads the descriptor (GetDevicePropDesc) rather than the bare value.
bool ReadsDescriptor(std::uint16_t index);

// The labels of the picture sizes, by module value; null for a value without one.
const char* ImageSizeLabel(std::int32_t value);

}  // namespace ov::curlew

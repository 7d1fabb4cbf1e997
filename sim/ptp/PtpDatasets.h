#pragma once
// Encoders of the ISO 15740 datasets a camera sends, and of the vendor event dataset.
#include <cstdint>
#include <string>
#include <vector>

namespace ov::sim {

struct DeviceInfoData {
    std::uint16_t standardVersion = 100;
    std::uint32_t vendorExtensionId = 0;
    std::uint16_t vendorExtensionVersion = 0;
    std::string vendorExtensionDesc;
    std::uint16_t functionalMode = 0;
    std::vector<std::uint16_t> operations;
    std::vector<std::uint16_t> events;
    std::vector<std::uint16_t> properties;
    std::vector<std::uint16_t> captureFormats;
    std::vector<std::uint16_t> imageFormats;
    std::string manufacturer;
    std::string model;
    std::string deviceVersion;
    std::string serialNumber;
};

// One value of a device property: a number for the scalar types, text for strings, bytes for AUINT8.
struct PropValue {
    std::int64_t number = 0;
    std::string text;
    std::vector<std::uint8_t> bytes;

    static PropValue Num(std::int64_t v) {
        PropValue p;
        p.number = v;
        return p;
    }
    static PropValue Text(std::string t) {
        PropValue p;
        p.text = std::move(t);
        return p;
    }
    static PropValue Array(std::vector<std::uint8_t> b) {
        PropValue p;
        p.bytes = std::move(b);
        return p;
    }
    bool operator==(const PropValue&) const = default;
};

struct PropDescData {
    std::uint16_t code = 0;
    std::uint16_t dataType = 0;
    std::uint8_t getSet = 0;  // 0 get only, 1 get and set
    PropValue factoryDefault;
    PropValue current;
    std::uint8_t form = 0;  // 0 none, 1 range, 2 enumeration
    PropValue minimum, maximum, step;
    std::vector<PropValue> values;  // enumeration
};

struct ObjectInfoData {
    std::uint32_t storageId = 0;
    std::uint16_t format = 0;
    std::uint16_t protection = 0;
    std::uint32_t compressedSize = 0;
    std::uint16_t thumbFormat = 0;
    std::uint32_t thumbCompressedSize = 0;
    std::uint32_t thumbWidth = 0, thumbHeight = 0;
    std::uint32_t width = 0, height = 0, bitDepth = 0;
    std::uint32_t parent = 0;
    std::uint16_t associationType = 0;
    std::uint32_t associationDesc = 0;
    std::uint32_t sequenceNumber = 0;
    std::string fileName;
    std::string captureDate;  // YYYYMMDDThhmmss
    std::string modificationDate;
    std::string keywords;
};

struct EventRecord {
    std::uint16_t code = 0;
    std::vector<std::uint32_t> params;
    bool operator==(const EventRecord&) const = default;
};

std::vector<std::uint8_t> EncodeDeviceInfo(const DeviceInfoData& d);
// The bare value as GetDevicePropValue sends it; false for a type the encoder does not know.
bool EncodePropValue(std::uint16_t dataType, const PropValue& v, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> EncodePropDesc(const PropDescData& d);
std::vector<std::uint8_t> EncodeObjectInfo(const ObjectInfoData& d);
// u32 count, then per record u16 code, u16 parameter count, u32 parameters.
std::vector<std::uint8_t> EncodeEventDataset(const std::vector<EventRecord>& events);
// The short form: u16 count, then per record u16 code and one u32 parameter (the event's first, 0 when
// it has none).
std::vector<std::uint8_t> EncodeShortEventDataset(const std::vector<EventRecord>& events);

// Reads a value that a host sends with SetDevicePropValue; false when the bytes do not hold exactly
// one value of the type.
bool DecodePropValue(std::uint16_t dataType, const std::uint8_t* data, std::size_t size, PropValue& out);

}  // namespace ov::sim

#pragma once
// A camera's ObjectInfo dataset, as both modules' object-information commands read it. Pure codec: the
// dataset is read through the bounded byte reader only; the file name stays UTF-16 here and is turned
// into 8-bit text by the caller (ObjectFileName.h).
#include "base/ByteReader.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ov::device {

// What the object-information commands offer the camera for the dataset.
inline constexpr std::uint32_t kObjectInfoBufferSize = 1076;

// The class of an object handle: its top five bits.
constexpr std::uint32_t ObjectHandleClass(std::uint32_t handle) { return handle >> 27; }

// A handle class and the object kind a module gives its objects.
struct HandleKindRow {
    std::uint32_t handleClass;
    std::int32_t kind;
};

// The kind of the handle's class among a module's rows; none for a class the module does not describe.
template <std::size_t N>
constexpr std::optional<std::int32_t> ObjectKindOf(const HandleKindRow (&rows)[N], std::uint32_t handle) {
    for (const HandleKindRow& row : rows)
        if (row.handleClass == ObjectHandleClass(handle)) return row.kind;
    return std::nullopt;
}

// The record's flag: a still picture (kinds 1 and 3) carries bit 26 of its handle, every other kind 0.
constexpr std::uint32_t StillPictureFlag(std::int32_t kind, std::uint32_t handle) {
    constexpr std::uint32_t kFlagBit = 26;
    return kind == 1 || kind == 3 ? (handle >> kFlagBit) & 1 : 0;
}

struct ObjectCaptureDate {
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The date into an object record of either module (fields year to second).
template <class Record>
void CopyCaptureDate(const ObjectCaptureDate& date, Record& record) {
    record.year = date.year;
    record.month = date.month;
    record.day = date.day;
    record.hour = date.hour;
    record.minute = date.minute;
    record.second = date.second;
}

struct DecodedObjectInfo {
    std::uint32_t compressedSize = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint16_t> fileName;  // the string's units as counted (the NUL included)
    ObjectCaptureDate captureDate;        // zero when the camera sent no full date
};

// Reads the fixed fields, the Filename and the CaptureDate string. Bytes the camera did not send count
// as zero, as in a zeroed answer buffer.
DecodedObjectInfo DecodeObjectInfo(codec::ByteReader in);

}  // namespace ov::device

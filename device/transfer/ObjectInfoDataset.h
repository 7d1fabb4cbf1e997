#pragma once
// A camera's ObjectInfo dataset, as both modules' object-information commands read it. Pure codec: the
// dataset is read through the bounded byte reader only; the file name stays UTF-16 here and is turned
// into 8-bit text by the caller (ObjectFileName.h).
#include "base/ByteReader.h"
#include <cstdint>
#include <vector>

namespace ov::device {

// What the object-information commands offer the camera for the dataset.
inline constexpr std::uint32_t kObjectInfoBufferSize = 1076;

// The class of an object handle: its top five bits.
constexpr std::uint32_t ObjectHandleClass(std::uint32_t handle) { return handle >> 27; }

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

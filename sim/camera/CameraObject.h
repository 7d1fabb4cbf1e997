#pragma once
// A picture or movie held by a simulated camera.
#include <cstdint>
#include <string>
#include <vector>

namespace ov::sim {

// Where a camera holds its objects. A picture in the camera's memory is kept only until the host has
// read it through; one on the card stays until it is deleted.
inline constexpr std::uint32_t kStorageCameraMemory = 0x00000001;
inline constexpr std::uint32_t kStorageCard = 0x00010001;

// The byte at offset of an object whose bytes the camera makes up (none were given): tests that read such
// an object check what they got against it.
inline std::uint8_t MadeUpByte(std::uint32_t handle, std::uint64_t offset) {
    return static_cast<std::uint8_t>(offset ^ (offset >> 8) ^ (offset >> 16) ^ handle);
}
// How many of the length bytes a reader got for offset start onwards are not the made-up ones.
inline std::uint64_t WrongMadeUpBytes(std::uint32_t handle, std::uint64_t start, const void* data,
                                      std::uint64_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint64_t wrong = 0;
    for (std::uint64_t i = 0; i < length; ++i)
        if (bytes[i] != MadeUpByte(handle, start + i)) ++wrong;
    return wrong;
}

struct CameraObject {
    std::uint32_t handle = 0;
    std::uint16_t format = 0;
    std::uint32_t storageId = 0;
    std::uint32_t width = 0, height = 0;
    std::string fileName;
    std::string captureDate;  // YYYYMMDDThhmmss
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> thumb;  // JPEG
    // Size the camera reports; when data is empty the bytes are synthesised (see ByteAt), which lets a
    // test have movies larger than memory. 0 means data.size().
    std::uint64_t size = 0;
    bool deleteRefused = false;      // 0x90C3 answers access denied
    bool noThumbnail = false;        // none is painted when thumb is empty
    bool empty = false;              // no bytes at all: none are painted and the size is 0
    std::uint64_t readPosition = 0;  // of the piecewise vendor read

    std::uint64_t Size() const { return size ? size : data.size(); }
    bool InCameraMemory() const { return storageId == kStorageCameraMemory; }
    std::uint8_t ByteAt(std::uint64_t offset) const {
        if (offset < data.size()) return data[offset];
        return MadeUpByte(handle, offset);
    }
    // Bytes [offset, offset + n) clipped to the object's size.
    std::vector<std::uint8_t> Read(std::uint64_t offset, std::uint64_t n) const {
        std::uint64_t total = Size();
        if (offset >= total) return {};
        if (n > total - offset) n = total - offset;
        std::vector<std::uint8_t> out(static_cast<std::size_t>(n));
        if (offset + n <= data.size()) {
            std::copy(data.begin() + static_cast<std::ptrdiff_t>(offset),
                      data.begin() + static_cast<std::ptrdiff_t>(offset + n), out.begin());
        } else {
            for (std::uint64_t i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = ByteAt(offset + i);
        }
        return out;
    }
};

}  // namespace ov::sim

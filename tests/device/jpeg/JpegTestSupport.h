#pragma once
// Shared helpers of the thumbnail decoder tests: fixtures, a decode run, guarded buffers and a builder
// for small hand-made JPEG streams.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "device/jpeg/JpegDecoder.h"

namespace ov::jpeg::test {

constexpr std::size_t kPictureBytes = 57600;

std::vector<std::uint8_t> LoadFixture(const std::string& file);

// Bytes that end right before an inaccessible page: reading one byte too many faults.
class GuardedBytes {
public:
    explicit GuardedBytes(std::size_t size);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    std::uint8_t* data() { return data_; }
    std::size_t size() const { return size_; }
    std::span<std::uint8_t> span() { return {data_, size_}; }

private:
    void* base_ = nullptr;
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// Guarded bytes kept for the whole run and lent to one decode at a time: `size` bytes that end right before
// the inaccessible page, whatever the size (the region grows when asked for more). The robustness cases
// decode thousands of times; pages mapped and unmapped for each decode cost most of their time, and far
// more on a loaded machine.
class GuardedArena {
public:
    std::uint8_t* Lend(std::size_t size);

private:
    std::unique_ptr<GuardedBytes> region_;
};

struct DecodeRun {
    bool headers = false;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint32_t components = 0;
    std::uint32_t workSize = 0;
    JpegDecodeResult result = JpegDecodeResult::Refused;
    std::uint32_t rowBytes = 0;
    std::vector<std::uint8_t> picture;  // the whole picture buffer after the run
};

// Reads the headers and, when they succeed, decodes into a picture buffer of `capacity` bytes that
// starts filled with `fill`. Input, picture and work memory all end at a guard page.
DecodeRun Decode(const std::vector<std::uint8_t>& jpeg, std::uint8_t fill = 0xA5, std::size_t capacity = kPictureBytes);

// Offset of the first header marker FF xx (walking the segments from the start), or npos.
std::size_t FindMarker(const std::vector<std::uint8_t>& jpeg, std::uint8_t marker);

// Writes JPEG streams piece by piece; lengths are filled in.
class JpegBuilder {
public:
    JpegBuilder& Raw(std::initializer_list<std::uint8_t> bytes);
    JpegBuilder& Soi() { return Raw({0xFF, 0xD8}); }
    JpegBuilder& Eoi() { return Raw({0xFF, 0xD9}); }
    JpegBuilder& Segment(std::uint8_t marker, const std::vector<std::uint8_t>& payload);
    // One table per call; values in zigzag order (all equal here).
    JpegBuilder& Quant(std::uint8_t pq, std::uint8_t value);
    JpegBuilder& Frame(std::uint16_t width, std::uint16_t height, const std::vector<std::uint8_t>& idSamplingQuant,
                       std::uint8_t precision = 8);
    JpegBuilder& Huffman(std::uint8_t classAndId, const std::vector<std::uint8_t>& counts16,
                         const std::vector<std::uint8_t>& symbols);
    JpegBuilder& Scan(const std::vector<std::uint8_t>& selectorTables, std::uint8_t ss = 0, std::uint8_t se = 63,
                      std::uint8_t a = 0);
    JpegBuilder& Restart(std::uint16_t interval);
    // Entropy-coded bits as a string of '0' and '1'; the last byte is padded with ones, FF is stuffed.
    JpegBuilder& Bits(const std::string& bits);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace ov::jpeg::test

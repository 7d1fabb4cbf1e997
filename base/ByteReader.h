#pragma once
// The one reader for bytes that come from outside (camera datasets, counts, strings, picture data).
// It knows how many bytes remain and never reads past them: a failed read leaves the output untouched,
// answers false and marks the reader failed, so a chain of reads can be checked once at the end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace ov::codec {

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* data, std::size_t size)
        : data_(static_cast<const std::uint8_t*>(data)), size_(data ? size : 0) {}
    explicit ByteReader(std::span<const std::uint8_t> bytes) : ByteReader(bytes.data(), bytes.size()) {}

    std::size_t Size() const { return size_; }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return size_ - pos_; }
    bool Ok() const { return !failed_; }
    bool Failed() const { return failed_; }
    bool AtEnd() const { return pos_ == size_; }

    bool Has(std::size_t n) const { return !failed_ && n <= Remaining(); }

    // Little-endian, as PTP lays out its containers and datasets.
    bool U8(std::uint8_t& v) { return Read(v, 1, false); }
    bool U16(std::uint16_t& v) { return Read(v, 2, false); }
    bool U32(std::uint32_t& v) { return Read(v, 4, false); }
    bool U64(std::uint64_t& v) { return Read(v, 8, false); }
    bool I8(std::int8_t& v) { return Read(v, 1, false); }
    bool I16(std::int16_t& v) { return Read(v, 2, false); }
    bool I32(std::int32_t& v) { return Read(v, 4, false); }
    bool I64(std::int64_t& v) { return Read(v, 8, false); }
    // Big-endian (JPEG markers, the offsets in some vendor blocks).
    bool U16BE(std::uint16_t& v) { return Read(v, 2, true); }
    bool U32BE(std::uint32_t& v) { return Read(v, 4, true); }

    // Copies n bytes out.
    bool Bytes(void* out, std::size_t n) {
        if (!Has(n)) return Fail();
        if (n) std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    // A view of the next n bytes, consumed; empty on failure.
    std::span<const std::uint8_t> Take(std::size_t n) {
        if (!Has(n)) {
            Fail();
            return {};
        }
        std::span<const std::uint8_t> s(data_ + pos_, n);
        pos_ += n;
        return s;
    }
    // A reader over the next n bytes, consumed from this one.
    ByteReader Sub(std::size_t n) {
        auto s = Take(n);
        ByteReader r(s.data(), s.size());
        if (failed_) r.failed_ = true;
        return r;
    }
    bool Skip(std::size_t n) {
        if (!Has(n)) return Fail();
        pos_ += n;
        return true;
    }
    // Moves to an absolute position within the data.
    bool Seek(std::size_t pos) {
        if (failed_ || pos > size_) return Fail();
        pos_ = pos;
        return true;
    }
    // Looks at the byte at pos + ahead without consuming it.
    bool PeekU8(std::size_t ahead, std::uint8_t& v) const {
        if (failed_ || ahead >= Remaining()) return false;
        v = data_[pos_ + ahead];
        return true;
    }
    // The unread bytes, as a view.
    std::span<const std::uint8_t> Rest() const { return {data_ + pos_, Remaining()}; }

private:
    bool Fail() {
        failed_ = true;
        return false;
    }
    template <class T>
    bool Read(T& out, std::size_t n, bool bigEndian) {
        if (!Has(n)) return Fail();
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) {
            std::uint64_t b = data_[pos_ + i];
            v |= bigEndian ? b << (8 * (n - 1 - i)) : b << (8 * i);
        }
        pos_ += n;
        out = static_cast<T>(v);
        return true;
    }

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace ov::codec

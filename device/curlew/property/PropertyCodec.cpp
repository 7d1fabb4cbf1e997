#include "device/curlew/property/PropertyCodec.h"
#include "base/ByteReader.h"
#include "device/curlew/property/PropertyCodecTable.h"
#include "device/curlew/property/PropertyTable.h"
#include "device/property/DescLayout.h"
#include "device/property/ExposureCompCodec.h"
#include "device/property/PtpString.h"
#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace ov::curlew {

namespace {

using device::DescLayout;

// Text characters the record keeps: one byte stays for the terminator.
constexpr std::size_t kTextKept = kPropertyTextCapacity - 1;

using device::PtpScalarSize;

template <class T>
bool ReadAs(codec::ByteReader& in, bool (codec::ByteReader::*read)(T&), std::int32_t& out) {
    T v{};
    if (!(in.*read)(v)) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// One value at the reader's position: INT8 and INT16 sign-extended, the unsigned types as they are
// (UINT32 as its bit pattern).
bool ReadScalar(codec::ByteReader& in, PtpType type, std::int32_t& out) {
    switch (type) {
    case PtpType::kInt8:
        return ReadAs(in, &codec::ByteReader::I8, out);
    case PtpType::kUInt8:
        return ReadAs(in, &codec::ByteReader::U8, out);
    case PtpType::kInt16:
        return ReadAs(in, &codec::ByteReader::I16, out);
    case PtpType::kUInt16:
        return ReadAs(in, &codec::ByteReader::U16, out);
    case PtpType::kUInt32:
        return ReadAs(in, &codec::ByteReader::U32, out);
    default:
        return false;
    }
}

class Decoder {
public:
    Decoder(std::span<const std::uint8_t> answer, PropertyPart& part)
        : in_(answer.data(), answer.size()), p_(part), type_(GetPropertyDataType(part.index)) {}

    bool Run();

private:
    bool At(std::size_t offset, PtpType type, std::int32_t& out) {
        return in_.Seek(offset) && ReadScalar(in_, type, out);
    }

    // The enumeration's entries, each handed to `take` with its position; the camera's count is cut to
    // the entries received and to the record's list. Returns how many were taken.
    template <class Take>
    std::size_t Enumeration(const DescLayout& l, PtpType type, Take take) {
        std::uint16_t announced = 0;
        if (!in_.Seek(l.EnumCount()) || !in_.U16(announced)) return 0;
        const std::size_t n = std::min({std::size_t{announced}, in_.Remaining() / l.s, kPropertyListCapacity});
        for (std::size_t i = 0; i < n; ++i) {
            std::int32_t v = 0;
            ReadScalar(in_, type, v);
            take(i, v);
        }
        return n;
    }

    bool Text(std::size_t& length, char (&out)[kPropertyTextCapacity]);
    bool Bare();
    bool List();
    bool StepList();
    bool Aperture();
    bool ExposureComp();
    bool Range(bool withGetSet);
    bool LensType();

    codec::ByteReader in_;
    PropertyPart& p_;
    const PtpType type_;
};

bool Decoder::Run() {
    if (type_ == PtpType::kNone) return false;
    switch (CodecOf(p_.index).codec) {
    case Codec::Raw:
    case Codec::Mapped:
    case Codec::Tenths:
        return Bare();
    case Codec::ImageSizeText: {
        char text[kPropertyTextCapacity];
        std::size_t length = 0;
        if (!Text(length, text)) return false;
        p_.value = 0;  // a size the module does not know reads as the first
        for (std::int32_t v = 0; ImageSizeLabel(v) != nullptr; ++v)
            if (std::string_view(text, length) == ImageSizeLabel(v)) p_.value = v;
        return true;
    }
    case Codec::Text: {
        std::size_t length = 0;
        if (!Text(length, p_.text)) return false;
        p_.textLength = static_cast<std::uint8_t>(length);
        return true;
    }
    case Codec::List:
        return List();
    case Codec::StepList:
        return StepList();
    case Codec::Aperture:
        return Aperture();
    case Codec::ExposureComp:
        return ExposureComp();
    case Codec::RangeWithGetSet:
        return Range(true);
    case Codec::Range:
        return Range(false);
    case Codec::LensType:
        return LensType();
    }
    return false;
}

// A PTP string: a count of units with the terminator, then the units. The characters are the units'
// low bytes, cut to the units received and to what the record keeps; the rest of `out` is zeroed.
bool Decoder::Text(std::size_t& length, char (&out)[kPropertyTextCapacity]) {
    std::memset(out, 0, sizeof out);
    std::uint8_t units = 0;
    if (!in_.Seek(0) || !in_.U8(units)) return false;
    const std::size_t announced = units ? units - 1u : 0u;
    length = std::min({announced, in_.Remaining() / 2, kTextKept});
    for (std::size_t i = 0; i < length; ++i) {
        std::uint16_t unit = 0;
        in_.U16(unit);
        out[i] = static_cast<char>(unit & 0xFF);
    }
    return true;
}

bool Decoder::Bare() {
    std::int32_t raw = 0;
    if (!At(0, type_, raw)) return false;
    const IndexCodec c = CodecOf(p_.index);
    if (c.codec == Codec::Tenths) raw /= 10;
    if (c.codec == Codec::Mapped && !ov::convert::ApplyMap(*c.map, raw, ov::convert::Direction::ToModule)) return false;
    p_.value = raw;
    return true;
}

bool Decoder::List() {
    const DescLayout l{PtpScalarSize(type_)};
    if (l.s == 0 || !At(l.Current(), type_, p_.value) || !At(l.kDefault, type_, p_.defaultValue)) return false;
    p_.listCount =
        static_cast<std::uint8_t>(Enumeration(l, type_, [&](std::size_t i, std::int32_t v) { p_.list[i] = v; }));
    return true;
}

// A signed-byte range spelled out: minimum, minimum + step, ... up to the maximum. A step that does not
// move upwards gives the minimum alone; the list stops at the record's 64 entries.
bool Decoder::StepList() {
    const DescLayout l{1};
    std::int32_t current = 0, lo = 0, hi = 0, step = 0;
    if (!At(l.Current(), PtpType::kInt8, current) || !At(l.RangeMin(), PtpType::kInt8, lo) ||
        !At(l.RangeMax(), PtpType::kInt8, hi) || !At(l.RangeStep(), PtpType::kInt8, step))
        return false;
    p_.value = current;
    std::size_t n = 0;
    for (std::int32_t v = lo; v <= hi && n < kPropertyListCapacity; v += step) {
        p_.list[n++] = v;
        if (step <= 0) break;
    }
    p_.listCount = static_cast<std::uint8_t>(n);
    return true;
}

// F-numbers in hundredths, kept in tenths; 0xFFFF means the lens reports none.
bool Decoder::Aperture() {
    const DescLayout l{2};
    std::int32_t current = 0, def = 0;
    if (!At(l.Current(), PtpType::kUInt16, current) || !At(l.kDefault, PtpType::kUInt16, def)) return false;
    if (current == 0xFFFF) {
        p_.value = p_.defaultValue = p_.list[0] = -1;
        p_.listCount = 1;
        return true;
    }
    p_.value = current / 10;
    p_.defaultValue = def / 10;
    p_.listCount = static_cast<std::uint8_t>(
        Enumeration(l, PtpType::kUInt16, [&](std::size_t i, std::int32_t v) { p_.list[i] = v / 10; }));
    return true;
}

// Thousandths of a stop into sixths; the value is the listed entry equal to the current one.
bool Decoder::ExposureComp() {
    const DescLayout l{2};
    std::int32_t current = 0;
    if (!At(l.Current(), PtpType::kInt16, current)) return false;
    p_.listCount = static_cast<std::uint8_t>(Enumeration(l, PtpType::kInt16, [&](std::size_t i, std::int32_t v) {
        p_.list[i] = device::ExposureSixthsFromCamera(v);
        if (v == current) p_.value = p_.list[i];
    }));
    return true;
}

bool Decoder::Range(bool withGetSet) {
    const DescLayout l{PtpScalarSize(type_)};
    if (l.s == 0) return false;
    if (withGetSet) {
        std::int32_t getSet = 0;
        if (!At(l.kGetSet, PtpType::kUInt8, getSet)) return false;
        p_.getSet = static_cast<std::uint8_t>(getSet);
    }
    return At(l.Current(), type_, p_.value) && At(l.kDefault, type_, p_.defaultValue) &&
           At(l.RangeMin(), type_, p_.minimum) && At(l.RangeMax(), type_, p_.maximum);
}

// The lens type bits, which some models describe as UINT64: then the low 32 bits.
bool Decoder::LensType() {
    std::int32_t dataType = 0;
    if (!At(DescLayout::kDataType, PtpType::kUInt16, dataType)) return false;
    if (dataType == static_cast<std::int32_t>(PtpType::kUInt64))
        return At(DescLayout{8}.Current(), PtpType::kUInt32, p_.value);
    return At(DescLayout{1}.Current(), PtpType::kUInt8, p_.value);
}

template <class T>
constexpr std::pair<std::int64_t, std::int64_t> LimitsOf() {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}

// The value in the bytes of its type, or 0 when the type cannot carry it.
std::size_t WriteScalar(PtpType type, std::int64_t value, std::span<std::uint8_t> out) {
    std::pair<std::int64_t, std::int64_t> limits;
    switch (type) {
    case PtpType::kInt8:
        limits = LimitsOf<std::int8_t>();
        break;
    case PtpType::kUInt8:
        limits = LimitsOf<std::uint8_t>();
        break;
    case PtpType::kInt16:
        limits = LimitsOf<std::int16_t>();
        break;
    case PtpType::kUInt16:
        limits = LimitsOf<std::uint16_t>();
        break;
    case PtpType::kUInt32:  // any 32-bit pattern
        limits = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max()};
        break;
    default:
        return 0;
    }
    const std::size_t n = PtpScalarSize(type);
    if (value < limits.first || value > limits.second || n > out.size()) return 0;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    return n;
}

}  // namespace

bool ParsePropertyDesc(std::span<const std::uint8_t> answer, PropertyPart& part, std::int32_t /*modelFlags*/) {
    return Decoder(answer, part).Run();
}

std::size_t EncodePropertyValue(const PropertyPart& part, std::span<std::uint8_t> out, std::int32_t /*modelFlags*/) {
    const PtpType type = GetPropertyDataType(part.index);
    const IndexCodec c = CodecOf(part.index);
    switch (c.codec) {
    case Codec::ImageSizeText: {
        const char* label = ImageSizeLabel(part.value);
        return label ? device::EncodePtpString(label, out) : 0;
    }
    case Codec::Text:
        if (part.textLength > kPropertyTextCapacity) return 0;
        return device::EncodePtpString(std::string_view(part.text, part.textLength), out);
    case Codec::Mapped: {
        std::int32_t camera = part.value;
        if (!ov::convert::ApplyMap(*c.map, camera, ov::convert::Direction::ToDevice)) return 0;
        return WriteScalar(type, camera, out);
    }
    case Codec::Aperture:
        return WriteScalar(type, std::int64_t{part.value} * 10, out);
    case Codec::ExposureComp: {
        std::int16_t thousandths = 0;
        if (!device::ExposureCameraFromSixths(part.value, thousandths)) return 0;
        return WriteScalar(type, thousandths, out);
    }
    default:
        return WriteScalar(type, part.value, out);
    }
}

}  // namespace ov::curlew

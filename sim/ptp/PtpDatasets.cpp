/*
 * Converts between the simulator's structs and the byte layouts of PTP datasets. Each encoder
 * fills its own PtpWriter field by field and hands over the finished buffer, so the order of the
 * calls is the wire format and moving one shifts everything after it. Property values carry no
 * type tag in their bytes: WriteValue and DecodePropValue both pick the layout from a data type
 * passed alongside, and the two must stay in step. No state is kept between calls.
 */
#include "sim/ptp/PtpDatasets.h"

#include "base/ByteReader.h"
#include "sim/ptp/PtpCodes.h"
#include "sim/ptp/PtpWriter.h"

namespace ov::sim {

namespace {

// Handles scalars, strings and byte arrays, the same set that DecodePropValue accepts. For any
// other type it returns false before writing, so the writer is left as it was.
bool WriteValue(PtpWriter& w, std::uint16_t type, const PropValue& v) {
    // ScalarSize gives 0 for strings and arrays, so a nonzero size both selects this branch and
    // tells how many bytes to write.
    if (unsigned s = ptp::ScalarSize(type)) {
        w.Int(v.number, s);
        return true;
    }
    if (type == ptp::kString) {
        w.String(v.text);
        return true;
    }
    if (type == ptp::kAUInt8) {
        // The element count goes first in 32 bits, because the reader needs it to know where the
        // array ends. An empty array is just a count of zero.
        w.U32(static_cast<std::uint32_t>(v.bytes.size()));
        w.Bytes(v.bytes);
        return true;
    }
    return false;
}

}  // namespace

// The fields have no names or tags in the output, so a reader finds them by position alone. A
// field without a value must still be written, as an empty string or list, to keep the later ones
// in place.
std::vector<std::uint8_t> EncodeDeviceInfo(const DeviceInfoData& d) {
    PtpWriter w;
    w.U16(d.standardVersion);
    w.U32(d.vendorExtensionId);
    w.U16(d.vendorExtensionVersion);
    w.String(d.vendorExtensionDesc);
    w.U16(d.functionalMode);
    w.ArrayU16(d.operations);
    w.ArrayU16(d.events);
    w.ArrayU16(d.properties);
    w.ArrayU16(d.captureFormats);
    w.ArrayU16(d.imageFormats);
    w.String(d.manufacturer);
    w.String(d.model);
    w.String(d.deviceVersion);
    w.String(d.serialNumber);
    return w.Take();
}

// Encodes the bare value, with no code or type in front. The result replaces out only on success,
// so after a false return the caller's buffer still has its earlier contents.
bool EncodePropValue(std::uint16_t dataType, const PropValue& v, std::vector<std::uint8_t>& out) {
    PtpWriter w;
    if (!WriteValue(w, dataType, v)) return false;
    out = w.Take();
    return true;
}

// The data type must be one that WriteValue supports, since its result is not used here. With
// kFormNone the descriptor ends at the form byte. A one-byte range property takes 11 bytes: 5 for
// code, type and access, 2 for default and current, 1 for the form and 3 for minimum, maximum and
// step.
std::vector<std::uint8_t> EncodePropDesc(const PropDescData& d) {
    PtpWriter w;
    w.U16(d.code);
    w.U16(d.dataType);
    w.U8(d.getSet);
    WriteValue(w, d.dataType, d.factoryDefault);
    WriteValue(w, d.dataType, d.current);
    w.U8(d.form);
    if (d.form == ptp::kFormRange) {
        WriteValue(w, d.dataType, d.minimum);
        WriteValue(w, d.dataType, d.maximum);
        WriteValue(w, d.dataType, d.step);
    } else if (d.form == ptp::kFormEnum) {
        // The count field has 16 bits, so an enumeration can hold at most 65535 values; 65536
        // would be announced as 0 while the values still followed.
        w.U16(static_cast<std::uint16_t>(d.values.size()));
        for (const auto& v : d.values) WriteValue(w, d.dataType, v);
    }
    return w.Take();
}

// All numeric fields come before the strings, which puts them at fixed offsets: compressedSize
// starts at byte 8 and the file name at byte 52. The strings vary in length, so a field added
// after them would have no fixed place.
std::vector<std::uint8_t> EncodeObjectInfo(const ObjectInfoData& d) {
    PtpWriter w;
    w.U32(d.storageId);
    w.U16(d.format);
    w.U16(d.protection);
    w.U32(d.compressedSize);
    w.U16(d.thumbFormat);
    w.U32(d.thumbCompressedSize);
    w.U32(d.thumbWidth);
    w.U32(d.thumbHeight);
    w.U32(d.width);
    w.U32(d.height);
    w.U32(d.bitDepth);
    w.U32(d.parent);
    w.U16(d.associationType);
    w.U32(d.associationDesc);
    w.U32(d.sequenceNumber);
    w.String(d.fileName);
    w.String(d.captureDate);
    w.String(d.modificationDate);
    w.String(d.keywords);
    return w.Take();
}

// Long form, in which each event states how many parameters it has and then lists all of them. An
// event with two parameters takes 2 + 2 + 8 = 12 bytes after the 4-byte event count, and an empty
// list gives the count alone.
std::vector<std::uint8_t> EncodeEventDataset(const std::vector<EventRecord>& events) {
    PtpWriter w;
    w.U32(static_cast<std::uint32_t>(events.size()));
    for (const auto& e : events) {
        w.U16(e.code);
        w.U16(static_cast<std::uint16_t>(e.params.size()));
        for (auto p : e.params) w.U32(p);
    }
    return w.Take();
}

// Short form with a fixed 6 bytes per event and a 16-bit count, so two events take 2 + 12 = 14
// bytes and the list must not exceed 65535 entries. Unlike EncodeEventDataset, it has no parameter
// count.
std::vector<std::uint8_t> EncodeShortEventDataset(const std::vector<EventRecord>& events) {
    PtpWriter w;
    w.U16(static_cast<std::uint16_t>(events.size()));
    for (const auto& e : events) {
        w.U16(e.code);
        // Only the first parameter fits, and later ones are dropped. A missing parameter becomes
        // 0, which the reader cannot tell from a real first parameter of 0. The empty check is
        // needed because front() on an empty vector is undefined.
        w.U32(e.params.empty() ? 0 : e.params.front());
    }
    return w.Take();
}

// Reverses EncodePropValue for the same dataType. The value is built in a local and moved to out
// only after every check has passed, so short, malformed or oversized data returns false and
// leaves out unchanged.
bool DecodePropValue(std::uint16_t dataType, const std::uint8_t* data, std::size_t size, PropValue& out) {
    codec::ByteReader r(data, size);
    PropValue v;
    if (unsigned s = ptp::ScalarSize(dataType)) {
        std::uint64_t raw = 0;
        switch (s) {
        case 1: {
            std::uint8_t x;
            if (!r.U8(x)) return false;
            raw = x;
            break;
        }
        case 2: {
            std::uint16_t x;
            if (!r.U16(x)) return false;
            raw = x;
            break;
        }
        case 4: {
            std::uint32_t x;
            if (!r.U32(x)) return false;
            raw = x;
            break;
        }
        // Size 8 is the only one left, and raw already has that width, so no narrower temporary is
        // needed.
        default: {
            if (!r.U64(raw)) return false;
            break;
        }
        }
        // Sign-extends the narrower types, which were read as unsigned. For kInt8 the byte 0xFA is
        // 250; XOR with 128 gives 122, and subtracting 128 gives -6, while 5 becomes 133 and then
        // 5 again. Eight-byte values already fill all 64 bits, so the cast below is enough for
        // them.
        if (ptp::IsSigned(dataType) && s < 8) {
            std::uint64_t sign = 1ull << (8 * s - 1);
            raw = (raw ^ sign) - sign;
        }
        // The number field is signed, so an unsigned 64-bit value with its top bit set shows up as
        // negative while keeping its bit pattern.
        v.number = static_cast<std::int64_t>(raw);
    } else if (dataType == ptp::kString) {
        // The count is in 16-bit units and includes the closing NUL, so "AB" has a count of 3 and
        // an empty string may be a lone 0 with no units after it.
        std::uint8_t count = 0;
        if (!r.U8(count)) return false;
        for (unsigned i = 0; i < count; ++i) {
            std::uint16_t unit = 0;
            if (!r.U16(unit)) return false;
            if (unit == 0) {
                if (i + 1 != count) return false;  // NUL only at the end
                break;
            }
            // One char is stored per unit, and units of 0x100 and above become a question mark.
            // Because nothing is skipped, the text length still matches the number of units read,
            // which the check after the loop relies on.
            v.text.push_back(static_cast<char>(unit < 0x100 ? unit : '?'));
        }
        // Catches a string without its NUL: units A and B with a count of 2 give a text length of
        // 2, and 2 + 1 is not 2. A count of 0 is exempt because it has no terminator.
        if (count != 0 && v.text.size() + 1 != count) return false;
    } else if (dataType == ptp::kAUInt8) {
        std::uint32_t count = 0;
        // The count comes from the data itself, so it is compared with the bytes that remain
        // before anything is taken or copied. The order of the two tests matters, since count has
        // no meaning until U32 has succeeded.
        if (!r.U32(count) || !r.Has(count)) return false;
        auto s = r.Take(count);
        v.bytes.assign(s.begin(), s.end());
    } else {
        return false;
    }
    // The value must use up the input exactly. Two bytes sent for a one-byte type are refused
    // instead of the second being ignored.
    if (!r.AtEnd()) return false;
    out = std::move(v);
    return true;
}

}  // namespace ov::sim

/*
 * Turns camera answers into property records, and records into the bytes of a set command.
 * ParsePropertyDesc runs a DescDecoder, which picks a handler by property index first and by the
 * table's form otherwise; the handlers read scalars or strings and either keep them or translate
 * them through the allowed-values map. Errors need not stop the reading at once: the decoder keeps
 * a failure word, the reader keeps its own failed state, and Run weighs both at the end.
 * EncodePropertyValue goes the other way, for the current value alone.
 */
#include "base/ByteReader.h"
#include "device/plover/property/AllowedValues.h"
#include "device/property/DescLayout.h"
#include "device/property/ExposureCompCodec.h"
#include "device/plover/property/PropertyCodec.h"
#include "device/plover/property/PropertyTable.h"
#include "device/property/PtpString.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace ov::device {

namespace {

// Value-form properties whose camera answer is nevertheless a description (a range or a list).
constexpr std::uint16_t kDescribedValueIndices[] = {42, 46, 57, 97, 98, 99, 117, 130, 140, 141, 176, 203, 232, 237};

// Low 32 bits as the module keeps them (signed readings were widened with their sign).
std::int32_t AsI32(std::uint64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Decodes one answer straight into the caller's record, so a failed decode can leave the record
// partly updated. The record is held by reference and must outlive the decoder. Use one decoder
// per answer, since the failure word is not reset.
class DescDecoder {
public:
    DescDecoder(std::span<const std::uint8_t> answer, PropertyDescription& d)
        : in_(answer.data(), answer.size()), d_(d) {}

    bool Run();
    DeviceControlResult Failure() const { return failure_; }

private:
    // Keeps the first word reported and returns false, so a bool method can report and leave in
    // one statement.
    bool Fail(DeviceControlResult word) {
        if (!failure_) failure_ = word;
        return false;
    }

    // A camera value of `type` at the reader's position, widened as the value lists compare it:
    // INT8 and INT16 sign-extended to 32 bits, then everything zero-extended to 64.
    std::uint64_t Scalar(PtpType type) {
        switch (type) {
        case PtpType::kInt8: {
            // Given a value because the read's result is not checked here; Run asks the reader
            // about failures once, at the end.
            std::int8_t v = 0;
            in_.I8(v);
            // The byte 0xFE is read as -2 and leaves as 0x00000000FFFFFFFE, which AsI32 turns back
            // into -2.
            return static_cast<std::uint32_t>(std::int32_t{v});
        }
        case PtpType::kUInt8: {
            std::uint8_t v = 0;
            in_.U8(v);
            return v;
        }
        case PtpType::kInt16: {
            std::int16_t v = 0;
            in_.I16(v);
            return static_cast<std::uint32_t>(std::int32_t{v});
        }
        case PtpType::kUInt16: {
            std::uint16_t v = 0;
            in_.U16(v);
            return v;
        }
        case PtpType::kInt32:
        case PtpType::kUInt32: {
            std::uint32_t v = 0;
            in_.U32(v);
            return v;
        }
        case PtpType::kInt64:
        case PtpType::kUInt64: {
            std::uint64_t v = 0;
            in_.U64(v);
            return v;
        }
        default:
            Fail(kPropCannotDecode);
            return 0;
        }
    }
    // The offset counts from the start of the answer, so fields can be fetched in any order.
    std::uint64_t At(std::size_t offset, PtpType type) {
        in_.Seek(offset);
        return Scalar(type);
    }
    void GetSet() { d_.getSet = static_cast<std::uint8_t>(At(DescLayout::kGetSet, PtpType::kUInt8)); }

    // The camera value in the module's numbering; a value the list lacks fails the decode, the
    // field keeping what it held.
    void Position(std::uint64_t camera, std::int32_t& out) {
        // For an integer property without a list this is a plain 32-bit copy and cannot fail.
        if (!AllowedValues().CameraToModule(d_.index, camera, out)) Fail(kPropCannotDecode);
    }

    // The enumeration of a description: its count checked against the record and the answer.
    bool Enumeration(const DescLayout& l, PtpType type, std::array<std::uint64_t, kOvPropertyMaxValues>& values,
                     std::size_t& count) {
        std::uint16_t n = 0;
        // No failure word is set for a failed read here; Run learns of it from the reader.
        if (!in_.Seek(l.EnumCount()) || !in_.U16(n)) return false;
        if (n > values.size()) return Fail(kPropTooManyValues);
        // Room for the whole list is checked before the first element is read: 10 UINT16 entries
        // need 20 bytes. The elements follow the count directly, so the loop reads on without
        // seeking.
        if (!in_.Has(std::size_t{n} * l.s)) return Fail(kPropAnswerTruncated);
        for (std::size_t i = 0; i < n; ++i) values[i] = Scalar(type);
        count = n;
        return true;
    }

    // Reads at the reader's current position, which lets a caller take several strings in a row.
    bool String(std::array<char, kOvPropertyStringSize>& text) {
        std::uint8_t count = 0;
        DeviceControlResult why = 0;
        return DecodePtpString(text, in_, count, &why) || Fail(why);
    }

    void UInt8Range();
    void ListedPositions();
    void ArrayPair();
    void StepList();
    void Aperture();
    void ExposureCompensation();
    void GenericValue();
    void GenericEnumeration();
    void StringEnumeration();
    void StringValue();

    codec::ByteReader in_;
    PropertyDescription& d_;
    // 0 while nothing has gone wrong. The first word stays, unless Run replaces it because the
    // answer was short.
    DeviceControlResult failure_ = 0;
};

// Properties with a case here need their own reading; the rest go by form. A case that reads at
// DescLayout offsets needs a full description, so its index must be an enumeration or stand in
// kDescribedValueIndices, or else GetProperty asks the camera for a bare value and the offsets do
// not fit.
bool DescDecoder::Run() {
    switch (d_.index) {
    case 42:
    case 130:
    case 140:
    case 141:
        UInt8Range();
        break;
    case 46:
        ListedPositions();
        break;
    case 57: {
        // Only the current value is translated; default and limits stay as the caller filled them
        // in.
        Position(At(DescLayout{1}.Current(), PtpType::kUInt8), d_.value);
        GetSet();
        break;
    }
    case 97:
    case 98:
    case 99: {
        Position(At(DescLayout{2}.Current(), PtpType::kUInt16), d_.value);
        GetSet();
        break;
    }
    case prop::kTimeCodeOrigin:
        ArrayPair();
        break;
    case prop::kFlexibleProgram:
        StepList();
        break;
    case prop::kFNumber:
    case prop::kMovieAperture:
        Aperture();
        break;
    case prop::kExposureBiasCompensation:
    case prop::kMovieExposureComp:
        ExposureCompensation();
        break;
    case prop::kBurstNumber: {
        const DescLayout l{2};
        d_.value = AsI32(At(l.Current(), PtpType::kUInt16));
        d_.defaultValue = AsI32(At(l.kDefault, PtpType::kUInt16));
        d_.minimum = AsI32(At(l.RangeMin(), PtpType::kUInt16));
        d_.maximum = AsI32(At(l.RangeMax(), PtpType::kUInt16));
        break;
    }
    case 203: {  // described as UINT16 whatever its type says
        const DescLayout l{2};
        // The range is not read, so minimum and maximum keep the caller's values.
        d_.value = AsI32(At(l.Current(), PtpType::kUInt16));
        d_.defaultValue = AsI32(At(l.kDefault, PtpType::kUInt16));
        GetSet();
        break;
    }
    case 232: {
        const DescLayout l{1};
        // Read as signed bytes, so 0xFD gives -3 rather than 253.
        d_.value = AsI32(At(l.Current(), PtpType::kInt8));
        d_.defaultValue = AsI32(At(l.kDefault, PtpType::kInt8));
        d_.minimum = AsI32(At(l.RangeMin(), PtpType::kInt8));
        d_.maximum = AsI32(At(l.RangeMax(), PtpType::kInt8));
        GetSet();
        break;
    }
    case 237: {
        const DescLayout l{4};
        d_.value = AsI32(At(l.Current(), PtpType::kUInt32));
        d_.defaultValue = AsI32(At(l.kDefault, PtpType::kUInt32));
        d_.minimum = AsI32(At(l.RangeMin(), PtpType::kUInt32));
        d_.maximum = AsI32(At(l.RangeMax(), PtpType::kUInt32));
        GetSet();
        break;
    }
    case 250:
    case 251:
        // Read at offset 0, where a bare value starts. The division drops the remainder: 37 gives
        // 3.
        d_.value = AsI32(At(0, PtpType::kUInt16)) / 10;
        break;  // tenths of a stop
    default:
        switch (GetPropertyForm(d_.index)) {
        case kFormValue:
            GenericValue();
            break;
        case kFormEnumeration:
            if (GetPropertyDataType(d_.index) == PtpType::kString)
                StringEnumeration();
            else
                GenericEnumeration();
            break;
        case kFormString:
            StringValue();
            break;
        case kFormArray:
            break;
        default:
            Fail(kPropCannotDecode);
            break;
        }
    }
    // A short read hands on a meaningless value that may already have failed its lookup with
    // kPropCannotDecode, so truncation has to overrule the word kept so far.
    if (in_.Failed()) failure_ = kPropAnswerTruncated;  // whatever else went wrong, the answer was short
    return failure_ == 0;
}

// The camera's range replaces the table's, so the clamp after a get works with the limits read
// here. None of the four values goes through a value list.
void DescDecoder::UInt8Range() {
    const DescLayout l{1};
    d_.value = AsI32(At(l.Current(), PtpType::kUInt8));
    d_.defaultValue = AsI32(At(l.kDefault, PtpType::kUInt8));
    d_.minimum = AsI32(At(l.RangeMin(), PtpType::kUInt8));
    d_.maximum = AsI32(At(l.RangeMax(), PtpType::kUInt8));
    GetSet();
}

// A UINT32 enumeration whose list is not kept: current and default as positions, and the positions
// of the smallest and largest listed values as the limits.
void DescDecoder::ListedPositions() {
    const DescLayout l{4};
    Position(At(l.Current(), PtpType::kUInt32), d_.value);
    Position(At(l.kDefault, PtpType::kUInt32), d_.defaultValue);
    std::array<std::uint64_t, kOvPropertyMaxValues> values;
    std::size_t count = 0;
    // An empty list has no smallest or largest entry to dereference; the limits then keep what
    // they held and getSet is not read.
    if (!Enumeration(l, PtpType::kUInt32, values, count) || count == 0) return;
    // Only the first count elements were filled, so the search must end there. The extremes are
    // chosen by camera code and translated afterwards, so the limits come out in order as long as
    // the list's module numbers rise with the codes.
    auto [lo, hi] = std::minmax_element(values.begin(), values.begin() + count);
    Position(*lo, d_.minimum);
    Position(*hi, d_.maximum);
    GetSet();
}

// Default array, then current array: each a u32 count and that many bytes.
void DescDecoder::ArrayPair() {
    auto read = [&](std::int32_t& count, std::int32_t* elements) {
        std::uint32_t n = 0;
        if (!in_.U32(n)) return false;
        // The limit is tested before anything is stored, because the camera's count decides how
        // far the loop writes into the record.
        if (n > kOvPropertyMaxArray) return Fail(kPropArrayTooLong);
        if (!in_.Has(n)) return Fail(kPropAnswerTruncated);
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint8_t b = 0;
            in_.U8(b);
            elements[i] = b;
        }
        // Written last, so a rejected array leaves the old count in place.
        count = static_cast<std::int32_t>(n);
        return true;
    };
    in_.Seek(DescLayout::kDefault);
    // The current array begins where the default one ends, so it can be read only after the first
    // has succeeded. GetSet then seeks to its own offset.
    if (read(d_.arrays.defaultCount, d_.arrays.defaults) && read(d_.arrays.currentCount, d_.arrays.current)) GetSet();
}

// An INT8 range turned into its list of steps; default and limits stay those of the table.
void DescDecoder::StepList() {
    const DescLayout l{1};
    const std::int32_t current = AsI32(At(l.Current(), PtpType::kInt8));
    const std::int32_t lo = AsI32(At(l.RangeMin(), PtpType::kInt8));
    const std::int32_t hi = AsI32(At(l.RangeMax(), PtpType::kInt8));
    const std::int32_t step = AsI32(At(l.RangeStep(), PtpType::kInt8));
    // Leaves before the arithmetic, so numbers from a short answer reach neither the list nor the
    // count.
    if (in_.Failed()) return;
    std::size_t count = 0;
    // A step of 0, or a low limit above the high one, matches neither branch and gives an empty
    // list without a failure.
    if (step < 0 && lo <= hi) {
        Fail(kPropCannotDecode);  // a range that never ends
    } else if (step > 0 && lo <= hi) {
        // From -5 to 6 in steps of 3 this is 11 / 3 + 1 = 4 entries: -5, -2, 1 and 4. The high
        // limit is listed only when a step lands on it.
        const std::size_t steps = static_cast<std::size_t>((hi - lo) / step) + 1;
        if (steps > kOvPropertyMaxValues) {
            Fail(kPropTooManyValues);
        } else {
            for (; count < steps; ++count) d_.list.values[count] = lo + static_cast<std::int32_t>(count) * step;
        }
    }
    d_.count = static_cast<std::uint8_t>(count);
    d_.value = current;
    GetSet();
}

// UINT16 apertures, listed as they are; a current value of 0xFFFF means no aperture can be read.
void DescDecoder::Aperture() {
    const DescLayout l{2};
    const std::uint64_t current = At(l.Current(), PtpType::kUInt16);
    // Read before the 0xFFFF test so that both paths fill it; the later reads seek for themselves.
    GetSet();
    if (current == 0xFFFF) {
        // AsI32 would make 65535 of 0xFFFF, so -1 is written by hand, and the one-entry list keeps
        // the current value among the listed ones.
        d_.count = 1;
        d_.list.values[0] = -1;
        d_.value = -1;
        d_.defaultValue = -1;
        return;
    }
    d_.value = AsI32(current);
    d_.defaultValue = AsI32(At(l.kDefault, PtpType::kUInt16));
    std::array<std::uint64_t, kOvPropertyMaxValues> values;
    std::size_t count = 0;
    if (!Enumeration(l, PtpType::kUInt16, values, count)) return;
    for (std::size_t i = 0; i < count; ++i) d_.list.values[i] = AsI32(values[i]);
    d_.count = static_cast<std::uint8_t>(count);
}

// INT16 thousandths of a stop into sixths; the value is the listed entry equal to the current one.
void DescDecoder::ExposureCompensation() {
    const DescLayout l{2};
    const std::int32_t current = AsI32(At(l.Current(), PtpType::kInt16));
    std::array<std::uint64_t, kOvPropertyMaxValues> values;
    std::size_t count = 0;
    if (!Enumeration(l, PtpType::kInt16, values, count)) return;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t v = AsI32(values[i]);
        d_.list.values[i] = ExposureSixthsFromCamera(v);
        // Compared in camera units, before conversion, so rounding cannot match a neighbouring
        // entry. If no entry equals the current value, the value field keeps what it held and the
        // decode still succeeds.
        if (v == current) d_.value = d_.list.values[i];
    }
    d_.count = static_cast<std::uint8_t>(count);
}

void DescDecoder::GenericValue() {
    const PtpType type = GetPropertyDataType(d_.index);
    // INT64 is refused although it has a fixed size; a size of 0 marks a type that Scalar cannot
    // read.
    if (type == PtpType::kInt64 || PtpScalarSize(type) == 0) {
        Fail(kPropCannotDecode);
        return;
    }
    // The answer is the bare value with no description around it, hence offset 0.
    Position(At(0, type), d_.value);
}

void DescDecoder::GenericEnumeration() {
    const PtpType type = GetPropertyDataType(d_.index);
    // Signed and 64-bit lists are refused here; the INT16 lists of exposure compensation have a
    // handler of their own.
    if (type != PtpType::kUInt8 && type != PtpType::kUInt16 && type != PtpType::kUInt32) {
        Fail(kPropCannotDecode);
        return;
    }
    const DescLayout l{PtpScalarSize(type)};
    Position(At(l.Current(), type), d_.value);
    Position(At(l.kDefault, type), d_.defaultValue);
    std::array<std::uint64_t, kOvPropertyMaxValues> values;
    std::size_t count = 0;
    if (!Enumeration(l, type, values, count)) return;
    // One listed value that the map lacks fails the whole decode, though the loop still goes
    // through the remaining entries.
    for (std::size_t i = 0; i < count; ++i) Position(values[i], d_.list.values[i]);
    d_.count = static_cast<std::uint8_t>(count);
    GetSet();
}

// Picture sizes: the camera lists texts, the module numbers them.
void DescDecoder::StringEnumeration() {
    std::array<char, kOvPropertyStringSize> text;
    auto translate = [&](std::int32_t& out) {
        if (!AllowedValues().LabelToModule(d_.index, text.data(), out)) Fail(kPropCannotDecode);
    };
    // Strings vary in length, so nothing after the default has a fixed offset: default, current,
    // form flag, count and entries must be read strictly in this order.
    in_.Seek(DescLayout::kDefault);
    if (!String(text)) return;
    translate(d_.defaultValue);
    if (!String(text)) return;
    translate(d_.value);
    std::uint8_t formFlag = 0;
    std::uint16_t count = 0;
    // The form flag is read only to step over it to the count.
    if (!in_.U8(formFlag) || !in_.U16(count)) return;
    if (count > kOvPropertyMaxValues) {
        Fail(kPropTooManyValues);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!String(text)) return;
        translate(d_.list.values[i]);
    }
    d_.count = static_cast<std::uint8_t>(count);
}

void DescDecoder::StringValue() {
    std::uint8_t count = 0;
    DeviceControlResult why = 0;
    std::span<char> text(d_.list.text, kOvPropertyStringSize);
    if (!DecodePtpString(text, in_, count, &why)) {
        Fail(why);
        return;
    }
    // The text "ABC" arrives with a count of 4 and gets a length of 3; a count of 0 is an empty
    // text and must not be lowered to -1.
    d_.list.textLength = count ? count - 1 : 0;  // the NUL is not counted
}

}  // namespace

// GetProperty chooses the camera operation and the buffer size by this answer, so it has to agree
// with the layout that DescDecoder::Run expects for the same index.
bool ReadsPropertyDescription(std::uint16_t index) {
    if (GetPropertyForm(index) == kFormEnumeration) return true;
    return std::find(std::begin(kDescribedValueIndices), std::end(kDescribedValueIndices), index) !=
           std::end(kDescribedValueIndices);
}

// The caller must set desc.index, which selects the handler. Fields that the answer does not
// supply keep their earlier contents, and failure is written only when the result is false.
bool ParsePropertyDesc(std::span<const std::uint8_t> answer, PropertyDescription& desc, std::int32_t /*modelFlags*/,
                       DeviceControlResult* failure) {
    DescDecoder decoder(answer, desc);
    if (decoder.Run()) return true;
    if (failure) *failure = decoder.Failure();
    return false;
}

// Returns the number of bytes written. 0 can stand for failure because even an empty array takes
// the 4 bytes of its count. The record is not const: a label's length is stored back into it.
std::size_t EncodePropertyValue(PropertyDescription& desc, std::span<std::uint8_t> out, std::int32_t /*modelFlags*/,
                                DeviceControlResult* failure) {
    auto fail = [&](DeviceControlResult word) -> std::size_t {
        if (failure) *failure = word;
        return 0;
    };
    auto little = [&](std::uint64_t v, std::size_t n) -> std::size_t {
        if (n > out.size()) return fail(kPropCannotEncode);
        // Low byte first, and bytes above n are dropped: a sign-extended -1 goes out as the single
        // byte FF for an INT8.
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
        return n;
    };

    if (desc.index == prop::kExposureBiasCompensation || desc.index == prop::kMovieExposureComp) {
        std::int16_t thousandths = 0;
        if (!ExposureCameraFromSixths(desc.value, thousandths)) return fail(kPropCannotEncode);
        // A value of -1000 is 0xFC18 and goes out as 18 FC.
        return little(static_cast<std::uint16_t>(thousandths), 2);
    }

    const PtpType type = GetPropertyDataType(desc.index);
    if (type == PtpType::kAUInt8) {
        const std::int32_t count = desc.arrays.currentCount;
        // The count is signed and comes from the caller, so a negative one must be refused before
        // the unsigned sum in the size check below.
        if (count < 0 || count > static_cast<std::int32_t>(kOvPropertyMaxArray)) return fail(kPropArrayTooLong);
        if (4u + count > out.size()) return fail(kPropCannotEncode);
        little(static_cast<std::uint32_t>(count), 4);
        // Each element keeps its low 8 bits. Three elements make 4 + 3 = 7 bytes in all.
        for (std::int32_t i = 0; i < count; ++i) out[4 + i] = static_cast<std::uint8_t>(desc.arrays.current[i]);
        return 4u + count;
    }

    if (type == PtpType::kString) {
        // Zeroed because ModuleToLabel answers true without writing when the property has no list;
        // the text is then empty.
        std::array<char, kValueLabelSize> label{};
        std::string_view text;
        if (GetPropertyForm(desc.index) == kFormString) {
            // 254 characters and the NUL make 255, the most a byte can count; one more would make
            // 256, which wraps to 0.
            if (desc.list.textLength > 254) return fail(kPropStringTooLong);  // its count byte would wrap
            text = std::string_view(desc.list.text, desc.list.textLength);
        } else {
            if (!AllowedValues().ModuleToLabel(desc.index, desc.value, label)) return fail(kPropCannotEncode);
            text = std::string_view(label.data(), strnlen(label.data(), label.size()));
            desc.list.textLength = static_cast<std::uint8_t>(text.size());
        }
        const std::size_t n = EncodePtpString(text, out);
        return n ? n : fail(kPropCannotEncode);
    }

    std::uint64_t camera = 0;
    // A number missing from the property's list is refused here, before any byte is written.
    if (!AllowedValues().ModuleToCamera(desc.index, desc.value, camera)) return fail(kPropCannotEncode);
    switch (type) {
    case PtpType::kInt8:
    case PtpType::kUInt8:
        return little(camera, 1);
    case PtpType::kInt16:
    case PtpType::kUInt16:
        return little(camera, 2);
    case PtpType::kUInt32:
        return little(camera, 4);
    case PtpType::kUInt64:
        return little(camera, 8);
    default:
        return fail(kPropCannotEncode);  // INT32 and INT64 are never written
    }
}

}  // namespace ov::device

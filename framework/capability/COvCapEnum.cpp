/*
 * Provides the two kinds of list behind the enumeration base: plain u32 values copied out as one
 * block, and entries whose labels are written one after another, each with its NUL. For labels,
 * the size that GetPackedStringSize stores is the count CapGet reports and CapGetArray demands
 * back, so it must be refreshed between a list change and the host's next query. Sizing and
 * copying both take labels from EntryLabel, so an override affects them alike.
 */
#include "framework/capability/COvCapEnum.h"

#include <algorithm>
#include <cstring>

#include "framework/capability/TextResources.h"

namespace ov {

// A negative count becomes 0 before the cast, which would otherwise make it huge. The span points
// into the caller's record and is valid only as long as that record.
std::span<const i32> ListedValues(const DeviceListArea& list) {
    const auto count =
        static_cast<std::size_t>(std::clamp<i32>(list.count, 0, static_cast<i32>(kOvDeviceValueMaxList)));
    return {list.values, count};
}

u32 COvCapEnumUnsignedLong::TakeCameraList(const DeviceListArea& list, u32 fallback, std::span<const u32> skipped) {
    values_.clear();
    for (i32 listed : ListedValues(list)) {
        const u32 value = static_cast<u32>(listed);
        // Leaving values out shifts later indexes: 1, 2, 3 without 2 puts 3 at index 1. The
        // current and default entries are therefore found by value afterwards.
        if (std::find(skipped.begin(), skipped.end(), value) == skipped.end()) values_.push_back(value);
    }
    return SelectByValue(static_cast<u32>(list.current), static_cast<u32>(list.defaultValue), fallback);
}

void COvCapEnumUnsignedLong::DescribeElements(u32* kind, u32* count, u16* elementSize) {
    *kind = kOvTARNEnumElement_Unsigned;
    *count = ListSize();
    *elementSize = sizeof(u32);
}

u32 COvCapEnumUnsignedLong::CopyElements(const TARNEnumRecord& record) {
    // A host that gives an element size says how much each element may take: less than a value's is
    // no room for the values (a size of 0 leaves the count alone to say it).
    const bool tooNarrow = record.elementSize != 0 && record.elementSize < sizeof(u32);
    // The count must match exactly: three values need an elementCount of 3, and 12 bytes are
    // copied.
    if (record.elementCount != ListSize() || tooNarrow) return Fail(kOvErrorKind_SizeMismatch);
    // An empty list succeeds before the buffer is looked at, so its pointer may be null.
    if (values_.empty()) return kOvStep_Done;
    void* out = HostElements(record);
    if (out == nullptr) return kOvStep_Failed;
    std::memcpy(out, values_.data(), values_.size() * sizeof(u32));
    return kOvStep_Done;
}

bool COvCapEnumPackedString::EntryLabel(IOvResourceManager& texts, u32 index, char* buffer, u32 size) {
    if (texts.GetString(entries_[index].textId, buffer, size)) return true;
    // The failure is recorded on the text manager, so it is copied to where this capability's
    // callers look.
    Error().CopyFrom(&texts);
    return false;
}

bool COvCapEnumPackedString::PutLabel(std::string_view label, char* buffer, u32 size) {
    // The equal case fails too, because the NUL needs a byte: a label of 7 characters needs a size
    // of 8.
    if (label.size() >= size) {
        Fail(kOvErrorKind_SizeMismatch);
        return false;
    }
    std::memcpy(buffer, label.data(), label.size());
    buffer[label.size()] = '\0';
    return true;
}

u32 COvCapEnumPackedString::GetPackedStringSize() {
    OvRef<IOvResourceManager> texts = MakeTextResources(Error());
    if (!texts) return 0;
    u32 total = 0;
    char label[kLabelBufferSize];
    for (u32 i = 0; i < ListSize(); ++i) {
        if (!EntryLabel(*texts.get(), i, label, sizeof label)) return 0;
        // Labels "Auto" and "Off" add 5 and 4, a packed size of 9.
        total += static_cast<u32>(strnlen(label, sizeof label)) + 1;
    }
    // Stored only after every label was read, so an early return keeps the previous size.
    packedSize_ = total;
    return total;
}

void COvCapEnumPackedString::DescribeElements(u32* kind, u32* count, u16* elementSize) {
    *kind = kOvTARNEnumElement_PackedText;
    *count = packedSize_;
    *elementSize = 1;
}

u32 COvCapEnumPackedString::CopyElements(const TARNEnumRecord& record) {
    if (record.elementCount != packedSize_) return Fail(kOvErrorKind_SizeMismatch);
    OvRef<IOvResourceManager> texts = MakeTextResources(Error());
    if (!texts) return kOvStep_Failed;
    if (ListSize() == 0) return kOvStep_Done;
    auto* out = static_cast<char*>(HostElements(record));
    if (out == nullptr) return kOvStep_Failed;
    u32 remaining = record.elementCount;
    for (u32 i = 0; i < ListSize(); ++i) {
        // Each label is written in place with the capacity that is left; one that does not fit
        // fails (the labels written so far stay).
        if (remaining == 0) return Fail(kOvErrorKind_SizeMismatch);
        if (!EntryLabel(*texts.get(), i, out, remaining)) return kOvStep_Failed;
        const u32 length = static_cast<u32>(strnlen(out, remaining));
        // strnlen answers remaining when it finds no NUL in that space, which means the label was
        // not terminated within it.
        if (length >= remaining) return Fail(kOvErrorKind_SizeMismatch);
        // With 9 bytes, "Auto" uses 5 and leaves exactly 4 for "Off".
        const u32 used = length + 1;
        out += used;
        remaining -= used;
    }
    return kOvStep_Done;
}

u32 COvCapEnumPackedStringEx::GetValueText(u32 textId, char* buffer, u32 size) {
    OvRef<IOvResourceManager> texts = MakeTextResources(Error());
    if (!texts) return 0;
    // The result is 0 for an empty text as well as for a failure.
    if (!texts->GetString(textId, buffer, size)) {
        Error().CopyFrom(texts.get());
        return 0;
    }
    return static_cast<u32>(strnlen(buffer, size));
}

}  // namespace ov

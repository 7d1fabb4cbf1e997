#pragma once
// The enumeration families: a choice among u32 values (COvCapEnumUnsignedLong), or among values
// that each carry a description text which the host receives as packed NUL-terminated texts
// (COvCapEnumPackedString, COvCapEnumPackedStringEx).
#include <span>
#include <string_view>
#include <vector>

#include "contracts/DeviceRequestRecords.h"
#include "framework/capability/COvCapEnumBase.h"
#include "framework/interfaces/IOvResourceManager.h"

namespace ov {

// The values a camera list holds: as many as its count says, never more than the record's room.
std::span<const i32> ListedValues(const DeviceListArea& list);

class COvCapEnumUnsignedLong : public COvCapEnumBase {
public:
    u32 ListSize() const override { return static_cast<u32>(values_.size()); }
    u32 ValueAt(u32 index) const override { return values_[index]; }

protected:
    COvCapEnumUnsignedLong() = default;
    std::vector<u32>& Values() { return values_; }

    // Takes a list as the camera reported it: its values in the camera's order, those in `skipped`
    // left out, then the current and default entry (SelectByValue). Answers the current entry's value.
    u32 TakeCameraList(const DeviceListArea& list, u32 fallback, std::span<const u32> skipped = {});

    void DescribeElements(u32* kind, u32* count, u16* elementSize) override;
    u32 CopyElements(const TARNEnumRecord& record) override;

private:
    std::vector<u32> values_;
};

struct EnumEntry {
    u32 value;
    u32 textId;
};

class COvCapEnumPackedString : public COvCapEnumBase {
public:
    static constexpr u32 kLabelBufferSize = 256;

    u32 ListSize() const override { return static_cast<u32>(entries_.size()); }
    u32 ValueAt(u32 index) const override { return entries_[index].value; }

    // Sums the entries' label lengths with their NULs, stores the sum as the packed size and answers
    // it; 0 (packed size unchanged) when the texts cannot be had. Call after every list change.
    virtual u32 GetPackedStringSize();
    u32 PackedSize() const { return packedSize_; }

protected:
    COvCapEnumPackedString() = default;
    std::vector<EnumEntry>& Entries() { return entries_; }

    // The label of entry index into buffer (size bytes, NUL included). The base reads the entry's
    // description text; classes whose labels are formatted numbers override it (PutLabel with
    // text::FormatG keeps them free of the host's locale). False with the capability's error set.
    virtual bool EntryLabel(IOvResourceManager& texts, u32 index, char* buffer, u32 size);
    // Copies a label that the class built itself; kind 4 when it does not fit.
    bool PutLabel(std::string_view label, char* buffer, u32 size);

    void DescribeElements(u32* kind, u32* count, u16* elementSize) override;
    u32 CopyElements(const TARNEnumRecord& record) override;

private:
    std::vector<EnumEntry> entries_;
    u32 packedSize_ = 0;
};

class COvCapEnumPackedStringEx : public COvCapEnumPackedString {
public:
    // One description text through a new resource manager: the length written, or 0 with the
    // error set.
    virtual u32 GetValueText(u32 textId, char* buffer, u32 size);

protected:
    COvCapEnumPackedStringEx() = default;
};

}  // namespace ov

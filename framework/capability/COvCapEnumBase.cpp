/*
 * Keeps a choice as an index into a list that the derived class supplies through ListSize and
 * ValueAt. The host sets the index directly, while IOvTransInteger and the serialized record carry
 * the value, which IndexOf turns back into an index. A saved choice therefore still finds its
 * entry after the list is reordered. An index at or past the list size stands for no entry, so
 * code that reads a value checks the bound before calling ValueAt.
 */
#include "framework/capability/COvCapEnumBase.h"

#include <cstddef>
#include <cstring>

#include "framework/capability/HostData.h"
#include "framework/capability/SerializedValue.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

namespace {

constexpr u32 kEnum = DataTypeBits(kOvTARNDataType_EnumPtr);
// CapGetDefault has no row; the default index reaches the host in the header that CapGet fills.
constexpr CapCommandRule kEnumRules[] = {
    {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Unsigned, kOvTARNDataType_EnumPtr)},
    {kOvTARNCommand_CapGet, kEnum},
    {kOvTARNCommand_CapGetArray, kEnum},
};

// The header fields before the element pointer, which CapGet leaves alone.
constexpr std::size_t kEnumHeaderSize = offsetof(TARNEnumRecord, elements);

}  // namespace

i32 COvCapEnumBase::QueryInterface(u32 iid, void** out) {
    static constexpr InterfaceRow<COvCapEnumBase> kAnswers[] = {
        {kOvIID_TransInteger, Self<IOvTransInteger>},
        {kOvIID_Serialize, Self<IOvSerialize>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out, [&] { return COvValueCap::QueryInterface(iid, out); });
}

u32 COvCapEnumBase::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kEnumRules, command, dataType, data)) return kOvStep_Failed;
    switch (command) {
    case kOvTARNCommand_CapSet: {
        const u32 index =
            dataType == kOvTARNDataType_Unsigned ? HostU32(data) : ReadHost<TARNEnumRecord>(data).currentIndex;
        // Three entries accept 0 to 2, and an empty list refuses every index.
        if (index >= ListSize()) return Fail(kOvErrorKind_BadValue);
        return SetThroughDevice(current_, index);
    }
    case kOvTARNCommand_CapGet:
        return GetThroughDevice(current_, [&] {
            // Starting from the host's own record means that header fields not set below go back
            // as they came.
            TARNEnumRecord header = ReadHost<TARNEnumRecord>(data);
            DescribeElements(&header.elementKind, &header.elementCount, &header.elementSize);
            header.currentIndex = current_;
            header.defaultIndex = default_;
            std::memcpy(HostPointer(data), &header, kEnumHeaderSize);
        });
    default:
        return CopyElements(ReadHost<TARNEnumRecord>(data));
    }
}

void* COvCapEnumBase::HostElements(const TARNEnumRecord& record) {
    void* elements = record.elements;
    if (elements == nullptr) Fail(kOvErrorKind_BadValue);
    return elements;
}

// Cast to i32, 0xFFFFFFFF reads as -1; a listed value of 0xFFFFFFFF would look the same to the
// caller.
u32 COvCapEnumBase::ValueOrMinusOne(u32 index) const { return index < ListSize() ? ValueAt(index) : 0xFFFFFFFFu; }

i32 COvCapEnumBase::GetValue() { return static_cast<i32>(ValueOrMinusOne(current_)); }

i32 COvCapEnumBase::GetDefault() { return static_cast<i32>(ValueOrMinusOne(default_)); }

bool COvCapEnumBase::SetValue(i32 value) {
    // The lookup is by bit pattern, so -1 searches for 0xFFFFFFFF. A missing value still answers
    // true, and a found one is stored and announced without a device write here.
    const u32 index = IndexOf(static_cast<u32>(value));
    if (index >= ListSize() || index == current_) return true;
    current_ = index;
    return NotifyObservers();
}

// With duplicates the first wins: in 5, 7, 5 the value 5 gives index 0.
u32 COvCapEnumBase::IndexOf(u32 value) {
    const u32 size = ListSize();
    for (u32 i = 0; i < size; ++i) {
        if (ValueAt(i) == value) return i;
    }
    return size;
}

// With the list 1, 2, 4, a current of 3, a default of 4 and a fallback of 1, the current index
// becomes 0, the default index 2, and the answer is 1. The fallback is answered even when the list
// lacks it too.
u32 COvCapEnumBase::SelectByValue(u32 current, u32 defaultValue, u32 fallback) {
    u32 value = current;
    current_ = IndexOf(value);
    if (current_ >= ListSize()) {
        value = fallback;
        current_ = IndexOf(fallback);
    }
    default_ = IndexOf(defaultValue);
    if (default_ >= ListSize()) default_ = IndexOf(fallback);
    return value;
}

bool COvCapEnumBase::Load(const SerializedValueRecord* record, u32 size) {
    SerialValue value;
    if (!DecodeSerialized(record, size, kOvSerializedSize_U32, kOvSerializeKind_Unsigned, &value)) {
        Fail(kOvErrorKind_BadValue);
        return false;
    }
    const u32 index = IndexOf(value.u);
    // A well-formed record whose value is no longer listed counts as loaded and leaves the choice
    // alone.
    if (index >= ListSize() || index == current_) return true;
    return CommitLoaded([&] { current_ = index; });
}

bool COvCapEnumBase::Save(SerializedValueRecord* out, u32 size) {
    // Without a current entry 0 is saved, which a later Load looks up like any other value.
    const u32 value = current_ < ListSize() ? ValueAt(current_) : 0;
    if (!EncodeSerialized(out, size, kOvSerializedSize_U32, kOvSerializeKind_Unsigned, SerialValue{value, 0.0})) {
        Fail(kOvErrorKind_BadValue);
        return false;
    }
    return true;
}

}  // namespace ov

// The movie AF area mode: the camera's codes 0 to 7 as labelled entries, "Auto(people)" as the
// default whatever the camera reports.
#include "capabilities/enumerated/EnumeratedSettings.h"

#include "contracts/ErrorKinds.h"

namespace ov {

namespace {

struct AfAreaLabel {
    u32 value;
    u16 textId;
};

constexpr AfAreaLabel kLabels[] = {
    {0, 28991},  // "Single"
    {1, 28992},  // "Auto"
    {2, 28993},  // "Wide(S)"
    {3, 28994},  // "Wide(L)"
    {4, 29400},  // "Wide(L-people)"
    {5, 29401},  // "Wide(L-animals)"
    {6, 29402},  // "Auto(people)"
    {7, 29403},  // "Auto(animals)"
};

constexpr u32 kDefaultMode = 6;  // "Auto(people)"

const AfAreaLabel* FindLabel(i32 value) {
    for (const AfAreaLabel& label : kLabels) {
        if (static_cast<i32>(label.value) == value) return &label;
    }
    return nullptr;
}

}  // namespace

bool COvCapMovieAfAreaMode::InitialRefresh() {
    RebuildValueList();  // starts with what the camera gave, or without a list
    return true;
}

bool COvCapMovieAfAreaMode::RebuildValueList() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    Entries().clear();
    for (i32 listed : ListedValues(record.list)) {
        const AfAreaLabel* label = FindLabel(listed);
        if (label == nullptr) {
            // The entries so far stay; their labels' size and the indexes follow them, so that a
            // host's get array matches and no index points past the list.
            GetPackedStringSize();
            if (CurrentIndex() > ListSize()) SetCurrentIndex(ListSize());
            if (DefaultIndex() > ListSize()) SetDefaultIndex(ListSize());
            Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
            return false;
        }
        Entries().push_back(EnumEntry{label->value, label->textId});
    }
    GetPackedStringSize();
    SetSettableFlag(static_cast<u8>(record.list.getSet));
    if (ListSize() == 0) {
        // No entry to stand for: no current or default entry, the camera's value kept.
        SetCurrentIndex(0);
        SetDefaultIndex(0);
        SetCachedValue(static_cast<u32>(record.list.current));
        return true;
    }
    const u32 current = IndexOf(static_cast<u32>(record.list.current));
    SetCurrentIndex(current < ListSize() ? current : 0);
    SetCachedValue(ValueAt(CurrentIndex()));
    const u32 defaultIndex = IndexOf(kDefaultMode);
    SetDefaultIndex(defaultIndex < ListSize() ? defaultIndex : 0);
    return true;
}

}  // namespace ov

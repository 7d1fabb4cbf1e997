/*
 * Turns camera codes into labels, writes the chosen entry, finds the held value in a new list and
 * rebuilds aperture lists when something they depend on changes. The camera's value lives in
 * value_, apart from the current index, so code that changes one has to bring the other in line.
 * For apertures a notice enters React at some step and runs on to RebuildValueList, which calls
 * the derived class's UpdateAvailability midway. A snapshot taken before the rebuild is compared
 * afterwards to make one report.
 */
#include "capabilities/exposure/ExposureValueList.h"

#include <algorithm>
#include <charconv>

#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/skeleton/OperationGrant.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/text/NumberText.h"

namespace ov {

namespace {

// A result of 0 means no special text, which sends EntryLabel to the number format instead.
u16 ApertureTextOf(u32 value) {
    if (value == 0) return kOvText_ApertureNone;
    if (value == kOvAperture_EE) return kOvText_ApertureEE;
    return 0;
}

}  // namespace

std::string ShutterSpeedLabel(u32 value) {
    const u32 numerator = value >> 16;
    const u32 denominator = value & 0xFFFFu;
    if (denominator == 1) {
        // to_chars writes no terminating zero, so the string is built from the two pointers; a
        // 16-bit numerator needs at most five characters.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, numerator).ptr;
        return std::string(digits, end);
    }
    const double n = numerator;
    const double d = denominator;
    if (n >= d) return text::FormatG(n / d);
    return "1/" + text::FormatG(d / n);
}

std::string ApertureLabel(u32 value) { return text::FormatG(value * 0.01); }

COvCapExposureValueList::COvCapExposureValueList(const PropertyClassDescriptor& descriptor, LabelFormat format)
    : COvPropertyCap(descriptor), format_(format) {}

// value_ changes after the camera has accepted the entry, so a refusal leaves the former value in
// place; the index is not moved back here.
bool COvCapExposureValueList::WriteToDevice() {
    if (CurrentIndex() >= ListSize()) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    const u32 value = ValueAt(CurrentIndex());
    DeviceValueRecord record = Links().Request();
    record.value.current = static_cast<i32>(value);
    if (!Links().CallDevice(*this, Descriptor().setSlot, record)) return false;
    value_ = value;
    return true;
}

PropertyChanges COvCapExposureValueList::ChangesSince(const Before& before, bool listChanged) const {
    PropertyChanges changes;
    changes.list = listChanged;
    changes.value = value_ != before.value;
    changes.operations = Description().operations != before.description.operations;
    changes.visibility = Description().visibility != before.description.visibility;
    return changes;
}

bool COvCapExposureValueList::EntryLabel(IOvResourceManager& texts, u32 index, char* buffer, u32 size) {
    if (Entries()[index].textId != 0) return COvCapEnumPackedString::EntryLabel(texts, index, buffer, size);
    return PutLabel(format_(Entries()[index].value), buffer, size);
}

std::vector<u32> COvCapExposureValueList::ListValues() const {
    std::vector<u32> values;
    values.reserve(ListSize());
    for (u32 i = 0; i < ListSize(); ++i) values.push_back(ValueAt(i));
    return values;
}

// With the list 400, 560, 800 a held 560 selects index 1, while a held 1400 falls back to index 0
// and the held value becomes 400. Nothing is sent to the camera.
void COvCapExposureValueList::SelectHeldValue() {
    const u32 index = IndexOf(value_);
    if (index < ListSize()) {
        SetCurrentIndex(index);
        return;
    }
    SetCurrentIndex(0);
    if (ListSize() != 0) value_ = ValueAt(0);
}

void COvCapExposureValueList::SetAvailability(bool settable, bool unavailable) {
    SetOperationAndUnavailable(*this, kOvTARNCapOperation_Set, settable, unavailable);
}

// A negative count gives an empty span. The span points into the record, so the record has to
// outlive it.
std::span<const i32> COvCapExposureValueList::Listed(const DeviceValueRecord& record) {
    const auto count =
        static_cast<std::size_t>(std::clamp<i32>(record.list.count, 0, static_cast<i32>(kOvDeviceValueMaxList)));
    return {record.list.values, count};
}

i32 COvCapExposureValueList::EffectiveMode() {
    COvReadOnlyType2* watcher = Links().Watcher();
    return watcher != nullptr ? watcher->GetEffectiveMode() : 0;
}

bool COvCapExposureValueList::ReadDeviceStatus0() { return (Links().DeviceStatusBits() & kOvDeviceStatus_Bit0) != 0; }

bool COvCapExposureValueList::ReadLensStatus() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, WrapperPosition::GetLensStatus, record)) return false;
    noLensData_ = record.value.current == kOvLensStatus_NoLensData;
    return true;
}

// --- Aperture lists ---

bool COvCapApertureList::RebuildValueList() {
    // A refused read keeps the list, its labels and its entry as they were.
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // The old values must be copied before the entries are cleared, since ListChanged compares
    // against them.
    previous_ = ListValues();
    Entries().clear();
    SetDeviceValue(static_cast<u32>(record.list.current));
    // Has to run before the entries are chosen, because the test below reads the Set operation
    // that it updates.
    UpdateAvailability(record.list.getSet);
    // A lens of that kind offers no choice: only the value it has.
    if ((Operations() & kOvTARNCapOperation_Set) == 0 && (lensType_ & kOvLensType_Flag1000) != 0) {
        Entries().push_back(EnumEntry{DeviceValue(), ApertureTextOf(DeviceValue())});
    } else {
        for (i32 listed : Listed(record)) {
            const auto value = static_cast<u32>(listed);
            Entries().push_back(EnumEntry{value, ApertureTextOf(value)});
        }
    }
    GetPackedStringSize();
    SelectHeldValue();
    return true;
}

bool COvCapApertureList::ReadLensType() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, WrapperPosition::GetLensType, record)) return false;
    lensType_ = static_cast<u32>(record.value.current);
    return true;
}

// The steps fall through, so a start at Lens also refreshes the mode and rebuilds, while a start
// at Rebuild works with the lens data and mode held from before. An unchanged status bit ends the
// reaction at once unless forced. With notify 0 the list is still rebuilt but nothing is reported.
bool COvCapApertureList::React(Step from, u32 notify, bool force) {
    const Before before = Remember();
    switch (from) {
    case Step::DeviceStatus: {
        const bool status0 = ReadDeviceStatus0();
        if (status0 == deviceStatus0_ && !force) return true;
        deviceStatus0_ = status0;
        [[fallthrough]];
    }
    case Step::Lens:
        if (!ReadLensType() || !ReadLensStatus()) return false;
        [[fallthrough]];
    case Step::Mode:
        mode_ = EffectiveMode();
        [[fallthrough]];
    case Step::Rebuild:
        break;
    }
    if (!RebuildValueList()) return false;
    const PropertyChanges changes = ChangesSince(before, ListChanged());
    return notify == 0 || ReportRefresh(*this, changes);
}

bool COvCapApertureList::TakePushed(i32) {
    const Before before = Remember();
    if (!RebuildValueList()) return false;
    return ReportRefresh(*this, ChangesSince(before, ListChanged()));
}

}  // namespace ov

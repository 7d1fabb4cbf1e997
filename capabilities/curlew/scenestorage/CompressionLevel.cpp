/*
 * Keeps a quality list whose length depends on sibling settings, together with the camera's value
 * and its index in that list. A camera report rebuilds the list, while a notice about exposure,
 * effect or HDR does so only when the JPEG-only flag changes. The flag has to be set before the
 * rebuild, which chooses the entries by it and may clear it again. Both paths compare the state
 * before and after, tell the observers of a changed value first and send the change event last.
 */
#include "capabilities/curlew/scenestorage/CompressionLevel.h"

#include <algorithm>
#include <iterator>

#include "capabilities/curlew/exposure/ExposureModes.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"

namespace ov::curlew {

namespace {

// Value 3 is absent, so a value is not its position: value 4 sits at index 3. The JPEG qualities
// must stay in front, because the short list is cut from the start of this table.
constexpr EnumEntry kQualities[] = {
    {0, 11601}, {1, 11602}, {2, 11603}, {4, 11606}, {5, 11607}, {6, 11608}, {7, 11609},
};
// The first three: the JPEG qualities.
constexpr std::size_t kJpegQualities = 3;

bool IsRaw(u32 value) { return value >= 4 && value <= 7; }

constexpr i32 kEffectsWithoutRaw[] = {0, 2, 3, 7, 9, 10, 11};

}  // namespace

bool COvCapCompressionLevel::IsJpegOnly() const {
    PropertyLinks& links = const_cast<COvCapCompressionLevel*>(this)->Links();
    const i32 effect = links.SiblingValue(kOvCapId_EffectMode);
    // The effect counts only in the effects exposure mode. In another mode a leftover effect 3 is
    // ignored, and HDR alone can shorten the list.
    const bool effectWithoutRaw =
        links.SiblingValue(kOvCapId_ExposureMode) == kExposureModeEffects &&
        std::find(std::begin(kEffectsWithoutRaw), std::end(kEffectsWithoutRaw), effect) != std::end(kEffectsWithoutRaw);
    return effectWithoutRaw || links.SiblingValue(kOvCapId_HDRMode) != 0;
}

bool COvCapCompressionLevel::RebuildValueList() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    value_ = static_cast<u32>(record.value.current);
    // A RAW value cannot be found in the short list, so the camera's answer overrules the flag.
    // With the flag set and 5 reported, all seven entries are listed and 5 gets index 4.
    if (jpegOnly_ && IsRaw(value_)) jpegOnly_ = false;
    const std::size_t count = jpegOnly_ ? kJpegQualities : std::size(kQualities);
    Entries().assign(std::begin(kQualities), std::begin(kQualities) + count);
    GetPackedStringSize();
    const u32 defaultValue = static_cast<u32>(record.value.defaultValue);
    SetCurrentIndex(IndexOf(value_));
    // An unlisted value such as 3 gives way to the camera's default, in value_ as well as in the
    // index, so the two keep agreeing.
    if (CurrentIndex() >= ListSize()) {
        // Neither listed: the index stays past the list, which the getters answer as no entry.
        value_ = defaultValue;
        SetCurrentIndex(IndexOf(value_));
    }
    SetDefaultIndex(IndexOf(defaultValue));
    return true;
}

bool COvCapCompressionLevel::UpdateAvailability() {
    const bool blocked = recording_ || infoError_;
    const u32 visibility = Description().visibility;
    SetVisibility(blocked ? visibility | kOvCapVisibility_ReadOnlyNow : visibility & ~kOvCapVisibility_ReadOnlyNow);
    const u32 operations = Operations();
    SetOperations(blocked ? operations & ~kOvTARNCapOperation_Set : operations | kOvTARNCapOperation_Set);
    return true;
}

bool COvCapCompressionLevel::FirstEvaluation() {
    recording_ = infoError_ = jpegOnly_ = false;
    RebuildValueList();  // a camera that does not answer yet leaves the list empty until its first report
    // One notice evaluates both the recording and the error flag, since their cases share a body,
    // and notify 0 marks it as silent.
    if (!OnIDChanged(kOvCapId_InfoDisplayErrStatus, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapCompressionLevel::TakePushed(i32) {
    jpegOnly_ = IsJpegOnly();
    const u32 value = value_;
    const CapabilityDescription before = Description();
    // List, value and description are copied beforehand because the rebuild overwrites them in
    // place. The pushed number itself is not used, as the rebuild asks the camera.
    const std::vector<u32> list = ov::ListedValues(*this);
    if (!RebuildValueList()) return false;
    UpdateAvailability();
    PropertyChanges changes;
    // A new list or a new visibility is a new description.
    changes.list = ov::ListedValues(*this) != list || Description().visibility != before.visibility;
    changes.value = value_ != value;
    changes.operations = Operations() != before.operations;
    if (changes.value && !NotifyObservers()) return false;
    SendChangeEvent(changes, 1);
    return true;
}

bool COvCapCompressionLevel::OnIDChanged(u32 capabilityId, u32 notify) {
    const u32 operations = Operations();
    const u32 value = value_;
    bool rebuilt = false;
    switch (capabilityId) {
    case kOvCapId_InfoDisplayErrStatus:
    case kOvCapId_MovRecInCardStatus:
        infoError_ = Links().SiblingValue(kOvCapId_InfoDisplayErrStatus) != 0;
        recording_ = Links().SiblingValue(kOvCapId_MovRecInCardStatus) == 1;
        UpdateAvailability();
        break;
    case kOvCapId_ExposureMode:
    case kOvCapId_EffectMode:
    case kOvCapId_HDRMode: {
        const bool jpegOnly = IsJpegOnly();
        // A rebuild costs a camera call, so going from effect 2 to 3, both without RAW, does
        // nothing. If a RAW value made the last rebuild clear the flag, the next such notice sees
        // a difference and asks again.
        if (jpegOnly != jpegOnly_) {
            jpegOnly_ = jpegOnly;
            if (!RebuildValueList()) return false;
            rebuilt = true;
        }
        break;
    }
    default:
        return true;
    }
    PropertyChanges changes;
    changes.list = rebuilt;
    changes.value = value_ != value;
    changes.operations = Operations() != operations;
    if (changes.value && !NotifyObservers()) return false;
    SendChangeEvent(changes, notify);
    return true;
}

bool COvCapCompressionLevel::WriteToDevice() {
    if (!WriteListedEntry(*this, Links())) return false;
    // The value follows the chosen entry only after a successful write, so a failed one leaves the
    // old value for later comparisons.
    value_ = ValueAt(CurrentIndex());
    return true;
}

}  // namespace ov::curlew

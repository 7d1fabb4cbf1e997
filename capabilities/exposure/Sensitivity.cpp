/*
 * Keeps the sensitivity list in step with the camera and checks automatic-ISO high limits before
 * they are written. The list is rebuilt from a device read on the first evaluation, on a pushed
 * change, and when a sibling change alters something it depends on. "Auto" is a list entry here
 * but a separate flag on the camera, so reading merges the two and writing splits them again. The
 * held value, the offer of "Auto" and the half-written mark are shared between the read, write and
 * refresh paths, which is why each is updated in a fixed order.
 */
#include "capabilities/exposure/Sensitivity.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// The high-limit codes by the model mask's bit 1: which codes the camera has at all, and which of
// them it refuses at an EV interval of 1/3 and of 1/2 stop (bit n stands for code n).
struct HiLimitCodes {
    // A code missing here is refused whatever the EV interval is. The first row below lacks codes
    // 30 and 31, the second lacks 0 and 1.
    u64 inRange;
    u64 refusedAtThirds;
    u64 refusedAtHalves;
};
constexpr HiLimitCodes kHiLimitCodesWithoutBit1 = {0xFF3FFFFFFFull, 0x2208444444ull, 0x5514AAAAAAull};
constexpr HiLimitCodes kHiLimitCodesWithBit1 = {0xFFFFFFFFFCull, 0x2111111110ull, 0x52AAAAAAA8ull};
constexpr u32 kModelMaskBit1 = 0x2;
constexpr i32 kEVIntervalThirds = 0;
constexpr i32 kEVIntervalHalves = 1;

// The bound comes first because shifting a 64-bit number by 64 or more is undefined.
bool Has(u64 codes, u32 value) { return value < 64 && ((codes >> value) & 1u) != 0; }

}  // namespace

// --- Sensitivity ---

bool COvCapSensitivity::FirstEvaluation() {
    // The sibling states are stored before the rebuild, which needs autoOffered_ to decide on the
    // "Auto" entry. They are also what OnIDChanged later compares against. The closing call
    // settles whether Set is allowed, and its notify of 0 keeps it from firing an event.
    PropertyLinks& links = Links();
    evInterval_ = links.SiblingValue(kOvCapId_EVInterval);
    liveViewPhoto_ = links.SiblingValue(kOvCapId_LiveViewPhotoShootingMode) == 1;
    autoOffered_ = AutoOffered();
    RebuildValueList();  // a camera that refuses the read leaves an empty list until its next report
    return OnIDChanged(kOvCapId_SpotWBMode, 0);
}

bool COvCapSensitivity::AutoOffered() {
    COvReadOnlyType2* watcher = Links().Watcher();
    // Without a watcher "Auto" is not offered.
    return watcher != nullptr && watcher->IsReadOnlyMode() &&
           Links().SiblingValue(kOvCapId_MovRecInCardStatus) != 1;
}

std::vector<u32> COvCapSensitivity::ListValues() const {
    std::vector<u32> values;
    for (u32 i = 0; i < ListSize(); ++i) values.push_back(ValueAt(i));
    return values;
}

u32 COvAutoSensitivityCap::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    // Cleared before each command, so that a failure left by an earlier set cannot trigger a
    // read-back now.
    halfWritten_ = false;
    const u32 step = COvPropertyCap::Operation(command, dataType, data, task);
    if (halfWritten_) ReadBackAfterHalfWrite(*this, [this] { TakePushed(0); });
    return step;
}

bool COvAutoSensitivityCap::ReadAutoList(DeviceValueRecord& record, u32 lastLabelled, u32& value) {
    PropertyLinks& links = Links();
    // A refused read returns before the entries are cleared, so the previous list and the caller's
    // value survive.
    if (!links.CallDevice(*this, Descriptor().getSlot, record)) return false;
    const u32 textBase = Descriptor().textBase;
    Entries().clear();
    if (autoOffered_) Entries().push_back(EnumEntry{kOvSensitivity_Auto, kOvSensitivity_Auto + textBase});
    // An index above lastLabelled is dropped from the list, yet it can still be returned as the
    // current value below.
    for (const i32 listed : ListedValues(record)) {
        const auto index = static_cast<u32>(listed);
        if (index <= lastLabelled) Entries().push_back(EnumEntry{index, index + textBase});
    }
    GetPackedStringSize();
    value = static_cast<u32>(record.list.current);
    // The flag is asked for only while "Auto" is offered, so value never becomes "Auto" without an
    // entry to match.
    if (autoOffered_ && ReadSensitivityAutoOn(*this, links)) value = kOvSensitivity_Auto;
    return true;
}

bool COvCapSensitivity::RebuildValueList() {
    DeviceValueRecord record = Links().Request();
    if (!ReadAutoList(record, kOvSensitivity_LastLabelled, value_)) return false;
    SetCurrentIndex(IndexOf(value_));
    SetDefaultIndex(IndexOf(kOvSensitivity_Default));
    return true;
}

bool ReadSensitivityAutoOn(COvCapBase& cap, PropertyLinks& links) {
    DeviceValueRecord flag = links.Request();
    // False means either that the flag is off or that the read was refused; the result alone does
    // not tell them apart.
    return links.CallDevice(cap, WrapperPosition::GetSensitivityAuto, flag) && flag.value.current == 1;
}

bool WriteSensitivityAuto(COvCapBase& cap, PropertyLinks& links, u8 on) {
    DeviceValueRecord record = links.Request();
    record.value.current = on;
    return links.CallDevice(cap, WrapperPosition::SetSensitivityAuto, record);
}

bool COvAutoSensitivityCap::WriteToDevice() {
    // With an empty list even index 0 stops here, before ValueAt is reached.
    if (CurrentIndex() >= ListSize()) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    const u32 old = value_;
    const u32 next = ValueAt(CurrentIndex());
    value_ = next;
    // Leaving "Auto" takes two writes, the flag first. Going from 41 to 31 clears the flag, then
    // sends 31 through the set slot; going from 31 to 41 only sets the flag. If clearing the flag
    // fails, nothing more is sent.
    const bool flagOff = old == kOvSensitivity_Auto;
    bool written = !flagOff || WriteSensitivityAuto(*this, Links(), 0);
    if (written && next == kOvSensitivity_Auto) {
        written = WriteSensitivityAuto(*this, Links(), 1);
    } else if (written) {
        DeviceValueRecord record = Links().Request();
        record.value.current = static_cast<i32>(next);
        written = Links().CallDevice(*this, Descriptor().setSlot, record);
        // The flag is already off but the sensitivity was refused, so restoring the old value
        // below no longer matches the camera. Operation sees this mark and reads back.
        halfWritten_ = !written && flagOff;
    }
    if (!written) value_ = old;
    return written;
}

bool COvCapSensitivity::TakePushed(i32) {
    // The old value and list are copied first because the rebuild overwrites both; the pushed
    // argument is not used.
    const u32 value = value_;
    const std::vector<u32> list = ListValues();
    if (!RebuildValueList()) return false;
    PropertyChanges changes;
    changes.list = ListValues() != list;
    changes.value = value_ != value;
    return ReportRefresh(*this, changes);
}

bool COvCapSensitivity::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    // Kept for the comparison after a rebuild, which decides whether observers are told.
    const u32 value = value_;
    bool rebuild = false;
    bool changed = false;
    switch (capabilityId) {
    case kOvCapId_EVInterval: {
        const i32 evInterval = links.SiblingValue(kOvCapId_EVInterval);
        // The list is read again only when the interval really differs from the stored one.
        rebuild = evInterval != evInterval_;
        evInterval_ = evInterval;
        break;
    }
    case kOvCapId_ExposureMode:
    case kOvCapId_UserMode1:
    case kOvCapId_UserMode2:
    case kOvCapId_UserMode3:
    case kOvCapId_MovRecInCardStatus: {
        // Any of these siblings can alter the offer, but only a flipped answer costs a device
        // read.
        const bool offered = AutoOffered();
        rebuild = offered != autoOffered_;
        autoOffered_ = offered;
        break;
    }
    case kOvCapId_LiveViewPhotoShootingMode: {
        const bool photo = links.SiblingValue(kOvCapId_LiveViewPhotoShootingMode) == 1;
        rebuild = photo != liveViewPhoto_;
        liveViewPhoto_ = photo;
        break;
    }
    case kOvCapId_SpotWBMode: {
        const u32 operations = Operations();
        const bool settable = links.SiblingValue(kOvCapId_SpotWBMode) != 1;
        // Only the Set bit is touched, and the list is not read again for this.
        SetOperations(settable ? (operations | kOvTARNCapOperation_Set) : (operations & ~kOvTARNCapOperation_Set));
        changed = Operations() != operations;
        break;
    }
    default:
        return true;
    }
    if (!rebuild && !changed) return true;
    if (rebuild && !RebuildValueList()) return false;
    // Observers come before the event, and a failure among them suppresses it.
    if (value_ != value && !NotifyObservers()) return false;
    if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- Automatic-ISO high limit ---

bool COvCapISOAutoHiLimit::IsValueRefused(u32 value) {
    const HiLimitCodes& codes =
        (Links().ModelMask() & kModelMaskBit1) != 0 ? kHiLimitCodesWithBit1 : kHiLimitCodesWithoutBit1;
    if (!Has(codes.inRange, value)) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return true;
    }
    // The EV interval is read only now, when a value is to be written.
    const i32 evInterval = Links().SiblingValue(kOvCapId_EVInterval);
    // With the model bit clear, code 2 is refused at thirds but passes at halves, and code 3 the
    // other way round. Any other interval value refuses nothing.
    const bool refused = (evInterval == kEVIntervalThirds && Has(codes.refusedAtThirds, value)) ||
                         (evInterval == kEVIntervalHalves && Has(codes.refusedAtHalves, value));
    if (refused) Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
    return refused;
}

bool COvCapISOAutoHiLimit::WriteToDevice() {
    if (IsValueRefused(Current())) return false;
    return COvPropertyCap::WriteToDevice();
}

// --- Class rows ---

std::span<const ClassRow> SensitivityClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapSensitivity, kOvCapId_Sensitivity>(),
        OwnClassRow<COvCapISOAutoHiLimit, kOvCapId_ISOAutoHiLimit>(),
    };
    // The rows are static, so the returned span stays valid after the call.
    return rows;
}

}  // namespace ov

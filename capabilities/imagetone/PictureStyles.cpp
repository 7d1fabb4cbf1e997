/*
 * Trades picture style data blocks with the camera, keeps the movie style with its Set permission,
 * and deletes custom movie styles. A block access turns the stored host record into one camera
 * request, and a read puts the resulting length back into that record. The movie style takes its
 * value and settable flag from the camera, and UpdateSet combines that flag with sibling states,
 * so it has to run after a read for a new flag to count. A deletion holds the entry as the current
 * value while it is sent.
 */
#include "capabilities/imagetone/PictureStyles.h"

#include <algorithm>

#include "capabilities/PropertyClassFamilies.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

constexpr u32 kFirstCustomStyle = 201;
constexpr u32 kLastCustomStyle = 209;

}  // namespace

// ---- data blocks ----

COvCapImagetoneData::COvCapImagetoneData(const PropertyClassDescriptor& descriptor)
    : COvImagetoneBlockCap(descriptor), movieFlag_(descriptor.capabilityId == kOvCapId_MovieImagetoneDataEx2 ? 1 : 0) {}

// Works on a copy of the stored record, so a refused call leaves the stored one as it was. Without
// a host buffer it fails before the camera is called.
bool COvCapImagetoneData::Access(WrapperPosition position, Kind kind) {
    TARNImagetoneDataRecord record = StoredAs<TARNImagetoneDataRecord>();
    if (record.buffer == 0) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord request = Links().Request();
    request.param1 = static_cast<i32>(record.entry);
    // A default read sends 1 and a plain read 0. A write looks only at the low byte of writeFlag:
    // 0x01 sends 1, 0x100 sends 0.
    request.param2 = kind == kReadDefault ? 1 : (kind == kWrite && (record.writeFlag & 0xFF) != 0 ? 1 : 0);
    request.pictureStyleParam = movieFlag_;
    request.data.length = static_cast<i32>(record.size);
    request.data.data = HostPointer(record.buffer);
    if (!Links().CallDevice(*this, position, request)) return false;
    // Only reads update the size. With a host size of 100, a reported length of 120 stores 100, 80
    // stores 80, and a negative one stores 0.
    if (kind != kWrite) {
        // The camera's length of the block, never more than the host's buffer.
        record.size = std::min(record.size, static_cast<u32>(std::max(request.data.length, 0)));
        Store(record);
    }
    return true;
}

// ---- the movie style ----

bool COvCapMovieImagetone::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // A style the list lacks gives way to the camera's default; the camera's own list is not used.
    u32 value = static_cast<u32>(record.list.current);
    const u32 defaultValue = static_cast<u32>(record.list.defaultValue);
    if (IndexOf(value) >= ListSize()) value = defaultValue;
    SetCurrentIndex(IndexOf(value));
    SetDefaultIndex(IndexOf(defaultValue));
    SetCachedValue(value);
    SetSettableFlag(static_cast<u8>(record.list.getSet));
    return true;
}

// Recomputes the Set bit alone and returns whether it changed, which callers use to choose their
// event. One blocking condition is enough to withdraw Set.
bool COvCapMovieImagetone::UpdateSet() {
    PropertyLinks& links = Links();
    const bool readOnlyMode = links.Watcher() != nullptr && links.Watcher()->IsReadOnlyMode();
    const bool permitted = links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 &&
                           links.SiblingValue(kOvCapId_SpotWBMode) != 1 && !readOnlyMode &&
                           links.SiblingValue(kOvCapId_MovieLogOutput) != 1 && SettableFlag() == 1;
    const u32 before = Operations();
    SetOperations(permitted ? (before | kOvTARNCapOperation_Set) : (before & ~kOvTARNCapOperation_Set));
    return Operations() != before;
}

bool COvCapMovieImagetone::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    // UpdateSet stands first so that the permission is brought up to date even when notify is 0
    // and no event goes out.
    if (UpdateSet() && notify != 0) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return true;
}

u32 COvCapMovieImagetone::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    const u32 result = COvPropertyCap::Operation(command, dataType, data, task);
    // A get re-reads the camera's flag: a changed Set is told at once.
    if (command == kOvTARNCommand_CapGet && result == kOvStep_Done && UpdateSet()) {
        FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return result;
}

// The pushed value is ignored and the camera read again. One event at most results: value and Set
// both changed give DescriptionChanged, Set alone AvailabilityChanged, the value alone
// ValueChanged.
bool COvCapMovieImagetone::TakePushed(i32) {
    const u32 raw = CachedValue();
    if (!ReadFromDevice()) return false;
    const bool valueChanged = CachedValue() != raw;
    if (!UpdateSet()) {
        if (valueChanged) FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    } else {
        FireEvent(valueChanged ? kOvCapEvent_DescriptionChanged : kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return true;
}

// ---- deleting a custom movie style ----

u32 COvCapDeleteMovieCustomImagetone::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    // Set is the sole command taken, and the check comes before the data is looked at.
    if (command != kOvTARNCommand_CapSet || (Operations() & kOvTARNCapOperation_Set) == 0) {
        Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    u32 entry = 0;
    if (dataType == kOvTARNDataType_Unsigned) {
        entry = static_cast<u32>(data);
    } else if (dataType == kOvTARNDataType_UnsignedPtr) {
        const auto* value = static_cast<const u32*>(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(data)));
        if (value == nullptr) {
            Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
            return kOvStep_Failed;
        }
        entry = *value;
    } else {
        Error().Set(kOvErrorKind_WrongDataType, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    // Sent even for the entry deleted last: the camera may have made it again.
    const u32 previous = Current();
    // WriteToDevice takes the entry from Current(), so it is set before the call and put back if
    // the call fails, whatever step ToleratedStep then returns.
    SetCurrent(entry);
    if (WriteToDevice()) return kOvStep_Done;
    SetCurrent(previous);
    return ToleratedStep();
}

bool COvCapDeleteMovieCustomImagetone::WriteToDevice() {
    const u32 entry = Current();
    // Both bounds are valid entries: 201 and 209 are sent, while 200 and 210 fail with BadValue
    // before any request is made.
    if (entry < kFirstCustomStyle || entry > kLastCustomStyle) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord request = Links().Request();
    request.param1 = static_cast<i32>(entry);
    request.param2 = 1;
    return Links().CallDevice(*this, Descriptor().command, request);
}

std::span<const ClassRow> PictureStyleClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapImagetoneDataEx2, kOvCapId_ImagetoneDataEx2>(),
        OwnClassRow<COvCapMovieImagetoneDataEx2, kOvCapId_MovieImagetoneDataEx2>(),
        OwnClassRow<COvCapDeleteMovieCustomImagetone, kOvCapId_DeleteMovieCustomImagetone>(),
        OwnClassRow<COvCapMovieImagetone, kOvCapId_MovieImagetone>(),
    };
    return rows;
}

}  // namespace ov

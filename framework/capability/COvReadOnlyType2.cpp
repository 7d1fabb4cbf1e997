/*
 * Works out which exposure mode really applies, so that a derived capability can decide whether
 * its value may be set. Bind must succeed first: it collects the interfaces from the parent and
 * registers the observer with the mode capabilities. GetEffectiveMode then reads the bound
 * capabilities afresh on each call, and both mode tests build on its answer, so no mode is cached
 * here.
 */
#include "framework/capability/COvReadOnlyType2.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

struct UserModeMapping {
    i32 userMode;
    i32 effectiveMode;
};
// For example, with exposure mode 16 and user mode 2 at 23, the effective mode is 5, which
// IsReadOnlyMode reports as read-only.
constexpr UserModeMapping kUserModeMap[] = {{20, 2}, {21, 1}, {22, 3}, {23, 5}, {24, 13}};

constexpr i32 kUserSettingMode1 = 15;
constexpr i32 kUserSettingMode2 = 16;
constexpr i32 kUserSettingMode3 = 18;

i32 ReadMode(IOvTransInteger* mode) { return mode != nullptr ? mode->GetValue() : 0; }

}  // namespace

// Gives back the references taken by Bind. deviceControl_ is left out because it holds none.
COvReadOnlyType2::~COvReadOnlyType2() {
    ReleaseInterface(userMode3_);
    ReleaseInterface(userMode2_);
    ReleaseInterface(userMode1_);
    ReleaseInterface(exposureMode_);
    ReleaseInterface(ids_);
}

// A value not in the table gives 0, which IsReadOnlyMode treats as settable.
i32 COvReadOnlyType2::MapUserMode(i32 userMode) {
    for (const UserModeMapping& m : kUserModeMap) {
        if (m.userMode == userMode) return m.effectiveMode;
    }
    return 0;
}

bool COvReadOnlyType2::Missing() {
    error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ValueCaps));
    return false;
}

bool COvReadOnlyType2::Bind(IOvParent* parent, COvError* ownerCarrier, IOvIDObserver* observer) {
    parent_ = parent;
    if (ownerCarrier != nullptr) {
        // The carrier answers interface 0 with its owner (or itself when it has none).
        OvRef<IOvUnknown> owner(QueryAs<IOvUnknown>(ownerCarrier, kOvIID_Unknown));
        const ErrorRecord record = ownerCarrier->Record();
        // The carrier is rebuilt for the new owner, so the record saved above has to be put back
        // afterwards.
        error_.emplace(owner.get() != static_cast<IOvUnknown*>(ownerCarrier) ? owner.get() : nullptr);
        error_->Set(record.kind, record.location, record.extra);
    }
    if (parent == nullptr) return Missing();

    void* out = nullptr;
    if (parent->QueryParent(kOvIID_RM5DeviceControl, &out) != kOvS_OK || out == nullptr) return Missing();
    deviceControl_ = static_cast<IOvRM5DeviceControl*>(out);
    // Gives up the parent's reference at once; deviceControl_ is only borrowed from here on.
    parent->ReleaseParent();

    IOvIDControl* ids = QueryParentAs<IOvIDControl>(parent, kOvIID_IDControl);
    if (ids == nullptr) return Missing();
    // The old reference goes only after the new one is held, so binding again neither leaks nor
    // drops the last reference to the same object.
    ReleaseInterface(ids_);
    ids_ = ids;

    OvRef<IOvCapabilityManager> manager(QueryParentAs<IOvCapabilityManager>(parent, kOvIID_CapabilityManager));
    if (!manager) return Missing();

    struct ModeSlot {
        u32 capabilityId;
        IOvTransInteger** field;
    };
    const ModeSlot slots[] = {
        {kOvCapId_ExposureMode, &exposureMode_},
        {kOvCapId_UserMode1, &userMode1_},
        {kOvCapId_UserMode2, &userMode2_},
        {kOvCapId_UserMode3, &userMode3_},
    };
    for (const ModeSlot& slot : slots) {
        IOvUnknown* capability = manager->Find(slot.capabilityId);
        if (capability == nullptr) return Missing();
        IOvTransInteger* value = QueryAs<IOvTransInteger>(capability, kOvIID_TransInteger);
        if (value == nullptr) return Missing();
        // A slot is replaced only once its new interface is in hand; a failure further up leaves
        // the earlier binding in place.
        ReleaseInterface(*slot.field);
        *slot.field = value;
        // Detach first so that an observer that attached earlier stands in the list once.
        OvRef<IOvIDObserverSubject> subject = QueryRef<IOvIDObserverSubject>(capability, kOvIID_IDObserverSubject);
        if (subject) {
            subject->Detach(observer);
            subject->Attach(observer);
        }
    }
    return true;
}

i32 COvReadOnlyType2::GetEffectiveMode() {
    const i32 mode = ReadMode(exposureMode_);
    if (mode != kUserSettingMode1 && mode != kUserSettingMode2 && mode != kUserSettingMode3) return mode;
    // This is a second read: if the mode has meanwhile left 15, 16 and 18, the default case
    // answers 0.
    switch (ReadMode(exposureMode_)) {
    case kUserSettingMode1:
        return MapUserMode(ReadMode(userMode1_));
    case kUserSettingMode2:
        return MapUserMode(ReadMode(userMode2_));
    case kUserSettingMode3:
        return MapUserMode(ReadMode(userMode3_));
    default:
        return 0;
    }
}

bool COvReadOnlyType2::IsMode5Or13() {
    const i32 mode = GetEffectiveMode();
    return mode == 5 || mode == 13;
}

// Modes 0 to 3 are settable. The cast makes a negative mode a large number, so -1 counts as
// read-only.
bool COvReadOnlyType2::IsReadOnlyMode() { return static_cast<u32>(GetEffectiveMode()) > 3; }

}  // namespace ov

/*
 * Keeps the movie time code's starting record in step with the camera and with the host. A read
 * turns the camera's element array into the stored record and a settable flag, and a write turns
 * the stored record back into elements. The flag and three sibling capabilities together decide
 * whether Set is granted, so a read has to come before the permission is worked out.
 * Initialization and the camera's change report both follow that order, and the change report then
 * tells observers about either the new record or the new operations.
 */
#include "capabilities/timecode/TimeCodeOrigin.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

constexpr u8 kFieldsGiven = 1;  // the one mode that carries the four fields
// The mode element followed by the four fields, in that order, for both reading and writing.
constexpr i32 kElementsWithFields = 5;
// Mode 2 carries no fields, so the zeros after it are only filling.
constexpr TARNTimeCodeOriginRecord kDefaultOrigin{2, 0, 0, 0, 0};

constexpr u32 kChainIds[] = {kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode, kOvCapId_RecordTimeCodes};

// The origin's operations name the camera apart from the record, which reaches it unchanged.
bool CallOrigin(COvCapBase& cap, const PropertyLinks& links, WrapperPosition position, DeviceValueRecord& request) {
    // Without a device control there is no object to copy an error from, so this case sets its
    // own; a failed call takes over the control's error instead.
    IOvRM5DeviceControl* control = links.Control();
    if (control == nullptr) {
        cap.Error().Set(kOvErrorKind_Unexpected, links.Location(__LINE__));
        return false;
    }
    if (control->CallWrapperForDevice(static_cast<u16>(position), request.deviceId, &request)) return true;
    cap.Error().CopyFrom(control);
    return false;
}

// Fields count only in mode 1. Two records of mode 2 are equal even if their fields differ, while
// two of mode 1 need all four fields to match.
bool SameOrigin(const TARNTimeCodeOriginRecord& a, const TARNTimeCodeOriginRecord& b) {
    if (a.mode != b.mode) return false;
    if (a.mode != kFieldsGiven) return true;
    return a.field1 == b.field1 && a.field2 == b.field2 && a.field3 == b.field3 && a.field4 == b.field4;
}

}  // namespace

COvCapTimeCodeOrigin::COvCapTimeCodeOrigin(const PropertyClassDescriptor& descriptor)
    : COvHostRecordCap(descriptor, sizeof(TARNTimeCodeOriginRecord)) {}

i32 COvCapTimeCodeOrigin::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_TransGeneric || iid == kOvIID_TransGenericEx) {
        // The class has two interface bases, so the cast picks the part of the object that belongs
        // to the requested interface.
        return Answer(static_cast<IOvTransGenericEx*>(this), out);
    }
    return COvHostRecordCap::QueryInterface(iid, out);
}

bool COvCapTimeCodeOrigin::Initialize() {
    // Cleared first so that a flag from an earlier initialization cannot survive a read that
    // fails.
    settable_ = 0;
    // The chain runs last because it needs the flag that the read has just stored. The recording
    // id merely stands for any watched id, and a notify of 0 keeps this first evaluation from
    // firing an event.
    return COvHostRecordCap::Initialize() && ReadFromDevice() && OnIDChanged(kOvCapId_MovRecInCardStatus, 0);
}

u32 COvCapTimeCodeOrigin::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    // Only the default is answered here, from the constant and without a camera call; other
    // commands go to the record base.
    if (command != kOvTARNCommand_CapGetDefault) return COvHostRecordCap::Operation(command, dataType, data, task);
    if (dataType != kOvTARNDataType_GenericPtr) {
        Error().Set(kOvErrorKind_WrongDataType, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    if ((Operations() & kOvTARNCapOperation_GetDefault) == 0) {
        Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    // The host's pointer is checked before the copy below writes through it.
    if (HostRecordMissing(data)) return kOvStep_Failed;
    std::memcpy(HostPointer(data), &kDefaultOrigin, sizeof kDefaultOrigin);
    return kOvStep_Done;
}

bool COvCapTimeCodeOrigin::ReadFromDevice() {
    DeviceValueRecord request = Links().Request();
    if (!CallOrigin(*this, Links(), Descriptor().getSlot, request)) return false;
    // The mode, and the fields only in mode 1; a count the answer cannot hold, or mode 1 without its
    // four fields, is refused rather than read past what the camera sent. No element at all is no
    // origin: the record of zeros.
    const DeviceArrayArea& answer = request.array;
    // The count comes from the camera and is checked against the array's capacity before any
    // element is used.
    const i32 count = answer.firstCount;
    if (count < 0 || count > static_cast<i32>(kOvDeviceValueMaxArray)) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    // Starting from zeros covers the short answers: a count of 0 leaves mode 0, and a count of 1
    // with mode 2 gives {2, 0, 0, 0, 0}.
    TARNTimeCodeOriginRecord origin{};
    if (count > 0) origin.mode = static_cast<u8>(answer.first[0]);
    if (origin.mode == kFieldsGiven) {
        // Mode 1 with a count of 4 is refused, because the last field would then come from an
        // element the camera did not count.
        if (count < kElementsWithFields) {
            Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
            return false;
        }
        origin.field1 = static_cast<u8>(answer.first[1]);
        origin.field2 = static_cast<u8>(answer.first[2]);
        origin.field3 = static_cast<u8>(answer.first[3]);
        origin.field4 = static_cast<u32>(answer.first[4]);
    }
    // Record and flag are stored only after every check has passed, so a refused answer leaves the
    // previous pair in place.
    Store(origin);
    settable_ = answer.flag;
    return true;
}

bool COvCapTimeCodeOrigin::WriteToDevice() {
    const TARNTimeCodeOriginRecord origin = StoredAs<TARNTimeCodeOriginRecord>();
    DeviceValueRecord request = Links().Request();
    DeviceArrayArea& elements = request.array;
    elements.first[0] = origin.mode;
    elements.firstCount = 1;
    // In mode 1 five elements are sent; in any other mode the count stays 1 and stored fields are
    // left out.
    if (origin.mode == kFieldsGiven) {
        elements.first[1] = origin.field1;
        elements.first[2] = origin.field2;
        elements.first[3] = origin.field3;
        elements.first[4] = static_cast<i32>(origin.field4);
        elements.firstCount = kElementsWithFields;
    }
    return CallOrigin(*this, Links(), Descriptor().setSlot, request);
}

bool COvCapTimeCodeOrigin::UpdateAvailability() {
    const PropertyLinks& links = Links();
    // The camera's own flag and all three sibling conditions must hold. A record-time-codes value
    // of 0 withdraws Set even if the camera calls the origin settable.
    return GrantSet(*this, settable_ != 0 && links.SiblingValue(kOvCapId_SpotWBMode) != 1 &&
                               links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 &&
                               links.SiblingValue(kOvCapId_RecordTimeCodes) != 0);
}

bool COvCapTimeCodeOrigin::OnIDChanged(u32 capabilityId, u32 notify) {
    bool watched = false;
    for (u32 id : kChainIds) watched = watched || id == capabilityId;
    if (!watched) return true;
    // The update stands first in the condition so that the permission is renewed even when no
    // event is wanted.
    if (UpdateAvailability() && notify != 0 && EventSink() != nullptr) {
        EventSink()->Fire(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return true;
}

bool COvCapTimeCodeOrigin::UpdateFromDevice() {
    // Copied before the read, which overwrites the stored record that the comparison needs.
    const TARNTimeCodeOriginRecord before = StoredAs<TARNTimeCodeOriginRecord>();
    if (!ReadFromDevice()) return false;
    // Renewed before anyone is told, so observers that look at the operations on being notified
    // find the current ones.
    const bool operations = UpdateAvailability();
    if (!SameOrigin(before, StoredAs<TARNTimeCodeOriginRecord>())) {
        // Observers come before the event, and if one of them fails, its error is taken over and
        // the event is not fired.
        if (!Subject().Notify(CapabilityId(), 1)) {
            Error().CopyFrom(&Subject());
            return false;
        }
        if (EventSink() != nullptr) EventSink()->Fire(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (operations && EventSink() != nullptr) {
        EventSink()->Fire(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return true;
}

std::span<const ClassRow> TimeCodeClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapTimeCodeOrigin, kOvCapId_TimeCodeOrigin>(),
    };
    return rows;
}

}  // namespace ov

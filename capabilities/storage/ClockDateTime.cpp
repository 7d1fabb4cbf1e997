/*
 * Keeps the camera clock as a date record and moves it to and from the camera, shifting the month
 * by one each way. Initialize must bind the links first, because reads and writes take the device
 * control and the device id from them. OnIDChanged grants or withdraws Set by the card recording
 * status, and Initialize calls it once to settle the starting state.
 */
#include "capabilities/storage/ClockDateTime.h"

#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

constexpr u16 kMonthsPerYear = 12;

}  // namespace

COvCapClockDateTime::COvCapClockDateTime(const PropertyClassDescriptor& descriptor)
    : links_(descriptor), firstDate_{static_cast<u16>(descriptor.initial.value), 0, 1, 0, 0, 0, {}} {}

i32 COvCapClockDateTime::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_IDObserver) return Answer(static_cast<IOvIDObserver*>(this), out);
    return COvCapDateTimeBasic::QueryInterface(iid, out);
}

bool COvCapClockDateTime::Initialize() {
    // Bind links the control before the ids, so a control without ids marks exactly the id step as
    // the one that failed; the kind 5 set there is then replaced.
    if (!BindWithOwnSink(*this, static_cast<IOvIDObserver*>(this), links_, eventSink_)) {
        // The parent's id control is the one piece whose absence is reported as want of memory.
        if (links_.Control() != nullptr && links_.Ids() == nullptr)
            Error().Set(kOvErrorKind_OutOfMemory, links_.Location(__LINE__));
        return false;
    }
    Value() = firstDate_;
    // With notify 0 the Set operation is settled without firing an event.
    return OnIDChanged(kOvCapId_MovRecInCardStatus, 0);
}

IOvRM5DeviceControl* COvCapClockDateTime::Control() {
    if (links_.Control() == nullptr) Error().Set(kOvErrorKind_Unexpected, links_.Location(__LINE__));
    return links_.Control();
}

bool COvCapClockDateTime::ReadFromDevice() {
    IOvRM5DeviceControl* control = Control();
    if (control == nullptr) return false;
    ObjectDateTime clock{};
    if (!control->GetClockDateTime(links_.Request().deviceId, &clock)) {
        Error().CopyFrom(control);
        return false;
    }
    // Tested before the subtraction below: month 0 would wrap to 65535 in the unsigned field. A
    // camera month of 12 is held as 11.
    if (clock.month < 1 || clock.month > kMonthsPerYear) {
        Error().Set(kOvErrorKind_BadValue, links_.Location(__LINE__));
        return false;
    }
    Value() = TARNDateTimeRecord{clock.year,  static_cast<u16>(clock.month - 1), clock.day, clock.hour,
                                 clock.minute, clock.second, {}};
    return true;
}

bool COvCapClockDateTime::WriteToDevice() {
    IOvRM5DeviceControl* control = Control();
    if (control == nullptr) return false;
    const TARNDateTimeRecord& held = Current();
    // The reverse shift: a held month of 11 is sent as 12.
    const ObjectDateTime clock{held.year, static_cast<u16>(held.month + 1), held.day, held.hour, held.minute,
                               held.second};
    if (control->SetClockDateTime(links_.Request().deviceId, &clock)) return true;
    Error().CopyFrom(control);
    return false;
}

bool COvCapClockDateTime::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_MovRecInCardStatus) return true;
    // Only a status of 1 withdraws Set; a sibling without a link reads as 0 and leaves it granted.
    const bool changed = GrantSet(*this, links_.SiblingValue(kOvCapId_MovRecInCardStatus) != 1);
    if (changed && notify != 0 && eventSink_ != nullptr)
        eventSink_->Fire(links_.Descriptor().operationsEvent, CapabilityId());
    return true;
}

}  // namespace ov

// The device control's event polls and dispatch: the camera's events, read through the device
// object, become what the module must do and the module events the host hears of.
#include <algorithm>
#include <memory>
#include <new>

#include "contracts/ErrorKinds.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "devicecontrol/SourceLinks.h"
#include "devicecontrol/events/EventDispatch.h"
#include "devicecontrol/plover/events/EventTables.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

bool COvRM5DeviceControl::DispatchPolledEvent(i32 deviceId, i32, i32, i32) {
    // The poll has put the event onto the carrier.
    return DispatchErrorEvent(deviceId, &error_);
}

bool COvRM5DeviceControl::HoldsPicture(i32 kind, u32 handle) {
    return events::EventDispatch::HoldsPicture(*this, events::EventRows(), kind, handle);
}

bool COvRM5DeviceControl::DispatchEventRecord(i32 deviceId, const EventPollRecord& record) {
    return events::EventDispatch::Dispatch(*this, events::EventRows(), deviceId, record.eventKind, record.param1,
                                           record.param2);
}

bool COvRM5DeviceControl::DispatchErrorEvent(i32 deviceId, IOvError* error) {
    if (error == nullptr) return Fail(kOvErrorKind_Unexpected, __LINE__);
    u32 kind = 0, location = 0, extra = 0;
    error->Get(&kind, &location, &extra);
    // Anything outside the event range is the error triple of a failed poll: it stays as the reason.
    if (kind < static_cast<u32>(events::kFirstDeviceEvent) || kind > static_cast<u32>(events::kLastDeviceEvent))
        return false;
    const events::EventRow* row = events::FindEventRow(static_cast<i32>(kind));
    if (row == nullptr) return false;
    return events::EventDispatch::Run(*this, deviceId, *row, static_cast<i32>(location), static_cast<i32>(extra));
}

bool COvRM5DeviceControl::RunOwnAction(i32 deviceId, const events::EventRow& row, i32 p1, i32 p2) {
    using events::EventAction;
    switch (row.action) {
    case EventAction::PropertyChanged:
        return OnPropertyChanged(deviceId, static_cast<u32>(p1), p2);
    case EventAction::CapabilityChanged:
        return OnCapabilityChanged(deviceId, static_cast<u32>(p1));
    case EventAction::MovieRecInCard:
        return OnMovieRecInCardChanged(deviceId, row.value);
    default:
        return false;  // the shared actions run in the shared dispatch
    }
}

}  // namespace ov

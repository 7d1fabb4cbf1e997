#pragma once
// The dispatch of camera events both modules' device controls share, on the module's event table:
//   Dispatch      one queued event record: nothing queued clears the carrier; the camera gone answers
//                 "device removed"; a changed value or changed allowed values of no capability (first
//                 parameter 0) needs nothing; any other kind runs its row, and a kind without a row
//                 answers false
//   Run           one row: a new camera object or movie object (its handle where the module's events
//                 carry it) and the relay are alike in both modules; any other action is the module's own
//   HoldsPicture  a new camera object kept from the dispatch (true): one waiting already (held, described or
//                 not) is ignored, one behind an object the host still has in hand, or behind pictures that
//                 wait, or after a description of this poll that found the link busy, is held. The device layer tells a new picture from the camera's event again for one
//                 announced before (a picture cached or taken is passed on only once the camera took it from
//                 its memory, deleted it or describes another picture under its handle): a new one under a
//                 cached picture's handle replaces it
//   Relay         the row's module event to the host, with the row's form of the data
// The control is the module's class; its own actions run in RunOwnAction(deviceId, row, p1, p2). A module's
// action enum names ObjectAdded, VideoObjectAdded and Relay.
#include <cstdint>
#include <span>

#include "contracts/ErrorKinds.h"
#include "contracts/TarnRecords.h"
#include "devicecontrol/HeldPictures.h"
#include "devicecontrol/HostEvents.h"
#include "devicecontrol/events/EventRow.h"

namespace ov::events {

struct EventDispatch {
    template <class Control, class Row>
    static bool Dispatch(Control& c, std::span<const Row> rows, std::int32_t deviceId, std::int32_t kind,
                         std::int32_t p1, std::int32_t p2) {
        switch (kind) {
        case kEventNone:
            return c.ClearError();
        case kEventCameraGone:
            return c.Fail(kOvErrorKind_DeviceRemoved, __LINE__);
        case kEventPropertyChanged:
        case kEventCapabilityChanged:
            if (p1 == 0) return true;
            break;
        default:
            break;
        }
        const Row* row = FindEventRow(rows, kind);
        return row != nullptr && Run(c, deviceId, *row, p1, p2);
    }

    template <class Control, class Row>
    static bool Run(Control& c, std::int32_t deviceId, const Row& row, std::int32_t p1, std::int32_t p2) {
        using Action = decltype(row.action);
        const std::uint32_t handle = Control::Traits::PolledHandle(p1, p2);
        if (row.action == Action::ObjectAdded) return c.OnObjectAdded(deviceId, handle);
        if (row.action == Action::VideoObjectAdded) return c.OnVideoObjectAdded(deviceId, handle);
        if (row.action == Action::Relay) return Relay(c, deviceId, row, p1, p2);
        return c.RunOwnAction(deviceId, row, p1, p2);
    }

    template <class Control, class Row>
    static bool HoldsPicture(Control& c, std::span<const Row> rows, std::int32_t kind, std::uint32_t handle) {
        const Row* row = FindEventRow(rows, kind);
        if (row == nullptr || row->action != decltype(row->action)::ObjectAdded) return false;
        HeldPictures& held = c.objects_.Held();
        if (held.Holds(handle)) return true;
        return held.HoldBehind(c.HasObjectInHand() || c.describedBusy_, handle);
    }

    template <class Control, class Row>
    static bool Relay(Control& c, std::int32_t deviceId, const Row& row, std::int32_t p1, std::int32_t p2) {
        c.ClearError();
        if (c.EventSource(deviceId) == nullptr) return false;
        if (row.data == RelayData::First) return c.NotifySource(deviceId, row.moduleEvent, static_cast<std::uint32_t>(p1));
        if (row.data == RelayData::Second) return c.NotifySource(deviceId, row.moduleEvent, static_cast<std::uint32_t>(p2));
        // Lives on this stack for the duration of the host's call.
        TARNEventParamRecord params{};
        params.event = row.moduleEvent;
        params.param1 = static_cast<std::uint32_t>(p1);
        if (row.data == RelayData::TwoParams) {
            params.paramCount = 2;
            params.param2 = static_cast<std::uint32_t>(p2);
        } else {
            params.paramCount = 1;
        }
        return c.NotifySource(deviceId, row.moduleEvent,
                              static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&params)));
    }
};

}  // namespace ov::events

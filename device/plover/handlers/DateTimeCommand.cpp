// Command 9: the camera clock, PTP property DateTime, read and set as its PTP string.
#include "device/plover/session/ModuleState.h"
#include "contracts/PtpCodes.h"
#include "device/plover/handlers/DateTimeText.h"
#include "device/plover/handlers/HandlerWords.h"
#include "device/plover/handlers/SessionCommands.h"
#include "device/plover/property/PropertySession.h"
#include "device/session/ModuleCommands.h"
#include <algorithm>
#include <array>

namespace ov::device {

namespace {

// Every mode other than Get is taken as a set, so an unknown mode value sends the record's fields
// to the camera.
DeviceControlResult AccessClock(CameraSession* session, DateTimeRecord& r) {
    if (!session) return kDateTimeNoSession;
    if (r.mode == kOvDevCtrlMode_Get) {
        std::array<std::uint8_t, kClockAnswerSize> answer{};
        std::uint32_t moved = 0;
        if (DeviceControlResult failed = session->PropertyTransaction(ptp::op::kGetDevicePropValue, ptp::dpc::kDateTime,
                                                                      answer.data(), answer.size(), &moved);
            !Succeeded(failed))
            return failed;
        ClockFields f;
        // The transaction reports in moved how much arrived; the cap keeps the span inside answer
        // even if that count exceeds the 37-byte buffer.
        const std::size_t received = std::min<std::size_t>(moved, answer.size());
        // The record is filled only after a complete parse, so a short answer leaves the caller's
        // six fields as they were.
        if (DeviceControlResult bad = ParseClockString(std::span(answer.data(), received), f)) return bad;
        r.year = f.year;
        r.month = f.month;
        r.day = f.day;
        r.hour = f.hour;
        r.minute = f.minute;
        r.second = f.second;
        return 0;
    }

    std::array<std::uint8_t, kClockStringSize> text{};
    const ClockFields f{r.year, r.month, r.day, r.hour, r.minute, r.second};
    // Encoding comes before the transaction: a field too wide, such as month 100, returns here and
    // nothing is sent to the camera.
    if (DeviceControlResult bad = EncodeClockString(f, text)) return bad;
    const DeviceControlResult sent =
        session->PropertyTransaction(ptp::op::kSetDevicePropValue, ptp::dpc::kDateTime, text.data(), text.size());
    // Any word that counts as success becomes plain 0; a failing word passes through unchanged.
    return Succeeded(sent) ? 0 : sent;
}

}  // namespace

DeviceControlResult DateTimeCommand(ModuleState& layer, void* record) {
    return OnRecordSession<DateTimeRecord>(layer, record, kDateTimeNoSession, &AccessClock);
}

}  // namespace ov::device

// Command 9: the camera clock, PTP property DateTime, read and set as its PTP string.
#include "device/plover/session/ModuleState.h"
#include "contracts/PtpCodes.h"
#include "device/plover/handlers/DateTimeText.h"
#include "device/plover/handlers/HandlerWords.h"
#include "device/plover/handlers/SessionCommands.h"
#include "device/plover/property/PropertySession.h"
#include <algorithm>
#include <array>

namespace ov::device {

DeviceControlResult DateTimeCommand(ModuleState& layer, void* record) {
    if (!record) return kDateTimeNoSession;
    auto& r = *static_cast<DateTimeRecord*>(record);
    CameraSession* session = layer.Session(r.session);
    if (!session) return kDateTimeNoSession;

    PtpTransaction t;
    t.params[0] = ptp::dpc::kDateTime;
    if (r.mode == kOvDevCtrlMode_Get) {
        std::array<std::uint8_t, kClockAnswerSize> answer{};
        t.code = ptp::op::kGetDevicePropValue;
        t.dataLength = static_cast<std::uint32_t>(answer.size());
        t.data = answer.data();
        if (DeviceControlResult failed = session->Transact(t); !Succeeded(failed)) return failed;
        ClockFields f;
        const std::size_t received = std::min<std::size_t>(t.dataLength, answer.size());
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
    if (DeviceControlResult bad = EncodeClockString(f, text)) return bad;
    t.code = ptp::op::kSetDevicePropValue;
    t.dataLength = static_cast<std::uint32_t>(text.size());
    t.data = text.data();
    const DeviceControlResult sent = session->Transact(t);
    return Succeeded(sent) ? 0 : sent;
}

}  // namespace ov::device

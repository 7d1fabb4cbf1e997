// Camlet's event poll where it is pure: the device object's poll and its translation into module
// events, behind a scripted OvDevCtrlEntry whose every answer (result, session event kind and value,
// the changed property's value, the camera's status flags) comes from the input. The device stack's
// own poll runs on the camera session and is reached here through what it answers; its codecs have
// harnesses of their own (camlet_check_event, camlet_session_events, camlet_property). A module event
// of a changed property names a capability.
#include "device/curlew/object/COvCamletDevice.h"
#include "fuzz/FuzzInput.h"
#include <cstdlib>
#include <cstring>

namespace {

using namespace ov;
using namespace ov::curlew;

constexpr std::int32_t kDevice = 1;
constexpr std::int32_t kEventPropertyChanged = 98, kEventAllowedValuesChanged = 110;

fuzz::FuzzInput* g_in = nullptr;

void Check(bool ok) {
    if (!ok) std::abort();
}

std::uint32_t ScriptedEntry(std::uint32_t command, void* record) {
    fuzz::FuzzInput& in = *g_in;
    if ((in.U8() & 15) == 0) return MakeDeviceControlResult(in.U8() % 0x20, kOvDcUnit_Entry, 1);
    switch (command) {
    case ov::kOvDevCtrl_OpenSession: {
        auto& r = *static_cast<SessionOpenRecord*>(record);
        r.session = kOvDevCtrlSessionHandle;
        r.modelFlags = in.U8() % 4;
        break;
    }
    case ov::kOvDevCtrl_DeviceProperty:  // the status read at open
        static_cast<PropertyRequestRecord*>(record)->property.value = static_cast<std::int32_t>(in.U32());
        break;
    case ov::kOvDevCtrl_PollEvents: {
        auto& r = *static_cast<EventPollRecord*>(record);
        r.eventsQueued = in.U8() % 4;
        r.kind = static_cast<std::int32_t>(in.U8() % 11) - 1;
        const std::uint8_t pick = in.U8();
        r.value = pick < 128 ? pick % 120 : static_cast<std::int32_t>(in.U32());
        r.property.index = static_cast<std::uint16_t>(r.value);
        r.property.value = static_cast<std::int32_t>(in.U32());
        break;
    }
    default:
        break;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    g_in = &in;
    COvCamletDevice device(&ScriptedEntry);
    if (!device.OpenSession(kDevice, nullptr)) return 0;
    while (!in.AtEnd()) {
        if (in.U8() & 1) {
            device.PollEvents(kDevice, in.U8() % 10);
            continue;
        }
        ModuleEventRecord event;
        std::memset(&event, 0xCD, sizeof event);
        device.GetEvent(kDevice, event);
        Check(event.hasEvent == 0 || event.hasEvent == 1);
        if (event.hasEvent && (event.event == kEventPropertyChanged || event.event == kEventAllowedValuesChanged))
            Check(event.p1 != 0);
    }
    g_in = nullptr;
    return 0;
}

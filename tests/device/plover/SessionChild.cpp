// The second process of the shared-counter test: opens a session on its own simulated camera while the
// parent holds one, waits, and closes it as the last session of all. Exit code 0 when every step
// went as expected, else the number of the step that did not.
#include "SessionHost.h"
#include "tests/support/SimLibrary.h"
#include <windows.h>
#include <vector>

using namespace ov::device::test;
using ov::testsupport::SimLibrary;

namespace {

bool Sent(SimLibrary& sim, std::size_t from, std::uint16_t op, std::uint32_t param0) {
    auto log = sim.Transactions();
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].operation == op && log[i].paramCount >= 1 && log[i].params[0] == param0) return true;
    return false;
}

}  // namespace

int wmain() {
    SimLibrary sim;
    if (!sim.Load() || !sim.OvSimReset() || sim.OvSimAddCamera(nullptr) == 0) return 1;
    SessionHost host;
    if (!host.Load()) return 2;
    if (host.OpenModule() != 0) return 3;
    if (host.ListDevices() != 1) return 4;
    if (host.OpenSession(1) != 0) return 5;
    if (Sent(sim, 0, 0x9435, 1)) return 6;  // not the first session of all: the camera is not taken again

    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"ov_device_child_ready");
    HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, L"ov_device_child_go");
    if (!ready || !go) return 7;
    SetEvent(ready);
    if (WaitForSingleObject(go, 60000) != WAIT_OBJECT_0) return 8;

    const std::size_t mark = sim.Transactions().size();
    if (host.CloseSession() != 0) return 9;
    // The last close of all processes hands the camera back, in this order.
    auto log = sim.Transactions();
    std::vector<std::uint16_t> codes;
    for (std::size_t i = mark; i < log.size(); ++i) codes.push_back(log[i].operation);
    if (codes != std::vector<std::uint16_t>{0x9422, 0x1016, 0x9435}) return 10;
    if (log[mark].params[0] != 0 || log[mark + 1].params[0] != 0xD10B || log[mark + 1].dataLength != 1 ||
        log[mark + 2].params[0] != 0)
        return 11;
    if (host.Counter() != 0) return 12;
    if (host.CloseModule() != 0) return 13;
    return 0;
}

// The second process of the shared-counter test: opens a session through Camlet.tnx on a simulated camera
// of its own while the parent holds one, waits, and closes it as the last session of all. Exit code 0
// when every step went as expected, else the number of the step that did not.
#include "CamletModule.h"
#include <windows.h>

using namespace ov::curlew::test;

int wmain() {
    ov::testsupport::SimLibrary sim;
    if (!sim.Load() || !sim.OvSimReset()) return 1;
    const std::uint32_t camera = sim.OvSimAddCamera("curlew");
    if (camera == 0) return 2;
    sim.OvSimSetProperty(camera, kSaveMedia, 1);
    CamletModule camlet;
    if (!camlet.Load() || camlet.Open() != 0) return 3;
    if (camlet.List() != 1) return 4;
    std::int32_t flags = -1;
    if (camlet.OpenSession(1, &flags) != 0 || flags != 1) return 5;
    // Not the first session of all: the camera is not taken again.
    if (!PropertyWrites(sim, 0).empty()) return 6;

    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"ov_camlet_child_ready");
    HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, L"ov_camlet_child_go");
    if (!ready || !go) return 7;
    SetEvent(ready);
    if (WaitForSingleObject(go, 60000) != WAIT_OBJECT_0) return 8;

    // The last session of all hands the camera back, in this order, once.
    const std::size_t mark = sim.Transactions().size();
    if (camlet.CloseSession() != 0) return 9;
    if (PropertyWrites(sim, mark) != std::vector<std::uint32_t>{kSaveMedia, kComputerControl}) return 10;
    if (PropertyValue(sim, camera, kSaveMedia) != 0 || PropertyValue(sim, camera, kComputerControl) != 0) return 11;
    if (camlet.Close() != 0) return 12;
    return 0;
}

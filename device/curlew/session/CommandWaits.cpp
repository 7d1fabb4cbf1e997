#include "device/curlew/session/CommandWaits.h"
#include <windows.h>

namespace ov::curlew {

void CommandWaits::Between(std::uint32_t ms) const {
    (pump ? pump : &PumpPaintAndClose)();
    Pause(ms);
}

void CommandWaits::Pause(std::uint32_t ms) const {
    if (pause)
        pause(ms);
    else
        Sleep(ms);
}

void PumpPaintAndClose() {
    MSG msg;
    bool quit = false;
    WPARAM quitCode = 0;
    // The range holds paint (0x0F) and close (0x10) only; the system hands out a quit whatever the range.
    while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_CLOSE, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
}

}  // namespace ov::curlew

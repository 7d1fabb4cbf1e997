#pragma once
// The test's window into the fake camera module: a block of memory shared by name within one test
// process. The test sets what the camera shows and answers; the module counts what it was asked.
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace fakecam {

inline constexpr std::uint32_t kMaxPicture = 1u << 20;

struct Control {
    // Set by the test.
    volatile LONG prohibit;        // LiveViewProhibit value
    volatile LONG forcedStatus;    // LiveViewStatus reads this when >= 0
    volatile LONG hasImageStatus;  // the source lists LiveViewImageStatus (0x8517), current index 1
    volatile LONG pictureBytes;    // length of the live-view block
    volatile LONG holdModuleOpen;  // the module object's open waits while it is set
    volatile LONG pictureResult;   // non-zero: the live-view picture's read answers it (no event comes)
    volatile LONG hideCamera;      // the module object lists no camera, as while the camera's link fails
    volatile LONG pluggedIn;       // a copy named "plugged..." lists its camera (hidden or not) only while set
    // Counted by the module.
    volatile LONG loads;        // DLL_PROCESS_ATTACH of any copy
    volatile LONG cameraLoads;  // of a copy with a camera
    volatile LONG moduleOpens;
    volatile LONG sourceOpens;
    volatile LONG closes;
    volatile LONG liveViewWrites;  // Set of LiveViewStatus
    volatile LONG lastLiveViewValue;
    volatile LONG imageSizeIndex;  // last index set on LiveViewImageSize, -1 none
    volatile LONG pictureReads;    // GetArray of the live-view picture
    volatile LONG heldOpens;       // module object opens that waited for holdModuleOpen
    std::uint8_t picture[kMaxPicture];
};

inline void ControlName(char (&name)[64]) {
    std::snprintf(name, sizeof(name), "FakeCameraControl-%lu", GetCurrentProcessId());
}

// Opens (or creates, zeroed) this process's control block.
inline Control* OpenControl() {
    char name[64];
    ControlName(name);
    HANDLE map = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Control), name);
    if (!map) return nullptr;
    // The mapping lives as long as the process: both sides keep their view.
    return static_cast<Control*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Control)));
}

// Opens the control block set back for a new test: nothing counted, no prohibition, the camera's own
// live-view status, no picture size chosen yet.
inline Control* OpenFreshControl() {
    Control* control = OpenControl();
    if (!control) return nullptr;
    std::memset(const_cast<LONG*>(&control->prohibit), 0, offsetof(Control, picture));
    control->forcedStatus = -1;
    control->imageSizeIndex = -1;
    return control;
}

}  // namespace fakecam

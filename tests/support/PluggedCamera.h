#pragma once
// The simulated camera plugged in for the system (the device tool) while this guard holds it, so a
// failing test still takes it out. Tests that plug it hold ctest's RESOURCE_LOCK ov_present_camera.
#include "sim/devtool/RunDevTool.h"
#include <cstdio>
#include <string>
#include <utility>

namespace ov::testsupport {

class PluggedCamera {
public:
    // options: the device tool's, e.g. L"--model curlew" for a camera of the second family.
    explicit PluggedCamera(std::wstring options = {}) : options_(std::move(options)) {}
    PluggedCamera(const PluggedCamera&) = delete;
    PluggedCamera& operator=(const PluggedCamera&) = delete;
    ~PluggedCamera() { Pull(); }

    // True once the device tool plugged it in.
    bool PlugIn() {
        if (!plugged_) plugged_ = Run(L"add ");
        return plugged_;
    }
    // True when it is out (or never was in).
    bool Pull() {
        if (!plugged_) return true;
        plugged_ = false;
        return Run(L"remove ");
    }

private:
    // The tool's command, a second time after a pause: under heavy load it has been seen to fail once
    // without a word.
    bool Run(const wchar_t* verb) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt > 0) Sleep(1000);
            const DWORD code = sim::RunDevTool((verb + options_).c_str());
            if (code == 0) return true;
            std::fprintf(stderr, "device tool %ls: exit code %lu\n", verb, static_cast<unsigned long>(code));
        }
        return false;
    }

    std::wstring options_;
    bool plugged_ = false;
};

}  // namespace ov::testsupport

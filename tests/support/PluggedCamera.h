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
    // A second try after a pause: under heavy load the tool has been seen to fail once without a word.
    bool PlugIn() {
        for (int attempt = 0; attempt < 2 && !plugged_; ++attempt) {
            if (attempt > 0) Sleep(1000);
            const DWORD code = sim::RunDevTool((L"add " + options_).c_str());
            plugged_ = code == 0;
            if (!plugged_) std::fprintf(stderr, "device tool add: exit code %lu\n", static_cast<unsigned long>(code));
        }
        return plugged_;
    }
    // True when it is out (or never was in).
    bool Pull() {
        if (!plugged_) return true;
        plugged_ = false;
        return sim::RunDevTool((L"remove " + options_).c_str()) == 0;
    }

private:
    std::wstring options_;
    bool plugged_ = false;
};

}  // namespace ov::testsupport

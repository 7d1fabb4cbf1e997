// The host's side of a preset-name array (six NUL-terminated cells of 256 bytes, still or movie), and
// the facade calls of one kind that a test looks at.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ScriptedCamera.h"

namespace ov::proptest {

struct PresetNameCells {
    static constexpr u32 kCell = 256;
    char bytes[6][kCell] = {};
    void Put(u32 preset, const std::string& name) {
        std::memset(bytes[preset - 1], 0, kCell);
        std::memcpy(bytes[preset - 1], name.data(), std::min<std::size_t>(name.size(), kCell));
    }
    TARNArrayRecord Record() {
        return TARNArrayRecord{kOvTARNArrayElement_Text, 6, kCell, 6, 0, static_cast<u16>(kCell), 8, bytes};
    }
};

inline u32 SetPresetNames(IOvUnknown* cap, PresetNameCells& cells) {
    TARNArrayRecord r = cells.Record();
    return Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_ArrayPtr, Ptr(&r));
}
inline u32 GetPresetNames(IOvUnknown* cap, PresetNameCells& cells) {
    TARNArrayRecord r = cells.Record();
    return Operate(cap, kOvTARNCommand_CapGetArray, kOvTARNDataType_ArrayPtr, Ptr(&r));
}

// The calls of one kind that reached the scripted control since its log was last cleared.
inline std::vector<testsupport::DeviceCall> CallsOf(const testsupport::FakeDeviceControl& control,
                                                    testsupport::DeviceKey key) {
    std::vector<testsupport::DeviceCall> out;
    for (const testsupport::DeviceCall& c : control.calls) {
        if (testsupport::DeviceKey(c.op, c.code) == key) out.push_back(c);
    }
    return out;
}

}  // namespace ov::proptest

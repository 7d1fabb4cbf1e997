// TARNEntryPoint, the module's export (named in CamletB.def).
#include <type_traits>

#include "framework/module/TarnEntry.h"

// Hands every argument unchanged to ov::TarnEntry and returns its result; C linkage keeps the
// exported name unmangled, and the assertion below stops the build if the signature drifts.
extern "C" std::int32_t TARNEntryPoint(ov::TARNObjectRecord* object, std::uint32_t command, std::uint32_t param,
                                       std::uint32_t dataType, std::uint64_t data,
                                       ov::TARNCompletionCallback completion, std::uint64_t hostReference) {
    return ov::TarnEntry(object, command, param, dataType, data, completion, hostReference);
}

static_assert(std::is_same_v<decltype(&TARNEntryPoint), ov::TARNEntryPointProc>);

#pragma once
// Loading a module file for the host, and saying in words why one cannot be used.
#include "contracts/TarnRecords.h"
#include "os/Library.h"
#include <string>

namespace ov::samplehost {

// Loads the module at the absolute path and resolves TARNEntryPoint. On failure the library is
// unloaded, null is returned and why names what is wrong with the file (not found, not loadable,
// not a module of this system).
TARNEntryPointProc LoadModuleFile(os::Library& library, const std::wstring& path, std::string& why);

}  // namespace ov::samplehost

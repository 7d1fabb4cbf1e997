#include "tools/samplehost/ModuleFile.h"
#include <windows.h>

namespace ov::samplehost {

namespace {

struct LoadFailure {
    DWORD error;
    const char* why;
};

// What the loader's error says about the file; others are named by their number.
constexpr LoadFailure kLoadFailures[] = {
    {ERROR_FILE_NOT_FOUND, "not found"},
    {ERROR_PATH_NOT_FOUND, "not found"},
    {ERROR_BAD_EXE_FORMAT, "not loadable: not a DLL for 64-bit Windows"},
    {ERROR_MOD_NOT_FOUND, "not loadable: a DLL it needs is missing"},
    {ERROR_PROC_NOT_FOUND, "not loadable: a function it imports is missing"},
    {ERROR_DLL_INIT_FAILED, "not loadable: its start-up failed"},
    {ERROR_ACCESS_DENIED, "not loadable: access denied"},
};

std::string LoadFailureText(DWORD error) {
    for (const LoadFailure& failure : kLoadFailures)
        if (failure.error == error) return failure.why;
    return "not loadable (system error " + std::to_string(error) + ")";
}

}  // namespace

TARNEntryPointProc LoadModuleFile(os::Library& library, const std::wstring& path, std::string& why) {
    // The loader answers "module not found" for a missing file as for a missing dependency: ask first.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        why = LoadFailureText(GetLastError());
        return nullptr;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        why = "a folder, not a module file";
        return nullptr;
    }
    if (!library.LoadAbsolute(path)) {
        why = LoadFailureText(GetLastError());
        return nullptr;
    }
    auto entry = library.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName);
    if (!entry) {
        library.Unload();
        why = std::string("not a module of this system: no entry point ") + kOvTARNEntryPointName;
    }
    return entry;
}

}  // namespace ov::samplehost

/*
 * Finds where the running module lies on disk by asking Windows which module contains an address
 * of this code.
 */
#include "os/ModulePath.h"
#include <windows.h>
#include <vector>

namespace ov::os {

namespace {
void Anchor() {}
}  // namespace

std::wstring ThisModulePath() {
    HMODULE self = nullptr;
    // No reference is added to the module, so there is nothing to free afterwards.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&Anchor), &self))
        return {};
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(self, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return {};
        // A result as long as the buffer means the path was cut: 260 characters grow to 520, then
        // 1040, until it fits.
        if (n < buf.size()) return std::wstring(buf.data(), n);
        if (buf.size() >= 32768) return {};  // longer than any Windows path: refuse a truncated one
        buf.resize(buf.size() * 2);
    }
}

std::wstring FolderOf(const std::wstring& path) {
    auto pos = path.find_last_of(L"\\/");
    return pos == std::wstring::npos ? std::wstring() : path.substr(0, pos);
}

std::wstring ThisModuleFolder() { return FolderOf(ThisModulePath()); }

}  // namespace ov::os

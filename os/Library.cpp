#include "os/Library.h"

namespace ov::os {

bool Library::IsPlainFileName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    return name.find_first_of(L"\\/:") == std::wstring::npos;
}

bool Library::LoadAbsolute(const std::wstring& path) {
    Unload();
    // An absolute path with the altered search order: dependencies resolve from the DLL's own folder,
    // and nothing is looked up in the current directory or PATH.
    bool absolute = path.size() > 2 && ((path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) ||
                                        (path[0] == L'\\' && path[1] == L'\\'));
    if (!absolute) return false;
    h_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return h_ != nullptr;
}

bool Library::LoadFromFolder(const std::wstring& folder, const std::wstring& fileName) {
    if (folder.empty() || !IsPlainFileName(fileName)) return false;
    return LoadAbsolute(folder + L"\\" + fileName);
}

void Library::Unload() {
    if (h_) {
        FreeLibrary(h_);
        h_ = nullptr;
    }
}

}  // namespace ov::os

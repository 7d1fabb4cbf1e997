#pragma once
#include <windows.h>
#include <string>

namespace ov::os {

// A DLL loaded from one exact file; never found through the DLL search order.
class Library {
public:
    Library() = default;
    ~Library() { Unload(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads folder\fileName. The file name must be a plain name (no separators, no drive, no "..").
    bool LoadFromFolder(const std::wstring& folder, const std::wstring& fileName);
    // Loads an absolute path as it stands (the caller has built it from a trusted folder).
    bool LoadAbsolute(const std::wstring& path);
    void Unload();
    bool IsLoaded() const { return h_ != nullptr; }
    HMODULE Get() const { return h_; }

    template <class Fn>
    Fn Resolve(const char* name) const {
        return h_ ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(h_, name))) : nullptr;
    }

    static bool IsPlainFileName(const std::wstring& name);

private:
    HMODULE h_ = nullptr;
};

}  // namespace ov::os

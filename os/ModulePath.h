#pragma once
#include <string>

namespace ov::os {

// Full path of the DLL or EXE that holds this code (not of the host process).
std::wstring ThisModulePath();
// Folder of ThisModulePath(), without a trailing separator.
std::wstring ThisModuleFolder();
// Folder part of a path, without a trailing separator ("" when it has none).
std::wstring FolderOf(const std::wstring& path);

}  // namespace ov::os

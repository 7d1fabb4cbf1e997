#pragma once
#include <cstddef>
#include <string>

namespace ov::samplehost {

// Writes the bytes as the whole file (replacing one that exists); prints what failed.
bool WriteOutputFile(const std::wstring& path, const void* bytes, std::size_t size);

}  // namespace ov::samplehost

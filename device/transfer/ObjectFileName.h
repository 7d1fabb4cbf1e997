#pragma once
// An ObjectInfo dataset's file name, as both modules' object records carry it: the process's code page,
// at most the record's field.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ov::device {

// Writes the converted name into out (outSize bytes); bytes past it stay as they are.
void CopyObjectFileName(const std::vector<std::uint16_t>& units, char* out, std::size_t outSize);

}  // namespace ov::device

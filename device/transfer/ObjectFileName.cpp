/*
 * Converts UTF-16 file name units to the process's ANSI code page in a zeroed buffer, then copies
 * out no more bytes than there were units.
 */
#include "device/transfer/ObjectFileName.h"
#include <algorithm>
#include <cstring>
#include <windows.h>

namespace ov::device {

namespace {
constexpr std::size_t kFileNameTextSize = 256;
}

void CopyObjectFileName(const std::vector<std::uint16_t>& units, char* out, std::size_t outSize) {
    char text[kFileNameTextSize] = {};
    if (!units.empty()) {
        std::vector<wchar_t> wide(units.begin(), units.end());
        // Offering one byte less keeps a closing NUL in text.
        WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text, sizeof text - 1, nullptr,
                            nullptr);
    }
    std::memcpy(out, text, std::min({units.size(), outSize, sizeof text}));
}

}  // namespace ov::device

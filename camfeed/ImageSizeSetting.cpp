/*
 * Maps the user's registry value 1, 2 or 3 to index 0, 1 or 2, and writes a usable value back when
 * it finds none, so that the next read succeeds.
 */
#include "camfeed/ImageSizeSetting.h"
#include "camfeed/FeedNames.h"
#include <windows.h>

namespace ov::camfeed {

std::uint32_t ReadImageSizeSetting() {
    constexpr std::uint32_t kLargest = 2;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return kLargest;
    DWORD value = 0, type = 0, bytes = sizeof(value);
    // A value of another type or length becomes 0, outside 1 to 3, and so is replaced like a
    // missing one.
    if (RegQueryValueExA(key, kImageSizeValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || bytes != sizeof(value))
        value = 0;
    std::uint32_t index = kLargest;
    if (value >= 1 && value <= 3) {
        index = value - 1;
    } else {
        const DWORD largest = 3;
        RegSetValueExA(key, kImageSizeValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&largest), sizeof(largest));
    }
    RegCloseKey(key);
    return index;
}

}  // namespace ov::camfeed

// The user's live-view size setting under HKEY_CURRENT_USER.
#include "camfeed/FeedNames.h"
#include "camfeed/ImageSizeSetting.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <optional>

using namespace ov::camfeed;

namespace {

// Yields nullopt for a missing value and also for one that is not a DWORD.
std::optional<DWORD> ReadSetting() {
    DWORD value = 0, bytes = sizeof(value);
    if (RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, kImageSizeValue, RRF_RT_REG_DWORD, nullptr, &value, &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void WriteSetting(DWORD type, const void* data, DWORD bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, kImageSizeValue, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
    RegCloseKey(key);
}

// The result is ignored because the value may already be missing.
void DeleteSetting() { RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kImageSizeValue); }

TEST(ImageSizeSetting, ValuesOneToThreePickTheSizeAnythingElseBecomesThree) {
    // The test works on the user's real setting, so a DWORD found here is put back at the end.
    const auto saved = ReadSetting();
    struct Case {
        const char* what;
        std::optional<DWORD> stored;  // nullopt: the value is missing
        std::uint32_t index;
        DWORD after;
    } cases[] = {
        {"1", 1, 0, 1}, {"2", 2, 1, 2}, {"3", 3, 2, 3}, {"0", 0, 2, 3}, {"7", 7, 2, 3}, {"missing", std::nullopt, 2, 3},
    };
    for (const Case& c : cases) {
        DeleteSetting();
        if (c.stored) WriteSetting(REG_DWORD, &*c.stored, sizeof(DWORD));
        EXPECT_EQ(ReadImageSizeSetting(), c.index) << c.what;
        // Reading also repairs the stored value: a stored 7 gives index 2 and leaves 3 in the
        // registry.
        EXPECT_EQ(ReadSetting(), std::optional<DWORD>(c.after)) << c.what;
    }
    // A value of another type is no setting either.
    DeleteSetting();
    // The two bytes are the digit and its terminating zero. Taken as a number the text would give
    // index 1, so index 2 shows that the type counts.
    WriteSetting(REG_SZ, "2", 2);
    EXPECT_EQ(ReadImageSizeSetting(), 2u);
    EXPECT_EQ(ReadSetting(), std::optional<DWORD>(3));

    // Deleting first means a setting that was missing before the test is missing again afterwards.
    DeleteSetting();
    if (saved) WriteSetting(REG_DWORD, &*saved, sizeof(DWORD));
}

}  // namespace

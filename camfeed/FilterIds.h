#pragma once
#include <windows.h>

namespace ov::camfeed {

// The filter's class id {4B711CC6-C0A5-49E9-B014-26328F5F2BE0}.
inline const CLSID CLSID_OrvelLivefeed = {0x4b711cc6, 0xc0a5, 0x49e9, {0xb0, 0x14, 0x26, 0x32, 0x8f, 0x5f, 0x2b, 0xe0}};

// Friendly name of the filter (and of its COM class); the name applications list.
inline constexpr const wchar_t* kFilterName = L"Orvel Livefeed";
inline constexpr const wchar_t* kOutputPinName = L"Output";
// The placeholder picture in the filter's own resources.
inline constexpr int kPlaceholderBitmapId = 103;

}  // namespace ov::camfeed

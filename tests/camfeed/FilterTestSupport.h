#pragma once
#include "camfeed/base/ComPtr.h"
#include <dshow.h>
#include <string>

using ov::camfeed::ComPtr;

// Full path of ovlivefeed.ax in the build's output folder.
std::wstring FilterDllPath();
// The DLL as loaded by the test environment (registered for the whole run).
HMODULE FilterDll();
HRESULT CallExport(HMODULE dll, const char* name);

// Reads a REG_SZ value; empty when missing.
std::wstring ReadRegString(HKEY root, const std::wstring& key, const wchar_t* value);
bool RegKeyExists(HKEY root, const std::wstring& key);

// A new instance of the filter through COM.
ComPtr<IBaseFilter> CreateFilter();
// The filter's one pin.
ComPtr<IPin> OutputPin(IBaseFilter* filter);

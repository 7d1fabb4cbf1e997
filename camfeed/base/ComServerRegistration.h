#pragma once
#include <windows.h>
#include <string>

namespace ov::camfeed {

// Writes HKCR\CLSID\{clsid} (default value: name) and its InprocServer32 key (default value: the
// server's full path, ThreadingModel).
HRESULT RegisterComServer(REFCLSID clsid, const std::wstring& name, const std::wstring& serverPath,
                          const wchar_t* threadingModel);
// Removes HKCR\CLSID\{clsid} with everything below it; S_OK when it was not there.
HRESULT UnregisterComServer(REFCLSID clsid);

// "{xxxxxxxx-...}" form of a GUID.
std::wstring GuidText(REFGUID guid);

}  // namespace ov::camfeed

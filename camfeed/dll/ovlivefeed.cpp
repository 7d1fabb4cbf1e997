// Entry points of the ovlivefeed COM server.
#include "camfeed/FilterIds.h"
#include "camfeed/FilterRegistration.h"
#include "camfeed/ModuleState.h"
#include "camfeed/OrvelVideoCaptureSource.h"
#include "camfeed/base/ClassFactory.h"

namespace ov::camfeed {

// Each row joins a filter's name and class id to the function that creates it. The count below is
// taken from the array, so a new row needs no second edit.
const FactoryTemplate g_factoryTemplates[] = {
    {kFilterName, &CLSID_OrvelLivefeed, &COrvelVideoCaptureSource::CreateInstance},
};
const int g_factoryTemplateCount = sizeof(g_factoryTemplates) / sizeof(g_factoryTemplates[0]);

}  // namespace ov::camfeed

using namespace ov::camfeed;

// Runs under the loader lock, so it should stay this short. Thread notifications are switched off
// because no reason but process attach is handled.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        ModuleLock();  // the DLL-wide lock exists before any filter does
        SetModuleInstance(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    return GetClassObjectFromTable(clsid, iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return CanUnloadNow(); }

// Registering and unregistering share one function, and the flag alone picks the direction.
extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() { return RegisterFilterServer(true); }

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() { return RegisterFilterServer(false); }

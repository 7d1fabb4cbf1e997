/*
 * Brings up the locks, the watcher and the transport in that order, and takes them down through
 * one Release that a failed Open shares.
 */
#include "device/ModuleParts.h"

namespace ov::device {

namespace {

HINSTANCE ThisModule() {
    HMODULE self = nullptr;
    // The function's own address identifies the module containing it, and the unchanged reference
    // count means no FreeLibrary is owed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &self);
    return self;
}

}  // namespace

bool ModuleParts::Open(HINSTANCE instance, const TransportLoader& load) {
    eventLock_.EnableCriticalSection();
    transactionLock_.EnableCriticalSection();
    controlLock_.EnableNamedMutex(controlMutexName_);
    watcher_.Init(instance ? instance : ThisModule());
    watcher_.Start();
    watcher_.ScanForCameras(watcher_.ScanClass());
    // An empty loader counts as a failed bind.
    if (!load || !load(driver_)) {
        Release();
        return false;
    }
    return true;
}

void ModuleParts::Release() {
    driver_.UnloadDriver();
    watcher_.Stop();
    eventLock_.Disable();
    transactionLock_.Disable();
    controlLock_.Disable();
}

}  // namespace ov::device

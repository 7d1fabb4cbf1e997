#pragma once
#include "framework/interfaces/IOvErrorFacade.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"

namespace ov {

// What the registry keeps per open module (one reference on each member).
struct ModuleRecord {
    IOvErrorFacade* errorFacade = nullptr;
    IOvRM5DeviceControl* deviceControl = nullptr;
};

// Interface 0x16FF: the process-wide registry of open modules, by module id. Every instance reads
// and writes the one registry.
struct IOvMainObjectMediator : IOvInitialize {
    virtual IOvErrorFacade* GetErrorFacade(i32 moduleId) = 0;         // no reference added
    virtual IOvRM5DeviceControl* GetDeviceControl(i32 moduleId) = 0;  // no reference added
    virtual bool Register(i32 moduleId, ModuleRecord* record) = 0;    // takes the record
    virtual bool Unregister(i32 moduleId) = 0;                        // releases the record's members and frees it
    virtual bool IsEmpty() = 0;
};

}  // namespace ov

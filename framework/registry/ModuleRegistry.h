#pragma once
// The process-wide registry of open module objects: ids 1, 2, 3 ... in the order of successful opens
// (never reused), each with a module record holding the module's error facade and a device control.
// Registered and dropped under the module-object lock (ModuleObjectLock.h), by whichever host thread opens
// or closes a module object; the map's lookups are safe from any thread.
#include <map>

#include "framework/interfaces/IOvMainObjectMediator.h"

namespace ov {

constexpr u32 kOvProcessDetach = 0;
constexpr u32 kOvProcessAttach = 1;

// Called by the file's loader entry for every notification; counts process attaches and keeps the
// handle of the first. Answers 1.
i32 CountProcessAttach(void* moduleInstance, u32 reason);
i32 ProcessAttachCount();
void* ModuleInstanceHandle();

// Creates a module record under a new module id: 0, or -118 for any failure.
i32 RegisterModuleInstance();
// The id just registered (read under the module lock held across the registration).
u32 CurrentModuleId();
// Drops the module's record; the last one also drops the registry's mediator.
void UnregisterModuleInstance(u32 moduleId);

// The registry map behind every COvMainObjectMediator, and whether a mediator is being kept alive.
std::map<i32, ModuleRecord*>& ModuleRegistryMap();
bool ModuleRegistryHeld();

}  // namespace ov

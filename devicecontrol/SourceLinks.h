#pragma once
// How a device-control instance finds the module's object mediator and a source's event procedure:
// the same for every module's facade.
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvObjectMediator.h"
#include "framework/object/COvParent.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

// The object mediator of the module that `parent` belongs to, with a reference kept in `mediator`
// (unchanged when it already holds one, or when there is no parent: instances without one need none).
// False when the module's registry does not answer as it must.
bool FindModuleObjectMediator(COvParent& parent, IOvObjectMediator*& mediator);

// The event-procedure capability of a source; null when it has none.
OvRef<IOvEventProc> EventProcOf(IOvUnknown* source);

}  // namespace ov

#pragma once
// The module-object lock of this module file: the opens and closes of its module objects, the count of
// them that hold the device layer open (devicecontrol) and the layer's own open and close run one at a
// time, whatever thread of whichever host calls (a camera program beside the webcam filter, in one
// process). Re-entrant. It comes before every other lock: a thread holding it may take the device
// control's and the device layer's locks, never the other way round; no host procedure is called under it.
#include "os/CriticalSection.h"

namespace ov {

os::CriticalSection& ModuleObjectLock();

}  // namespace ov

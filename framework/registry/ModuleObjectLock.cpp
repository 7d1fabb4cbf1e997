#include "framework/registry/ModuleObjectLock.h"

namespace ov {
namespace {

// Made as the file loads, before any host thread can call it.
os::CriticalSection g_moduleLock;

}  // namespace

os::CriticalSection& ModuleObjectLock() { return g_moduleLock; }

}  // namespace ov

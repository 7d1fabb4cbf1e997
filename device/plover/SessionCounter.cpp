/*
 * Defines the shared session counter; callers get a reference, not a copy.
 */
#include "device/plover/SessionCounter.h"
#include "os/SharedCounter.h"

namespace {
OV_SHARED_COUNTER(g_openCameraSessions);
}

namespace ov::device {

volatile std::uint32_t& SharedSessionCounter() { return g_openCameraSessions; }

}  // namespace ov::device

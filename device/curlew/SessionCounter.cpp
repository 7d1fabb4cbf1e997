/*
 * Holds the open-session counter and hands callers a reference, not a copy.
 */
#include "device/curlew/SessionCounter.h"
#include "os/SharedCounter.h"

namespace {
OV_SHARED_COUNTER(g_camletOpenSessions);
}

namespace ov::curlew {

volatile std::uint32_t& SharedSessionCounter() { return g_camletOpenSessions; }

}  // namespace ov::curlew

// The fuzzers' build has no debugger stream: a debug line goes nowhere.
#include "device/object/DebugLine.h"

namespace ov {

void WriteDebugLine(const std::string&) {}

}  // namespace ov

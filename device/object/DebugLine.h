#pragma once
// One line of the module's debug output (the system's debugger stream). The pure parts that the fuzzers
// build natively write through it without a system header; the native build has a sink of its own.
#include <string>

namespace ov {

void WriteDebugLine(const std::string& line);

}  // namespace ov

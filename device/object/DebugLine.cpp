/*
 * Sends the line to the Windows debugger output with a newline added.
 */
#include "device/object/DebugLine.h"

#include <windows.h>

namespace ov {

void WriteDebugLine(const std::string& line) { OutputDebugStringA((line + "\n").c_str()); }

}  // namespace ov

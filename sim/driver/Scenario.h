#pragma once
// The scenario file that sets up the simulated cameras for a demo or a test run (format in
// sim/README.md). Lines are applied in order to the transport.
#include <string>

namespace ov::sim {

class SimTransport;

// Applies the text; on failure `error` names the line and the transport keeps what was applied.
bool RunScenario(SimTransport& transport, const std::string& text, std::string& error);
bool RunScenarioFile(SimTransport& transport, const std::string& path, std::string& error);

}  // namespace ov::sim

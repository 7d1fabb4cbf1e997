#pragma once
// The procedures the filter installs on module objects. Event procedures get the node as reference.
#include "contracts/TarnRecords.h"
#include <cstdint>
#include <string>

namespace ov::camfeed {

std::int32_t OnModuleEvent(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data);
std::int32_t OnSourceEvent(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data);
std::int32_t OnItemEvent(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data);
std::int32_t OnDataEvent(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data);
std::int32_t OnProgress(std::uint32_t command, std::uint32_t param, std::uint64_t hostRef, std::uint32_t done,
                        std::uint32_t total);
std::uint32_t OnUIRequest(std::uint64_t hostRef, TARNUIRequestRecord* request);

// Where OnUIRequest reads its answer words: one word per call, false when input has ended or there
// is none. Null restores standard input.
using ConsoleInput = bool (*)(std::string& word);
void SetConsoleInput(ConsoleInput input);

}  // namespace ov::camfeed

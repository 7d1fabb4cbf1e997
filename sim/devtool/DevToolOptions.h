#pragma once
// The device tool's command line: what to do (add, remove, count), its options and the help text.
#include "base/OptionTable.h"
#include "sim/devtool/DevicePresence.h"
#include <cstddef>
#include <string>

namespace ov::sim {

using cli::CommandLine;

// What the tool does, by the word that names it first on its command line.
enum class DevToolVerb : std::size_t { Add, Remove, Count };
inline constexpr const wchar_t* kDevToolVerbs[] = {L"add", L"remove", L"count"};

// The setup classes the camera is listed in, by the word --class takes.
enum class DevToolClasses : std::size_t { Image, Wpd, Both };
inline constexpr const wchar_t* kDevToolClasses[] = {L"Image", L"WPD", L"both"};

struct DevToolOptions {
    DevToolVerb verb = DevToolVerb::Add;
    DevToolClasses classes = DevToolClasses::Both;
    SimDeviceSpec spec;     // its ids and name; setupClass is set per class
    bool announce = true;   // tell the windows that the devices changed, after add and remove
    DevToolOptions();
};

// Fills options from the arguments (argv[1] is the verb). Bad: problem names the option, or the verb,
// and what was wrong with it.
CommandLine ParseDevToolOptions(int argc, wchar_t** argv, DevToolOptions& options, std::wstring& problem);

// What the tool does and what each option means, for --help.
void PrintDevToolHelp();

}  // namespace ov::sim

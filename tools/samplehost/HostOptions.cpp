#include "tools/samplehost/HostOptions.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include <windows.h>
#include <cerrno>
#include <cstdio>
#include <cwchar>

namespace ov::samplehost {

namespace {

constexpr wchar_t kDefaultModule[] = L"CamletB.tnx";
constexpr long kMaxFrames = 100000;

// A value naming a file or folder: anything but empty.
template <std::wstring HostOptions::*Field>
bool SetName(const wchar_t* value, HostOptions& options, std::wstring& problem) {
    if (!*value) {
        problem = L"the value is empty";
        return false;
    }
    options.*Field = value;
    return true;
}

bool SetFrames(const wchar_t* value, HostOptions& options, std::wstring& problem) {
    wchar_t* end = nullptr;
    errno = 0;
    const long n = std::wcstol(value, &end, 10);
    if (end == value || *end) {
        problem = L"\"" + std::wstring(value) + L"\" is not a whole number";
        return false;
    }
    if (errno == ERANGE || n < 1 || n > kMaxFrames) {
        problem = std::wstring(value) + L" is out of range (1 to " + std::to_wstring(kMaxFrames) + L")";
        return false;
    }
    options.frames = static_cast<int>(n);
    return true;
}

bool SetVerbose(const wchar_t*, HostOptions& options, std::wstring&) {
    options.verbose = true;
    return true;
}

struct Option {
    const wchar_t* name;
    const wchar_t* alias;  // a short form, or null
    const char* value;     // what its value is, for the help text; null: the option takes none
    const char* help;      // lines after the first are indented under it
    bool (*apply)(const wchar_t* value, HostOptions& options, std::wstring& problem);  // null: --help
};

constexpr Option kOptions[] = {
    {L"--module", nullptr, "FILE",
     "the module to open (default CamletB.tnx). A file name alone, such as\n"
     "Camlet.tnx, is the module beside camlet_host.exe; a path such as\n"
     "..\\modules\\Camlet.tnx or C:\\modules\\Camlet.tnx is taken from the current folder.",
     &SetName<&HostOptions::modulePath>},
    {L"--frames", nullptr, "N",
     "live-view pictures to read, 1 to 100000 (default 10); the last is written\n"
     "as liveview.jpg.",
     &SetFrames},
    {L"--out", nullptr, "FOLDER", "where the pictures are written, made when missing (default: the current\nfolder).",
     &SetName<&HostOptions::outFolder>},
    {L"--verbose", nullptr, nullptr, "print every event the module sends.", &SetVerbose},
    {L"--help", L"-h", nullptr, "print this text and end.", nullptr},
};

const Option* FindOption(const wchar_t* arg) {
    for (const Option& option : kOptions)
        if (!std::wcscmp(arg, option.name) || (option.alias && !std::wcscmp(arg, option.alias))) return &option;
    return nullptr;
}

}  // namespace

CommandLine ParseOptions(int argc, wchar_t** argv, HostOptions& options, std::wstring& problem) {
    for (int i = 1; i < argc; ++i) {
        const Option* option = FindOption(argv[i]);
        if (!option) {
            problem = (argv[i][0] == L'-' ? L"unknown option " : L"unexpected argument ") + std::wstring(argv[i]);
            return CommandLine::Bad;
        }
        if (!option->apply) return CommandLine::Help;
        const wchar_t* value = L"";
        if (option->value) {
            if (i + 1 >= argc) {
                problem = std::wstring(option->name) + L" needs a value";
                return CommandLine::Bad;
            }
            value = argv[++i];
        }
        std::wstring what;
        if (!option->apply(value, options, what)) {
            problem = std::wstring(option->name) + L": " + what;
            return CommandLine::Bad;
        }
    }
    return CommandLine::Run;
}

void PrintHelp() {
    std::printf(
        "camlet_host: a sample host of the camera-control modules.\n"
        "\n"
        "It opens a module through its entry point TARNEntryPoint, lists the connected cameras, opens the\n"
        "first, prints the capabilities of module and camera with their values, acquires the newest picture\n"
        "the camera announced while it was open (NAME.JPG as the camera gave it, its thumbnail as\n"
        "NAME_thumb.ppm), then runs live view and writes the last picture as liveview.jpg.\n"
        "\n"
        "usage: camlet_host");
    for (const Option& option : kOptions)
        if (option.apply)
            std::printf(" [%ls%s%s]", option.name, option.value ? " " : "", option.value ? option.value : "");
    std::printf("\n\n");
    for (const Option& option : kOptions) {
        char head[40];
        std::snprintf(head, sizeof head, "%ls%s%ls %s", option.name, option.alias ? ", " : "",
                      option.alias ? option.alias : L"", option.value ? option.value : "");
        std::printf("  %-18s", head);
        for (const char* c = option.help; *c; ++c) {
            std::putchar(*c);
            if (*c == '\n') std::printf("  %-18s", "");
        }
        std::putchar('\n');
    }
    std::printf(
        "\n"
        "Exit code: 0 when every step succeeded, 1 when one failed (each step that fails says why),\n"
        "2 for bad arguments.\n");
}

std::wstring ModuleFilePath(const HostOptions& options) {
    const std::wstring name = options.modulePath.empty() ? kDefaultModule : options.modulePath;
    if (os::Library::IsPlainFileName(name)) return os::ThisModuleFolder() + L"\\" + name;
    // A path is taken from the current folder, as every command-line tool takes one.
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0) return name;
        if (n < full.size()) {
            full.resize(n);
            return full;
        }
        full.resize(n);
    }
}

}  // namespace ov::samplehost

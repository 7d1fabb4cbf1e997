#pragma once
// A command-line program's options as a table of rows (name, value, help, what to do with the value), the
// one parse that walks it and names a bad value by its option, and the option list of the help text.
// The sample hosts, the benchmarks and the simulator's device tool read their command lines so.
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>

namespace ov::cli {

enum class CommandLine { Run, Help, Bad };

template <class Options>
struct Option {
    const wchar_t* name;
    const wchar_t* alias;  // a short form, or null
    const char* value;     // what its value is, for the help text; null: the option takes none
    const char* help;      // lines after the first are indented under it
    // Stores the value in options, or says in problem what was wrong with it. Null: --help.
    bool (*apply)(const wchar_t* value, Options& options, std::wstring& problem);
};

// Whether the argument is the option's name or its short form.
inline bool Names(const wchar_t* name, const wchar_t* alias, const wchar_t* argument) {
    return !std::wcscmp(argument, name) || (alias && !std::wcscmp(argument, alias));
}

// What is wrong with an argument no row names.
inline std::wstring UnknownArgument(const wchar_t* argument) {
    return (argument[0] == L'-' ? L"unknown option " : L"unexpected argument ") + std::wstring(argument);
}

// Values most options take: a name of a file, folder or device (anything but empty), a whole number from
// min to max, and one of a few words (index: its place among them).
inline bool ReadName(const wchar_t* value, std::wstring& name, std::wstring& problem) {
    if (!*value) {
        problem = L"the value is empty";
        return false;
    }
    name = value;
    return true;
}

inline bool ReadWholeNumber(const wchar_t* value, long min, long max, long& number, std::wstring& problem) {
    wchar_t* end = nullptr;
    errno = 0;
    const long n = std::wcstol(value, &end, 10);
    if (end == value || *end) {
        problem = L"\"" + std::wstring(value) + L"\" is not a whole number";
        return false;
    }
    if (errno == ERANGE || n < min || n > max) {
        problem =
            std::wstring(value) + L" is out of range (" + std::to_wstring(min) + L" to " + std::to_wstring(max) + L")";
        return false;
    }
    number = n;
    return true;
}

template <std::size_t N>
bool ReadChoice(const wchar_t* value, const wchar_t* const (&words)[N], std::size_t& index, std::wstring& problem) {
    std::wstring listed;
    for (std::size_t i = 0; i < N; ++i) {
        if (!std::wcscmp(value, words[i])) {
            index = i;
            return true;
        }
        listed += (i ? L", " : L"") + std::wstring(words[i]);
    }
    problem = L"\"" + std::wstring(value) + L"\" is not one of " + listed;
    return false;
}

// The help text's lines of one option, and one option's part of the usage line.
inline void PrintOptionHelp(const wchar_t* name, const wchar_t* alias, const char* value, const char* help) {
    char head[40];
    std::snprintf(head, sizeof head, "%ls%s%ls %s", name, alias ? ", " : "", alias ? alias : L"", value ? value : "");
    std::printf("  %-18s", head);
    for (const char* c = help; *c; ++c) {
        std::putchar(*c);
        if (*c == '\n') std::printf("  %-18s", "");
    }
    std::putchar('\n');
}

inline void PrintUsageItem(const wchar_t* name, const char* value) {
    std::printf(" [%ls%s%s]", name, value ? " " : "", value ? value : "");
}

// Fills options from the arguments. Bad: problem names the option and what was wrong with it.
template <class Options, std::size_t N>
CommandLine ParseCommandLine(const Option<Options> (&table)[N], int argc, wchar_t** argv, Options& options,
                             std::wstring& problem) {
    for (int i = 1; i < argc; ++i) {
        const Option<Options>* option = nullptr;
        for (const Option<Options>& row : table)
            if (!option && Names(row.name, row.alias, argv[i])) option = &row;
        if (!option) {
            problem = UnknownArgument(argv[i]);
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

// "usage: program [--option VALUE] ...", then each option with its help.
template <class Options, std::size_t N>
void PrintUsage(const char* program, const Option<Options> (&table)[N]) {
    std::printf("usage: %s", program);
    for (const Option<Options>& row : table)
        if (row.apply) PrintUsageItem(row.name, row.value);
    std::printf("\n\n");
    for (const Option<Options>& row : table) PrintOptionHelp(row.name, row.alias, row.value, row.help);
}

// What a program does with its parsed command line before it runs: the help printed (exit code 0), or the
// bad option named with where to look (exit code 2); none when it runs.
inline std::optional<int> EndBeforeRun(CommandLine line, const char* program, const std::wstring& problem,
                                       void (*printHelp)()) {
    switch (line) {
    case CommandLine::Help:
        printHelp();
        return 0;
    case CommandLine::Bad:
        std::fprintf(stderr, "%s: %ls\n%s --help lists the options.\n", program, problem.c_str(), program);
        return 2;
    case CommandLine::Run:
        break;
    }
    return std::nullopt;
}

}  // namespace ov::cli

#pragma once
// A command-line tool's options as a table of rows (name, value, help, what to do with the value), the
// one parse that walks it and names a bad value by its option, and the option list of the help text.
// The sample host and the capture program read their command lines so.
#include <cstddef>
#include <cstdio>
#include <string>

namespace ov::tools {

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
bool Names(const wchar_t* name, const wchar_t* alias, const wchar_t* argument);
// What is wrong with an argument no row names.
std::wstring UnknownArgument(const wchar_t* argument);

// Values most options take: a name of a file, folder or device (anything but empty), and a whole number
// from min to max.
bool ReadName(const wchar_t* value, std::wstring& name, std::wstring& problem);
bool ReadWholeNumber(const wchar_t* value, long min, long max, long& number, std::wstring& problem);

// The help text's lines of one option, and one option's part of the usage line.
void PrintOptionHelp(const wchar_t* name, const wchar_t* alias, const char* value, const char* help);
void PrintUsageItem(const wchar_t* name, const char* value);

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

}  // namespace ov::tools

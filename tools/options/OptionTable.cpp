/*
 * Turns command-line arguments into values and prints the help for a table of options. The readers
 * store a result only on success and otherwise put the reason in problem, to which
 * ParseCommandLine adds the option's name.
 */
#include "tools/options/OptionTable.h"
#include <cerrno>
#include <cstdio>
#include <cwchar>

namespace ov::tools {

bool Names(const wchar_t* name, const wchar_t* alias, const wchar_t* argument) {
    return !std::wcscmp(argument, name) || (alias && !std::wcscmp(argument, alias));
}

std::wstring UnknownArgument(const wchar_t* argument) {
    return (argument[0] == L'-' ? L"unknown option " : L"unexpected argument ") + std::wstring(argument);
}

bool ReadName(const wchar_t* value, std::wstring& name, std::wstring& problem) {
    if (!*value) {
        problem = L"the value is empty";
        return false;
    }
    name = value;
    return true;
}

bool ReadWholeNumber(const wchar_t* value, long min, long max, long& number, std::wstring& problem) {
    wchar_t* end = nullptr;
    // wcstol sets errno on overflow but doesn't clear it, so an old ERANGE would be blamed on this
    // number.
    errno = 0;
    const long n = std::wcstol(value, &end, 10);
    // Refuses text without digits as well as digits followed by anything else, such as 12x.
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

void PrintOptionHelp(const wchar_t* name, const wchar_t* alias, const char* value, const char* help) {
    char head[40];
    std::snprintf(head, sizeof head, "%ls%s%ls %s", name, alias ? ", " : "", alias ? alias : L"", value ? value : "");
    // Two spaces and 18 columns, repeated after each line break below, so that the help lines up
    // under a head that fits.
    std::printf("  %-18s", head);
    for (const char* c = help; *c; ++c) {
        std::putchar(*c);
        if (*c == '\n') std::printf("  %-18s", "");
    }
    std::putchar('\n');
}

void PrintUsageItem(const wchar_t* name, const char* value) {
    std::printf(" [%ls%s%s]", name, value ? " " : "", value ? value : "");
}

}  // namespace ov::tools

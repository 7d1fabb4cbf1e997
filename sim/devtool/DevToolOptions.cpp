/*
 * Turns the device tool's command line into a DevToolOptions and prints the help. The verb in
 * argv[1] is read first, and the remaining arguments then go through the option table, whose
 * setters each check one value and write it into the options. A setter that refuses its value
 * returns false and leaves the reason in the problem text. The same table supplies the option part
 * of the help, so parsing and help share one list.
 */
#include "sim/devtool/DevToolOptions.h"
#include "sim/model/Identity.h"
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace ov::sim {

using namespace cli;

// Starts from the plover body, so a command line without --model, --vid, --pid or --name still
// describes a complete device.
DevToolOptions::DevToolOptions() {
    spec.vendorId = kUsbVendorId;
    spec.productId = kPloverUsbProductId;
    spec.friendlyName = kPloverDisplayName;
}

namespace {

// The system takes the device's name in its ANSI code page.
std::string Narrow(const wchar_t* text) {
    // Passing -1 as the length makes the size include the terminating null: \"abc\" gives 4, and
    // the final resize cuts it back to 3.
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // On a failed conversion the string still gets one character, so the resize below yields an
    // empty string instead of wrapping below zero.
    std::string narrow(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
    if (size > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    narrow.resize(narrow.size() - 1);
    return narrow;
}

bool SetClasses(const wchar_t* value, DevToolOptions& options, std::wstring& problem) {
    std::size_t index = 0;
    if (!ReadChoice(value, kDevToolClasses, index, problem)) return false;
    // The index is cast straight to the enum, so kDevToolClasses must keep the enum's order: Image
    // 0, WPD 1, both 2.
    options.classes = static_cast<DevToolClasses>(index);
    return true;
}

// Takes the body's product id and name; options after it still override them.
bool SetModel(const wchar_t* value, DevToolOptions& options, std::wstring& problem) {
    // The model keys are char strings, so the wide argument is narrowed before the lookup.
    const ModelIdentity* body = FindModelIdentity(Narrow(value));
    if (!body) {
        problem = L"\"" + std::wstring(value) + L"\" is not a model (";
        // Each key is widened character by character, which is enough for plain ASCII keys; the
        // message thus lists the keys from the model tables themselves.
        problem += std::wstring(kPloverModel.key, kPloverModel.key + std::strlen(kPloverModel.key));
        for (const ModelIdentity& m : kCurlewModels) problem += L", " + std::wstring(m.key, m.key + std::strlen(m.key));
        problem += L")";
        return false;
    }
    // The vendor id is left as it was; only --vid changes it after construction.
    options.spec.productId = body->usbProductId;
    options.spec.friendlyName = body->displayName;
    return true;
}

bool SetTransport(const wchar_t* value, DevToolOptions& options, std::wstring& problem) {
    static constexpr const wchar_t* kTransports[] = {L"usb", L"ptpip"};
    std::size_t index = 0;
    if (!ReadChoice(value, kTransports, index, problem)) return false;
    // Both words assign the flag, so \"usb\" also undoes an earlier \"ptpip\".
    options.spec.ptpip = index == 1;
    return true;
}

bool ReadHexId(const wchar_t* value, std::uint16_t& id, std::wstring& problem) {
    wchar_t* end = nullptr;
    const unsigned long n = std::wcstoul(value, &end, 16);
    // wcstoul reads an empty string as 0 and accepts a sign, so both are refused by the first
    // character. A leftover at end catches \"12G\", and the limit catches \"10000\", which is
    // 0x10000. The id is written only after these checks, so a refused value leaves the old one in
    // place.
    if (!*value || *value == L'-' || *value == L'+' || *end || n > 0xFFFF) {
        problem = L"\"" + std::wstring(value) + L"\" is not a hexadecimal id from 0 to FFFF";
        return false;
    }
    id = static_cast<std::uint16_t>(n);
    return true;
}

bool SetVendorId(const wchar_t* value, DevToolOptions& options, std::wstring& problem) {
    return ReadHexId(value, options.spec.vendorId, problem);
}

bool SetProductId(const wchar_t* value, DevToolOptions& options, std::wstring& problem) {
    return ReadHexId(value, options.spec.productId, problem);
}

bool SetName(const wchar_t* value, DevToolOptions& options, std::wstring& problem) {
    std::wstring name;
    // ReadName decides whether the text is acceptable; what gets stored is the narrowed form of
    // the original value.
    if (!ReadName(value, name, problem)) return false;
    options.spec.friendlyName = Narrow(value);
    return true;
}

bool SetAnnounce(const wchar_t* value, DevToolOptions& options, std::wstring& problem) {
    static constexpr const wchar_t* kAnswers[] = {L"yes", L"no"};
    std::size_t index = 0;
    if (!ReadChoice(value, kAnswers, index, problem)) return false;
    options.announce = index == 0;
    return true;
}

// One row per option, used by the parser, by the help and by the check for an option standing in
// the verb's place. The --help row has no setter because it stores nothing.
constexpr Option<DevToolOptions> kOptions[] = {
    {L"--class", nullptr, "NAME", "the setup class listed: Image, WPD or both (default both).", &SetClasses},
    {L"--model", nullptr, "KEY",
     "the simulated body whose product id and name the device takes: plover,\n"
     "curlew, curlew30, curlew35 or curlew50 (default plover, \"Orvel P10\");\n"
     "--pid and --name after it still override them.",
     &SetModel},
    {L"--transport", nullptr, "NAME",
     "usb (hardware id USB\\VID_<vid>&PID_<pid>&REV_0100) or ptpip, a camera\n"
     "reached over the network (PTPIP\\ORVEL&PID_<pid>); default usb.",
     &SetTransport},
    {L"--vid", nullptr, "HEX", "the USB vendor id, 0 to FFFF (default 3C7A).", &SetVendorId},
    {L"--pid", nullptr, "HEX", "the USB product id, 0 to FFFF (default 0A51, the plover's).", &SetProductId},
    {L"--name", nullptr, "TEXT", "the device's name (default the model's display name).", &SetName},
    {L"--announce", nullptr, "yes|no",
     "after add and remove, tell every top-level window that the devices\n"
     "changed (WM_DEVICECHANGE), as the system does; no: a camera that appears\n"
     "without the message, as one on the network may (default yes).",
     &SetAnnounce},
    {L"--help", L"-h", nullptr, "print this text and end.", nullptr},
};

// The verbs as the messages name them.
constexpr const wchar_t* kVerbWords = L"add, remove or count";

}  // namespace

CommandLine ParseDevToolOptions(int argc, wchar_t** argv, DevToolOptions& options, std::wstring& problem) {
    if (argc < 2) {
        problem = std::wstring(L"say what to do: ") + kVerbWords;
        return CommandLine::Bad;
    }
    // Help is tested before the dash check below, which would otherwise report --help as an option
    // in the wrong place.
    if (Names(L"--help", L"-h", argv[1])) return CommandLine::Help;
    // An option where the verb belongs is named as an option, not as a verb.
    if (argv[1][0] == L'-') {
        bool known = false;
        // A known option gets advice about order, an unknown one the usual unknown-argument text.
        // For \"--name add\" the message reads \"--name comes after what to do; say what to do
        // first: add, remove or count\".
        for (const auto& row : kOptions) known = known || Names(row.name, row.alias, argv[1]);
        problem = (known ? std::wstring(argv[1]) + L" comes after what to do" : UnknownArgument(argv[1])) +
                  L"; say what to do first: " + kVerbWords;
        return CommandLine::Bad;
    }
    std::size_t verb = 0;
    std::wstring what;
    // The reason goes into a separate string so that it can be prefixed with what was being read.
    if (!ReadChoice(argv[1], kDevToolVerbs, verb, what)) {
        problem = L"what to do: " + what;
        return CommandLine::Bad;
    }
    // The cast relies on kDevToolVerbs following the enum's order. In the call below the verb
    // takes the slot of the program name: \"ovdevtool add --vid 1234\" has four arguments, and
    // three are passed on, starting at \"add\".
    options.verb = static_cast<DevToolVerb>(verb);
    // The options follow the verb: the parse starts after it.
    return ParseCommandLine(kOptions, argc - 1, argv + 1, options, problem);
}

void PrintDevToolHelp() {
    std::printf(
        "ovdevtool: makes Windows see (or stop seeing) a simulated camera as a present device.\n"
        "\n"
        "  add     lists a root-enumerated camera device through SetupAPI, in each class asked for;\n"
        "  remove  takes the matching devices away again and prints, per class, how many it removed\n"
        "          (\"Image: removed 1\" and \"WPD: removed 1\": the system lists a camera once as an Image\n"
        "          and once as a WPD device);\n"
        "  count   prints, per class, how many matching devices are present.\n"
        "Test equipment: the tests, the demo and the benchmarks plug the camera of OvtPTP.dll in with it.\n"
        "\n");
    // The option lines are printed from the table, so a new row shows up here without a change to
    // this text.
    PrintUsage("ovdevtool add|remove|count", kOptions);
    std::printf(
        "\n"
        "Exit code: 0 on success, 1 when the system refused a step (it says which), 2 for bad arguments.\n");
}

}  // namespace ov::sim

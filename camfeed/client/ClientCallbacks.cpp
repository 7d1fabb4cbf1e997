/*
 * Answers the module's callbacks: object events, progress reports and questions to the user. The
 * four event procedures share OnEvent, which turns the host reference back into a node and keeps
 * the tree in step: added children are opened, removed ones closed, changed capability lists read
 * again. Other events at most print a line. Text goes out through ConsoleWrite, to the sink if one
 * is set. The progress state has a lock of its own; the sink and input pointers have none, so set
 * them before callbacks can run on other threads.
 */
#include "camfeed/client/ClientCallbacks.h"
#include "camfeed/client/ModuleClient.h"
#include "os/CriticalSection.h"
#include <windows.h>
#include <mmsystem.h>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace ov::camfeed {

namespace {

ConsoleSink g_sink = nullptr;
ConsoleInput g_input = nullptr;

// Progress bar state, one for the process: the hosts (filter instances) of a process call their modules
// from threads of their own.
ov::os::CriticalSection g_progressLock;
std::uint32_t g_columns = 0;  // also the time of the last indeterminate mark
// True when the next report with nothing done yet should draw the scale.
bool g_newRun = true;
constexpr std::uint32_t kBarColumns = 50;
constexpr DWORD kMarkIntervalMs = 500;

// Tells which procedure an event came in through; it decides what is supported and names the
// object in the texts.
enum class Kind { Module, Source, Item, Data };

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Module:
        return "Module";
    case Kind::Source:
        return "Source";
    case Kind::Item:
        return "Item";
    default:
        return "Data";
    }
}

// Text beyond 1023 characters is cut off. Text that comes from the module must be passed as an
// argument, not as the format.
void Print(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    ConsoleWrite(text);
}

// A line with one more line end, as the module's event texts are printed.
void PrintLine(const std::string& text) { ConsoleWrite((text + "\n").c_str()); }

void Unrecognised(Kind kind) {
    PrintLine(std::string("Detected unknown Event to the ") + KindName(kind) + " object.\n");
}

void NotSupported(const char* event, Kind kind) {
    PrintLine(std::string(event) + " to " + KindName(kind) + " object is not supported.\n");
}

// For events 266 and 281 the data is an address, not a number. Zero gives null, which the caller
// prints as two zero parameters.
const TARNEventParamRecord* ParamRecord(std::uint64_t data) {
    return reinterpret_cast<const TARNEventParamRecord*>(static_cast<std::uintptr_t>(data));
}

const char* RecordTypeText(std::uint64_t value, bool destination) {
    switch (value) {
    case 0:
        return destination ? "Recording to Card" : "Card Recording";
    case 1:
        return destination ? "Recording to External Recording Device" : "ExternalDevice Recording";
    case 2:
        return destination ? "Recording to Card and External Recording Device" : "Card and ExternalDevice Recording";
    default:
        return "Unknown parameter";
    }
}

// Events only a source knows; false when the event is not one of them.
bool SourceOnlyEvent(std::uint32_t event, std::uint64_t data) {
    switch (event) {
    case 263:
        NotSupported("Event_AddPreviewImage", Kind::Item);
        return true;
    case 264:
        // Known but silent: true keeps it from being reported as unknown.
        return true;
    case 265:
        Print("a Video object(ID=0x%X) added in card.\n", static_cast<unsigned>(data));
        return true;
    case 266:
    case 281: {
        const TARNEventParamRecord* p = ParamRecord(data);
        unsigned a = p ? p->param1 : 0, b = p ? p->param2 : 0;
        if (event == 266)
            Print("Recording was Interrupted (ErrorID=0x%X, RecordType=0x%X).\n", a, b);
        else
            Print("Imagetone Adjust Changed (ImgToneItemID=0x%X, ShootingMode=0x%X).\n", a, b);
        return true;
    }
    case 277:
        // Only the low 32 bits choose the text: 0x100000002 is read as 2, card and external
        // device.
        Print("MovieRecordComplete Event(%s)\r\n", RecordTypeText(data & 0xFFFFFFFFu, false));
        return true;
    case 279:
        Print("MovieRecordComplete Event(%s)\r\n", RecordTypeText(data & 0xFFFFFFFFu, true));
        return true;
    default:
        return false;
    }
}

// Answers 0 whatever happens, so a failed open or listing is not reported to the module. The low
// 32 bits of the data are a child ID for events 0 and 1 and a capability ID for event 6;
// SourceOnlyEvent gets all 64 bits because they may hold an address.
std::int32_t OnEvent(Kind kind, std::uint64_t hostRef, std::uint32_t event, std::uint64_t data) {
    auto* node = reinterpret_cast<ObjectNode*>(static_cast<std::uintptr_t>(hostRef));
    const auto value = static_cast<std::uint32_t>(data);
    switch (event) {
    case 0:  // AddChild
        if (kind == Kind::Data) {
            NotSupported("Event_AddChild", kind);
        } else if (kind == Kind::Source && node && node->client && !node->client->TakesPictures()) {
            // Left unopened: this host takes no pictures, and an item it kept open would hold the camera's
            // next picture back. After its fair chance the module lets its read-ahead move on and keeps
            // the picture, unread and on the camera, as a child of the source.
        } else if (OpenChildObject(node, static_cast<std::int32_t>(value)) && kind != Kind::Item) {
            // OpenChildObject answers only true or false, so the new node is looked up by its ID.
            // Its own children are then asked for, except below an item.
            if (ObjectNode* child = FindChildNode(node, static_cast<std::int32_t>(value)))
                IssueChildEnumeration(child);
        }
        return 0;
    case 1:  // RemoveChild
        if (kind == Kind::Data)
            NotSupported("Event_RemoveChild", kind);
        else
            CloseChildObject(node, static_cast<std::int32_t>(value));
        return 0;
    case 2:
        NotSupported("Event_WarmingUp", kind);
        return 0;
    case 3:
        NotSupported("Event_WarmedUp", kind);
        return 0;
    case 4:
    case 267:  // the capability list or its operations changed
        if (node) {
            // Cleared here as well, because ListCapabilities returns before its own clearing when
            // the node has no record.
            node->capabilities.clear();
            ListCapabilities(node);
        }
        return 0;
    case 5:
        if (kind == Kind::Data) NotSupported("Event_OrphanedChildren", kind);
        return 0;
    case 6:
        Print("The value of Capability(CapID=0x%X) was changed.\n", value);
        return 0;
    default:
        // Only a source has these further events; the same number from another kind is reported as
        // unknown.
        if (kind == Kind::Source && SourceOnlyEvent(event, data)) return 0;
        Unrecognised(kind);
        return 0;
    }
}

bool ReadStandardInputWord(std::string& word) {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (!in || in == INVALID_HANDLE_VALUE) return false;
    char buffer[256] = {};
    // The width leaves room for the terminator; the rest of a longer word is read by the next
    // call. Empty lines are skipped as white space and do not count as an answer.
    if (std::scanf("%255s", buffer) != 1) return false;
    word = buffer;
    return true;
}

// The key at an index belongs to the answer at the same index; unused places stay zero.
struct Prompt {
    const char* text;
    char keys[3];
    std::uint32_t answers[3];
};

// Indexed by the request's kind, so the order matters: kind 2 asks for 'Y' or 'N', and 'N' answers
// 4.
const Prompt kPrompts[] = {
    {"\nPress 'O' key. ('O': OK)\n>", {'O'}, {1}},
    {"\nPress 'O' or 'C' key. ('O': OK   'C': Cancel)\n>", {'O', 'C'}, {1, 2}},
    {"\nPress 'Y' or 'N' key. ('Y': Yes   'N': No)\n>", {'Y', 'N'}, {3, 4}},
    {"\nPress 'Y' or 'N' or 'C' key. ('Y': Yes   'N': No   'C': Cancel)\n>", {'Y', 'N', 'C'}, {3, 4, 2}},
};

}  // namespace

void ConsoleWrite(const char* text) {
    if (g_sink) {
        g_sink(text);
        return;
    }
    std::fputs(text, stdout);
    // A prompt has no line end after its '>', so it is flushed to be visible before the answer is
    // read.
    std::fflush(stdout);
}

void SetConsoleSink(ConsoleSink sink) { g_sink = sink; }
void SetConsoleInput(ConsoleInput input) { g_input = input; }

// The callback's parameters do not tell the kind of object, so each kind gets a procedure of its
// own.
std::int32_t OnModuleEvent(std::uint64_t r, std::uint32_t e, std::uint64_t d) { return OnEvent(Kind::Module, r, e, d); }
std::int32_t OnSourceEvent(std::uint64_t r, std::uint32_t e, std::uint64_t d) { return OnEvent(Kind::Source, r, e, d); }
std::int32_t OnItemEvent(std::uint64_t r, std::uint32_t e, std::uint64_t d) { return OnEvent(Kind::Item, r, e, d); }
std::int32_t OnDataEvent(std::uint64_t r, std::uint32_t e, std::uint64_t d) { return OnEvent(Kind::Data, r, e, d); }

// The two numbers choose the case. Both above zero advance the bar, a total with nothing done
// starts it, and a total of zero stands for work without a known length, shown by single letters.
std::int32_t OnProgress(std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t done, std::uint32_t total) {
    ov::os::LockGuard<ov::os::CriticalSection> guard(g_progressLock);
    if (total > 0 && done > 0) {
        // Rounded up, so the first progress already shows: 1 of 200 gives (50 + 199) / 200 = 1
        // column, 101 of 200 gives 26. The product is formed in 64 bits because done * 50 could
        // overflow 32.
        auto columns = static_cast<std::uint32_t>((static_cast<std::uint64_t>(done) * kBarColumns + total - 1) / total);
        // Only the difference is written: going from 1 column to 26 adds 25 marks.
        if (columns > g_columns) ConsoleWrite(std::string(columns - g_columns, ']').c_str());
        g_columns = columns;
        if (done == total) {
            ConsoleWrite("\n");
            g_newRun = true;
        }
    } else if (total > 0) {
        // Repeated reports of zero draw the scale once.
        if (g_newRun) {
            g_columns = 0;
            g_newRun = false;
            ConsoleWrite("\n0       20        40        60        80        100");
            ConsoleWrite("\n---------+---------+---------+---------+---------+\n");
        }
    } else if (done == 1) {
        const DWORD now = timeGetTime();
        if (g_columns > now || now - g_columns > kMarkIntervalMs) ConsoleWrite("c");
        g_columns = now;
    } else if (done == 0) {
        ConsoleWrite("o");
    }
    return 0;
}

// Shows the texts, then asks until the first letter of a word, in either case, is one of the
// prompt's keys. For kind 3, "cancel" matches 'C' and answers 2.
std::uint32_t OnUIRequest(std::uint64_t, TARNUIRequestRecord* request) {
    if (!request) return kOvTARNUIRequestAnswer_None;
    if (request->text && *request->text) Print("\n%s\n", request->text);
    if (request->detail && *request->detail) Print("\n%s\n", request->detail);
    // The kind indexes the table, so one past its end gets no question, though its texts have been
    // shown.
    if (request->kind >= sizeof(kPrompts) / sizeof(kPrompts[0])) return kOvTARNUIRequestAnswer_None;
    const Prompt& prompt = kPrompts[request->kind];
    for (;;) {
        ConsoleWrite(prompt.text);
        std::string word;
        // Without a console, or once input has ended, nobody can answer: the request's default.
        if (!(g_input ? g_input(word) : ReadStandardInputWord(word))) return request->defaultAnswer;
        const char c = word.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        // An empty word gives '\0'; the test for an unused key keeps it from matching, and the
        // question is repeated.
        for (int i = 0; i < 3; ++i)
            if (prompt.keys[i] && prompt.keys[i] == c) return prompt.answers[i];
    }
}

}  // namespace ov::camfeed

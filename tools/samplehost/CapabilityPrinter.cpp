/*
 * Turns the capabilities of a module or camera node into printed rows, reading the current values
 * through the module's command interface. PrintCapabilities walks a copy of the node's list and
 * asks CapabilityValueText for the last column. That looks up the type in kTypes and calls the
 * row's formatter, which fetches the value with Read and renders it. A failed read becomes the
 * text of the value, so one bad capability does not end the listing. Enums take a second command
 * to fetch their entries and fall back to a bare index when that is not possible.
 */
#include "tools/samplehost/CapabilityPrinter.h"
#include "camfeed/client/ModuleClient.h"
#include "tools/samplehost/HostSession.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ov::samplehost {

namespace {

constexpr std::uint32_t kShownEntries = 12;  // of a value list
constexpr std::uint32_t kMaxEntries = 4096;  // larger lists are only counted

// Commands take their data argument as a 64-bit integer; going through the unsigned uintptr_t
// widens a 32-bit address with zeros instead of its sign bit.
std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Output is cut at 511 characters, because vsnprintf ends the text within the 512-byte buffer.
// Longer values must be joined as strings instead, as StringText does.
std::string Format(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Reads the value into `out` (zeroed first); "" on success, else the failure as text.
std::string Read(const camfeed::ObjectNode* node, std::uint32_t command, std::uint32_t capId, std::uint32_t dataType,
                 void* out, std::size_t size) {
    // `size` is used only for this zeroing and is not sent to the module, so the caller must pair
    // `dataType` with a buffer large enough for it. Zeroing also leaves the pointers in enum and
    // array records null, so the first read offers no element buffer.
    std::memset(out, 0, size);
    const std::int32_t r = camfeed::IssueCommand(node, command, capId, dataType, Ptr(out));
    return r == 0 ? std::string() : "(read failed: " + ResultText(r) + ")";
}

using Formatter = std::string (*)(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info);

std::string BooleanText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    // Eight bytes although only the first is tested; the formatters below likewise read into two
    // elements and print the first.
    std::uint8_t value[8];
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_BooleanPtr, value, sizeof value);
    return e.empty() ? (value[0] ? "true" : "false") : e;
}

std::string IntegerText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    std::int32_t value[2];
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_IntegerPtr, value, sizeof value);
    return e.empty() ? Format("%d", static_cast<int>(value[0])) : e;
}

std::string UnsignedText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    std::uint32_t value[2];
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_UnsignedPtr, value, sizeof value);
    return e.empty() ? Format("%u (0x%X)", value[0], value[0]) : e;
}

std::string FloatText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    double value[2];
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_FloatPtr, value, sizeof value);
    return e.empty() ? Format("%g", value[0]) : e;
}

std::string PointText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    TARNPointRecord value;
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_PointPtr, &value, sizeof value);
    return e.empty() ? Format("(%d, %d)", static_cast<int>(value.x), static_cast<int>(value.y)) : e;
}

std::string SizeText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    TARNSizeRecord value;
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_SizePtr, &value, sizeof value);
    return e.empty() ? Format("%u x %u", value.width, value.height) : e;
}

std::string StringText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    char value[1024];
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_StringPtr, value, sizeof value);
    // Forces an end within the buffer, so a value that fills all 1024 bytes can still be turned
    // into a string.
    value[sizeof value - 1] = '\0';
    return e.empty() ? "\"" + std::string(value) + "\"" : e;
}

std::string DateTimeText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    TARNDateTimeRecord v;
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_DateTimePtr, &v, sizeof v);
    // The record counts months from 0, so month 0 prints as 01 and 11 as 12; year and day are
    // printed as they come.
    return e.empty() ? Format("%04u-%02u-%02u %02u:%02u:%02u", v.year, v.month + 1u, v.day, v.hour, v.minute, v.second)
                     : e;
}

std::string RangeText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    TARNRangeRecord v;
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_RangePtr, &v, sizeof v);
    if (!e.empty()) return e;
    // With no steps there is no step position to show, only value and limits. Otherwise both
    // appear, for example "step 2 of 5, 0.5 in [0, 1]".
    if (v.stepCount == 0) return Format("%g in [%g, %g]", v.value, v.minimum, v.maximum);
    return Format("step %u of %u, %g in [%g, %g]", v.stepIndex, v.stepCount, v.value, v.minimum, v.maximum);
}

std::string ArrayText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    // Only the header is read: the count and entry size are shown, and the contents are never
    // fetched.
    TARNArrayRecord v;
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_ArrayPtr, &v, sizeof v);
    return e.empty() ? Format("array of %u x %u bytes", v.elementCount, static_cast<unsigned>(v.elementSize)) : e;
}

// The entries as texts, when the capability lists them; empty when it cannot.
std::vector<std::string> EnumEntries(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info,
                                     TARNEnumRecord header) {
    std::vector<std::string> entries;
    // The header comes from the module, so it is checked before it sizes a buffer. An entry must
    // fit the 32-bit integer used below, and the limits keep the block at 4096 x 4 = 16384 bytes
    // plus one. `header` is a by-value copy, so pointing it at the block leaves the caller's
    // record alone.
    if (!(info.operations & kOvTARNCapOperation_GetArray) || header.elementCount == 0 ||
        header.elementCount > kMaxEntries || header.elementSize == 0 || header.elementSize > 4)
        return entries;
    std::vector<std::uint8_t> block(static_cast<std::size_t>(header.elementCount) * header.elementSize + 1, 0);
    header.elements = block.data();
    if (camfeed::IssueCommand(node, kOvTARNCommand_CapGetArray, info.capId, kOvTARNDataType_EnumPtr,
                              Ptr(&header)) != 0)
        return entries;
    // For packed text the element count measures the block, not the number of texts. Five 1-byte
    // elements "A\0BC\0" give a 6-byte block: "A" moves `at` to 2, "BC" moves it to 5, and the
    // loop stops with two entries.
    if (header.elementKind == kOvTARNEnumElement_PackedText) {
        // NUL-separated texts; the block ends in a NUL of our own.
        for (std::size_t at = 0; at < block.size() - 1;) {
            const char* text = reinterpret_cast<const char*>(block.data() + at);
            entries.emplace_back(text);
            at += entries.back().size() + 1;
        }
        return entries;
    }
    for (std::uint32_t i = 0; i < header.elementCount; ++i) {
        std::uint32_t value = 0;
        // Entries of 1 to 4 bytes are copied over a zeroed integer, which on a little-endian
        // machine fills the low bytes: 34 12 gives 0x1234, printed as 4660. Negative entries would
        // print as large unsigned numbers.
        std::memcpy(&value, block.data() + static_cast<std::size_t>(i) * header.elementSize, header.elementSize);
        entries.push_back(Format("%u", value));
    }
    return entries;
}

std::string EnumText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    TARNEnumRecord header;
    std::string e = Read(node, kOvTARNCommand_CapGet, info.capId, kOvTARNDataType_EnumPtr, &header, sizeof header);
    if (!e.empty()) return e;
    const std::vector<std::string> entries = EnumEntries(node, info, header);
    if (entries.empty()) return Format("index %u of %u", header.currentIndex, header.elementCount);
    // The index is checked against the entries actually decoded, because for packed text
    // elementCount can be larger than the number of texts. Index 1 of "A" and "BC" gives "BC of
    // {A, BC}"; an index past the end is shown as a number.
    std::string text =
        header.currentIndex < entries.size() ? entries[header.currentIndex] : Format("index %u", header.currentIndex);
    text += " of {";
    for (std::size_t i = 0; i < entries.size() && i < kShownEntries; ++i) text += (i ? ", " : "") + entries[i];
    // Reached with 13 or more entries: the first 12 are listed, then the total.
    if (entries.size() > kShownEntries)
        text += Format(", ... %llu in all", static_cast<unsigned long long>(entries.size()));
    return text + "}";
}

// Ties a capability type to its printed name and formatter. A new type needs one row here; without
// it the type shows as "?" and its value as unknown.
struct TypeRow {
    std::uint32_t capType;
    const char* name;
    Formatter value;  // null: nothing to read
};

constexpr TypeRow kTypes[] = {
    {kOvTARNCapType_Process, "command", nullptr},
    {kOvTARNCapType_Boolean, "boolean", &BooleanText},
    {kOvTARNCapType_Integer, "integer", &IntegerText},
    {kOvTARNCapType_Unsigned, "unsigned", &UnsignedText},
    {kOvTARNCapType_Float, "float", &FloatText},
    {kOvTARNCapType_Point, "point", &PointText},
    {kOvTARNCapType_Size, "size", &SizeText},
    {kOvTARNCapType_String, "string", &StringText},
    {kOvTARNCapType_DateTime, "datetime", &DateTimeText},
    {kOvTARNCapType_Callback, "callback", nullptr},
    {kOvTARNCapType_Array, "array", &ArrayText},
    {kOvTARNCapType_Enum, "enum", &EnumText},
    {kOvTARNCapType_Range, "range", &RangeText},
    {kOvTARNCapType_Generic, "generic", nullptr},
};

const TypeRow* FindType(std::uint32_t capType) {
    for (const TypeRow& row : kTypes)
        if (row.capType == capType) return &row;
    return nullptr;
}

std::string OperationsText(std::uint32_t operations) {
    static constexpr struct {
        std::uint32_t bit;
        char letter;
    } kBits[] = {{kOvTARNCapOperation_Start, 'S'},
                 {kOvTARNCapOperation_Get, 'G'},
                 {kOvTARNCapOperation_Set, 'W'},
                 {kOvTARNCapOperation_GetArray, 'A'},
                 {kOvTARNCapOperation_GetDefault, 'D'}};
    // Each operation keeps its own position, with '-' for a missing one, so the column stays five
    // characters wide: Get and Set alone give "-GW--".
    std::string text;
    for (const auto& b : kBits) text += (operations & b.bit) ? b.letter : '-';
    return text;
}

}  // namespace

std::string CapabilityValueText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info) {
    const TypeRow* type = FindType(info.capType);
    if (!type) return "(unknown capability type)";
    // Tested before the Get operation, so commands and callbacks leave the value blank instead of
    // being reported as not readable. Only a readable capability with a formatter causes a command
    // to the module.
    if (!type->value) return "";
    if (!(info.operations & kOvTARNCapOperation_Get)) return "(not readable)";
    return type->value(node, info);
}

void PrintCapabilities(const camfeed::ObjectNode* node) {
    if (!node) return;
    // A copy: an event during a read may replace the node's list.
    const std::vector<TARNCapInfoRecord> list = node->capabilities;
    std::printf("  %zu capabilities (operations: S start, G get, W set, A get array, D get default)\n", list.size());
    for (const TARNCapInfoRecord& info : list) {
        // One byte longer than the field and zeroed, so a description that fills the whole field
        // still ends in a NUL.
        char description[kOvTARNCapDescriptionSize + 1] = {};
        std::memcpy(description, info.description, kOvTARNCapDescriptionSize);
        const TypeRow* type = FindType(info.capType);
        std::printf("  0x%04X %-8s %s %-32s %s\n", info.capId, type ? type->name : "?",
                    OperationsText(info.operations).c_str(), description, CapabilityValueText(node, info).c_str());
    }
}

}  // namespace ov::samplehost

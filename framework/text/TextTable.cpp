/*
 * Serves constant texts by id behind one atomic flag. Copy goes through Find, which answers null
 * until Build has raised the flag; nothing here lowers it again.
 */
#include "framework/text/TextTable.h"

#include <cstring>

#include "framework/text/DescriptionTexts.h"

namespace ov::text {

std::uint32_t TextTable::Build() {
    if (built_.load(std::memory_order_acquire) != 0) return 0;
    // The entries live in read-only data already; marking the table filled is all that is left.
    built_.exchange(1, std::memory_order_acq_rel);
    // Same answer as the early return, so callers cannot tell who filled the table.
    return 0;
}

const char* TextTable::Find(std::uint32_t id) const {
    if (!IsBuilt()) return nullptr;
    return FindDescriptionText(id);
}

TextStatus TextTable::Copy(std::uint32_t id, char* buffer, std::uint32_t size) const {
    const char* text = Find(id);
    if (text == nullptr) return {kErrorNoText, kLocationUnknownId};

    const std::size_t needed = std::strlen(text) + 1;
    // Texts are never cut short: "abc" needs 4 bytes, so size 4 succeeds and size 3 fails, leaving
    // an empty string.
    if (buffer == nullptr || size == 0 || needed > size) {
        if (buffer != nullptr && size != 0) buffer[0] = '\0';
        return {kErrorNoText, kLocationBufferTooSmall};
    }
    std::memcpy(buffer, text, needed);
    return {};
}

TextTable& ModuleTextTable() {
    // Initialised at compile time, so it is usable even during other static initialisation.
    static constinit TextTable table;
    return table;
}

}  // namespace ov::text

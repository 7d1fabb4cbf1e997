#pragma once
// The module-wide text table. The texts themselves are constant data; what changes is whether the
// table counts as filled: lookups answer nothing until the first module object open has built it.

#include <atomic>
#include <cstdint>

namespace ov::text {

// Result of a text copy: kind 0 is success; otherwise kind and location go to an error carrier.
struct TextStatus {
    std::uint32_t kind = 0;
    std::uint32_t location = 0;  // (source unit << 16) | line, diagnostic only

    bool Ok() const { return kind == 0; }
    explicit operator bool() const { return Ok(); }
};

class TextTable {
public:
    static constexpr std::uint32_t kErrorNoText = 6;  // unknown id, table not filled, or buffer too small
    static constexpr std::uint32_t kLocationUnknownId = (0x33u << 16) | 1;
    static constexpr std::uint32_t kLocationBufferTooSmall = (0x33u << 16) | 2;

    constexpr TextTable() = default;
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // Fills the table once; later calls return at once. The answer is not meaningful to callers.
    std::uint32_t Build();
    bool IsBuilt() const { return built_.load(std::memory_order_acquire) != 0; }

    // The text of an id, or nullptr before Build or when the id has no text.
    const char* Find(std::uint32_t id) const;

    // Copies the text of `id` and its NUL into `buffer` (`size` bytes).
    // No text (or not built yet): kind 6, buffer untouched.
    // Text + NUL larger than `size`, null buffer or size 0: kind 6; a usable buffer is left holding "".
    TextStatus Copy(std::uint32_t id, char* buffer, std::uint32_t size) const;

private:
    std::atomic<std::int32_t> built_{0};
};

// The one table of the loaded module, shared by every resource manager.
TextTable& ModuleTextTable();

}  // namespace ov::text

#include "device/jpeg/JpegHuffman.h"

#include <vector>

namespace ov::jpeg {
namespace {

constexpr std::int32_t kRoot = 256;
// A subtree for which neither a code nor a free node is left.
constexpr std::int32_t kNoNodeSymbol = 1;

struct PendingChild {
    std::int32_t* slot;
    unsigned depth;
};

}  // namespace

void BuildTree(JpegHuffmanTable& t) {
    unsigned left[17] = {};
    for (unsigned d = 1; d <= 16; ++d) left[d] = t.counts[d - 1];
    std::size_t nextSymbol = 0;
    std::uint32_t nextNode = kRoot + 1;  // the root is taken

    // Depth first, child 0 before child 1, so that each length's codes are handed out left to right.
    // An explicit stack: a table of many codes would otherwise recurse thousands of levels deep.
    std::vector<PendingChild> pending;
    pending.reserve(t.codes + 2);
    pending.push_back({&t.child1[0], 1});
    pending.push_back({&t.child0[0], 1});
    while (!pending.empty()) {
        const PendingChild p = pending.back();
        pending.pop_back();
        if (p.depth <= 16 && left[p.depth] > 0 && nextSymbol < t.symbols.size()) {
            --left[p.depth];
            *p.slot = t.symbols[nextSymbol++];
        } else if (nextNode < t.nodeLimit) {
            const std::uint32_t node = nextNode++;
            *p.slot = static_cast<std::int32_t>(node);
            pending.push_back({&t.child1[node - kRoot], p.depth + 1});
            pending.push_back({&t.child0[node - kRoot], p.depth + 1});
        } else {
            *p.slot = kNoNodeSymbol;
        }
    }
    t.nextNode = nextNode;
}

bool DecodeSymbol(const JpegHuffmanTable& t, JpegBitReader& bits, std::uint8_t& symbol) {
    std::int32_t node = kRoot;
    for (;;) {
        std::uint32_t bit = 0;
        if (!bits.Bit(bit)) return false;
        const std::size_t index = static_cast<std::size_t>(node - kRoot);
        if (index >= t.child0.size()) return false;  // cannot happen with a built tree
        const std::int32_t child = bit ? t.child1[index] : t.child0[index];
        if (child <= 255) {
            symbol = static_cast<std::uint8_t>(child);
            return true;
        }
        // Children are always nodes taken after their parent, so the walk ends.
        if (child <= node) return false;
        node = child;
    }
}

}  // namespace ov::jpeg

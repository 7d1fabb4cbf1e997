/*
 * Picks the MCU geometry and output routine for a scan by looking up its component count, sampling
 * bytes and first identifier in a constant table. SelectLayout copies the matching row into its
 * result, and BlockComponent later works from that result alone to tell which component a block
 * belongs to.
 */
#include "device/jpeg/JpegLayout.h"

namespace ov::jpeg {
namespace {

// First component identifier of a three-component scan whose components are copied without conversion.
constexpr std::uint8_t kDirectId = 72;

enum class IdRule : std::uint8_t { Any, Direct, NotDirect };

struct LayoutRow {
    std::uint8_t scanCount;
    std::uint32_t samplingKey;  // one component: its byte; three: first << 16 | second << 8 | third
    IdRule idRule;
    std::uint8_t mcuWidth;
    std::uint8_t mcuHeight;
    std::uint8_t blocks;
    std::uint8_t hFactor;
    std::uint8_t vFactor;
    JpegRoutine routine;
    std::uint8_t outputComponents;
};

// BlockComponent relies on every Colour row having hFactor x vFactor + 2 blocks, as in 2 x 2 + 2 =
// 6.
constexpr LayoutRow kLayouts[] = {
    {1, 0x11, IdRule::Any, 8, 8, 1, 1, 1, JpegRoutine::Grey, 1},
    {3, 0x111111, IdRule::Direct, 8, 8, 3, 1, 1, JpegRoutine::Direct, 3},
    {3, 0x111111, IdRule::NotDirect, 8, 8, 3, 1, 1, JpegRoutine::Colour, 3},
    {3, 0x211111, IdRule::Any, 16, 8, 4, 2, 1, JpegRoutine::Colour, 3},
    {3, 0x221111, IdRule::Any, 16, 16, 6, 2, 2, JpegRoutine::Colour, 3},
};

bool IdMatches(IdRule rule, std::uint8_t id) {
    switch (rule) {
    case IdRule::Direct:
        return id == kDirectId;
    case IdRule::NotDirect:
        return id != kDirectId;
    default:
        return true;
    }
}

}  // namespace

JpegMcuLayout SelectLayout(std::uint8_t scanCount, const std::uint8_t (&sampling)[3], std::uint8_t firstId) {
    // Sampling bytes 0x22, 0x11, 0x11 give 0x221111, the 16 x 16 row. With one component the other
    // two bytes are ignored.
    const std::uint32_t key =
        scanCount == 1 ? sampling[0]
                       : (std::uint32_t{sampling[0]} << 16) | (std::uint32_t{sampling[1]} << 8) | sampling[2];
    JpegMcuLayout layout;
    for (const LayoutRow& row : kLayouts) {
        if (row.scanCount != scanCount || row.samplingKey != key || !IdMatches(row.idRule, firstId)) continue;
        layout.valid = true;
        layout.width = row.mcuWidth;
        layout.height = row.mcuHeight;
        layout.blocks = row.blocks;
        layout.hFactor = row.hFactor;
        layout.vFactor = row.vFactor;
        layout.routine = row.routine;
        layout.outputComponents = row.outputComponents;
        break;
    }
    return layout;
}

std::uint8_t BlockComponent(const JpegMcuLayout& layout, std::uint8_t block) {
    // Grey and Direct rows hold one block per component, so the block number is the component.
    if (layout.routine != JpegRoutine::Colour) return block;
    // Luminance blocks first, then one Cb and one Cr block.
    const std::uint8_t luma = static_cast<std::uint8_t>(layout.hFactor * layout.vFactor);
    // With factors 2 x 2 luma is 4: blocks 0 to 3 give 0, block 4 gives 1, block 5 gives 2.
    return block < luma ? 0 : static_cast<std::uint8_t>(block - luma + 1);
}

}  // namespace ov::jpeg

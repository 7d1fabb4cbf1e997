/*
 * Serves the second family's picture styles from blocks kept in cam.dataBlocks. A style's block is
 * made from its factory content the first time a handler asks for the current one; after that
 * reads, writes and the information block work on the stored bytes. A write or a delete also goes
 * through MarkChanged, which tells the host through the changed-styles property. Bad style numbers
 * and flags are refused before any block is made or altered.
 */
#include "sim/camera/CurlewPictureStyles.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "sim/camera/VendorOperations.h"
#include "sim/ptp/PtpCodes.h"

namespace ov::sim::curlew {

namespace {

constexpr std::size_t kDataBlockSize = 610;
constexpr std::size_t kInfoBlockSize = 39;
constexpr std::size_t kKindOffset = 2;
constexpr std::size_t kNameOffset = 3;
constexpr std::size_t kNameSize = 20;
constexpr std::size_t kShortFormComplete = 30;
constexpr std::size_t kLongFormComplete = 31;
constexpr std::size_t kParametersOffset = 32;
constexpr std::size_t kInfoNameSize = 35;
// The camera's data blocks of picture styles, by this key and the style number.
constexpr std::uint32_t kStyleBlockKey = 0x90CC0000;

struct PresetStyle {
    std::uint32_t number;
    const char* name;
};
constexpr PresetStyle kPresetStyles[] = {{1, "Standard"}, {2, "Neutral"},   {3, "Vivid"}, {4, "Monochrome"},
                                         {5, "Portrait"}, {6, "Landscape"}, {7, "Flat"}};
constexpr std::uint32_t kFirstCustomStyle = 201;
constexpr std::uint32_t kLastCustomStyle = 209;

const PresetStyle* FindPreset(std::uint32_t style) {
    for (const auto& p : kPresetStyles)
        if (p.number == style) return &p;
    return nullptr;
}
bool IsCustom(std::uint32_t style) { return style >= kFirstCustomStyle && style <= kLastCustomStyle; }
bool IsKnown(std::uint32_t style) { return FindPreset(style) || IsCustom(style); }

// What the camera left the factory with: a preset style complete, a custom one only its head.
std::vector<std::uint8_t> FactoryBlock(std::uint32_t style) {
    std::vector<std::uint8_t> b(kDataBlockSize, 0);
    b[0] = static_cast<std::uint8_t>(style);
    b[1] = static_cast<std::uint8_t>(style >> 8);
    b[kKindOffset] = IsCustom(style) ? 1 : 0;
    if (const PresetStyle* preset = FindPreset(style)) {
        std::memcpy(&b[kNameOffset], preset->name, std::min(std::strlen(preset->name), kNameSize));
        b[kShortFormComplete] = 1;
        b[kLongFormComplete] = 1;
        // Parameter bytes follow a pattern, cut to 8 bits, that shifts with the style: at byte 32
        // style 1 holds 32 * 7 + 1 = 225 and style 2 holds 226.
        for (std::size_t i = kParametersOffset; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + style);
    }
    return b;
}

// The reference is to the stored block, so writing through it changes what later reads return.
// Style 201 (0xC9) is kept under 0x90CC00C9.
std::vector<std::uint8_t>& CurrentBlock(SimCamera& cam, std::uint32_t style) {
    auto [it, fresh] = cam.dataBlocks.try_emplace(kStyleBlockKey | style);
    if (fresh) it->second = FactoryBlock(style);
    return it->second;
}

// The camera lists the style among the changed ones and announces the list.
void MarkChanged(SimCamera& cam, std::uint32_t style) {
    // Starts from the values already listed, so styles changed earlier stay in the list and a
    // repeated change adds no duplicate. ChangePropertyForm queues the event; SetInitialProperty
    // then sets the current value without a second one.
    std::vector<PropValue> changed = cam.Describe(ptp::dpc::kChangedImagetone).values;
    PropValue entry = PropValue::Num(style);
    if (std::find(changed.begin(), changed.end(), entry) == changed.end()) changed.push_back(entry);
    cam.ChangePropertyForm(ptp::dpc::kChangedImagetone, changed);
    cam.SetInitialProperty(ptp::dpc::kChangedImagetone, entry);
}

PtpAnswer Refused() { return PtpAnswer::Code(ptp::kInvalidParameter); }

}  // namespace

PtpAnswer ReadPictureStyle(SimCamera& cam, const PtpRequest& r) {
    std::uint32_t style = r.Param(0);
    if (!IsKnown(style) || r.Param(1) > 1) return Refused();
    // Factory data is built afresh and leaves the stored block alone.
    return vendor::Data(r.Param(1) == 1 ? FactoryBlock(style) : CurrentBlock(cam, style));
}

PtpAnswer WritePictureStyle(SimCamera& cam, const PtpRequest& r) {
    std::uint32_t style = r.Param(0);
    // The short form takes at most 609 bytes, the long form 610. Fewer bytes overwrite just the
    // head of the block, and the rest keeps its earlier content.
    std::size_t longest = r.Param(2) == 0 ? kDataBlockSize - 1 : kDataBlockSize;
    if (!IsKnown(style) || r.Param(2) > 1 || r.dataOut.empty() || r.dataOut.size() > longest) return Refused();
    std::vector<std::uint8_t>& block = CurrentBlock(cam, style);
    std::copy(r.dataOut.begin(), r.dataOut.end(), block.begin());
    MarkChanged(cam, style);
    return vendor::Ok();
}

PtpAnswer DeletePictureStyle(SimCamera& cam, const PtpRequest& r) {
    std::uint32_t style = r.Param(0);
    if (!IsCustom(style)) return Refused();
    // Nothing is written in its place: the next CurrentBlock call finds no entry and makes the
    // head-only factory block again.
    cam.dataBlocks.erase(kStyleBlockKey | style);
    MarkChanged(cam, style);
    return vendor::Ok();
}

PtpAnswer PictureStyleInfo(SimCamera& cam, const PtpRequest& r) {
    std::uint32_t style = r.Param(0);
    if (!IsKnown(style)) return Refused();
    const std::vector<std::uint8_t>& block = CurrentBlock(cam, style);
    std::vector<std::uint8_t> info(kInfoBlockSize, 0);
    info[0] = block[0];
    info[1] = block[1];
    info[2] = block[kKindOffset];
    info[3] = (block[kShortFormComplete] == 1 || block[kLongFormComplete] == 1) ? 1 : 0;
    // The 20 name bytes go into a 35-byte field at 4, which ends at the block's 39th byte; the 15
    // bytes left over stay zero.
    std::copy_n(block.begin() + kNameOffset, std::min(kNameSize, kInfoNameSize), info.begin() + 4);
    return vendor::Data(std::move(info));
}

}  // namespace ov::sim::curlew

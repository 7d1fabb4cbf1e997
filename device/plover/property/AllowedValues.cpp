/*
 * Translates property values between the camera's codes or labels and the module's own numbers,
 * with one list per property index. Build fills the process-wide map from kValueListSources; until
 * it has run, or for an integer property with no list, numbers pass through by plain conversion.
 * The four typed lookups first check that the property's type suits them, then scan the list in
 * order and take the first match. LookupAllowedValue is the untyped entrance: it picks one of them
 * by direction and property type and moves the values with memcpy.
 */
#include "device/plover/property/AllowedValues.h"
#include "device/plover/property/PropertyTable.h"
#include "device/plover/property/ValueListData.h"
#include <cstring>

namespace ov::device {

namespace {

enum class ListKind { kNone, kNumeric, kString };

// What a lookup of this index may do: nothing (unknown or untranslatable type), numbers or labels.
ListKind KindOf(std::uint16_t index) {
    PtpType type = GetPropertyDataType(index);
    if (type == PtpType::kString) return ListKind::kString;
    return IsPtpInteger(type) ? ListKind::kNumeric : ListKind::kNone;
}

}  // namespace

// Each list is assembled in a local record and then moved over the old one, so a rebuild replaces
// a list whole instead of appending to it.
void AllowedValueMap::Build(std::int32_t /*modelFlags: every supported model shares these lists*/) {
    for (const ValueListSource& src : kValueListSources) {
        PtpType type = GetPropertyDataType(src.index);
        if (type == PtpType::kNone) return;
        ValueListRecord rec;
        rec.dataType = type;
        if (type == PtpType::kString) {
            for (const LabelCode& l : src.labels) {
                // Entries past the 128th are dropped without notice, so lookups cannot find them.
                if (rec.entries.size() == kValueListMaxEntries) break;
                ValueListEntry e;
                e.moduleValue = l.moduleValue;
                // At most 254 characters are copied into a zeroed array, so the last byte stays
                // NUL however long the source is.
                std::strncpy(e.label.data(), l.label, kValueLabelSize - 1);
                rec.entries.push_back(e);
            }
        } else {
            for (const ValueCode& c : src.codes) {
                if (rec.entries.size() == kValueListMaxEntries) break;
                ValueListEntry e;
                e.moduleValue = c.moduleValue;
                e.cameraValue = c.cameraValue;
                rec.entries.push_back(e);
            }
        }
        lists_[src.index] = std::move(rec);
    }
}

// The pointer leads into the map itself; a later Build assigns over the same record, so references
// to its entries do not outlast a rebuild.
const ValueListRecord* AllowedValueMap::Find(std::int32_t index) const {
    auto it = lists_.find(index);
    return it == lists_.end() ? nullptr : &it->second;
}

bool AllowedValueMap::CameraToModule(std::uint16_t index, std::uint64_t camera, std::int32_t& module) const {
    if (KindOf(index) != ListKind::kNumeric) return false;
    const ValueListRecord* list = Find(index);
    if (!list) {
        // The low 32 bits are kept bit for bit: 0xFFFFFFFF, a widened INT8 reading of -1, comes
        // out as -1.
        module = static_cast<std::int32_t>(static_cast<std::uint32_t>(camera));
        return true;
    }
    // All 64 bits are compared, so a listed INT8 code of -1 matches a reading only if it is stored
    // as 0x00000000FFFFFFFF.
    for (const auto& e : list->entries)
        if (e.cameraValue == camera) {
            module = e.moduleValue;
            return true;
        }
    return false;
}

bool AllowedValueMap::ModuleToCamera(std::uint16_t index, std::int32_t module, std::uint64_t& camera) const {
    if (KindOf(index) != ListKind::kNumeric) return false;
    const ValueListRecord* list = Find(index);
    if (!list) {
        // Sign-extended to 64 bits; a caller that writes fewer bytes takes the low ones, which
        // still hold the negative value.
        camera = static_cast<std::uint64_t>(static_cast<std::int64_t>(module));
        return true;
    }
    for (const auto& e : list->entries)
        if (e.moduleValue == module) {
            camera = e.cameraValue;
            return true;
        }
    return false;
}

bool AllowedValueMap::LabelToModule(std::uint16_t index, const char* label, std::int32_t& module) const {
    if (!label || KindOf(index) != ListKind::kString) return false;
    const ValueListRecord* list = Find(index);
    if (!list) return true;
    for (const auto& e : list->entries)
        if (std::strncmp(e.label.data(), label, kValueLabelSize) == 0) {
            module = e.moduleValue;
            return true;
        }
    return false;
}

bool AllowedValueMap::ModuleToLabel(std::uint16_t index, std::int32_t module,
                                    std::span<char, kValueLabelSize> label) const {
    if (KindOf(index) != ListKind::kString) return false;
    const ValueListRecord* list = Find(index);
    if (!list) return true;
    for (const auto& e : list->entries)
        if (e.moduleValue == module) {
            // Copies all 255 bytes with their zero tail, so the caller's buffer needs no clearing
            // first.
            std::memcpy(label.data(), e.label.data(), kValueLabelSize);
            return true;
        }
    return false;
}

AllowedValueMap& AllowedValues() {
    static AllowedValueMap map;
    return map;
}

void BuildValueLists(std::int32_t modelFlags) { AllowedValues().Build(modelFlags); }

bool LookupAllowedValue(std::uint16_t index, const void* in, void* out, std::uint8_t direction) {
    if (!in || !out) return false;
    const AllowedValueMap& map = AllowedValues();
    bool isString = GetPropertyDataType(index) == PtpType::kString;
    if (direction == static_cast<std::uint8_t>(LookupDirection::kCameraToModule)) {
        std::int32_t module;
        bool ok;
        if (isString) {
            // LabelToModule answers true without writing when there is no list, so module must
            // start from the bytes in out or an uninitialized value would be copied back.
            std::memcpy(&module, out, sizeof module);  // left as it was when nothing is found
            ok = map.LabelToModule(index, static_cast<const char*>(in), module);
        } else {
            std::uint64_t camera;
            std::memcpy(&camera, in, sizeof camera);
            ok = map.CameraToModule(index, camera, module);
        }
        if (ok) std::memcpy(out, &module, sizeof module);
        return ok;
    }
    // Every direction other than 1 is handled from here on, not just 0.
    std::int32_t module;
    std::memcpy(&module, in, sizeof module);
    if (isString)
        return map.ModuleToLabel(index, module,
                                 std::span<char, kValueLabelSize>(static_cast<char*>(out), kValueLabelSize));
    std::uint64_t camera;
    if (!map.ModuleToCamera(index, module, camera)) return false;
    std::memcpy(out, &camera, sizeof camera);
    return true;
}

}  // namespace ov::device

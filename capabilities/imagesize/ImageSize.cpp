#include "capabilities/imagesize/ImageSize.h"

#include <vector>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// Labels by size code: the JPEG size's text and the RAW size's; codes beyond the table take the
// last row's texts.
struct SizeLabel {
    u32 code;
    u16 jpegText;
    u16 rawText;
};
constexpr SizeLabel kSizeLabels[] = {
    {0, 18981, 18981},   // "L(6048*4024)"
    {1, 18982, 18982},   // "M(4528*3016)"
    {2, 18983, 18983},   // "S(3024*2016)"
    {3, 18804, 18804},   // "L(3936*2624)"
    {4, 18805, 18805},   // "M(2944*1968)"
    {5, 18806, 18806},   // "S(1968*1312)"
    {6, 18984, 18984},   // "L(4016*4016)"
    {7, 18985, 18985},   // "M(3008*3008)"
    {8, 18986, 18986},   // "S(2000*2000)"
    {9, 18967, 18967},   // "L(6048*3400)"
    {10, 18968, 18968},  // "M(4528*2544)"
    {11, 18969, 18969},  // "S(3024*1696)"
    {12, 18940, 18981},  // "3840*2160", RAW "L(6048*4024)"
    {13, 18891, 18981},  // "1920*1080", RAW "L(6048*4024)"
    {14, 18941, 18941},  // "L(8256*5504)"
    {15, 18942, 18942},  // "M(6192*4128)"
    {16, 18943, 18943},  // "S(4128*2752)"
    {17, 18944, 18944},  // "L(5408*3600)"
    {18, 18945, 18945},  // "M(4048*2696)"
    {19, 18946, 18946},  // "S(2704*1800)"
    {20, 18947, 18947},  // "L(6880*5504)"
    {21, 18948, 18948},  // "M(5152*4120)"
    {22, 18949, 18949},  // "S(3440*2752)"
    {23, 18953, 18953},  // "L(5504*5504)"
    {24, 18954, 18954},  // "M(4128*4128)"
    {25, 18955, 18955},  // "S(2752*2752)"
    {26, 18963, 18963},  // "L(8256*4640)"
    {27, 18964, 18964},  // "M(6192*3480)"
    {28, 18965, 18965},  // "S(4128*2320)"
};
constexpr SizeLabel kOtherSize = {0, 18916, 18981};  // "L(5568*3712)", RAW "L(6048*4024)"

const SizeLabel& LabelOf(u32 code) {
    for (const SizeLabel& row : kSizeLabels) {
        if (row.code == code) return row;
    }
    return kOtherSize;
}

}  // namespace

// --- What both share ---

bool COvCapImageSizeList::RebuildValueList() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    Entries().clear();
    value_ = static_cast<u32>(record.list.current);
    for (i32 listed : ListedValues(record)) {
        const auto code = static_cast<u32>(listed);
        const SizeLabel& label = LabelOf(code);
        Entries().push_back(EnumEntry{code, column_ == Column::Jpeg ? label.jpegText : label.rawText});
    }
    GetPackedStringSize();
    const u32 current = IndexOf(value_);
    if (current < ListSize()) {
        SetCurrentIndex(current);
    } else {
        SetCurrentIndex(0);  // an empty list keeps no current entry
        if (ListSize() > 0) value_ = ValueAt(0);
    }
    const u32 defaultIndex = IndexOf(static_cast<u32>(record.list.defaultValue));
    SetDefaultIndex(defaultIndex < ListSize() ? defaultIndex : 0);
    return true;
}

bool COvCapImageSizeList::TakePushed(i32) {
    const std::vector<u32> codes = ListedValues(*this);
    const u32 value = value_;
    const CapabilityDescription before = Description();
    if (!RebuildValueList()) return false;
    UpdateAvailability();
    PropertyChanges changes;
    changes.value = value_ != value;
    if (changes.value && !NotifyObservers()) return false;
    changes.list = codes != ListedValues(*this);
    changes.operations = Description().operations != before.operations;
    changes.visibility = Description().visibility != before.visibility;
    // The JPEG size reports its operations as 4, the RAW size as 267 (their descriptors).
    SendChangeEvent(changes, 1);
    return true;
}

bool COvCapImageSizeList::WriteToDevice() { return WriteCurrentEntry(*this, Links(), value_); }

// --- JPEG size ---

bool COvCapImageSize::FirstEvaluation() {
    spotLock_ = false;
    if (!OnIDChanged(kOvCapId_SpotWBMode, 0)) return false;
    // A camera that cannot tell leaves an empty list, not a failed Initialize. Set stays as the
    // empty list left it until the next availability run.
    RebuildValueList();
    return true;
}

void COvCapImageSize::UpdateAvailability() { GrantSet(*this, ListSize() != 1 && !spotLock_); }

bool COvCapImageSize::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_SpotWBMode) return true;
    const CapabilityDescription before = Description();
    spotLock_ = Links().SiblingValue(kOvCapId_SpotWBMode) == 1;
    UpdateAvailability();
    PropertyChanges changes;
    changes.operations = Description().operations != before.operations;
    changes.visibility = Description().visibility != before.visibility;
    SendChangeEvent(changes, notify);
    return true;
}

// --- RAW size ---

bool COvCapRawImageSize::FirstEvaluation() {
    recording_ = false;
    spot_ = false;
    RebuildValueList();  // as the JPEG size
    if (!OnIDChanged(kOvCapId_SpotWBMode, 0)) return false;
    return NotifyFirstValue();
}

void COvCapRawImageSize::UpdateAvailability() { GrantSet(*this, !recording_ && !spot_); }

bool COvCapRawImageSize::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_MovRecInCardStatus && capabilityId != kOvCapId_SpotWBMode) return true;
    const u32 before = Operations();
    recording_ = Links().SiblingValue(kOvCapId_MovRecInCardStatus) == 1;
    spot_ = Links().SiblingValue(kOvCapId_SpotWBMode) == 1;
    UpdateAvailability();
    // A sibling's change is reported as 4, not as the push's 267.
    if (Operations() != before && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- Class rows ---

std::span<const ClassRow> ImageSizeClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapImageSize, kOvCapId_ImageSize>(),
        OwnClassRow<COvCapRawImageSize, kOvCapId_RawImageSize>(),
    };
    return rows;
}

}  // namespace ov

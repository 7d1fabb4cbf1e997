/*
 * Keeps the F0 value tied to the lens number it belongs to. Reading fetches the number first,
 * passes it to the sibling capability, then refreshes the list; writing sends the number before
 * the value.
 */
#include "capabilities/exposure/EnumeratedSettings.h"

#include "capabilities/PropertyClassFamilies.h"
#include "contracts/CapabilityIds.h"

namespace ov {

bool COvCapF0Manual::RefreshEnumFromDevice() {
    PropertyLinks& links = Links();
    DeviceValueRecord lens = links.Request();
    if (!links.CallDevice(*this, WrapperPosition::GetManualSetLensNo, lens)) return false;
    auto* lensNumber = static_cast<IOvTransInteger*>(links.Sibling(kOvCapId_ManualSetLensNo));
    // An equal number is not set again, and a missing sibling is skipped; only a refused SetValue
    // stops the read, with the sibling's error copied here.
    if (lensNumber != nullptr && lensNumber->GetValue() != lens.value.current &&
        !lensNumber->SetValue(lens.value.current)) {
        Error().CopyFrom(lensNumber);
        return false;
    }
    DeviceValueRecord record = links.Request();
    if (!links.CallDevice(*this, Descriptor().getSlot, record)) return false;
    RefreshList(record);
    return true;
}

bool COvCapF0Manual::WriteToDevice() {
    PropertyLinks& links = Links();
    DeviceValueRecord lens = links.Request();
    lens.value.current = links.SiblingValue(kOvCapId_ManualSetLensNo);
    // If the number cannot be written, the value is not sent either.
    if (!links.CallDevice(*this, WrapperPosition::SetManualSetLensNo, lens)) return false;
    return COvPropertyCap::WriteToDevice();
}

bool COvCapF0Manual::TakePushed(i32) {
    const u32 value = CachedValue();
    if (!RefreshEnumFromDevice()) return false;
    // An unchanged value succeeds without telling the observers.
    return CachedValue() == value || NotifyObservers();
}

std::span<const ClassRow> EnumeratedExposureClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapF0Manual, kOvCapId_F0Manual>(),
    };
    return rows;
}

}  // namespace ov

#include "capabilities/curlew/exposure/ExposureMode.h"

#include <algorithm>
#include <span>

#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

constexpr i32 kLiveViewOn = 1;

}  // namespace

bool COvCapExposureMode::FirstEvaluation() {
    liveView_ = false;
    listStale_ = true;
    if (!ReadFromDevice()) return false;
    return NotifyFirstValue();
}

bool COvCapExposureMode::RebuildValueList() {
    const std::span<const ListEntry> modes = Descriptor().fixedList;
    // The descriptor lists the modes in order; live view keeps only the first four (0 to 3).
    const std::size_t count = liveView_ ? std::min(kOvExposureModesWhileRestricted, modes.size()) : modes.size();
    Values().clear();
    for (const ListEntry& mode : modes.first(count)) Values().push_back(mode.value);
    SetDefaultIndex(IndexOf(0));
    listStale_ = false;
    return true;
}

bool COvCapExposureMode::ReadFromDevice() {
    if (listStale_ && !RebuildValueList()) return false;
    bool listed = false;
    return ReadListedMode(listed);  // a mode the list lacks leaves the held one
}

bool COvCapExposureMode::WriteToDevice() {
    // The value is kept once the camera took it.
    if (!WriteListedEntry(*this, Links())) return false;
    value_ = ValueAt(CurrentIndex());
    return true;
}

bool COvCapExposureMode::TakePushed(i32 value) {
    bool taken = false;
    return TakeListedMode(value, CurrentIndex(), taken);
}

bool COvCapExposureMode::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_LiveViewStatus) return true;
    const bool liveView = Links().SiblingValue(kOvCapId_LiveViewStatus) == kLiveViewOn;
    if (liveView == liveView_) return true;
    liveView_ = liveView;
    listStale_ = true;
    RebuildValueList();
    if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

}  // namespace ov::curlew

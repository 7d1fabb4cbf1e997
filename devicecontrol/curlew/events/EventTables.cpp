// clang-format off
// (data tables: one row per line)
#include "devicecontrol/curlew/events/EventTables.h"

#include <algorithm>
#include <iterator>

#include "contracts/CapabilityIds.h"
#include "devicecontrol/HostEvents.h"

namespace ov::curlew::events {
namespace {

using enum EventAction;
using ov::events::RelayData;

constexpr EventRow kEventRows[] = {
    {{96, ObjectAdded, 0, RelayData::First, 0}},
    {{98, PropertyChanged, 0, RelayData::First, 0}},
    {{110, CapabilityChanged, 0, RelayData::First, 0}},
    {{128, Relay, 264, RelayData::Second, 0}},
    {{129, VideoObjectAdded, ov::events::kModuleEventVideoObjectAdded, RelayData::First, 0}},
    {{130, Relay, 266, RelayData::Second, 0}},  // the recording interrupted
};
static_assert(ov::events::EventRowsAscend<EventRow>(kEventRows));

// Capabilities whose value changes (set A) and allowed-value changes (set B: A without the blinking
// status) the host is not told of.
constexpr std::uint32_t kSilentValueChanges[] = {
    kOvCapId_ExposureStatus, kOvCapId_CompressionLevel, kOvCapId_ShutterSpeed,    kOvCapId_Aperture,
    kOvCapId_FlexibleProgram, kOvCapId_WBMode,          kOvCapId_FocusAreaMode,   kOvCapId_InternalFlxMode,
    kOvCapId_AFMode,          kOvCapId_LiveViewStatus,  kOvCapId_ChangedImagetone, kOvCapId_AFModeAtLiveView,
    kOvCapId_BlinkingStatus,  kOvCapId_MovieWindNoiseReduction,
};

}  // namespace

std::span<const EventRow> EventRows() { return kEventRows; }

bool IsSilentCapability(std::uint32_t capability, bool allowedValues) {
    if (allowedValues && capability == kOvCapId_BlinkingStatus) return false;
    return std::find(std::begin(kSilentValueChanges), std::end(kSilentValueChanges), capability) !=
           std::end(kSilentValueChanges);
}

}  // namespace ov::curlew::events

/*
 * Implements the measured white-balance presets: a preset number held in the module, the red and
 * blue gains read for that number, and a host record that sends gains and a data block to the
 * camera. The number drives the gains: when it changes, each gain reads the camera again with the
 * number as a parameter. Both gains share one class and one device call, and differ in which 16
 * bits of the answered words they take. The preset data depends on the recording status alone for
 * its Set permission.
 */
#include "capabilities/curlew/wbpresets/WBPresets.h"

#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/SetConditions.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/ErrorKinds.h"
#include "contracts/TarnRecords.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

using namespace descriptor_rows;

// The largest gains word and preset block the camera takes.
constexpr u32 kMaxPresetGains = 0x07FF07FF;
// A block of exactly 13440 bytes is still accepted; the check in COvCapWBPresetData::WriteToDevice
// refuses from 13441 on.
constexpr u32 kMaxPresetBlockBytes = 13440;

// The gain of a word's half: g / 256.
constexpr double kGainUnit = 256.0;

// What sets one gain apart from the other, so that COvCapWBGain needs no branch on its colour.
struct GainChannel {
    u32 capabilityId;
    u32 shift;  // of the 16 bits in the camera's words
    // The gain whose change makes this one read again.
    u32 otherGain;
};
constexpr GainChannel kGainChannels[] = {
    {kOvCapId_WBGainRed, 16, kOvCapId_WBGainBlue},
    {kOvCapId_WBGainBlue, 0, kOvCapId_WBGainRed},
};

// An id that is not in the table gets the red channel, so a further gain needs its own row in
// kGainChannels before it is bound to COvCapWBGain.
constexpr GainChannel ChannelOf(u32 capabilityId) {
    for (const GainChannel& channel : kGainChannels) {
        if (channel.capabilityId == capabilityId) return channel;
    }
    return kGainChannels[0];
}

constexpr ListEntry kPresetNumberList[] = {{0, 18206}, {1, 18207}};

// Builds the descriptor of one gain. There is a get slot and no set slot, and both gains use the
// same one. The starting range has 2048 positions from 0 to 2047 / 256 = 7.99609375, which makes
// one position 1 / 256; the starting gain 1 matches the raw value 256 in the class.
constexpr PropertyClassDescriptor Gain(std::uint32_t classId, std::uint16_t capabilityId, const char* name,
                                       std::uint16_t textId, std::uint16_t otherGain) {
    return PropertyClassDescriptor{.classId = classId, .capabilityId = capabilityId, .name = name, .family = CapFamily::Range,
            .unit = kCamletPropertyUnit, .textId = textId, .visibility = 4, .operations = 2, .getSlot = WrapperPosition::GetWBGain,
            .siblings = {Observe(kOvCapId_WBPresetNumber), WatchOnly(otherGain)},
            .initial = Range(0, 2047 / kGainUnit, 2048, 1, 1),
            .rule = AvailabilityRule::Own, .push = PushVariant::Own, .ownBehaviour = true};
}

// The preset number has neither a get nor a set slot, as it is not exchanged with the camera, and
// takes its entries from the fixed list. The preset data has a set slot only.
const PropertyClassDescriptor kDescriptors[] = {
    {.classId = 0x15082, .capabilityId = kOvCapId_WBPresetNumber, .name = "COvCapWBPresetNumber",
     .family = CapFamily::EnumPackedString, .unit = kCamletPropertyUnit, .textId = 18200, .visibility = 4, .operations = 14,
     .initial = Value(0, 0),
     .fixedList = kPresetNumberList,
     .init = {{InitStep::BuildList}},
     .ownBehaviour = true},
    Gain(0x15091, kOvCapId_WBGainRed, "COvCapWBGainRed", 19100, kOvCapId_WBGainBlue),
    Gain(0x15092, kOvCapId_WBGainBlue, "COvCapWBGainBlue", 19200, kOvCapId_WBGainRed),
    {.classId = 0x15123, .capabilityId = kOvCapId_WBPresetData, .name = "COvCapWBPresetData",
     .family = CapFamily::Record, .unit = kCamletPropertyUnit, .textId = 22220, .visibility = 4, .operations = 4,
     .setSlot = WrapperPosition::SetWBPresetData,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus), WatchOnly(kOvCapId_WBGainBlue), WatchOnly(kOvCapId_WBGainRed)},
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Own, .operationsEvent = kEventOperationsChanged, .ownBehaviour = true},
    {.classId = 0x15344, .capabilityId = kOvCapId_WBFluorescentType, .name = "COvCapWBFluorescentType",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23140, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetWBFluorescentType, .setSlot = WrapperPosition::SetWBFluorescentType,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(3, 3),
     .init = {{InitStep::OnIDChanged, kOvCapId_ExposureMode}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
};

}  // namespace

// --- Preset number ---

bool COvCapWBPresetNumber::ReadFromDevice() {
    // Undoes a selection that was not written: the index goes back to the entry of number_, which
    // changes only in WriteToDevice.
    SetCurrentIndex(IndexOf(number_));
    return true;
}

bool COvCapWBPresetNumber::WriteToDevice() { return CurrentEntryValue(*this, Links(), number_); }

// --- Gains ---

COvCapWBGain::COvCapWBGain(const PropertyClassDescriptor& descriptor)
    : COvPropertyCap(descriptor),
      shift_(ChannelOf(descriptor.capabilityId).shift),
      otherGain_(ChannelOf(descriptor.capabilityId).otherGain) {}

// Asks for the gains of the selected preset and takes this channel's half of each answered word.
// For red, a maximum of 0x07FF0000 and a minimum of 0 give halves 2047 and 0, so 2048 steps from 0
// to 7.99609375. A failed call returns before raw_ and the limits are touched, so the earlier gain
// stays.
bool COvCapWBGain::ReadFromDevice() {
    PropertyLinks& links = Links();
    DeviceValueRecord record = links.Request();
    // Without an id object the request goes out with object kind 0.
    record.objectKind = links.Ids() != nullptr ? static_cast<i32>(links.Ids()->GetKind()) : 0;
    record.param1 = links.SiblingValue(kOvCapId_WBPresetNumber);
    if (!links.CallDevice(*this, Descriptor().getSlot, record)) return false;
    raw_ = Half(record.value.current);
    const u32 minimum = Half(record.value.minimum);
    const u32 maximum = Half(record.value.maximum);
    // A camera whose maximum lies below its minimum gets one step, not a count from a negative span.
    const u32 steps = maximum >= minimum ? maximum - minimum + 1 : 1;
    SetLimits(minimum / kGainUnit, maximum / kGainUnit, steps);
    SetDefault(Half(record.value.defaultValue) / kGainUnit);
    SetCurrent(raw_ / kGainUnit);
    return true;
}

// One pushed word carries both gains. 0x01800100 gives red 0x180 = 384, a gain of 1.5, and blue
// 0x100 = 256, a gain of 1.0. The limits and default stay as last read.
bool COvCapWBGain::TakePushed(i32 word) {
    raw_ = Half(word);
    SetCurrent(raw_ / kGainUnit);
    return NotifyObservers();
}

bool COvCapWBGain::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_WBPresetNumber && capabilityId != otherGain_) return true;
    const u32 before = raw_;
    if (!ReadFromDevice()) return false;
    // Each gain reacts to the other, so an unchanged gain must stay silent: that ends the exchange
    // once both hold the camera's values.
    return raw_ == before || AnnounceChange(*this, notify, kOvCapEvent_ValueChanged);
}

// --- Preset data ---

bool COvCapWBPresetData::WriteToDevice() {
    PropertyLinks& links = Links();
    const auto preset = StoredAs<TARNWBPresetDataRecord>();
    // Checked before the request is built, so a refused record causes no device call.
    if (preset.gains > kMaxPresetGains || preset.size > kMaxPresetBlockBytes) {
        Error().Set(kOvErrorKind_BadValue, links.Location(__LINE__));
        return false;
    }
    DeviceValueRecord request = links.Request();
    request.param1 = static_cast<i32>(preset.gains);
    request.data.length = static_cast<i32>(preset.size);
    // The request carries a pointer and a length, not a copy made here, so the host's block must
    // stay valid during the call.
    request.data.data = HostPointer(preset.data);
    return links.CallDevice(*this, Descriptor().setSlot, request);
}

bool COvCapWBPresetData::OnIDChanged(u32 capabilityId, u32 notify) {
    // The two gains are siblings of this capability as well, but their changes do not affect the
    // Set permission and are ignored.
    if (capabilityId != kOvCapId_MovRecInCardStatus) return true;
    PropertyChanges changes;
    // The condition is dereferenced without a check, so the table behind FindSettingCondition must
    // keep an entry for this id.
    changes.operations = GrantSet(*this, ConditionHolds(*FindSettingCondition(kOvCapId_WBPresetData), Links()));
    SendChangeEvents(EventSink(), Descriptor(), changes, notify);
    return true;
}

std::span<const PropertyClassDescriptor> WBPresetDescriptors() { return kDescriptors; }

std::span<const ClassRow> WBPresetClassRows() {
    // The fluorescent type needs no class of its own: the gated setting takes its behaviour from
    // the descriptor row and the base named here.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapWBPresetNumber, kOvCapId_WBPresetNumber>(),
        CamletOwnClassRow<COvCapWBGain, kOvCapId_WBGainRed>(),
        CamletOwnClassRow<COvCapWBGain, kOvCapId_WBGainBlue>(),
        CamletOwnClassRow<COvCapWBPresetData, kOvCapId_WBPresetData>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapUnsignedInteger>, kOvCapId_WBFluorescentType>(),
    };
    return rows;
}

}  // namespace ov::curlew

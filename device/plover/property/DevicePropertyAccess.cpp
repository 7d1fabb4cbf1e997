/*
 * Carries out one property request against the open camera session. AccessDeviceProperty finds the
 * property in the table and copies its form, default and limits into the record, then hands the
 * record to SetProperty or GetProperty. Setting checks, encodes and sends the value; getting asks
 * the camera for a description or a bare value, decodes it into the same record and clamps it
 * where that applies. The table's limits have to be in place first, because decoding replaces them
 * only when the answer brings its own.
 */
#include "device/plover/property/DevicePropertyAccess.h"
#include "contracts/PtpCodes.h"
#include "device/plover/property/PropertyCodec.h"
#include "device/plover/property/PropertyResults.h"
#include "device/plover/property/PropertyTable.h"
#include <algorithm>
#include <array>

namespace ov::device {

namespace {

constexpr std::size_t kAnswerBufferSize = 1024;

// Value-form properties whose reading is kept as the camera gives it.
bool KeepsUnclamped(std::uint16_t index) {
    switch (index) {
    case 46:
    case 208:
    case 217:
    case 218:
    case 246:
    case 247:
        return true;
    default:
        return false;
    }
}

// Properties of form 1 that are not cached (the picture sizes and 146).
bool IsCached(std::uint16_t index) {
    return index != prop::kImageSize && index != prop::kRawImageSize && index != prop::kElectronicFrontCurtainShutterEx;
}

// A PTP string is a count byte and at most 255 two-byte units, 511 bytes in all, so 512 holds any
// of them. A type without a scalar size gets the whole buffer.
std::size_t ValueAnswerSize(PtpType type) {
    if (type == PtpType::kString) return 512;
    const std::size_t s = PtpScalarSize(type);
    return s ? s : kAnswerBufferSize;
}

void Clamp(PropertyDescription& d) {
    if (d.index == prop::kRemainCountInMedia) {  // a count that uses the full unsigned range
        // Three billion is held as -1294967296 in the signed field, and a signed comparison would
        // put it below a minimum of 0.
        const auto v = static_cast<std::uint32_t>(d.value);
        const auto lo = static_cast<std::uint32_t>(d.minimum), hi = static_cast<std::uint32_t>(d.maximum);
        if (v < lo)
            d.value = d.minimum;
        else if (v > hi)
            d.value = d.maximum;
        return;
    }
    if (d.value < d.minimum) d.value = d.minimum;
    if (d.value > d.maximum) d.value = d.maximum;
}

DeviceControlResult SetProperty(PropertyDescription& d, const PropertyEntry& entry, PropertySession& session) {
    if (!entry.settable) return kPropNotSettable;
    // Only value-form properties are held to the table's limits here; for the other forms it is
    // the encoder that can refuse, for example a number its list lacks.
    if (entry.form == kFormValue && (d.value < entry.minimum || d.value > entry.maximum)) return kPropOutOfRange;
    std::array<std::uint8_t, kAnswerBufferSize> data{};
    DeviceControlResult why = kPropCannotEncode;
    const std::size_t n = EncodePropertyValue(d, data, session.ModelFlags(), &why);
    if (n == 0) return why;
    std::uint32_t transferred = 0;
    const DeviceControlResult r =
        session.Transact(ptp::op::kSetDevicePropValue, entry.code, std::span(data.data(), n), transferred);
    // Any word that counts as success becomes 0; a failure word goes back unchanged.
    return DeviceControlSucceeded(r) ? 0 : r;
}

DeviceControlResult GetProperty(PropertyDescription& d, const PropertyEntry& entry, PropertySession& session) {
    const bool described = ReadsPropertyDescription(d.index);
    const std::size_t size = described ? kAnswerBufferSize : ValueAnswerSize(GetPtpDataType(entry.code));
    std::array<std::uint8_t, kAnswerBufferSize> answer{};
    std::uint32_t received = 0;
    const DeviceControlResult r =
        session.Transact(described ? ptp::op::kGetDevicePropDesc : ptp::op::kGetDevicePropValue, entry.code,
                         std::span(answer.data(), size), received);
    if (!DeviceControlSucceeded(r)) return r;
    DeviceControlResult why = kPropCannotDecode;
    // Capped at the size offered to the session, so the parser's span stays within the buffer
    // whatever count comes back.
    const std::size_t got = std::min<std::size_t>(received, size);
    if (!ParsePropertyDesc(std::span(answer.data(), got), d, session.ModelFlags(), &why)) return why;
    // Done only after a successful parse, so a half-filled record is not cached.
    if (entry.form == kFormEnumeration && IsCached(d.index)) session.CachePropertyDesc(d);
    if (entry.form == kFormValue && !KeepsUnclamped(d.index)) Clamp(d);
    return 0;
}

}  // namespace

DeviceControlResult AccessDeviceProperty(PropertyRequestRecord& request, PropertySession* session) {
    if (request.session != kOvDevCtrlSessionHandle || !session) return kPropNoSession;
    PropertyDescription& d = request.property;
    const PropertyEntry* entry = FindPropertyEntry(d.index);
    if (!entry) return kPropIndexTooLarge;
    d.form = entry->form;
    d.defaultValue = entry->defaultValue;
    d.minimum = entry->minimum;
    d.maximum = entry->maximum;

    const bool set = request.mode != kOvDevCtrlMode_Get;
    if (d.index == prop::kRawJpegTransferStatus) {  // a session flag: nothing goes to the camera
        // Answered before SetProperty is reached, so the table's settable flag and limits play no
        // part; any value but 1 clears the flag.
        if (set)
            session->SetPropertyFlag(d.value == 1);
        else
            d.value = session->PropertyFlag() ? 1 : 0;
        return 0;
    }
    // The session remembers what was asked for even when the camera then refuses it.
    if (d.index == prop::kSaveMedia && set) session->SetSaveMediaFlag(d.value);
    return set ? SetProperty(d, *entry, *session) : GetProperty(d, *entry, *session);
}

}  // namespace ov::device

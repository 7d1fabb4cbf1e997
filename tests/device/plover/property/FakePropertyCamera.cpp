/*
 * Plays the camera's side of property transactions from memory. DescribeAllProperties fills a
 * store keyed by property code, and Transact logs each call, then answers from failWith, the
 * script or that store, in this order. Reads go out through Answer, with Describe first assembling
 * a description when one is asked for. Start values and enumerations come from the shared
 * AllowedValues(), so the lists should be built before the store is filled.
 */
#include "FakePropertyCamera.h"
#include "contracts/PtpCodes.h"
#include "tests/device/property/PtpBytes.h"
#include "device/plover/property/AllowedValues.h"
#include "device/plover/property/PropertyTable.h"
#include <algorithm>
#include <cstring>

namespace ov::device::test {

namespace {

// Described as ranges of step 1 between the table's limits.
bool DescribedAsRange(std::uint16_t index) {
    switch (index) {
    case 42:
    case 130:
    case 140:
    case 141:
    case 169:
    case 176:
    case 232:
    case 237:
        return true;
    default:
        return false;
    }
}

// The camera describes RemainContinuousShooting as UINT16 although its code is typed UINT8.
PtpType CameraType(std::uint16_t code) { return code == 0xD1B4 ? PtpType::kUInt16 : GetPtpDataType(code); }

}  // namespace

void FakePropertyCamera::DescribeAllProperties() {
    props_.clear();
    for (const PropertyEntry& e : kBuiltInPropertyTable) {
        // Entries with code 0 cannot be addressed by a transaction, and they would all land on the
        // same map key.
        if (e.code == 0) continue;
        Prop p;
        p.index = e.index;
        p.type = CameraType(e.code);
        PtpBytes b;
        const ValueListRecord* list = AllowedValues().Find(e.index);
        if (p.type == PtpType::kString) {
            b.Str(list ? list->entries.front().label.data() : "");
        } else if (p.type == PtpType::kAUInt8) {
            // A PTP array starts with a 32-bit element count, so four zero bytes are a complete,
            // empty array.
            b.U32(0);
        } else {
            b.Le(list ? list->entries.front().cameraValue : 0, PtpScalarSize(p.type));
        }
        p.current = b;
        props_[e.code] = p;
    }
}

std::vector<std::uint8_t> FakePropertyCamera::Describe(std::uint16_t code, const Prop& p) const {
    PtpBytes b;
    b.DescHead(code, static_cast<std::uint16_t>(p.type));
    if (p.type == PtpType::kAUInt8) {
        // The final 0 is the form flag for "no form": neither a range nor an enumeration follows.
        b.Raw(p.current).Raw(p.current).U8(0);
        return b;
    }
    b.Raw(p.current).Raw(p.current);  // factory default, current
    const ValueListRecord* list = AllowedValues().Find(p.index);
    if (p.type == PtpType::kString) {
        // Form 2 is an enumeration: a 16-bit count, then that many values. Without a list the
        // current value is the sole entry, so the count of 1 must match the single value written
        // below.
        b.U8(2).U16(list ? list->entries.size() : 1);
        if (list)
            for (const auto& e : list->entries) b.Str(e.label.data());
        else
            b.Raw(p.current);
        return b;
    }
    const std::size_t s = PtpScalarSize(p.type);
    if (DescribedAsRange(p.index)) {
        // Indexing by p.index relies on the table being ordered so that an entry's position equals
        // its index.
        const PropertyEntry& e = kBuiltInPropertyTable[p.index];
        b.U8(1).Le(static_cast<std::uint32_t>(e.minimum), s).Le(static_cast<std::uint32_t>(e.maximum), s).Le(1, s);
        return b;
    }
    b.U8(2).U16(list ? list->entries.size() : 1);
    if (list)
        for (const auto& e : list->entries) b.Le(e.cameraValue, s);
    else
        b.Raw(p.current);
    return b;
}

DeviceControlResult FakePropertyCamera::Answer(const std::vector<std::uint8_t>& bytes, std::span<std::uint8_t> data,
                                               std::uint32_t& transferred) const {
    // An unscripted answer that does not fit is refused whole, with transferred left at 0: 8 bytes
    // into a 4-byte buffer copy nothing. A scripted one is cut to the buffer instead.
    if (bytes.size() > data.size() && !script) return 0x05000000;  // the caller's buffer was too small
    const std::size_t n = std::min(bytes.size(), data.size());
    std::copy_n(bytes.begin(), n, data.begin());
    transferred = static_cast<std::uint32_t>(n);
    return 0;
}

DeviceControlResult FakePropertyCamera::Transact(std::uint16_t operation, std::uint32_t parameter,
                                                 std::span<std::uint8_t> data, std::uint32_t& transferred) {
    Transaction t{operation, parameter, data.size(), {}};
    if (operation == ptp::op::kSetDevicePropValue) t.sent.assign(data.begin(), data.end());
    // Logged before any refusal, so tests can see attempts that failed, and an empty log proves
    // that nothing reached the camera.
    log.push_back(t);
    transferred = 0;
    if (failWith) return failWith;
    if (script) {
        // Scripted writes succeed without being stored; their bytes are found only in the log.
        if (operation == ptp::op::kSetDevicePropValue) return 0;
        return Answer(*script, data, transferred);
    }
    // find, not operator[], so an unknown code is refused instead of creating an empty property.
    auto it = props_.find(static_cast<std::uint16_t>(parameter));
    if (it == props_.end()) return kGeneralError;
    Prop& p = it->second;
    switch (operation) {
    case ptp::op::kGetDevicePropValue:
        return Answer(p.current, data, transferred);
    case ptp::op::kGetDevicePropDesc:
        return Answer(Describe(it->first, p), data, transferred);
    case ptp::op::kSetDevicePropValue: {
        const std::size_t s = PtpScalarSize(p.type);
        // Types whose scalar size is 0 skip this check and accept any length; a scalar must arrive
        // at its exact width.
        if (s && data.size() != s) return kGeneralError;
        p.current.assign(data.begin(), data.end());
        transferred = static_cast<std::uint32_t>(data.size());
        return 0;
    }
    default:
        return kGeneralError;
    }
}

}  // namespace ov::device::test

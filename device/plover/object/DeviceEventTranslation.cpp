/*
 * Turns what a device poll reports into the records to be queued as device-control events. A plain
 * event takes two steps: FindEventTranslation picks the row and TranslateEvent fills the record
 * from the poll's two parameters. A property change goes through TranslatePropertyChange instead,
 * which looks up the capability and may append no record, one or several. Nothing is remembered
 * here between calls; the caller's statusFlags must hold the previous camera status, because the
 * status branch works on the difference.
 */
#include "device/plover/object/DeviceEventTranslation.h"
#include "device/plover/property/PropertyTable.h"

namespace ov {

namespace {

using A = EventArg;
// Kinds 3 and 4 are property changes (TranslatePropertyChange); kind 2 and kinds not listed queue
// nothing.
constexpr EventTranslationRow kEventTranslation[] = {
    {1, kOvDevEvent_ObjectAdded, A::P1, A::Zero},
    {5, kOvDevEvent_SessionAborted, A::Zero, A::Zero},
    {6, kOvDevEvent_128, A::Zero, A::Zero},
    {7, kOvDevEvent_128, A::One, A::Zero},
    {8, kOvDevEvent_VideoObjectAdded, A::P1, A::Zero},
    {9, kOvDevEvent_RecordingInterrupted, A::P1, A::P2},
    {10, kOvDevEvent_138, A::P1, A::Zero},
    {11, kOvDevEvent_139, A::P1, A::Zero},
    {12, kOvDevEvent_140, A::P1, A::P2},
    {13, kOvDevEvent_141, A::P1, A::P2},
    {14, kOvDevEvent_MovieRecordComplete, A::P1, A::Zero},
    {15, kOvDevEvent_ImagetoneAdjustChanged, A::P1, A::P2},
    {16, kOvDevEvent_RecordingDestination, A::P1, A::Zero},
    {17, kOvDevEvent_156, A::P1, A::Zero},
    {18, kOvDevEvent_MovieRecInCardOn, A::P1, A::Zero},
    {19, kOvDevEvent_MovieRecInCardOff, A::P1, A::P2},
    {20, kOvDevEvent_MovieRecInCardOff2, A::P1, A::Zero},
    {21, kOvDevEvent_163, A::P1, A::Zero},
};

// Capability id per property index 0 to 251; 0 = none.
constexpr std::uint16_t kCapabilityOfIndex[252] = {
    /*   0 */ 0x8157, 0x8453, 0x8110, 0x8118, 0x8117, 0x824B, 0x8316, 0x8119,
    /*   8 */ 0x811A, 0x84FC, 0x824D, 0x811B, 0x811C, 0x811D, 0x811F, 0x811E,
    /*  16 */ 0x8325, 0x824E, 0x8118, 0x824F, 0x8250, 0x8251, 0x8252, 0x8253,
    /*  24 */ 0x8355, 0x8191, 0x8191, 0x8191, 0x8191, 0x8191, 0x8191, 0x81DB,
    /*  32 */ 0x816C, 0x816D, 0x81D8, 0x822D, 0x822E, 0x8232, 0x81C4, 0x81F2,
    /*  40 */ 0x8272, 0x8285, 0x8420, 0x8450, 0x8451, 0x8338, 0x8452, 0x8282,
    /*  48 */ 0x8326, 0x8327, 0x8328, 0x8329, 0x8356, 0x8357, 0x81D0, 0x8330,
    /*  56 */ 0x826C, 0x8331, 0x8332, 0x8320, 0x8321, 0x8322, 0x84C1, 0x84F3,
    /*  64 */ 0x847F, 0x8460, 0x8462, 0x8461, 0x8463, 0x84FE, 0x8464, 0x8465,
    /*  72 */ 0x8466, 0x8469, 0x8468, 0x846B, 0x846A, 0x846C, 0x846D, 0x846E,
    /*  80 */ 0x846F, 0x8470, 0x8471, 0x8460, 0x8479, 0x8479, 0x8479, 0x8479,
    /*  88 */ 0x8479, 0x8479, 0x8472, 0x8473, 0x8474, 0x8475, 0x8476, 0x8477,
    /*  96 */ 0x8346, 0x8481, 0x8482, 0x84F2, 0x8498, 0x84F6, 0x84FF, 0x8117,
    /* 104 */ 0x8504, 0x850B, 0x8505, 0x8508, 0x8506, 0x850D, 0x850A, 0x8509,
    /* 112 */ 0x8507, 0x850C, 0x850E, 0x850F, 0x8511, 0x8510, 0x8286, 0x851E,
    /* 120 */ 0x822C, 0x8287, 0x812B, 0x812A, 0x8254, 0x8100, 0x812D, 0x81D4,
    /* 128 */ 0x81D5, 0x81D6, 0x813E, 0x8347, 0x8149, 0x81A5, 0x81A6, 0x84F4,
    /* 136 */ 0x813D, 0x8127, 0x8126, 0x81A9, 0x826A, 0x826B, 0x8154, 0x8349,
    /* 144 */ 0x84BC, 0x8457, 0x8533, 0x84FD, 0x8515, 0x851A, 0x851B, 0x851C,
    /* 152 */ 0x8310, 0x8522, 0x8534, 0x8148, 0x8176, 0x8256, 0x8192, 0x8193,
    /* 160 */ 0x826E, 0x826F, 0x8270, 0x84FA, 0x8513, 0x8514, 0,      0x8112,
    /* 168 */ 0x8112, 0x8114, 0x8113, 0x8116, 0x0035, 0x8111, 0x8115, 0x818D,
    /* 176 */ 0x81AE, 0x81AF, 0x81B1, 0x81B0, 0x81B2, 0x81B0, 0x8288, 0x8343,
    /* 184 */ 0x8305, 0x8334, 0x8336, 0x8337, 0x8339, 0x8353, 0,      0x8485,
    /* 192 */ 0x84FB, 0x8516, 0x8512, 0x8518, 0,      0x8520, 0x8121, 0x8521,
    /* 200 */ 0x823E, 0x823E, 0x81B4, 0x818F, 0x8295, 0x8106, 0x8105, 0x818E,
    /* 208 */ 0x8144, 0x8123, 0x8120, 0x81B3, 0x0031, 0x0031, 0x810B, 0x810B,
    /* 216 */ 0x8228, 0x825E, 0x8299, 0x8323, 0x8271, 0x8350, 0x8421, 0x8422,
    /* 224 */ 0x8517, 0x8304, 0x81BD, 0x81BD, 0x81BD, 0x81BF, 0x81BB, 0,
    /* 232 */ 0x81BE, 0x84C2, 0x84C3, 0x84C4, 0x84C5, 0x84C6, 0x84C7, 0x84C8,
    /* 240 */ 0x84C9, 0x84CA, 0x84D6, 0x84DB, 0x8144, 0x8144, 0x8144, 0x8144,
    /* 248 */ 0x8123, 0x8123, 0x8144, 0x8144,
};

// Picks one queued parameter by the source named in the row. The row of kind 7 has One and Zero,
// so it gives 1 and 0 whatever the poll returned.
std::int32_t ArgValue(EventArg arg, std::int32_t p1, std::int32_t p2) {
    switch (arg) {
    case EventArg::One:
        return 1;
    case EventArg::P1:
        return p1;
    case EventArg::P2:
        return p2;
    // Zero ends here, as would an enumerator added without a case of its own.
    default:
        return 0;
    }
}

// Property index 109 feeds three capabilities.
constexpr std::int32_t kUserModeCapabilities[] = {0x8307, 0x8308, 0x850D};

// Status bits and what a change of each announces.
constexpr std::int32_t kStatusBit0 = 0x01;
// A change of this bit counts in both directions, but only while bit 0 stayed the same.
constexpr std::int32_t kStatusBit1 = 0x02;
constexpr std::int32_t kStatusBit5 = 0x20;
constexpr std::int32_t kStatusBit6 = 0x40;

}  // namespace

// The result points into the static table, so it stays valid and is not the caller's to free.
// Kinds 3 and 4 give null just as unknown kinds do, so null alone does not tell a property change
// from an event to ignore.
const EventTranslationRow* FindEventTranslation(std::int32_t deviceKind) {
    for (const auto& row : kEventTranslation)
        if (row.deviceKind == deviceKind) return &row;
    return nullptr;
}

DeviceEventRecord TranslateEvent(const EventTranslationRow& row, std::int32_t p1, std::int32_t p2) {
    return {row.event, ArgValue(row.first, p1, p2), ArgValue(row.second, p1, p2)};
}

// 252 is the table's length, so index 251 reads the last entry and 252 gives 0 without a read past
// the end.
std::uint16_t PropertyIndexToCapabilityId(std::uint32_t index) { return index < 252 ? kCapabilityOfIndex[index] : 0; }

// Records are added behind what `out` already holds; it is never cleared here.
bool TranslatePropertyChange(std::int32_t n, std::uint32_t index, std::int32_t value, std::int32_t& statusFlags,
                             std::vector<DeviceEventRecord>& out) {
    // An index beyond the table still queues one record, an empty one, while a known index without
    // a capability queues nothing.
    if (index > 251) {
        out.push_back({});
        return true;
    }
    std::int32_t capability = PropertyIndexToCapabilityId(index);
    // This test precedes both special properties, so each needs a non-zero table entry to reach
    // its branch.
    if (capability == 0) return true;
    // One change becomes three records with the same value, in the order of the list; the single
    // capability looked up above is not used.
    if (index == device::prop::kUserMode) {
        for (std::int32_t c : kUserModeCapabilities) out.push_back({n, c, value});
        return true;
    }
    if (index != device::prop::kDeviceStatus) {
        out.push_back({n, capability, value});
        return true;
    }
    // A status report without any difference still announces the lens information, with the whole
    // status as value.
    if (value == statusFlags) {
        out.push_back({n, kOvCapId_LensInfo, value});
        return true;
    }
    std::int32_t changed = statusFlags ^ value;
    // Stored before the early return below, so a repeat of the same status counts as unchanged
    // next time.
    statusFlags = value;
    // Non-zero only if bit 0 went from 0 to 1: from 0x00 to 0x01 gives false, from 0x01 to 0x00
    // goes on.
    if (changed & value & kStatusBit0) return false;
    // Independent of the chain below: going from 0x21 to 0x00 queues this record and then the one
    // for bit 0.
    if (changed & kStatusBit5) out.push_back({n, kOvCapId_LensInfo, 0});
    // At most one of these three is queued, the lowest changed bit winning: from 0x02 to 0x40 both
    // bits 1 and 6 change, but only 0x31 is announced.
    if (changed & kStatusBit0)
        out.push_back({n, 0x8114, 0x7F000000});
    else if (changed & kStatusBit1)
        out.push_back({n, 0x31, 1});
    else if (changed & kStatusBit6)
        out.push_back({n, 0x8112, -1});
    return true;
}

}  // namespace ov

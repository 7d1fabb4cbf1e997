/*
 * Checks a host record, runs one vendor transaction through the port and writes the resulting
 * block length back into the record. The exported commands share Move for the transaction; the QK
 * descriptions and values also share a body each, told apart by operation codes and error words.
 * The session is checked before the record, so a bad record without a session gets the no-session
 * word. On failure the transaction's own result goes back and the record's length stays as the
 * host gave it.
 */
#include "base/ByteReader.h"
#include "contracts/PtpCodes.h"
#include "device/plover/vendor/VendorDataCommands.h"
#include <algorithm>
#include <initializer_list>

namespace ov::device {

namespace {

using namespace ptp::op;
// Counted from 0, so it is the last byte of the 36-byte short form, and a complete short block
// just reaches it.
constexpr std::size_t kFormByte = 35;

bool ZeroOrOne(std::int32_t v) { return v == 0 || v == 1; }
bool InRange(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

// Item 100 is accepted only with p3 equal to 1. The gaps between the ranges are refused: 9 to 99,
// 121 to 200 and anything above 209.
bool ImagetoneItemValid(std::int32_t item, std::int32_t p3) {
    return InRange(item, 1, 8) || InRange(item, 101, 120) || InRange(item, 201, 209) || (item == 100 && p3 == 1);
}

// One block transaction; the bytes transferred come back in `moved`.
DeviceControlResult Move(PtpPort& session, std::uint16_t code, std::initializer_list<std::uint32_t> params,
                         std::int32_t length, void* data, std::uint32_t* moved) {
    PtpTransaction t;
    t.code = code;
    std::size_t i = 0;
    // Fills the parameter slots from the first on; a caller must not pass more than PtpTransaction
    // has room for. The callers here pass at most three.
    for (std::uint32_t p : params) t.params[i++] = p;
    // Goes in as the size of the host's block and is read back after Transact as the count
    // transferred.
    t.dataLength = static_cast<std::uint32_t>(length);
    t.data = data;
    const DeviceControlResult r = session.Transact(t);
    // Left alone on failure, so a caller's count keeps its starting 0.
    if (Succeeded(r) && moved) *moved = t.dataLength;
    return r;
}

// The length a picture-style block reports: byte 35 tells its form, but never past the bytes the block
// holds, and never more than it holds.
std::int32_t ImagetoneLength(const void* data, std::uint32_t held, std::int32_t current) {
    // Kept when the form byte is neither 0 nor 1, or when the block is too short to have one. With
    // 614 bytes held, form 0 gives 36; with 100 held, form 1 gives 614, which the minimum below
    // cuts to 100.
    std::int32_t length = current;
    codec::ByteReader in(data, held);
    std::uint8_t form = 0;
    if (in.Skip(kFormByte) && in.U8(form)) {
        if (form == 0) length = kImagetoneShortSize;
        if (form == 1) length = kImagetoneLongSize;
    }
    return static_cast<std::int32_t>(std::min<std::uint32_t>(static_cast<std::uint32_t>(length), held));
}

}  // namespace

DeviceControlResult AccessImagetoneData(PtpPort* session, ImagetoneDataRecord& r) {
    if (!session || r.session != kOvDevCtrlSessionHandle) return kImagetoneNoSession;
    // Length 0 passes here, unlike in the QK commands. The upper bound is the long form, the
    // largest block this command moves.
    if (!ImagetoneItemValid(r.item, r.param3) || r.length < 0 || r.length > kImagetoneLongSize ||
        !ZeroOrOne(r.param2) || !ZeroOrOne(r.param3) || !r.data)
        return kImagetoneBadRecord;
    // Every mode other than Get is carried out as a set.
    const bool get = r.mode == kOvDevCtrlMode_Get;
    std::uint32_t moved = 0;
    const DeviceControlResult result = Move(*session, get ? kGetImagetoneData : kSetImagetoneData,
                                            {static_cast<std::uint32_t>(r.item), static_cast<std::uint32_t>(r.param2),
                                             static_cast<std::uint32_t>(r.param3)},
                                            r.length, r.data, &moved);
    if (!Succeeded(result)) return result;
    // A get holds what the camera sent; a set what the host gave.
    r.length = ImagetoneLength(r.data, get ? moved : static_cast<std::uint32_t>(r.length), r.length);
    return 0;
}

DeviceControlResult ReadQKHandles(PtpPort* session, QKHandlesRecord& r) {
    if (!session || r.session != kOvDevCtrlSessionHandle) return kQKHandlesNoSession;
    if (r.length == 0 || !r.data) return kQKHandlesBadRecord;
    std::uint32_t moved = 0;
    const DeviceControlResult result =
        Move(*session, kGetQKHandles, {static_cast<std::uint32_t>(r.parameter)}, r.length, r.data, &moved);
    // Turns the length from the host's buffer size into the bytes received, on success only.
    if (Succeeded(result)) r.length = static_cast<std::int32_t>(moved);
    // Whatever result counts as success, the host sees 0.
    return Succeeded(result) ? 0 : result;
}

namespace {

DeviceControlResult ReadDesc(PtpPort* session, QKDescRecord& r, std::uint16_t code, DeviceControlResult noSession,
                             DeviceControlResult bad) {
    if (!session || r.session != kOvDevCtrlSessionHandle) return noSession;
    if (r.length == 0 || !r.data) return bad;
    std::uint32_t moved = 0;
    const DeviceControlResult result =
        Move(*session, code, {static_cast<std::uint32_t>(r.param1), static_cast<std::uint32_t>(r.param2)}, r.length,
             r.data, &moved);
    if (!Succeeded(result)) return result;
    r.length = static_cast<std::int32_t>(moved);
    return 0;
}

// What sets one get/set pair apart from another, so that AccessValue can serve both.
struct ValueCommand {
    std::uint16_t get, set;
    std::int32_t firstP2, lastP2;  // the p2 of a get: 0 or this range
    DeviceControlResult noSession, badGet, badSet, badMode;
};

DeviceControlResult AccessValue(PtpPort* session, QKValueRecord& r, const ValueCommand& c) {
    if (!session || r.session != kOvDevCtrlSessionHandle) return c.noSession;
    std::uint32_t moved = 0;
    // The mode is judged before the buffer, so an unknown mode answers badMode even with no data.
    if (r.mode == kOvDevCtrlMode_Get) {
        // For kAttrValue a param2 of 0 or 0x1001 to 0x1005 goes through; 0x1006 answers badGet
        // without any transaction.
        if (!(r.param2 == 0 || InRange(r.param2, c.firstP2, c.lastP2)) || r.length == 0 || !r.data) return c.badGet;
        const DeviceControlResult result =
            Move(*session, c.get, {static_cast<std::uint32_t>(r.param1), static_cast<std::uint32_t>(r.param2)},
                 r.length, r.data, &moved);
        if (!Succeeded(result)) return result;
        r.length = static_cast<std::int32_t>(moved);
        return 0;
    }
    if (r.mode == kOvDevCtrlMode_Set) {
        if (r.length == 0 || !r.data) return c.badSet;
        // A set sends no parameters, only the block: param1 and param2 are not looked at, and the
        // record's length stays unchanged.
        const DeviceControlResult result = Move(*session, c.set, {}, r.length, r.data, nullptr);
        return Succeeded(result) ? 0 : result;
    }
    return c.badMode;
}

// The order follows the fields of ValueCommand. The four error words share one type, so swapping
// two of them would still compile.
constexpr ValueCommand kAttrValue{
    kGetQKAttrValue,    kSetQKAttrValue,    0x1001, 0x1005, kQKAttrValueNoSession, kQKAttrValueBadGet,
    kQKAttrValueBadSet, kQKAttrValueBadMode};
constexpr ValueCommand kGroupValue{
    kGetQKGroupAttrValue, kSetQKGroupAttrValue, 0x4001, 0x4009, kQKGroupValueNoSession, kQKGroupValueBadGet,
    kQKGroupValueBadSet,  kQKGroupValueBadMode};

}  // namespace

DeviceControlResult ReadQKAttrDesc(PtpPort* session, QKDescRecord& r) {
    return ReadDesc(session, r, kGetQKAttrDesc, kQKAttrDescNoSession, kQKAttrDescBadRecord);
}

DeviceControlResult ReadQKGroupAttrDesc(PtpPort* session, QKDescRecord& r) {
    return ReadDesc(session, r, kGetQKGroupAttrDesc, kQKGroupDescNoSession, kQKGroupDescBadRecord);
}

DeviceControlResult AccessQKAttrValue(PtpPort* session, QKValueRecord& r) {
    return AccessValue(session, r, kAttrValue);
}

DeviceControlResult AccessQKGroupAttrValue(PtpPort* session, QKValueRecord& r) {
    return AccessValue(session, r, kGroupValue);
}

DeviceControlResult ReadManualSettingLensData(PtpPort* session, LensDataRecord& r) {
    if (!session || r.session != kOvDevCtrlSessionHandle) return kLensDataNoSession;
    if (r.reserved != 0) return kLensDataBadRecord;
    std::uint32_t moved = 0;
    const DeviceControlResult result =
        Move(*session, kGetManualSettingLensData, {static_cast<std::uint32_t>(r.parameter)}, r.length, r.data, &moved);
    if (!Succeeded(result)) return result;
    r.length = static_cast<std::int32_t>(moved);
    return 0;
}

}  // namespace ov::device

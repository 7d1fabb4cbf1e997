/*
 * Carries out four commands that exchange blocks of data with the camera: the clock, the WB
 * preset, the imagetone data and the imagetone information. Each command entry passes its untyped
 * record to OnRecordSession together with the function that does the work, and that function
 * checks session and record before anything is sent. The clock goes through PropertyTransaction,
 * the others through Exchange, with fixed-size reads wrapped in ReadWholeBlock so that a short
 * answer is refused.
 */
#include "device/curlew/vendor/VendorDataCommands.h"
#include "device/curlew/vendor/CameraClock.h"
#include "device/curlew/CameraCommandResults.h"
#include "device/curlew/session/CameraSession.h"
#include "device/curlew/session/ModuleState.h"
#include "device/session/ModuleCommands.h"
#include "contracts/PtpCodes.h"
#include <array>
#include <initializer_list>

namespace ov::curlew {

namespace {

DeviceControlResult GetDateTime(CameraSession& session, DateTimeRecord& r) {
    std::array<std::uint8_t, kClockReadSize> buffer{};
    std::uint32_t received = 0;
    const DeviceControlResult result = session.PropertyTransaction(ptp::op::kGetDevicePropValue, ptp::dpc::kDateTime,
                                                                   buffer.data(), buffer.size(), &received);
    if (!Succeeded(result)) return result;
    // Only what was received is taken.
    return ParseCameraClock({buffer.data(), received}, r);
}

DeviceControlResult SetDateTime(CameraSession& session, const DateTimeRecord& r) {
    std::array<std::uint8_t, kClockSendSize> bytes{};
    std::size_t n = 0;
    // Any non-zero result is a refusal, returned before the transaction so that the camera's clock
    // stays as it was.
    if (const DeviceControlResult refused = EncodeCameraClock(r, bytes, n)) return refused;
    return session.PropertyTransaction(ptp::op::kSetDevicePropValue, ptp::dpc::kDateTime, bytes.data(), n);
}

// The parameters fill t.params from index 0 in the order given, so their order in the braces is
// the order the camera sees. Callers here pass at most three.
DeviceControlResult Exchange(CameraSession& session, std::uint16_t code, std::initializer_list<std::uint32_t> params,
                             void* data, std::uint32_t length, std::uint32_t* received = nullptr) {
    PtpTransaction t;
    t.code = code;
    std::size_t i = 0;
    for (std::uint32_t p : params) t.params[i++] = p;
    t.data = data;
    t.dataLength = length;
    const DeviceControlResult r = session.Transact(t);
    // dataLength goes in as the size offered and is read back as the size that arrived. After a
    // failure it may still hold the former, so 0 is reported instead.
    if (received) *received = Succeeded(r) ? t.dataLength : 0;
    return r;
}

// A block of a fixed size read whole, or refused with `cut`: the caller's bytes past an answer cut short
// would pass for the camera's.
DeviceControlResult ReadWholeBlock(CameraSession& session, std::uint16_t code,
                                   std::initializer_list<std::uint32_t> params, void* data, std::uint32_t size,
                                   DeviceControlResult cut) {
    std::uint32_t received = 0;
    const DeviceControlResult r = Exchange(session, code, params, data, size, &received);
    if (!Succeeded(r)) return r;
    // One byte short is enough for a refusal, although the bytes that came are already in the
    // caller's block.
    return received < size ? cut : 0;
}

}  // namespace

DeviceControlResult AccessDateTime(CameraSession* session, DateTimeRecord& r) {
    if (!session || r.session != kOvDevCtrlSessionHandle) return kDateTimeNoSession;
    // Mode 1 sets the clock; every other value reads it.
    return r.mode == 1 ? SetDateTime(*session, r) : GetDateTime(*session, r);
}

DeviceControlResult WriteWBPresetData(CameraSession* session, WBPresetDataRecord& r) {
    if (!session || r.session != kOvDevCtrlSessionHandle) return kWBPresetNoSession;
    // Set before the limits are checked, so a record refused as too large is marked as well, while
    // one without a session is not.
    r.handled = 1;
    // A null pointer is accepted only with length 0, when there is no block to send.
    if (r.parameter > kWBPresetParameterLimit || r.length > kWBPresetLengthLimit || (r.length && !r.data))
        return kWBPresetTooLarge;
    // Only sent: the camera never writes into the caller's block.
    return Exchange(*session, ptp::op::kSetWBPresetData, {1, r.parameter, r.length}, const_cast<void*>(r.data),
                    r.length);
}

DeviceControlResult AccessImagetoneData(CameraSession* session, ImagetoneDataRecord& r) {
    if (!session || r.session != kOvDevCtrlSessionHandle) return kImagetoneNoSession;
    // These limits hold for reading and writing alike. Keeping p2 to 0 or 1 means its cast below
    // cannot turn a negative number into a huge one. A null block is refused even at length 0,
    // unlike in WriteWBPresetData.
    if (r.length > kImagetoneBlockSize || r.p2 < 0 || r.p2 > 1 || !r.data) return kImagetoneBadRequest;
    const auto p1 = static_cast<std::uint32_t>(r.p1), p2 = static_cast<std::uint32_t>(r.p2);
    if (r.mode == 0) {
        // The check above lets shorter lengths through for writing; a read needs room for the full
        // block, since ReadWholeBlock is given the fixed size and not r.length.
        if (r.length != kImagetoneBlockSize) return kImagetoneReadLength;
        return ReadWholeBlock(*session, ptp::op::kGetImagetoneData, {p1, p2}, r.data, kImagetoneBlockSize,
                              kImagetoneReadCut);
    }
    // Longer blocks are already refused above, so this rejects exactly the full size when p3 is 0.
    // With any other p3 the full block may be written.
    if (r.p3 == 0 && r.length >= kImagetoneBlockSize) return kImagetoneWriteLength;
    return Exchange(*session, ptp::op::kCurlewSetImagetoneData, {p1, p2, static_cast<std::uint32_t>(r.p3)}, r.data,
                    r.length);
}

DeviceControlResult ReadImgToneInfo(CameraSession* session, ImgToneInfoRecord& r) {
    if (!session || r.session != kOvDevCtrlSessionHandle) return kImgToneInfoNoSession;
    // The length must match exactly, because the read below fills kImgToneInfoSize bytes
    // regardless of r.length.
    if (r.length != kImgToneInfoSize || !r.data) return kImgToneInfoBadRequest;
    return ReadWholeBlock(*session, ptp::op::kGetImagetoneInfo, {static_cast<std::uint32_t>(r.item)}, r.data,
                          kImgToneInfoSize, kImgToneInfoCut);
}

DeviceControlResult DateTimeCommand(ModuleState& state, void* record) {
    // The template argument alone decides how the untyped record is read, so it must be the type
    // that the function passed beside it takes. The same holds for the three entries below.
    return device::OnRecordSession<DateTimeRecord>(state, record, kDateTimeNoSession, &AccessDateTime);
}

DeviceControlResult WBPresetDataCommand(ModuleState& state, void* record) {
    return device::OnRecordSession<WBPresetDataRecord>(state, record, kWBPresetNoSession, &WriteWBPresetData);
}

DeviceControlResult ImagetoneDataCommand(ModuleState& state, void* record) {
    return device::OnRecordSession<ImagetoneDataRecord>(state, record, kImagetoneNoSession, &AccessImagetoneData);
}

DeviceControlResult ImgToneInfoCommand(ModuleState& state, void* record) {
    return device::OnRecordSession<ImgToneInfoRecord>(state, record, kImgToneInfoNoSession, &ReadImgToneInfo);
}

}  // namespace ov::curlew

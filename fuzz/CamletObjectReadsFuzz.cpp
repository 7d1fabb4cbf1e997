// Camlet's object reads where they are pure: what command 7 makes of a handle and the ObjectInfo the
// camera sent (within what it offers), and the reads in pieces (a part longer than the transport's
// maximum, the read-through of a dropped object) behind a transport that announces any maximum and
// answers any count or failure. A described object has one of the family's kinds and a size index of
// its table; every piece is asked inside the caller's buffer and the part's range; a part read that
// succeeds holds the camera's bytes in every place.
#include "device/curlew/transfer/ObjectInfoFields.h"
#include "device/transfer/PartialReads.h"
#include "fuzz/FuzzInput.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace ov;

void Check(bool ok) {
    if (!ok) std::abort();
}

// What the transport writes for each byte it sends (the caller's buffer starts at 0).
constexpr std::uint8_t kSent = 0x5A;
constexpr DeviceControlResult kCutShort = MakeDeviceControlResult(kOvDcClass_CommFailure, kOvDcUnit_Transport, 2);

// The shape both modules hand the piece reads.
struct Transaction {
    std::uint16_t code = 0;
    std::uint32_t params[3] = {};
    std::uint32_t dataLength = 0;
    void* data = nullptr;
};

// A transport behind the pieces: each answer, its count and its maximum come from the input.
class ScriptedTransport {
public:
    ScriptedTransport(fuzz::FuzzInput& in, const std::uint8_t* buffer, std::size_t size)
        : in_(in), buffer_(buffer), size_(size) {}

    std::uint32_t MaxSize() { return in_.U8() & 1 ? 0 : in_.U16() % 512; }

    DeviceControlResult Transact(Transaction& t) {
        const auto* at = static_cast<const std::uint8_t*>(t.data);
        Check(at >= buffer_ && at + t.dataLength <= buffer_ + size_);
        Check(t.code == ptp::op::kGetPartialObject && t.params[2] == t.dataLength);
        if ((in_.U8() & 15) == 0) return MakeDeviceControlResult(kOvDcClass_CommFailure, kOvDcUnit_Transport, 1);
        const std::uint32_t sent = std::min<std::uint32_t>(in_.U16(), t.dataLength);
        std::memset(t.data, kSent, sent);
        t.dataLength = sent;
        return 0;
    }

private:
    fuzz::FuzzInput& in_;
    const std::uint8_t* buffer_;
    std::size_t size_;
};

void DescribeObject(fuzz::FuzzInput& in) {
    const std::uint32_t handle = in.U32();
    const auto dataset = in.Bytes(in.U16() % (device::kObjectInfoBufferSize + 1));
    const device::DecodedObjectInfo info = device::DecodeObjectInfo(codec::ByteReader(dataset.data(), dataset.size()));
    curlew::ObjectInfoRecord record{};
    if (curlew::DescribeObjectInfo(handle, info, record) != 0) return;
    Check(record.kind >= 1 && record.kind <= 5);
    Check(record.imageSizeIndex >= 0 && record.imageSizeIndex < 6);
    Check(record.flag <= 1);
}

void ReadPart(fuzz::FuzzInput& in) {
    std::vector<std::uint8_t> buffer(in.U16() % 4096 + 1);
    ScriptedTransport transport(in, buffer.data(), buffer.size());
    Transaction t;
    t.code = ptp::op::kGetPartialObject;
    t.params[0] = in.U32();
    t.params[1] = in.U32();
    t.params[2] = static_cast<std::uint32_t>(buffer.size());
    t.dataLength = t.params[2];
    t.data = buffer.data();
    const std::uint32_t offset = t.params[1];
    const DeviceControlResult r = device::ReadPartialInPieces(
        t, [&] { return transport.MaxSize(); },
        [&](Transaction& piece) {
            // The piece's place in the part, as the camera counts it (the offset may wrap).
            const std::uint32_t at = piece.params[1] - offset;
            Check(static_cast<std::uint8_t*>(piece.data) == buffer.data() + at);
            return transport.Transact(piece);
        },
        kCutShort);
    if (r != 0) return;
    Check(t.dataLength == buffer.size());
    Check(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == kSent; }));
}

void ReadThrough(fuzz::FuzzInput& in) {
    std::vector<std::uint8_t> scratch(in.U8() % 64 + 1);
    ScriptedTransport transport(in, scratch.data(), scratch.size());
    device::TransferRequest request = device::InitTransferRequest(in.U32());
    request.objectSize = in.U16();
    request.bytesRead = in.U16();
    device::ReadThroughInPieces<Transaction>(request, scratch.data(), static_cast<std::uint32_t>(scratch.size()),
                                             [&](Transaction& piece) {
                                                 Check(piece.params[1] >= request.bytesRead &&
                                                       piece.params[1] + piece.dataLength <= request.objectSize);
                                                 return transport.Transact(piece);
                                             });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    switch (in.U8() % 3) {
    case 0:
        DescribeObject(in);
        break;
    case 1:
        ReadPart(in);
        break;
    default:
        ReadThrough(in);
        break;
    }
    return 0;
}

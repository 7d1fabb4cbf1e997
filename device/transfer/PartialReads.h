#pragma once
// GetPartialObject in pieces, as both modules read objects: a part read longer than the transport
// carries, and the read-through of an object whose data is dropped. Each module hands in its
// transaction (its request type with code, params, dataLength and data, dataLength coming back as the
// bytes received), for a part how to learn the transport's maximum (asked before each piece; 0 means no
// limit) and its word for a part the camera keeps answering short.
#include "contracts/PtpCodes.h"
#include "device/ResultWords.h"
#include "device/transfer/TransferRequest.h"
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace ov::device {

// How many answers shorter than asked one part read takes: each is asked again from where it stopped.
inline constexpr std::uint32_t kShortAnswerLimit = 4;

// t is a GetPartialObject (handle, offset, length) for t.dataLength bytes into t.data. Within the
// maximum it goes as one transaction; longer, in pieces at the running offset. A piece the camera
// answers short is asked again from where it stopped, at most kShortAnswerLimit times in the whole read;
// one more short answer ends it with `cutShort`. The first failure ends it. On success every byte asked
// for arrived.
template <class Transaction, class MaxSize, class Transact>
DeviceControlResult ReadPartialInPieces(Transaction& t, MaxSize maxSize, Transact transact,
                                        DeviceControlResult cutShort) {
    const std::uint32_t length = t.dataLength;
    auto* out = static_cast<std::uint8_t*>(t.data);
    const std::uint32_t offset = t.params[1];
    std::uint32_t shortAnswers = 0;
    for (std::uint32_t done = 0; done < length;) {
        const std::uint32_t max = maxSize();
        Transaction piece = t;
        piece.params[1] = offset + done;
        piece.params[2] = max == 0 ? length - done : std::min(max, length - done);
        piece.dataLength = piece.params[2];
        piece.data = out + done;
        const DeviceControlResult r = transact(piece);
        if (!Succeeded(r)) return r;
        const std::uint32_t arrived = std::min(piece.dataLength, piece.params[2]);
        done += arrived;
        if (arrived < piece.params[2] && ++shortAnswers > kShortAnswerLimit) return cutShort;
    }
    t.dataLength = length;
    return 0;
}

// Reads the request's object from its bytes read to its size, pieceSize bytes at a time into scratch,
// and drops the data. The request is not changed; the first failure ends it.
template <class Transaction, class Transact>
DeviceControlResult ReadThroughInPieces(const TransferRequest& r, std::uint8_t* scratch, std::uint32_t pieceSize,
                                        Transact transact) {
    for (std::uint32_t offset = r.bytesRead; offset < r.objectSize;) {
        Transaction t;
        t.code = ptp::op::kGetPartialObject;
        t.params[0] = r.handle;
        t.params[1] = offset;
        t.params[2] = std::min(pieceSize, r.objectSize - offset);
        t.dataLength = t.params[2];
        t.data = scratch;
        const DeviceControlResult result = transact(t);
        if (!Succeeded(result)) return result;
        offset += t.params[2];
    }
    return 0;
}

// The drain of a module: the rest of the request's object (from its bytes read up to its size) read
// through the session's transaction with its one retry, in pieces of at most pieceSize bytes into a
// scratch buffer, and thrown away. noMemory: the word when the scratch buffer cannot be had. r is not
// changed.
template <class Session>
DeviceControlResult ReadObjectInChunks(Session& session, const TransferRequest& r, std::uint32_t pieceSize,
                                       DeviceControlResult noMemory) {
    using Transaction = typename Session::Transaction;
    // One scratch buffer per module: drains run under the control lock, one at a time.
    static std::unique_ptr<std::uint8_t[]> scratch;
    static std::uint32_t scratchSize = 0;
    if (r.bytesRead >= r.objectSize) return 0;
    if (scratchSize < pieceSize) {
        scratch.reset(new (std::nothrow) std::uint8_t[pieceSize]);
        scratchSize = scratch ? pieceSize : 0;
    }
    if (!scratch) return noMemory;
    return ReadThroughInPieces<Transaction>(r, scratch.get(), pieceSize,
                                            [&](Transaction& t) { return session.Transact(t); });
}

}  // namespace ov::device

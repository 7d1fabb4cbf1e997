// The transfer queue on its own, with a scripted object source: the states a request goes through,
// abort, cancel and drop, and the waits that must end.
#include "device/plover/transfer/ObjectWords.h"
#include "device/plover/transfer/TransferQueue.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <vector>

using namespace ov;
using namespace ov::device;

namespace {

void ShortPause(std::uint32_t) { Sleep(1); }

// Objects by handle; the information read can be held back until the test lets it go.
class ScriptedSource : public TransferQueue::Source {
public:
    std::map<std::uint32_t, std::uint32_t> sizes;
    std::atomic<bool> holdInfo{false};
    std::atomic<int> infoReads{0};
    std::atomic<int> dataReads{0};
    std::atomic<int> thumbnailReads{0};
    std::map<std::uint32_t, std::uint8_t> thumbnails;  // handle -> fill byte; others have none
    // The camera's refusals, by the number of the read (from 1); the other reads are answered.
    std::map<int, DeviceControlResult> infoRefusals;
    std::map<int, DeviceControlResult> pieceRefusals;

    DeviceControlResult ReadInfo(ObjectInfoRecord& r) override {
        const int n = ++infoReads;
        while (holdInfo) Sleep(1);
        if (auto refusal = infoRefusals.find(n); refusal != infoRefusals.end()) return refusal->second;
        auto it = sizes.find(r.handle);
        if (it == sizes.end()) return 0x0BF50647;
        r.objectSize = it->second;
        std::strcpy(r.fileName, "OBJ.JPG");
        return 0;
    }
    DeviceControlResult ReadData(ObjectDataRecord& r) override {
        if (r.dataType == kOvObjectData_Thumbnail) {
            ++thumbnailReads;
            auto it = thumbnails.find(r.handle);
            if (it == thumbnails.end()) return 0x12F5010A;
            std::memset(r.buffer, it->second, r.length);
            return 0;
        }
        const int n = ++dataReads;
        if (auto refusal = pieceRefusals.find(n); refusal != pieceRefusals.end()) return refusal->second;
        if (r.length == 0) return 0x02F5073A;
        std::memset(r.buffer, static_cast<int>(r.offset / TransferQueue::kPieceSize + 1), r.length);
        return 0;
    }
};

template <class F>
bool WaitFor(F done) {
    for (int i = 0; i < 10000; ++i) {
        if (done()) return true;
        Sleep(1);
    }
    return done();
}

// What the host's description and piece of the handle answer (a piece fits 16 bytes).
void ExpectHostReads(TransferQueue& queue, std::uint32_t h, DeviceControlResult info, DeviceControlResult chunk) {
    ObjectInfoRecord record{};
    record.handle = h;
    EXPECT_EQ(queue.GetQueuedObjectInfo(record), info);
    std::vector<std::uint8_t> piece(16);
    ObjectDataRecord r{1, h, kOvObjectData_Part, 0, 0, 0, 16, piece.data()};
    EXPECT_EQ(queue.ReadQueuedChunk(r), chunk);
}

class TransferQueueTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(queue.Start(source, 1), 0u); }
    std::int32_t State(std::uint32_t h) {
        auto r = queue.Find(h);
        return r ? r->state : -1;
    }
    ScriptedSource source;
    TransferQueue queue{&ShortPause};
};

}  // namespace

// Its one piece has the length 0, which the read refuses; the object is still described, with nothing to
// hand out.
TEST_F(TransferQueueTest, ObjectOfSizeZeroFailsItsReadAhead) {
    source.sizes[0x28000001] = 0;
    ASSERT_TRUE(queue.EnqueueAndSchedule(0x28000001));
    ASSERT_TRUE(WaitFor([&] { return State(0x28000001) == kTransferFailed; }));
    std::vector<std::uint8_t> piece(16);
    ObjectDataRecord r{1, 0x28000001, kOvObjectData_Part, 0, 0, 0, 16, piece.data()};
    EXPECT_EQ(queue.ReadQueuedChunk(r), kChunkAllHandedOut);
    ObjectInfoRecord info{};
    info.handle = 0x28000001;
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    EXPECT_EQ(info.objectSize, 0u);
    EXPECT_EQ(source.dataReads, 1);
}

constexpr DeviceControlResult kCameraBusy = 0xFE002019;                // the camera's Device Busy answer
constexpr DeviceControlResult kGeneralError = 0x02002002;              // a refusal that waiting does not mend
constexpr std::uint32_t kStillBusy = TransferQueue::kBusyRetries + 1;  // busy on every try of one read

// Hands every piece of the head out, checking each piece's bytes; answers the first failure, else 0.
DeviceControlResult HandOutAll(TransferQueue& queue, std::uint32_t h, std::uint32_t size) {
    std::vector<std::uint8_t> piece(TransferQueue::kPieceSize);
    ObjectDataRecord r{1, h, kOvObjectData_Part, 0, 0, 0, TransferQueue::kPieceSize, piece.data()};
    for (std::uint32_t offset = 0; offset < size; offset += TransferQueue::kPieceSize) {
        std::fill(piece.begin(), piece.end(), 0);
        if (DeviceControlResult failed = queue.ReadQueuedChunk(r)) return failed;
        const std::uint32_t length = std::min(TransferQueue::kPieceSize, size - offset);
        const auto expected = static_cast<std::uint8_t>(offset / TransferQueue::kPieceSize + 1);
        EXPECT_EQ(piece[0], expected) << offset;
        EXPECT_EQ(piece[length - 1], expected) << offset;
        if (length < TransferQueue::kPieceSize) {
            EXPECT_EQ(piece[length], 0) << offset;
        }
    }
    return queue.ReadQueuedChunk(r) == kChunkAllHandedOut ? 0 : 1;
}

// A camera still writing the picture answers busy for a while: each such read is tried again, and the
// object comes out whole and in order.
TEST_F(TransferQueueTest, BusyAnswersAreReadAgainAndTheObjectComesOutWhole) {
    const std::uint32_t h = 0x2800000D;
    const std::uint32_t size = 2 * TransferQueue::kPieceSize + 9;
    source.sizes[h] = size;
    source.infoRefusals = {{1, kCameraBusy}};
    source.pieceRefusals = {{1, kCameraBusy}, {3, kCameraBusy}, {4, kCameraBusy}};
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(WaitFor([&] { return State(h) == kTransferComplete; }));
    EXPECT_EQ(source.infoReads, 2);
    EXPECT_EQ(source.dataReads, 3 + 3);
    ObjectInfoRecord info{};
    info.handle = h;
    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    EXPECT_EQ(info.objectSize, size);
    EXPECT_EQ(HandOutAll(queue, h, size), 0u);
}

// A link still busy after the transaction's own retry has waited a second already: such answers use up a
// read's time for busy answers ten times as fast, so a busy link holds a read no longer than a busy camera.
TEST_F(TransferQueueTest, ALinkStillBusyIsTriedAgainNoLongerThanABusyCamera) {
    const std::uint32_t h = 0x28000015;
    source.sizes[h] = 10;
    for (int n = 1; n <= static_cast<int>(kStillBusy); ++n) source.pieceRefusals[n] = kBusyTransport;
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(WaitFor([&] { return State(h) == kTransferFailed; }));
    EXPECT_EQ(source.dataReads, 1 + 5);  // 5 x (1,000 + 100) ms spend the 5,000 ms of 50 x 100 ms
}

// A read still busy after its retries fails the read-ahead; the object is still described, the pieces
// read before come from the ring and the rest straight from the camera, and once the host drops it the
// next object is read ahead.
TEST_F(TransferQueueTest, AFailedReadAheadStillHandsTheObjectOutAndTheQueueGoesOn) {
    const std::uint32_t h = 0x2800000E, next = 0x2800000F;
    const std::uint32_t size = 3 * TransferQueue::kPieceSize + 5;
    source.sizes[h] = size;
    source.sizes[next] = 10;
    for (std::uint32_t n = 2; n < 2 + kStillBusy; ++n) source.pieceRefusals[static_cast<int>(n)] = kCameraBusy;
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(queue.EnqueueAndSchedule(next));
    ASSERT_TRUE(WaitFor([&] { return State(h) == kTransferFailed; }));
    EXPECT_EQ(queue.Find(h)->bytesRead, TransferQueue::kPieceSize);

    ObjectInfoRecord info{};
    info.handle = h;
    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    EXPECT_EQ(info.objectSize, size);
    EXPECT_EQ(HandOutAll(queue, h, size), 0u);
    EXPECT_EQ(source.dataReads, 1 + static_cast<int>(kStillBusy) + 3);
    EXPECT_EQ(State(next), kTransferQueued);
    ASSERT_EQ(queue.DropHeadTransfer(h), 0u);
    ASSERT_TRUE(WaitFor([&] { return State(next) == kTransferComplete; }));
}

// When the camera keeps refusing, the host's read answers the camera's own word; once the host has read
// the object through itself, the head is complete and a cancel finds it so.
TEST_F(TransferQueueTest, AReadTheCameraKeepsRefusingAnswersItsWordToTheHost) {
    const std::uint32_t h = 0x28000010;
    source.sizes[h] = 10;
    source.pieceRefusals = {{1, kGeneralError}, {2, kGeneralError}};
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(WaitFor([&] { return State(h) == kTransferFailed; }));
    EXPECT_EQ(source.dataReads, 1);  // no retry: waiting does not mend it
    ObjectInfoRecord info{};
    info.handle = h;
    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    std::vector<std::uint8_t> piece(16);
    ObjectDataRecord r{1, h, kOvObjectData_Part, 0, 0, 0, 16, piece.data()};
    ObjectDataRecord tooSmall{1, h, kOvObjectData_Part, 0, 0, 0, 9, piece.data()};
    EXPECT_EQ(queue.ReadQueuedChunk(tooSmall), kChunkNoBuffer);
    EXPECT_EQ(queue.ReadQueuedChunk(r), kGeneralError);
    EXPECT_EQ(queue.ReadQueuedChunk(r), 0u);  // the camera answers again
    EXPECT_EQ(piece[9], 1);
    EXPECT_EQ(State(h), kTransferComplete);
    TransferRequest cancelled = InitTransferRequest(h);
    EXPECT_FALSE(queue.Cancel(cancelled, true));
    EXPECT_TRUE(cancelled.done);
    EXPECT_EQ(queue.Size(), 0u);
}

// An object the module cannot describe cannot be announced: the host's request for it answers the
// module's word and drops it, so the next object is read ahead. A busy answer to the host's own try, or a
// passing failure (a camera error), refuses nothing: the object stays first in line until the host's next
// request.
TEST_F(TransferQueueTest, AnObjectThatCannotBeDescribedIsDroppedAndTheNextIsReadAhead) {
    const std::uint32_t h = 0x28000011, next = 0x28000012;
    source.sizes[next] = 10;
    source.infoRefusals = {{2, kCameraBusy}, {3, kGeneralError}};  // the host's own first tries
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(queue.EnqueueAndSchedule(next));
    ASSERT_TRUE(WaitFor([&] { return State(h) == kTransferFailed; }));
    ObjectInfoRecord info{};
    info.handle = h;
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kCameraBusy);
    EXPECT_EQ(queue.Peek()->handle, h);
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kGeneralError);
    EXPECT_EQ(queue.Peek()->handle, h);
    EXPECT_EQ(State(next), kTransferQueued);
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), 0x0BF50647u);
    EXPECT_FALSE(queue.Find(h));
    ASSERT_TRUE(WaitFor([&] { return State(next) == kTransferComplete; }));
    EXPECT_EQ(source.infoReads, 5);  // the thread's, the host's three (busy, passing), the next object's
}

// The source whose description the thread reads is held until the host waits for it.
namespace {
ScriptedSource* g_heldSource = nullptr;
void ReleaseOnHostWait(std::uint32_t ms) {
    if (ms == TransferQueue::kPollMs && g_heldSource) g_heldSource->holdInfo = false;
    Sleep(1);
}
}  // namespace

// A camera, or its link, still busy after the thread's retries of a description: the host's request that
// waited for them answers busy at once, without a second round of them; the object stays first in line and
// the one behind it waits, each later request reads once, and once the camera answers the object is
// described and handed out whole, and the next one is read ahead.
TEST(TransferQueueBusyDescription, AnObjectTheCameraKeepsBusyStaysFirstInLineAndNoRequestWaitsTwice) {
    ScriptedSource source;
    TransferQueue queue{&ReleaseOnHostWait};
    ASSERT_EQ(queue.Start(source, 1), 0u);
    const std::uint32_t h = 0x28000016, next = 0x28000017;
    const std::uint32_t size = TransferQueue::kPieceSize + 7;
    source.sizes[h] = size;
    source.sizes[next] = 10;
    const int threadReads = 1 + 5;  // 5 x (1,000 + 100) ms spend the 5,000 ms of 50 x 100 ms
    for (int n = 1; n <= threadReads + 1; ++n) source.infoRefusals[n] = kBusyTransport;
    source.holdInfo = true;
    g_heldSource = &source;
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(queue.EnqueueAndSchedule(next));

    ObjectInfoRecord info{};
    info.handle = h;
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kBusyTransport);
    EXPECT_EQ(source.infoReads, threadReads);
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kBusyTransport);
    EXPECT_EQ(source.infoReads, threadReads + 1);
    EXPECT_EQ(queue.Peek()->handle, h);
    EXPECT_EQ(queue.Find(next)->state, kTransferQueued);

    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    EXPECT_EQ(info.objectSize, size);
    EXPECT_EQ(HandOutAll(queue, h, size), 0u);
    ASSERT_EQ(queue.DropHeadTransfer(h), 0u);
    EXPECT_TRUE(WaitFor([&] { return queue.Find(next) && queue.Find(next)->state == kTransferComplete; }));
    queue.Stop();
    g_heldSource = nullptr;
}

// Nobody reads a request that was never scheduled: the host's reads of it answer failed at once instead of
// waiting for ever (the pause schedules it late, so a wait would end with the object read).
namespace {
std::atomic<int> g_hostPauses{0};
TransferQueue* g_lateQueue = nullptr;
std::uint32_t g_lateHandle = 0;
void ScheduleLate(std::uint32_t) {
    if (++g_hostPauses == 200 && g_lateQueue) g_lateQueue->Schedule(g_lateHandle);
    Sleep(1);
}
}  // namespace

TEST(TransferQueueUnscheduled, AHeadNeverScheduledFailsTheHostsReadsAtOnce) {
    ScriptedSource source;
    TransferQueue queue{&ScheduleLate};
    ASSERT_EQ(queue.Start(source, 1), 0u);
    const std::uint32_t h = 0x28000013;
    source.sizes[h] = 10;
    queue.Enqueue(h);
    g_hostPauses = 0;
    g_lateHandle = h;
    g_lateQueue = &queue;
    ExpectHostReads(queue, h, kInfoReadAheadFailed, kChunkReadAheadFailed);
    g_lateQueue = nullptr;
    EXPECT_EQ(source.infoReads, 0);
    queue.Stop();
}

// A read-ahead without its thread (its start found no memory or no thread for it) is no lost camera: the
// host's reads of a queued object answer the want of a thread, class 1 (out of memory), never the class of
// a camera gone (5), which the host would hear as the camera removed.
TEST(TransferQueueWithoutThread, TheHostsReadsAnswerTheWantOfAThreadNotALostCamera) {
    ScriptedSource source;
    TransferQueue queue{&ShortPause};  // never started
    const std::uint32_t h = 0x28000014;
    source.sizes[h] = 10;
    queue.Enqueue(h);
    queue.Schedule(h);
    ExpectHostReads(queue, h, kQueueNoThread, kQueueNoThread);
    EXPECT_EQ(ResultClass(kQueueNoThread), kOvDcClass_OutOfMemory);
    EXPECT_EQ(source.infoReads, 0);
}

TEST_F(TransferQueueTest, AbortBeforeTheStartMarksTheRequestAbortedBeforeItsFirstPiece) {
    const std::uint32_t first = 0x28000001, second = 0x28000002;
    source.sizes[first] = 100;
    source.sizes[second] = 100;
    ASSERT_TRUE(queue.EnqueueAndSchedule(first));
    ASSERT_TRUE(queue.EnqueueAndSchedule(second));
    ASSERT_TRUE(WaitFor([&] { return State(first) == kTransferComplete; }));
    EXPECT_EQ(State(second), kTransferQueued);

    EXPECT_EQ(queue.AbortTransfer(second), 0u);  // state 3: at once
    EXPECT_TRUE(queue.Find(second)->abort);
    EXPECT_EQ(queue.AbortTransfer(second), 0u);  // already set
    EXPECT_EQ(queue.AbortTransfer(0x28000099), kAbortNoRequest);

    source.dataReads = 0;
    source.thumbnailReads = 0;
    source.holdInfo = true;
    ASSERT_EQ(queue.DropHeadTransfer(first), 0u);  // wakes the thread for the next request
    ASSERT_TRUE(WaitFor([&] { return State(second) == kTransferStarted; }));
    source.holdInfo = false;
    ASSERT_TRUE(WaitFor([&] { return State(second) == kTransferAborted; }));
    EXPECT_EQ(source.dataReads, 0);  // the information was read, no piece
    EXPECT_EQ(source.thumbnailReads, 0);
    ExpectHostReads(queue, second, kInfoReadAheadAborted, kChunkReadAheadAborted);
}

TEST_F(TransferQueueTest, AbortWhileTheRingIsFullWaitsForTheThread) {
    const std::uint32_t h = 0x28000003;
    source.sizes[h] = 6 * TransferQueue::kPieceSize;
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(WaitFor([&] { return queue.Find(h)->bytesRead == 4 * TransferQueue::kPieceSize; }));
    EXPECT_EQ(queue.AbortTransfer(h), 0u);
    EXPECT_EQ(State(h), kTransferAborted);
    EXPECT_EQ(queue.HeadAwaitingHandOut(), std::nullopt);
}

TEST_F(TransferQueueTest, PiecesComeOutInOrderAndTheHeadWaitsForTheHost) {
    const std::uint32_t h = 0x28000004, next = 0x28000005;
    source.sizes[h] = 5 * TransferQueue::kPieceSize + 7;
    source.sizes[next] = 10;
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(queue.EnqueueAndSchedule(next));
    std::vector<std::uint8_t> piece(TransferQueue::kPieceSize);
    ObjectDataRecord r{1, h, kOvObjectData_Part, 0, 0, 0, TransferQueue::kPieceSize, piece.data()};
    for (int i = 1; i <= 6; ++i) {
        std::fill(piece.begin(), piece.end(), 0);
        ASSERT_EQ(queue.ReadQueuedChunk(r), 0u) << i;
        EXPECT_EQ(piece[0], i);
        EXPECT_EQ(piece[i == 6 ? 6 : TransferQueue::kPieceSize - 1], i);
    }
    EXPECT_EQ(piece[7], 0);  // the last piece holds the rest only
    EXPECT_EQ(queue.Find(h)->bytesHandedOut, source.sizes[h]);
    EXPECT_EQ(queue.ReadQueuedChunk(r), kChunkAllHandedOut);
    EXPECT_EQ(State(next), kTransferQueued);  // the thread works on the head only

    ObjectDataRecord other{1, next, kOvObjectData_Part, 0, 0, 0, TransferQueue::kPieceSize, piece.data()};
    EXPECT_EQ(queue.ReadQueuedChunk(other), kChunkNotHead);
    ObjectDataRecord noBuffer{1, h, kOvObjectData_Part, 0, 0, 0, TransferQueue::kPieceSize, nullptr};
    EXPECT_EQ(queue.ReadQueuedChunk(noBuffer), kChunkNoBuffer);
    ASSERT_EQ(queue.DropHeadTransfer(h), 0u);
    ASSERT_TRUE(WaitFor([&] { return State(next) == kTransferComplete; }));
}

TEST_F(TransferQueueTest, CancelCopiesAndRemovesTheRequest) {
    const std::uint32_t done = 0x28000006, waiting = 0x28000007;
    source.sizes[done] = 10;
    source.sizes[waiting] = 10;
    ASSERT_TRUE(queue.EnqueueAndSchedule(done));
    queue.Enqueue(waiting);
    ASSERT_TRUE(WaitFor([&] { return State(done) == kTransferComplete; }));

    // A finished transfer is not cut short, but it leaves the queue.
    TransferRequest r = InitTransferRequest(done);
    EXPECT_FALSE(queue.Cancel(r, true));
    EXPECT_EQ(r.objectSize, 10u);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(queue.Size(), 1u);

    TransferRequest w = InitTransferRequest(waiting);
    EXPECT_TRUE(queue.Cancel(w, true));
    EXPECT_FALSE(w.queued);
    EXPECT_TRUE(w.abort);
    EXPECT_EQ(queue.Size(), 0u);

    // No request: false on the first pass, true on later ones; the request is fresh either way.
    TransferRequest none = InitTransferRequest(0x28000008);
    none.objectSize = 99;
    EXPECT_FALSE(queue.Cancel(none, true));
    EXPECT_EQ(none.objectSize, 0u);
    EXPECT_TRUE(queue.Cancel(none, false));
    EXPECT_EQ(none.state, kTransferCreated);
    EXPECT_EQ(queue.Schedule(0x28000008), kScheduleNoRequest);
}

TEST_F(TransferQueueTest, StopEndsTheThreadAndAStoppedQueueAnswersAtOnce) {
    const std::uint32_t h = 0x28000009;
    source.sizes[h] = 10;
    source.holdInfo = true;
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(WaitFor([&] { return source.infoReads == 1; }));
    source.holdInfo = false;
    queue.Stop();
    EXPECT_FALSE(queue.Running());
    EXPECT_EQ(queue.Size(), 0u);

    // Requests made while no thread runs are never read: the host's waits end instead of hanging.
    queue.Enqueue(h);
    queue.Schedule(h);
    ExpectHostReads(queue, h, kQueueNoThread, kQueueNoThread);

    // A fresh start begins empty.
    ASSERT_EQ(queue.Start(source, 1), 0u);
    EXPECT_EQ(queue.Size(), 0u);
}

// The thumbnail is read before the object's data and kept with the head, so a host that asks after the
// read-ahead finished still gets it; only the head's own handle is served, and the drop frees it.
TEST_F(TransferQueueTest, TheHeadKeepsItsThumbnailAfterTheReadAhead) {
    const std::uint32_t h = 0x2800000A, next = 0x2800000B, bare = 0x2800000C;
    source.sizes[h] = 10;
    source.sizes[next] = 10;
    source.sizes[bare] = 10;
    source.thumbnails[h] = 0x5A;
    source.thumbnails[next] = 0x6B;
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(queue.EnqueueAndSchedule(next));
    ASSERT_TRUE(WaitFor([&] { return State(h) == kTransferComplete; }));
    EXPECT_EQ(source.thumbnailReads, 1);

    std::vector<std::uint8_t> buffer(kOvThumbnailSize + 8, 0);
    ASSERT_TRUE(queue.CopyHeadThumbnail(h, buffer.data(), kOvThumbnailSize));
    EXPECT_EQ(buffer[0], 0x5A);
    EXPECT_EQ(buffer[kOvThumbnailSize - 1], 0x5A);
    EXPECT_EQ(buffer[kOvThumbnailSize], 0);                                         // exactly 57,600 bytes
    EXPECT_FALSE(queue.CopyHeadThumbnail(next, buffer.data(), kOvThumbnailSize));   // not the head
    EXPECT_FALSE(queue.CopyHeadThumbnail(h, buffer.data(), kOvThumbnailSize - 1));  // too small
    EXPECT_FALSE(queue.CopyHeadThumbnail(h, nullptr, kOvThumbnailSize));

    ASSERT_EQ(queue.DropHeadTransfer(h), 0u);
    EXPECT_FALSE(queue.CopyHeadThumbnail(h, buffer.data(), kOvThumbnailSize));
    ASSERT_TRUE(WaitFor([&] { return State(next) == kTransferComplete; }));
    ASSERT_TRUE(queue.CopyHeadThumbnail(next, buffer.data(), kOvThumbnailSize));
    EXPECT_EQ(buffer[0], 0x6B);

    // An object without a thumbnail still reads through; there is nothing to hand out.
    ASSERT_EQ(queue.DropHeadTransfer(next), 0u);
    ASSERT_TRUE(queue.EnqueueAndSchedule(bare));
    ASSERT_TRUE(WaitFor([&] { return State(bare) == kTransferComplete; }));
    EXPECT_FALSE(queue.CopyHeadThumbnail(bare, buffer.data(), kOvThumbnailSize));
}

// A picture in the camera's memory, read through by the read-ahead once the host read its data, is kept
// when the host lets it go untaken (abort, then drop): described and read byte for byte from the module's
// copy, with its thumbnail, until the host has read it whole and drops it, deletes it, the camera gives
// its handle to a new picture, or the queue stops. One the host took whole, or one on the card, is not kept.
TEST_F(TransferQueueTest, APictureTheCameraFreedIsKeptWhenLetGoUntakenUntilItsEnd) {
    const std::uint32_t size = TransferQueue::kPieceSize + 100;  // two pieces
    std::vector<std::uint8_t> piece(TransferQueue::kPieceSize);
    // The read-ahead reads the picture through once the host reads its first piece.
    auto readThrough = [&](std::uint32_t h, bool inMemory) {
        source.sizes[h] = size;
        source.thumbnails[h] = 0x3C;
        if (inMemory) queue.WaitForHost(h);
        ASSERT_TRUE(queue.EnqueueAndSchedule(h));
        ObjectDataRecord r{1, h, kOvObjectData_Part, 0, 0, 0, TransferQueue::kPieceSize, piece.data()};
        ASSERT_EQ(queue.ReadQueuedChunk(r), 0u);
        ASSERT_TRUE(WaitFor([&] { return State(h) == kTransferComplete; }));
    };
    enum class End { ReadWholeAndDropped, Deleted, HandleGivenAgain, QueueStopped };
    std::uint32_t h = 0x28000100;
    for (const End end : {End::ReadWholeAndDropped, End::Deleted, End::HandleGivenAgain, End::QueueStopped}) {
        SCOPED_TRACE(static_cast<int>(end));
        ++h;
        readThrough(h, true);
        ASSERT_EQ(queue.AbortTransfer(h), 0u);
        ASSERT_EQ(queue.DropHeadTransfer(h), 0u);
        ASSERT_TRUE(queue.Keeps(h));
        EXPECT_FALSE(queue.Holds(h));

        ObjectInfoRecord info{};
        info.handle = h;
        EXPECT_EQ(queue.GetKeptObjectInfo(info), 0u);
        EXPECT_EQ(info.objectSize, size);
        std::vector<std::uint8_t> thumbnail(kOvThumbnailSize, 0);
        ObjectDataRecord t{1, h, kOvObjectData_Thumbnail, 0, 0, 0, kOvThumbnailSize, thumbnail.data()};
        EXPECT_EQ(queue.ReadKept(t, KeptRead::Thumbnail), 0u);
        EXPECT_EQ(thumbnail[kOvThumbnailSize - 1], 0x3C);
        for (std::uint32_t offset = 0; offset < size; offset += TransferQueue::kPieceSize) {
            const std::uint32_t length = std::min(TransferQueue::kPieceSize, size - offset);
            std::fill(piece.begin(), piece.end(), 0);
            ObjectDataRecord r{1, h, kOvObjectData_Part, 0, offset, 0, length, piece.data()};
            ASSERT_EQ(queue.ReadKept(r, KeptRead::Part), 0u) << offset;
            const auto expected = static_cast<std::uint8_t>(offset / TransferQueue::kPieceSize + 1);
            EXPECT_EQ(piece[0], expected) << offset;
            EXPECT_EQ(piece[length - 1], expected) << offset;
        }
        ObjectDataRecord past{1, h, kOvObjectData_Part, 0, size - 10, 0, 20, piece.data()};
        EXPECT_NE(queue.ReadKept(past, KeptRead::Part), 0u) << "read past its end";

        ObjectDataRecord none{1, h, kOvObjectData_DropTransfer, 0, 0, 0, 0, nullptr};
        switch (end) {
        case End::ReadWholeAndDropped: {
            // An abort first starts the host's reading again: the drop after it keeps the picture.
            ObjectDataRecord abort{1, h, kOvObjectData_AbortTransfer, 0, 0, 0, 0, nullptr};
            EXPECT_EQ(queue.ReadKept(abort, KeptRead::Abort), 0u);
            EXPECT_EQ(queue.ReadKept(none, KeptRead::Drop), 0u);
            EXPECT_TRUE(queue.Keeps(h));
            for (std::uint32_t offset = 0; offset < size; offset += TransferQueue::kPieceSize) {
                ObjectDataRecord r{1,
                                   h,
                                   kOvObjectData_Part,
                                   0,
                                   offset,
                                   0,
                                   std::min(TransferQueue::kPieceSize, size - offset),
                                   piece.data()};
                ASSERT_EQ(queue.ReadKept(r, KeptRead::Part), 0u);
            }
            EXPECT_EQ(queue.ReadKept(none, KeptRead::Drop), 0u);
            break;
        }
        case End::Deleted: {
            TransferRequest r = InitTransferRequest(h);
            EXPECT_FALSE(queue.Cancel(r, true));
            break;
        }
        case End::HandleGivenAgain:
            queue.Enqueue(h);
            EXPECT_FALSE(queue.Keeps(h));
            ASSERT_EQ(queue.DropHeadTransfer(h), 0u);
            break;
        case End::QueueStopped:
            queue.Stop();
            ASSERT_EQ(queue.Start(source, 1), 0u);
            break;
        }
        EXPECT_FALSE(queue.Keeps(h));
    }

    // Taken whole (every piece handed out, dropped without an abort): nothing is kept.
    readThrough(++h, true);
    std::vector<std::uint8_t> rest(TransferQueue::kPieceSize);
    ObjectDataRecord r{1, h, kOvObjectData_Part, 0, 0, 0, TransferQueue::kPieceSize, rest.data()};
    ASSERT_EQ(queue.ReadQueuedChunk(r), 0u);
    ASSERT_EQ(queue.DropHeadTransfer(h), 0u);
    EXPECT_FALSE(queue.Keeps(h));
    // On the card, the camera still holds it: nothing is kept either.
    readThrough(++h, false);
    ASSERT_EQ(queue.AbortTransfer(h), 0u);
    ASSERT_EQ(queue.DropHeadTransfer(h), 0u);
    EXPECT_FALSE(queue.Keeps(h));
}

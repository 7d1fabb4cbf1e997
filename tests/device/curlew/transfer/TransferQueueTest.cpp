// Camlet's transfer queue on a scripted object source: the read-ahead four buffers deep, the chunks
// in order, the states of a request, the waits of the host's commands and what a short record gets.
#include "device/object/ObjectCacheEntry.h"
#include "device/curlew/transfer/TransferQueue.h"
#include "contracts/DeviceRequestRecords.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace ov::curlew::test {
namespace {

using device::TransferRequest;
using namespace device;  // the request's states

constexpr std::uint32_t kMB = 1048576;
constexpr std::uint32_t kRing = TransferQueue::kRingBufferSize;

std::uint8_t PatternByte(std::uint32_t handle, std::uint32_t position) {
    return static_cast<std::uint8_t>((handle * 31 + position * 7 + (position >> 13)) & 0xFF);
}

std::atomic<int> g_pauses{0};  // the queue's waits, the thread's among them
void ShortPause(std::uint32_t) {
    ++g_pauses;
    Sleep(1);
}

template <class Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 10000; ++i) {
        if (condition()) return true;
        Sleep(1);
    }
    return condition();
}

constexpr DeviceControlResult kCameraBusy = 0xFE002019;                // the camera's Device Busy answer
constexpr DeviceControlResult kTransportLost = 0x05000000;             // the transport's failure
constexpr std::uint32_t kStillBusy = TransferQueue::kBusyRetries + 1;  // busy on every try of one read

// Objects by handle: their size; any other the module cannot describe (its own refusal, for good).
// Refusals by the number of the read.
class ScriptedSource : public ObjectSource {
public:
    DeviceControlResult ReadInfo(ObjectInfoRecord& record) override {
        const int n = ++infoReads;
        if (auto refusal = infoRefusals.find(n); refusal != infoRefusals.end()) return refusal->second;
        if (describeAnswer != 0) return describeAnswer;
        auto it = sizes.find(record.handle);
        if (it == sizes.end()) return kObjectClassUnknown;
        record.kind = 1;
        record.compressedSize = it->second;
        std::strcpy(record.fileName, "IMG_0001.JPG");
        return 0;
    }
    DeviceControlResult ReadData(ObjectDataRecord& record) override {
        if (record.dataType == kObjectData_Thumbnail) {
            ++thumbnailReads;
            if (!thumbnails.count(record.handle)) return kTransportLost;
            std::memset(record.data, thumbnails[record.handle], record.length);
            return 0;
        }
        const int n = ++pieceReads;
        {
            std::lock_guard<std::mutex> guard(perHandleLock);
            ++pieceReadsOf[record.handle];
        }
        if (auto refusal = pieceRefusals.find(n); refusal != pieceRefusals.end()) return refusal->second;
        if (record.length == 0) return kObjectDataZeroLength;
        if (failAtOffset && record.offset == *failAtOffset) return kTransportLost;
        auto* out = static_cast<std::uint8_t*>(record.data);
        for (std::uint32_t i = 0; i < record.length; ++i) out[i] = PatternByte(record.handle, record.offset + i);
        ++reads;
        return 0;
    }
    DeviceControlResult ReadThrough(const TransferRequest&) override { return 0; }
    // The tries of one object's data: the thread may go on to the next head at any moment.
    int PieceReadsOf(std::uint32_t handle) {
        std::lock_guard<std::mutex> guard(perHandleLock);
        auto it = pieceReadsOf.find(handle);
        return it == pieceReadsOf.end() ? 0 : it->second;
    }
    std::map<std::uint32_t, std::uint32_t> sizes;
    std::optional<std::uint32_t> failAtOffset;
    std::atomic<int> reads{0};                         // pieces read
    std::map<std::uint32_t, std::uint8_t> thumbnails;  // by handle, the byte its thumbnail is filled with
    std::atomic<int> thumbnailReads{0};
    std::atomic<int> infoReads{0};
    std::atomic<int> pieceReads{0};  // every try
    std::map<int, DeviceControlResult> infoRefusals;
    std::map<int, DeviceControlResult> pieceRefusals;
    std::atomic<DeviceControlResult> describeAnswer{0};  // not 0: what every description answers

private:
    std::mutex perHandleLock;
    std::map<std::uint32_t, int> pieceReadsOf;
};

class CamletTransferQueue : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(queue.Start(kOvDevCtrlSessionHandle), 0u); }
    void Queue(std::uint32_t handle) {
        queue.Enqueue(handle);
        ASSERT_EQ(queue.Schedule(handle), 0u);
    }
    static ObjectInfoRecord InfoOf(std::uint32_t handle) {
        ObjectInfoRecord r{};
        r.session = kOvDevCtrlSessionHandle;
        r.handle = handle;
        return r;
    }
    std::int32_t State(std::uint32_t handle) {
        auto r = queue.FindHeadTransfer(handle);
        return r ? r->state : -1;
    }
    DeviceControlResult Chunk(std::uint32_t handle, std::vector<std::uint8_t>& out, std::uint32_t length = kRing) {
        out.assign(length, 0);
        ObjectDataRecord r{1, handle, kObjectData_Part, 0, 0, length, out.data()};
        const DeviceControlResult result = queue.ReadQueuedChunk(r);
        EXPECT_EQ(r.length, length);  // never changed
        return result;
    }
    // The chunk holds the object's bytes from the position on.
    static bool Holds(const std::vector<std::uint8_t>& chunk, std::uint32_t handle, std::uint32_t position,
                      std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i)
            if (chunk[i] != PatternByte(handle, position + i)) return false;
        return true;
    }

    ScriptedSource source;
    TransferQueue queue{source, &ShortPause};
};

TEST_F(CamletTransferQueue, ReadsAheadFourBuffersDeepAndHandsTheChunksOutInOrder) {
    const std::uint32_t h = 0x2F000001, size = 9 * kMB + 12345;  // five buffers, the last one short
    source.sizes[h] = size;
    Queue(h);
    ObjectInfoRecord info{1, h};
    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    EXPECT_EQ(info.compressedSize, size);
    EXPECT_STREQ(info.fileName, "IMG_0001.JPG");

    // Nobody takes a chunk: the thread fills the four buffers and waits for the first to be taken.
    ASSERT_TRUE(Eventually([&] { return queue.FindHeadTransfer(h)->bytesRead == 4 * kRing; }));
    EXPECT_EQ(State(h), kTransferTransferring);
    EXPECT_FALSE(queue.HeadAwaitingHandOut());

    std::vector<std::uint8_t> chunk;
    for (std::uint32_t position = 0; position < size; position += kRing) {
        ASSERT_EQ(Chunk(h, chunk), 0u) << position;
        EXPECT_TRUE(Holds(chunk, h, position, std::min(kRing, size - position))) << position;
        if (position == 0) {
            // A buffer was taken: the last piece follows, and the request is complete.
            ASSERT_TRUE(Eventually([&] { return State(h) == kTransferComplete; }));
            EXPECT_TRUE(queue.FindHeadTransfer(h)->done);
            EXPECT_EQ(queue.HeadAwaitingHandOut(), h);
        }
    }
    EXPECT_EQ(source.reads, 5);
    EXPECT_FALSE(queue.HeadAwaitingHandOut());
    EXPECT_EQ(Chunk(h, chunk), kChunkAllHandedOut);  // nothing more comes, and nothing waits for it
    EXPECT_EQ(queue.DropHeadTransfer(h), 0u);
    EXPECT_FALSE(queue.PeekHead());
}

TEST_F(CamletTransferQueue, AnObjectOfExactlyFourMegabytesEndsAfterTheSecondBuffer) {
    const std::uint32_t h = 0x2F000002;
    source.sizes[h] = 4 * kMB;
    Queue(h);
    ASSERT_TRUE(Eventually([&] { return State(h) == kTransferComplete; }));
    EXPECT_EQ(source.reads, 2);
    EXPECT_EQ(queue.PeekHead()->done, true);
}

// The camera frees an object held in its memory once it has been read through: its thumbnail is read
// before the data and handed out while the object is the head, however far its read-ahead went.
TEST_F(CamletTransferQueue, TheHeadsThumbnailIsKeptBeforeItsDataAndHandedOutAfterTheReadThrough) {
    const std::uint32_t small = 0x2F000041, none = 0x2F000042;
    source.sizes[small] = kMB;
    source.sizes[none] = kMB;
    source.thumbnails[small] = 0x5A;
    Queue(small);
    Queue(none);
    std::vector<std::uint8_t> thumb(kOvThumbnailSize, 0);
    ASSERT_TRUE(Eventually([&] { return State(small) == kTransferComplete; }));
    EXPECT_EQ(queue.PeekHead()->thumbnailKept, true);
    EXPECT_FALSE(queue.CopyHeadThumbnail(none, thumb.data(), kOvThumbnailSize)) << "not the head";
    EXPECT_FALSE(queue.CopyHeadThumbnail(small, thumb.data(), kOvThumbnailSize - 1)) << "too short";
    ASSERT_TRUE(queue.CopyHeadThumbnail(small, thumb.data(), kOvThumbnailSize));
    EXPECT_EQ(std::count(thumb.begin(), thumb.end(), 0x5A), kOvThumbnailSize);
    std::vector<std::uint8_t> chunk;
    ASSERT_EQ(Chunk(small, chunk), 0u);
    EXPECT_TRUE(Holds(chunk, small, 0, kMB));
    ASSERT_TRUE(queue.CopyHeadThumbnail(small, thumb.data(), kOvThumbnailSize)) << "as often as asked";

    // The next head's camera has no thumbnail: its data still come, and nothing is kept.
    ASSERT_EQ(queue.DropHeadTransfer(small), 0u);
    ASSERT_TRUE(Eventually([&] { return State(none) == kTransferComplete; }));
    EXPECT_EQ(queue.PeekHead()->thumbnailKept, false);
    EXPECT_FALSE(queue.CopyHeadThumbnail(none, thumb.data(), kOvThumbnailSize));
    ASSERT_EQ(Chunk(none, chunk), 0u);
    EXPECT_EQ(source.thumbnailReads, 2);
}

// A read-ahead that fails still describes its object and hands its chunks out from the camera; only an
// object refused for good is dropped (with the module's word), one whose descriptions fail in passing
// stays first in line, and an abort stays an abort.
TEST_F(CamletTransferQueue, FailuresAndAbortsReachTheHostsCommands) {
    struct Case {
        const char* what;
        std::uint32_t size;  // 0: no description
        bool known;
        std::optional<std::uint32_t> failAt;
        bool abort;
        DeviceControlResult info, chunk, drop;
        std::int32_t state;
        DeviceControlResult describe = 0;  // what every description answers, when not 0
    };
    // clang-format off
    const Case cases[] = {
        // The module cannot describe it, on the thread's try nor the host's: the request goes.
        {"refused", 0, false, {}, false, kObjectClassUnknown, kHeadNotThisObject, kNoTransferRequest, kTransferFailed},
        // The transport fails the thread's try and the host's: a passing failure, the request stays first
        // in line, undescribed, until the host drops it.
        {"description fails", kMB, true, {}, false, kTransportLost, kChunkTransferFailed, 0, kTransferFailed,
         kTransportLost},
        // The description is read, the first data read asks for 0 bytes and is refused: nothing to hand out.
        {"empty object", 0, true, {}, false, 0, kChunkAllHandedOut, 0, kTransferFailed},
        // The camera keeps refusing: the host's own read answers its word.
        {"data read fails", 3 * kMB, true, 0, false, 0, kTransportLost, 0, kTransferFailed},
        {"aborted", 20 * kMB, true, {}, true, kInfoTransferAborted, kChunkTransferAborted, 0, kTransferAborted},
    };
    // clang-format on
    std::uint32_t h = 0x2F000010;
    for (const Case& c : cases) {
        ++h;
        if (c.known) source.sizes[h] = c.size;
        source.failAtOffset = c.failAt;
        source.describeAnswer = c.describe;
        Queue(h);
        if (c.abort) {
            ASSERT_TRUE(Eventually([&] { return State(h) == kTransferTransferring; })) << c.what;
            EXPECT_EQ(queue.AbortTransfer(h), 0u) << c.what;  // waits until the thread has left it
            EXPECT_EQ(State(h), kTransferAborted) << c.what;
        }
        ASSERT_TRUE(Eventually([&] { return State(h) == c.state; })) << c.what;
        ObjectInfoRecord info{1, h};
        EXPECT_EQ(queue.GetQueuedObjectInfo(info), c.info) << c.what;
        std::vector<std::uint8_t> chunk;
        EXPECT_EQ(Chunk(h, chunk), c.chunk) << c.what;
        EXPECT_EQ(queue.DropHeadTransfer(h), c.drop) << c.what;
        EXPECT_FALSE(queue.PeekHead()) << c.what;
    }
    EXPECT_EQ(queue.AbortTransfer(h), kNoTransferRequest);
    EXPECT_EQ(queue.DropHeadTransfer(h), kNoTransferRequest);
}

// A camera still writing the object answers busy for a while: each such read is tried again, and the
// object comes out whole and in order.
TEST_F(CamletTransferQueue, BusyAnswersAreReadAgainAndTheObjectComesOutWhole) {
    const std::uint32_t h = 0x2F000051, size = 2 * kRing + 9;
    source.sizes[h] = size;
    source.infoRefusals = {{1, kCameraBusy}};
    source.pieceRefusals = {{1, kCameraBusy}, {3, kCameraBusy}, {4, kCameraBusy}};
    Queue(h);
    ASSERT_TRUE(Eventually([&] { return State(h) == kTransferComplete; }));
    EXPECT_EQ(source.infoReads, 2);
    EXPECT_EQ(source.pieceReads, 3 + 3);
    ObjectInfoRecord info = InfoOf(h);
    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    EXPECT_EQ(info.compressedSize, size);
    std::vector<std::uint8_t> chunk;
    for (std::uint32_t position = 0; position < size; position += kRing) {
        ASSERT_EQ(Chunk(h, chunk), 0u) << position;
        EXPECT_TRUE(Holds(chunk, h, position, std::min(kRing, size - position))) << position;
    }
    EXPECT_EQ(Chunk(h, chunk), kChunkAllHandedOut);
}

// A read still busy after its retries fails the read-ahead: the object is still described, the buffers
// read before come from the ring and the rest straight from the camera (a record too short for it gets
// nothing), the request ends complete, and once the host drops it the next object is read ahead.
TEST_F(CamletTransferQueue, AFailedReadAheadStillHandsTheObjectOutAndTheQueueGoesOn) {
    const std::uint32_t h = 0x2F000052, next = 0x2F000053, size = 3 * kRing + 5;
    source.sizes[h] = size;
    source.sizes[next] = kMB;
    for (int n = 2; n < 2 + static_cast<int>(kStillBusy); ++n) source.pieceRefusals[n] = kCameraBusy;
    Queue(h);
    Queue(next);
    ASSERT_TRUE(Eventually([&] { return State(h) == kTransferFailed; }));
    EXPECT_EQ(queue.FindHeadTransfer(h)->bytesRead, kRing);

    ObjectInfoRecord info = InfoOf(h);
    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    EXPECT_EQ(info.compressedSize, size);
    std::vector<std::uint8_t> chunk;
    ASSERT_EQ(Chunk(h, chunk), 0u);
    EXPECT_TRUE(Holds(chunk, h, 0, kRing));
    EXPECT_EQ(Chunk(h, chunk, kRing - 1), kChunkNoRoom);
    for (std::uint32_t position = kRing; position < size; position += kRing) {
        ASSERT_EQ(Chunk(h, chunk), 0u) << position;
        EXPECT_TRUE(Holds(chunk, h, position, std::min(kRing, size - position))) << position;
    }
    EXPECT_EQ(Chunk(h, chunk), kChunkAllHandedOut);
    EXPECT_EQ(State(h), kTransferComplete);  // read through by the host: a deletion now finds it done
    EXPECT_EQ(source.pieceReads, 1 + static_cast<int>(kStillBusy) + 3);
    EXPECT_EQ(queue.FindTransfer(next)->state, kTransferQueued);
    ASSERT_EQ(queue.DropHeadTransfer(h), 0u);
    ASSERT_TRUE(Eventually([&] { return State(next) == kTransferComplete; }));
}

// An object the module cannot describe cannot be announced: the host's request for it answers the
// module's word and drops it, so the next object is read ahead. A busy answer to the host's own try, or a
// passing failure (the transport's), refuses nothing: the object stays first in line until the host's
// next request.
TEST_F(CamletTransferQueue, AnObjectThatCannotBeDescribedIsDroppedAndTheNextIsReadAhead) {
    const std::uint32_t odd = 0x2F000054, next = 0x2F000055;
    source.sizes[next] = kMB;
    source.infoRefusals = {{2, kCameraBusy}, {3, kTransportLost}};  // the host's own first tries
    Queue(odd);
    Queue(next);
    ASSERT_TRUE(Eventually([&] { return State(odd) == kTransferFailed; }));
    ObjectInfoRecord info = InfoOf(odd);
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kCameraBusy);
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kTransportLost);
    EXPECT_EQ(State(odd), kTransferFailed);
    EXPECT_EQ(queue.FindTransfer(next)->state, kTransferQueued);
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kObjectClassUnknown);
    EXPECT_FALSE(queue.FindTransfer(odd));
    ASSERT_TRUE(Eventually([&] { return State(next) == kTransferComplete; }));
    EXPECT_EQ(source.infoReads, 5);  // the thread's, the host's three (busy, passing), the next object's
    info = InfoOf(next);
    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    EXPECT_EQ(info.compressedSize, kMB);
}

TEST_F(CamletTransferQueue, OnlyTheHeadIsDescribedAndAShortRecordGetsNothing) {
    const std::uint32_t first = 0x2F000021, second = 0x2F000022;
    source.sizes[first] = 3 * kMB;
    source.sizes[second] = kMB;
    Queue(first);
    Queue(second);
    ObjectInfoRecord info{1, second};
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kInfoNotHead);
    std::vector<std::uint8_t> chunk;
    EXPECT_EQ(Chunk(second, chunk), kHeadNotThisObject);

    ASSERT_TRUE(Eventually([&] { return State(first) == kTransferComplete; }));
    // The record's length is all the caller's buffer holds: the 2 MB buffer stays for a longer record.
    EXPECT_EQ(Chunk(first, chunk, kRing - 1), kChunkNoRoom);
    ASSERT_EQ(Chunk(first, chunk), 0u);
    EXPECT_TRUE(Holds(chunk, first, 0, kRing));
    ASSERT_EQ(Chunk(first, chunk), 0u);
    EXPECT_TRUE(Holds(chunk, first, kRing, kMB));

    // Dropping the head lets the thread read the next one.
    ASSERT_EQ(queue.DropHeadTransfer(first), 0u);
    info = {1, second};
    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    EXPECT_EQ(info.compressedSize, kMB);
    ASSERT_EQ(Chunk(second, chunk), 0u);
    EXPECT_TRUE(Holds(chunk, second, 0, kMB));
}

TEST_F(CamletTransferQueue, CancelCutsTheReadShortAndStopFreesEveryRequest) {
    const std::uint32_t h = 0x2F000031, waiting = 0x2F000032;
    source.sizes[h] = 30 * kMB;
    Queue(h);
    queue.Enqueue(waiting);  // never scheduled
    ASSERT_TRUE(Eventually([&] { return State(h) == kTransferTransferring; }));

    using Found = ObjectTransferHooks::CancelledTransfer::Found;
    const auto cancelled = queue.CancelTransfer(h);
    EXPECT_EQ(cancelled.found, Found::Cancelled);
    EXPECT_TRUE(cancelled.scheduled);
    EXPECT_EQ(cancelled.size, 30 * kMB);
    EXPECT_LT(cancelled.bytesRead, cancelled.size);
    EXPECT_EQ(cancelled.fileNameLength, 12u);  // IMG_0001.JPG
    // The request that was never scheduled is now the head: nothing reads it, and nothing waits for it.
    ObjectInfoRecord info{1, waiting};
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kInfoTransferFailed);

    EXPECT_EQ(queue.CancelTransfer(0x2F0000FF).found, Found::NoRequest);
    EXPECT_EQ(queue.Schedule(0x2F0000FF), kScheduleNoRequest);
    queue.Stop();
    EXPECT_FALSE(queue.PeekHead());
    info = {1, waiting};
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kInfoNotHead);
}

// A read-ahead without its thread (its start found no memory or no thread for it) is no lost camera: the
// host's reads of a queued object answer the want of a thread, class 1 (out of memory), never the class of
// a camera gone (5), which the host would hear as the camera removed.
TEST(CamletTransferQueueWithoutThread, TheHostsReadsAnswerTheWantOfAThreadNotALostCamera) {
    ScriptedSource source;
    TransferQueue queue{source, &ShortPause};  // never started
    const std::uint32_t h = 0x2F000041;
    source.sizes[h] = 10;
    queue.Enqueue(h);
    queue.Schedule(h);
    ObjectInfoRecord info{1, h};
    EXPECT_EQ(queue.GetQueuedObjectInfo(info), kQueueNoThread);
    std::vector<std::uint8_t> chunk(16);
    ObjectDataRecord r{1, h, kObjectData_Part, 0, 0, 16, chunk.data()};
    EXPECT_EQ(queue.ReadQueuedChunk(r), kQueueNoThread);
    EXPECT_EQ(ResultClass(kQueueNoThread), kOvDcClass_OutOfMemory);
    EXPECT_EQ(source.infoReads, 0);
}

// A picture the camera frees once read through waits for the host: described and its thumbnail kept,
// its data unread until the host reads them as the head (a read of it while another object is the head
// does not count); one the host gives up is cut off unread, and the object behind it is read ahead as
// before.
TEST_F(CamletTransferQueue, AnObjectThatWaitsForTheHostIsReadOnlyOnceTheHostReadsIt) {
    const std::uint32_t givenUp = 0x2F000051, card = 0x2F000052, read = 0x2F000053;
    for (std::uint32_t h : {givenUp, card, read}) {
        source.sizes[h] = 3 * kMB;
        source.thumbnails[h] = static_cast<std::uint8_t>(h);
    }
    for (std::uint32_t h : {givenUp, read}) queue.WaitForHost(h);
    Queue(givenUp);
    Queue(card);
    Queue(read);
    ObjectInfoRecord info = InfoOf(givenUp);
    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    EXPECT_EQ(info.compressedSize, 3 * kMB);
    ASSERT_TRUE(Eventually([&] { return queue.PeekHead()->thumbnailKept; }));
    std::vector<std::uint8_t> chunk;
    EXPECT_EQ(Chunk(read, chunk), kHeadNotThisObject);
    // The thread has come to the data once it waits twice more (or has left the object).
    int pauses = g_pauses;
    ASSERT_TRUE(Eventually([&] { return g_pauses >= pauses + 2 || State(givenUp) != kTransferTransferring; }));
    EXPECT_EQ(source.PieceReadsOf(givenUp), 0) << "read before the host read it";
    using Found = ObjectTransferHooks::CancelledTransfer::Found;
    const auto cancelled = queue.CancelTransfer(givenUp);
    EXPECT_EQ(cancelled.found, Found::Cancelled);
    EXPECT_EQ(cancelled.bytesRead, 0u);
    EXPECT_EQ(source.PieceReadsOf(givenUp), 0) << "read before it was given up";

    // The object behind it is read ahead at once.
    ASSERT_TRUE(Eventually([&] { return State(card) == kTransferComplete; }));
    ASSERT_EQ(queue.DropHeadTransfer(card), 0u);

    // The last waits as the head, described and its thumbnail kept, until the host's first read of its data;
    // then it is handed out whole.
    info = InfoOf(read);
    ASSERT_EQ(queue.GetQueuedObjectInfo(info), 0u);
    ASSERT_TRUE(Eventually([&] { return queue.PeekHead()->thumbnailKept; }));
    pauses = g_pauses;
    ASSERT_TRUE(Eventually([&] { return g_pauses >= pauses + 2 || State(read) != kTransferTransferring; }));
    EXPECT_EQ(source.PieceReadsOf(read), 0) << "read before the host read it as the head";
    for (std::uint32_t position = 0; position < 3 * kMB; position += kRing) {
        ASSERT_EQ(Chunk(read, chunk), 0u) << position;
        EXPECT_TRUE(Holds(chunk, read, position, std::min(kRing, 3 * kMB - position)));
    }
    EXPECT_EQ(State(read), kTransferComplete);
    ASSERT_EQ(queue.DropHeadTransfer(read), 0u);
}

// The device control's cache entry on Camlet's object record.
TEST(CamletObjectInfoCache, KeepsACopyInTheCallersSlot) {
    ObjectCacheEntry<ObjectInfoRecord> slot;
    ObjectInfoRecord out{};
    EXPECT_FALSE(CopyCachedObjectInfo(slot, out));
    ObjectInfoRecord kept{1, 0x2F000041, 1, 2, 1234};
    std::strcpy(kept.fileName, "IMG_0041.JPG");
    ASSERT_TRUE(StoreCachedObjectInfo(slot, kept));
    kept.compressedSize = 99;  // the slot holds a copy
    ASSERT_TRUE(CopyCachedObjectInfo(slot, out));
    EXPECT_EQ(out.compressedSize, 1234u);
    EXPECT_STREQ(out.fileName, "IMG_0041.JPG");
    ASSERT_TRUE(StoreCachedObjectInfo(slot, kept));  // the same slot again
    ASSERT_TRUE(CopyCachedObjectInfo(slot, out));
    EXPECT_EQ(out.compressedSize, 99u);
}

}  // namespace
}  // namespace ov::curlew::test

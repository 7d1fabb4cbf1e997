// Camlet's transfer queue on a scripted object source: the read-ahead four buffers deep, the chunks
// in order, the states of a request, the waits of the host's commands and what a short record gets.
#include "camlet/device/transfer/ObjectInfoCache.h"
#include "camlet/device/transfer/TransferQueue.h"
#include "contracts/DeviceRequestRecords.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <vector>

namespace ov::camlet::test {
namespace {

using device::TransferRequest;
using namespace device;  // the request's states

constexpr std::uint32_t kMB = 1048576;
constexpr std::uint32_t kRing = TransferQueue::kRingBufferSize;

std::uint8_t PatternByte(std::uint32_t handle, std::uint32_t position) {
    return static_cast<std::uint8_t>((handle * 31 + position * 7 + (position >> 13)) & 0xFF);
}

void ShortPause(std::uint32_t) { Sleep(1); }

template <class Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 10000; ++i) {
        if (condition()) return true;
        Sleep(1);
    }
    return condition();
}

// Objects by handle: their size, or a failing description.
class ScriptedSource : public ObjectSource {
public:
    DeviceControlResult ReadInfo(ObjectInfoRecord& record) override {
        auto it = sizes.find(record.handle);
        if (it == sizes.end()) return 0x05000000;
        record.kind = 1;
        record.compressedSize = it->second;
        std::strcpy(record.fileName, "IMG_0001.JPG");
        return 0;
    }
    DeviceControlResult ReadData(ObjectDataRecord& record) override {
        if (record.dataType == kObjectData_Thumbnail) {
            ++thumbnailReads;
            if (!thumbnails.count(record.handle)) return 0x05000000;
            std::memset(record.data, thumbnails[record.handle], record.length);
            return 0;
        }
        if (record.length == 0) return kObjectDataZeroLength;
        if (failAtOffset && record.offset == *failAtOffset) return 0x05000000;
        auto* out = static_cast<std::uint8_t*>(record.data);
        for (std::uint32_t i = 0; i < record.length; ++i) out[i] = PatternByte(record.handle, record.offset + i);
        ++reads;
        return 0;
    }
    DeviceControlResult ReadThrough(const TransferRequest&) override { return 0; }
    std::map<std::uint32_t, std::uint32_t> sizes;
    std::optional<std::uint32_t> failAtOffset;
    std::atomic<int> reads{0};
    std::map<std::uint32_t, std::uint8_t> thumbnails;  // by handle, the byte its thumbnail is filled with
    std::atomic<int> thumbnailReads{0};
};

class CamletTransferQueue : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(queue.Start(kOvDevCtrlSessionHandle), 0u); }
    void Queue(std::uint32_t handle) {
        queue.Enqueue(handle);
        ASSERT_EQ(queue.Schedule(handle), 0u);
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

TEST_F(CamletTransferQueue, FailuresAndAbortsReachTheHostsCommands) {
    struct Case {
        const char* what;
        std::uint32_t size;  // 0: no description
        bool known;
        std::optional<std::uint32_t> failAt;
        bool abort;
        DeviceControlResult info, chunk;
        std::int32_t state;
    };
    const Case cases[] = {
        {"no description", 0, false, {}, false, kInfoTransferFailed, kChunkTransferFailed, kTransferFailed},
        // The description is read, the first data read asks for 0 bytes and is refused.
        {"empty object", 0, true, {}, false, kInfoTransferFailed, kChunkTransferFailed, kTransferFailed},
        {"data read fails", 3 * kMB, true, 0, false, kInfoTransferFailed, kChunkTransferFailed, kTransferFailed},
        {"aborted", 20 * kMB, true, {}, true, kInfoTransferAborted, kChunkTransferAborted, kTransferAborted},
    };
    std::uint32_t h = 0x2F000010;
    for (const Case& c : cases) {
        ++h;
        if (c.known) source.sizes[h] = c.size;
        source.failAtOffset = c.failAt;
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
        EXPECT_EQ(queue.DropHeadTransfer(h), 0u) << c.what;
    }
    EXPECT_EQ(queue.AbortTransfer(h), kNoTransferRequest);
    EXPECT_EQ(queue.DropHeadTransfer(h), kNoTransferRequest);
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

TEST(CamletObjectInfoCache, KeepsACopyInTheCallersSlot) {
    ObjectInfoSlot slot;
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
}  // namespace ov::camlet::test

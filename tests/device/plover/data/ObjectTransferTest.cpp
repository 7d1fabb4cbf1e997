// Object information, object data, the read-ahead of the transfer queue and the live-view reads against
// the simulated camera.
#include "SimSession.h"
#include "contracts/PtpCodes.h"
#include "device/plover/entry/DevCtrlCommands.h"
#include "device/plover/transfer/ObjectInfoCodec.h"
#include "device/plover/transfer/ObjectWords.h"
#include "device/transfer/ThumbnailDecode.h"
#include "sim/jpeg/JpegEncoder.h"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <cstring>
#include <string>

using namespace ov;
using namespace ov::device;
using namespace ov::device::test;

namespace {

constexpr std::uint32_t kPiece = TransferQueue::kPieceSize;

ObjectInfoRecord InfoRecord(std::uint32_t handle) {
    ObjectInfoRecord r{};
    r.session = kOvDevCtrlSessionHandle;
    r.handle = handle;
    return r;
}

ObjectDataRecord DataRecord(std::uint32_t handle, std::int32_t type, void* buffer, std::uint32_t length,
                            std::uint32_t offset = 0, std::int32_t parameter = 0) {
    ObjectDataRecord r{};
    r.session = kOvDevCtrlSessionHandle;
    r.handle = handle;
    r.dataType = type;
    r.parameter = parameter;
    r.offset = offset;
    r.length = length;
    r.buffer = buffer;
    return r;
}

class ObjectTransfer : public SimSessionTest {};

class ChunkedTransfer : public SimSessionTest {
protected:
    std::uint32_t MaxTransfer() const override { return 1u << 20; }
};

}  // namespace

TEST(ObjectInfoCodec, PictureSizeIndexAndKindTables) {
    struct Case {
        std::uint32_t w, h;
        std::optional<std::int32_t> index;
    };
    const Case cases[] = {
        {1920, 1080, 13},         {3024, 1696, 11},     {3024, 2016, 2},  {3024, 3024, 8},  {4128, 2320, 28},
        {4128, 2752, 16},         {4128, 1, 24},        {4528, 2544, 10}, {4528, 3000, 1},  {6048, 3400, 9},
        {6048, 4024, 0},          {6192, 3480, 27},     {8256, 4640, 26}, {8256, 5504, 14}, {6880, 1, 20},
        {640, 480, std::nullopt}, {0, 0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PictureSizeIndex(c.w, c.h), c.index) << c.w << "x" << c.h;

    struct KindCase {
        std::uint32_t cls;
        std::optional<std::int32_t> kind;
    };
    const KindCase kinds[] = {
        {1, 3}, {5, 1}, {6, 2}, {8, 4}, {11, 5}, {12, 6}, {0, std::nullopt}, {7, std::nullopt}, {31, std::nullopt}};
    for (const auto& k : kinds) EXPECT_EQ(ObjectKindOfHandle((k.cls << 27) | 0x123), k.kind) << k.cls;
}

TEST_F(ObjectTransfer, DirectObjectInformation) {
    const std::uint32_t h = AddObject(11, 6048, 4024, nullptr, "DSC_0001.MOV", "20250301T101502");
    ObjectInfoRecord r = InfoRecord(h);
    std::memset(r.reserved1, 0xAB, sizeof r.reserved1);
    r.recordingPosition = 7;
    EXPECT_EQ(RunObjectInfo(r), 0u);
    EXPECT_EQ(r.kind, 5);
    EXPECT_EQ(r.sizeIndex, 0);
    EXPECT_GT(r.objectSize, 0u);
    EXPECT_EQ(r.thumbnailSize, 57600);
    EXPECT_EQ(r.flag, 0);
    EXPECT_EQ(r.year, 2025);
    EXPECT_EQ(r.month, 3);
    EXPECT_EQ(r.day, 1);
    EXPECT_EQ(r.hour, 10);
    EXPECT_EQ(r.minute, 15);
    EXPECT_EQ(r.second, 2);
    EXPECT_STREQ(r.fileName, "DSC_0001.MOV");
    EXPECT_EQ(r.recordingPosition, 7);  // the caller's bytes stay
    EXPECT_EQ(r.reserved1[0], 0xAB);
    EXPECT_EQ(Ops(), (std::vector<std::uint16_t>{0x1008}));

    // An unknown width still reports the kind.
    const std::uint32_t odd = AddObject(12, 640, 480);
    ObjectInfoRecord o = InfoRecord(odd);
    EXPECT_EQ(RunObjectInfo(o), 0x0BF506D1u);
    EXPECT_EQ(o.kind, 6);

    ObjectInfoRecord noSession = InfoRecord(h);
    noSession.session = 2;
    EXPECT_EQ(RunObjectInfo(noSession), 0x02F5061Bu);
    ObjectInfoRecord missing = InfoRecord((11u << 27) | 0x999);
    EXPECT_FALSE(Succeeded(RunObjectInfo(missing)));  // the camera's refusal
}

// The read-ahead of a whole object: information from the queue, the pieces in order, nothing after the
// last piece, and the drop of the finished head.
TEST_F(ObjectTransfer, ObjectReadAheadAndHandedOutInPieces) {
    ASSERT_EQ(StartTransferQueue(layer, 1), 0u);
    const auto data = Pattern(kPiece + 1000, 1);
    const std::uint32_t h =
        AddObject(5, 4528, 2544, &data, "DSC_0002.JPG", "20241231T235958", (5u << 27) | (1u << 26) | 0x42);
    ASSERT_EQ(h, (5u << 27) | (1u << 26) | 0x42);
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));

    ObjectInfoRecord info = InfoRecord(h);
    ASSERT_EQ(RunObjectInfo(info), 0u);
    EXPECT_EQ(info.kind, 1);
    EXPECT_EQ(info.sizeIndex, 10);
    EXPECT_EQ(info.objectSize, data.size());
    EXPECT_EQ(info.flag, 1);  // bit 26 of a still picture's handle
    EXPECT_STREQ(info.fileName, "DSC_0002.JPG");
    EXPECT_EQ(info.year, 2024);
    EXPECT_EQ(info.second, 58);

    std::vector<std::uint8_t> piece(kPiece, 0);
    ObjectDataRecord r = DataRecord(h, kOvObjectData_Part, piece.data(), kPiece);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), data.begin()));
    EXPECT_EQ(r.length, kPiece);  // not written
    std::fill(piece.begin(), piece.end(), 0);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_TRUE(std::equal(data.begin() + kPiece, data.end(), piece.begin()));
    EXPECT_EQ(queue.Peek()->state, kTransferComplete);
    EXPECT_EQ(queue.HeadAwaitingHandOut(), std::nullopt);  // everything is out

    // Nothing more to hand out: an answer, not a wait.
    EXPECT_EQ(RunObjectData(r), 0x11F80341u);

    // The thumbnail was read before the data and stays with the finished head until it is dropped.
    const auto log = HostLog();
    const auto firstOf = [&](std::uint16_t op) {
        return std::find_if(log.begin(), log.end(), [op](const OvSimLogEntry& e) { return e.operation == op; });
    };
    ASSERT_NE(firstOf(0x100A), log.end());
    EXPECT_LT(firstOf(0x100A), firstOf(0x101B));
    const auto thumbnailReads = [this] {
        const auto now = HostLog();
        return std::count_if(now.begin(), now.end(), [](const OvSimLogEntry& e) { return e.operation == 0x100A; });
    };
    const auto readsBefore = thumbnailReads();
    ObjectDataRecord thumb = DataRecord(h, kOvObjectData_Thumbnail, piece.data(), 57600);
    std::fill(piece.begin(), piece.end(), 0xEE);
    EXPECT_EQ(RunObjectData(thumb), 0u);
    EXPECT_NE(piece[0], 0xEE);
    EXPECT_EQ(piece[57600], 0xEE);
    EXPECT_EQ(thumbnailReads(), readsBefore);  // the camera is not asked again
    ObjectDataRecord drop = DataRecord(h, kOvObjectData_DropTransfer, nullptr, 0);
    EXPECT_EQ(RunObjectData(drop), 0u);
    EXPECT_EQ(queue.Size(), 0u);
    // Dropped, the object is asked of the camera, which freed it once it was read through; there is
    // nothing left to drop.
    constexpr DeviceControlResult kNoSuchObject = 0x1C002009u;
    EXPECT_EQ(RunObjectData(thumb), kNoSuchObject);
    EXPECT_EQ(RunObjectData(drop), 0u);
    EXPECT_EQ(RunObjectData(r), kNoSuchObject);
    EXPECT_EQ(RunObjectInfo(info), kNoSuchObject);
}

// An object without a thumbnail reads through all the same; its finished head then answers the
// thumbnail request with the delivered word.
TEST_F(ObjectTransfer, FinishedHeadWithoutThumbnailAnswersDelivered) {
    ASSERT_EQ(StartTransferQueue(layer, 1), 0u);
    const auto data = Pattern(1000, 3);
    OvSimObject o = Describe(5, 6048, 4024, &data);
    o.noThumbnail = 1;
    const std::uint32_t h = sim.OvSimAddObject(camera, &o, 0);
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    for (int i = 0; i < 5000 && !queue.HeadAwaitingHandOut(); ++i) Sleep(1);
    ASSERT_EQ(queue.HeadAwaitingHandOut(), h);
    std::vector<std::uint8_t> buffer(57600);
    ObjectDataRecord thumb = DataRecord(h, kOvObjectData_Thumbnail, buffer.data(), 57600);
    EXPECT_EQ(RunObjectData(thumb), 0x11F30071u);
    std::vector<std::uint8_t> piece(kPiece);
    ObjectDataRecord r = DataRecord(h, kOvObjectData_Part, piece.data(), kPiece);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), piece.begin()));
}

TEST_F(ObjectTransfer, ObjectOfExactlyOnePieceCompletesAfterIt) {
    ASSERT_EQ(StartTransferQueue(layer, 1), 0u);
    const auto data = Pattern(kPiece, 2);
    const std::uint32_t h = AddObject(5, 6048, 4024, &data);
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    // The session's cut-while-handing-out check sees the head once it is read but not handed out.
    for (int i = 0; i < 5000 && !queue.HeadAwaitingHandOut(); ++i) Sleep(1);
    EXPECT_EQ(queue.HeadAwaitingHandOut(), h);
    EXPECT_EQ(queue.Peek()->state, kTransferComplete);
    EXPECT_EQ(queue.Peek()->bytesRead, kPiece);

    std::vector<std::uint8_t> piece(kPiece);
    ObjectDataRecord r = DataRecord(h, kOvObjectData_Part, piece.data(), kPiece);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_TRUE(piece == data);
    EXPECT_EQ(RunObjectData(r), 0x11F80341u);
}

// Such an object can never be described: command 7 answers why and the queue drops it, so the next
// object is read ahead.
TEST_F(ObjectTransfer, UnknownHandleClassFailsTheReadAhead) {
    ASSERT_EQ(StartTransferQueue(layer, 1), 0u);
    const std::uint32_t h = AddObject(7, 6048, 4024);
    ASSERT_EQ(h >> 27, 7u);
    const std::uint32_t next = AddObject(5, 6048, 4024);
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    ASSERT_TRUE(queue.EnqueueAndSchedule(next));
    ObjectInfoRecord info = InfoRecord(h);
    EXPECT_EQ(RunObjectInfo(info), 0x0BF50647u);
    std::vector<std::uint8_t> piece(16);
    ObjectDataRecord r = DataRecord(h, kOvObjectData_Part, piece.data(), 16);
    EXPECT_FALSE(queue.Holds(h));
    EXPECT_EQ(RunObjectData(r), 0u);  // no longer queued: read from the camera
    ObjectInfoRecord nextInfo = InfoRecord(next);
    EXPECT_EQ(RunObjectInfo(nextInfo), 0u);
}

// The host's record says how much its buffer holds: a piece longer than that is not copied over the
// end of it; the piece stays for a record with room.
TEST_F(ObjectTransfer, ARecordWithoutRoomForThePieceGetsNothing) {
    ASSERT_EQ(StartTransferQueue(layer, 1), 0u);
    const auto data = Pattern(1000, 6);
    const std::uint32_t h = AddObject(5, 6048, 4024, &data);
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    for (int i = 0; i < 10000 && !queue.HeadAwaitingHandOut(); ++i) Sleep(1);
    ASSERT_EQ(queue.HeadAwaitingHandOut(), h);

    std::vector<std::uint8_t> buffer(data.size(), 0xEE);
    ObjectDataRecord shortRecord = DataRecord(h, kOvObjectData_Part, buffer.data(), 999);
    EXPECT_EQ(RunObjectData(shortRecord), kChunkNoBuffer);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0xEE; }));
    ObjectDataRecord r = DataRecord(h, kOvObjectData_Part, buffer.data(), 1000);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_TRUE(buffer == data);
}

// A picture whose read-ahead failed and which the host then aborted is given up: its later reads get
// nothing, so a picture held in the camera's memory is not read through (and freed) after all.
TEST_F(ObjectTransfer, AnAbortedHeadWhoseReadAheadFailedHandsOutNothingMore) {
    ASSERT_EQ(StartTransferQueue(layer, 1), 0u);
    const auto data = Pattern(3000, 7);
    const std::uint32_t h = AddObject(5, 6048, 4024, &data);
    sim.OvSimFailResponse(camera, 0x101B, ov::ptp::rc::kGeneralError, 0, nullptr, 1);
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    for (int i = 0; i < 10000 && queue.Peek()->state != kTransferFailed; ++i) Sleep(1);
    ASSERT_EQ(queue.Peek()->state, kTransferFailed);
    ObjectInfoRecord info = InfoRecord(h);
    ASSERT_EQ(RunObjectInfo(info), 0u);

    ObjectDataRecord abort = DataRecord(h, kOvObjectData_AbortTransfer, nullptr, 0);
    ASSERT_EQ(RunObjectData(abort), 0u);
    std::vector<std::uint8_t> piece(data.size());
    ObjectDataRecord r = DataRecord(h, kOvObjectData_Part, piece.data(), static_cast<std::uint32_t>(piece.size()));
    EXPECT_EQ(RunObjectData(r), kChunkReadAheadAborted);
    EXPECT_TRUE(sim.OvSimObjectExists(camera, h));
    ObjectDataRecord drop = DataRecord(h, kOvObjectData_DropTransfer, nullptr, 0);
    EXPECT_EQ(RunObjectData(drop), 0u);
}

TEST_F(ObjectTransfer, ThreadStopsWithItsSessionWhileTheRingIsFull) {
    ASSERT_EQ(StartTransferQueue(layer, 1), 0u);
    EXPECT_TRUE(queue.Running());
    const auto data = Pattern(5 * static_cast<std::size_t>(kPiece) + 3, 3);
    const std::uint32_t h = AddObject(5, 6048, 4024, &data);
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    // Four pieces fill the ring; the thread then waits for the host.
    for (int i = 0; i < 10000 && queue.Peek()->bytesRead < 4 * kPiece; ++i) Sleep(1);
    EXPECT_EQ(queue.Peek()->bytesRead, 4 * kPiece);
    EXPECT_EQ(queue.Peek()->state, kTransferTransferring);

    StopTransferQueue(layer);
    EXPECT_FALSE(queue.Running());
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_FALSE(queue.Holds(h));
}

TEST_F(ChunkedTransfer, OnlyPartialObjectReadsAreSplitByTheTransportLimit) {
    const auto data = Pattern(3 * (1u << 20) + 177, 4);
    // A movie on the card: the camera keeps it after the read to its end, for the vendor read below.
    OvSimObject movie = Describe(11, 1920, 1080, &data);
    movie.storageId = 0x00010001;
    const std::uint32_t h = sim.OvSimAddObject(camera, &movie, 0);
    ASSERT_NE(h, 0u);
    std::vector<std::uint8_t> buffer(data.size() - 100, 0);
    ObjectDataRecord r =
        DataRecord(h, kOvObjectData_Part, buffer.data(), static_cast<std::uint32_t>(buffer.size()), 100);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), data.begin() + 100));
    const auto log = HostLog();
    ASSERT_EQ(log.size(), 4u);
    std::uint32_t offset = 100;
    for (const auto& e : log) {
        EXPECT_EQ(e.operation, 0x101B);
        EXPECT_EQ(e.params[0], h);
        EXPECT_EQ(e.params[1], offset);
        EXPECT_LE(e.params[2], 1u << 20);
        offset += e.params[2];
    }
    EXPECT_EQ(offset, data.size());

    // The vendor read (handle, length, last-piece flag) and the live-view block are one transaction each:
    // their parameters do not address an offset.
    sim.OvSimLogClear();
    std::vector<std::uint8_t> piece(2u << 20);
    ObjectDataRecord vendor =
        DataRecord(h, kOvObjectData_VendorData, piece.data(), static_cast<std::uint32_t>(piece.size()), 0, 0);
    ASSERT_EQ(RunObjectData(vendor), 0u);
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), data.begin()));
    ASSERT_EQ(HostLog().size(), 1u);
    EXPECT_EQ(HostLog()[0].operation, 0x9400);
    EXPECT_EQ(HostLog()[0].params[1], 2u << 20);
}

TEST_F(ObjectTransfer, VendorPiecesAndTheClosingPieceOfLengthZero) {
    const auto data = Pattern(5000, 5);
    const std::uint32_t h = AddObject(11, 1920, 1080, &data);
    std::vector<std::uint8_t> piece(3000);
    ObjectDataRecord r = DataRecord(h, kOvObjectData_VendorData, piece.data(), 3000, 0xDEAD, 0);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), data.begin()));
    EXPECT_EQ(r.offset, 0u);  // second response parameter: where the piece started (low half)
    EXPECT_EQ(r.extra, 0u);   // third: the high half
    ObjectDataRecord next = DataRecord(h, kOvObjectData_VendorData, piece.data(), 1000, 0, 0);
    ASSERT_EQ(RunObjectData(next), 0u);
    EXPECT_EQ(next.offset, 3000u);
    EXPECT_TRUE(std::equal(piece.begin(), piece.begin() + 1000, data.begin() + 3000));

    // Length 0 with the last-piece flag: the camera is asked for one byte, which never reaches the
    // host's zero-length buffer.
    sim.OvSimLogClear();
    ObjectDataRecord last = DataRecord(h, kOvObjectData_VendorData, nullptr, 0, 0, 1);
    ASSERT_EQ(RunObjectData(last), 0u);
    EXPECT_EQ(last.length, 1u);
    ASSERT_EQ(HostLog().size(), 1u);
    EXPECT_EQ(HostLog()[0].operation, 0x9400);
    EXPECT_EQ(HostLog()[0].params[0], h);
    EXPECT_EQ(HostLog()[0].params[1], 1u);
    EXPECT_EQ(HostLog()[0].params[2], 1u);
    EXPECT_EQ(HostLog()[0].dataTransferred, 1u);
}

TEST_F(ObjectTransfer, ObjectDataRefusals) {
    const std::uint32_t h = AddObject(11, 1920, 1080);
    std::uint8_t b[8];
    struct Case {
        std::int32_t session, type;
        std::uint32_t length;
        void* buffer;
        DeviceControlResult word;
    };
    const Case cases[] = {
        {2, kOvObjectData_Part, 8, b, 0x02F50734},
        {1, kOvObjectData_Part, 0, b, 0x02F5073A},
        {1, kOvObjectData_LiveView, 0, b, 0x02F5073A},
        {1, kOvObjectData_Part, 8, nullptr, 0x02F5073A},
        // Types the module has not.
        {1, 3, 8, b, 0x02F50763},
        {1, 8, 8, b, 0x02F50763},
        {1, 9, 8, b, 0x02F50763},
    };
    for (const auto& c : cases) {
        ObjectDataRecord r = DataRecord(h, c.type, c.buffer, c.length);
        r.session = c.session;
        EXPECT_EQ(RunObjectData(r), c.word) << c.type;
    }
    EXPECT_TRUE(Ops().empty());
}

TEST_F(ObjectTransfer, ThumbnailsAreDecodedTo160x120Rgb) {
    sim::RgbImage picture(160, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            std::uint8_t* p = picture.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / 159);
            p[1] = static_cast<std::uint8_t>(y * 255 / 119);
            p[2] = static_cast<std::uint8_t>(x < 80 ? 200 : 40);
        }
    const auto jpeg = sim::EncodeJpeg(picture, {90, sim::JpegSampling::H2V1, false});
    OvSimObject o = Describe(12, 1920, 1080);
    o.thumb = jpeg.data();
    o.thumbSize = static_cast<std::uint32_t>(jpeg.size());
    const std::uint32_t h = sim.OvSimAddObject(camera, &o, 0);

    std::vector<std::uint8_t> buffer(57600, 0xEE);
    ObjectDataRecord r = DataRecord(h, kOvObjectData_Thumbnail, buffer.data(), 57600);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_EQ(HostLog().back().operation, 0x100A);
    EXPECT_EQ(HostLog().back().dataTransferred, jpeg.size());
    EXPECT_EQ(r.length, 57600u);
    long long diff = 0;
    for (std::size_t i = 0; i < buffer.size(); ++i) diff += std::abs(int(buffer[i]) - int(picture.rgb[i]));
    EXPECT_LT(diff / static_cast<long long>(buffer.size()), 6);

    // More pixels than 160 x 120 are refused.
    const auto wide = sim::EncodeJpeg(sim::RgbImage(176, 120), {75, sim::JpegSampling::H2V1, false});
    o.thumb = wide.data();
    o.thumbSize = static_cast<std::uint32_t>(wide.size());
    const std::uint32_t hw = sim.OvSimAddObject(camera, &o, 0);
    ObjectDataRecord w = DataRecord(hw, kOvObjectData_Thumbnail, buffer.data(), 57600);
    EXPECT_EQ(RunObjectData(w), 0x01F507B7u);
}

TEST_F(ObjectTransfer, ThumbnailWhoseHeadersCannotBeReadStaysRaw) {
    const std::uint32_t h = AddObject(11, 1920, 1080);
    sim.OvSimCorruptData(camera, 0x100A, 0, 0x00, 1);  // no start-of-image marker
    std::vector<std::uint8_t> buffer(57600, 0xEE);
    ObjectDataRecord r = DataRecord(h, kOvObjectData_Thumbnail, buffer.data(), 57600);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_EQ(buffer[0], 0x00);
    EXPECT_EQ(buffer[1], 0xD8);
    // Nothing of what the buffer held before goes out behind the camera's bytes.
    const std::uint32_t received = HostLog().back().dataTransferred;
    ASSERT_LT(received, 57600u);
    EXPECT_TRUE(std::all_of(buffer.begin() + received, buffer.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(ObjectTransfer, LiveViewBufferSizeAndBlocks) {
    CameraCommandRecord start{1, 8, 0, 0, 0};
    ASSERT_EQ(RunCommand(start), 0u);
    LiveViewBufferSizeRecord size{1, 0};
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_LiveViewBufferSize, &size), 0u);
    EXPECT_GT(size.size, 384u);
    std::vector<std::uint8_t> block(size.size, 0);
    ObjectDataRecord r = DataRecord(0, kOvObjectData_LiveView, block.data(), size.size);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_EQ(block[1], 0x01);
    const std::uint32_t blockLength = (block[4] << 24) | (block[5] << 16) | (block[6] << 8) | block[7];
    EXPECT_GT(blockLength, 384u);
    EXPECT_LE(blockLength, size.size);
    EXPECT_EQ(HostLog().back().operation, 0x9428);
    EXPECT_EQ(HostLog().back().paramCount, 0u);

    LiveViewBufferSizeRecord noSession{3, 0};
    EXPECT_EQ(RunDevCtrl(kOvDevCtrl_LiveViewBufferSize, &noSession), 0x02F50996u);
}

TEST_F(ObjectTransfer, HandleEntriesOfDeferredObjects) {
    HandleEntryRecord r{1, (5u << 27) | 1, -1, -1, -1};
    EXPECT_EQ(RunDevCtrl(kOvDevCtrl_HandleEntry, &r), 0u);  // not a direct handle: untouched
    EXPECT_EQ(r.position, -1);
    EXPECT_EQ(r.totalSize, -1);

    const auto a = Pattern(1000, 6), b = Pattern(3000, 7);
    const std::uint32_t ha = AddObject(11, 1920, 1080, &a), hb = AddObject(12, 1920, 1080, &b);
    session->SetDefer(true);
    session->QueueEventByPriority(1, static_cast<std::int32_t>(ha), 0);
    session->QueueEventByPriority(1, static_cast<std::int32_t>(hb), 0);
    session->TotalDeferredObjectSizes();

    HandleEntryRecord e{1, hb, 0, 0, 0};
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_HandleEntry, &e), 0u);
    EXPECT_EQ(e.position, 1);
    EXPECT_EQ(e.count, 2);
    EXPECT_EQ(e.totalSize, 4000);
    EXPECT_EQ(RunDevCtrl(kOvDevCtrl_HandleEntry, &e), 0x02F509C2u);  // taken
    HandleEntryRecord noSession{0, ha, 0, 0, 0};
    EXPECT_EQ(RunDevCtrl(kOvDevCtrl_HandleEntry, &noSession), 0x02F509BAu);
}

namespace {

// The camera's answers to the part reads of an object since the last clear: offset and bytes received.
std::vector<std::pair<std::uint32_t, std::uint32_t>> PartAnswers(const std::vector<OvSimLogEntry>& log) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> answers;
    for (const auto& e : log)
        if (e.operation == 0x101B) answers.emplace_back(e.params[1], e.dataTransferred);
    return answers;
}

}  // namespace

// A part the camera answers short is asked again from where the answer stopped, so the caller gets
// every byte it asked for; a camera that keeps answering short ends the read with its own word after a
// bounded number of answers.
TEST_F(ObjectTransfer, APartAnsweredShortIsReadOnFromWhereItStopped) {
    using Answers = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    const auto data = Pattern(300000, 9);
    const std::uint32_t h = AddObject(11, 1920, 1080, &data);
    struct Case {
        const char* what;
        std::uint32_t cutTo, count;
        DeviceControlResult result;
        Answers answers;
    };
    const Case cases[] = {
        {"cut once", 1000, 1, 0, {{1000, 1000}, {2000, 239000}}},
        {"empty once", 0, 1, 0, {{1000, 0}, {1000, 240000}}},
        {"cut every time", 1000, OV_SIM_FOREVER, kPartCutShort,
         {{1000, 1000}, {2000, 1000}, {3000, 1000}, {4000, 1000}, {5000, 1000}}},
        {"empty every time", 0, OV_SIM_FOREVER, kPartCutShort, Answers(5, {1000, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.OvSimLogClear();
        ASSERT_TRUE(sim.OvSimTruncateData(camera, 0x101B, c.cutTo, c.count));
        std::vector<std::uint8_t> buffer(240000, 0xEE);
        ObjectDataRecord r = DataRecord(h, kOvObjectData_Part, buffer.data(), 240000, 1000);
        EXPECT_EQ(RunObjectData(r), c.result);
        EXPECT_EQ(PartAnswers(HostLog()), c.answers);
        if (c.result == 0) {
            EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), data.begin() + 1000));
        }
        ASSERT_TRUE(sim.OvSimClearFaults());
    }
}

// Split by the transport's limit, a piece answered short is read on from where it stopped and the
// pieces after it follow from there.
TEST_F(ChunkedTransfer, APieceAnsweredShortIsReadOnAndThePiecesFollowFromThere) {
    constexpr std::uint32_t kMiB = 1u << 20;
    const auto data = Pattern(3 * kMiB, 10);
    const std::uint32_t h = AddObject(11, 1920, 1080, &data);
    ASSERT_TRUE(sim.OvSimTruncateData(camera, 0x101B, 1000, 1));
    std::vector<std::uint8_t> buffer(3 * kMiB, 0xEE);
    ObjectDataRecord r = DataRecord(h, kOvObjectData_Part, buffer.data(), 3 * kMiB);
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), data.begin()));
    EXPECT_EQ(PartAnswers(HostLog()), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                                          {0, 1000}, {1000, kMiB}, {1000 + kMiB, kMiB}, {1000 + 2 * kMiB, kMiB - 1000}}));
}

// A vendor piece reports the bytes the camera sent: at the end of the object fewer than were asked.
TEST_F(ObjectTransfer, AVendorPieceReportsTheBytesThatArrived) {
    const auto data = Pattern(5000, 11);
    const std::uint32_t h = AddObject(11, 1920, 1080, &data);
    std::vector<std::uint8_t> piece(4000, 0xEE);
    ObjectDataRecord first = DataRecord(h, kOvObjectData_VendorData, piece.data(), 4000);
    ASSERT_EQ(RunObjectData(first), 0u);
    EXPECT_EQ(first.length, 4000u);
    std::fill(piece.begin(), piece.end(), 0xEE);
    ObjectDataRecord rest = DataRecord(h, kOvObjectData_VendorData, piece.data(), 4000);
    ASSERT_EQ(RunObjectData(rest), 0u);
    EXPECT_EQ(rest.length, 1000u);
    EXPECT_TRUE(std::equal(piece.begin(), piece.begin() + 1000, data.begin() + 4000));
    EXPECT_EQ(piece[1000], 0xEE);
}

// A thumbnail answer that holds nothing, or a JPEG whose end did not arrive, is refused.
TEST_F(ObjectTransfer, AThumbnailCutShortIsRefused) {
    const std::uint32_t h = AddObject(11, 1920, 1080);
    for (std::uint32_t cutTo : {0u, 1u, 2u, 300u}) {
        SCOPED_TRACE(cutTo);
        ASSERT_TRUE(sim.OvSimTruncateData(camera, 0x100A, cutTo, 1));
        std::vector<std::uint8_t> buffer(57600, 0xEE);
        ObjectDataRecord r = DataRecord(h, kOvObjectData_Thumbnail, buffer.data(), 57600);
        EXPECT_EQ(RunObjectData(r), kThumbnailCut);
    }
    std::vector<std::uint8_t> buffer(57600, 0xEE);
    ObjectDataRecord whole = DataRecord(h, kOvObjectData_Thumbnail, buffer.data(), 57600);
    EXPECT_EQ(RunObjectData(whole), 0u);
}

// A live-view block counts when the picture its header points to arrived whole; behind what the camera
// sent the buffer is cleared, and the bytes received come back as the length. A block without the
// camera's header is taken as it arrived.
TEST_F(ObjectTransfer, ALiveViewBlockCountsWhenItsPictureArrivedWhole) {
    CameraCommandRecord start{1, 8, 0, 0, 0};
    ASSERT_EQ(RunCommand(start), 0u);
    LiveViewBufferSizeRecord size{1, 0};
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_LiveViewBufferSize, &size), 0u);
    std::vector<std::uint8_t> block(size.size, 0xEE);
    ObjectDataRecord whole = DataRecord(0, kOvObjectData_LiveView, block.data(), size.size);
    ASSERT_EQ(RunObjectData(whole), 0u);
    const std::uint32_t blockLength = (block[4] << 24) | (block[5] << 16) | (block[6] << 8) | block[7];
    EXPECT_EQ(whole.length, blockLength);
    EXPECT_TRUE(std::all_of(block.begin() + blockLength, block.end(), [](std::uint8_t b) { return b == 0; }));

    // Cut in the header, at its end, in the JPEG; and the first block once more without its last byte.
    const std::vector<std::uint8_t> first(block.begin(), block.begin() + blockLength);
    for (std::uint32_t cutTo : {0u, 3u, 8u, 12u, 384u, 1000u, blockLength - 1}) {
        SCOPED_TRACE(cutTo);
        if (cutTo < 1000) {
            ASSERT_TRUE(sim.OvSimTruncateData(camera, 0x9428, cutTo, 1));
        } else {
            ASSERT_TRUE(sim.OvSimReplaceData(camera, 0x9428, first.data(), cutTo, 1));
        }
        std::fill(block.begin(), block.end(), 0xEE);
        ObjectDataRecord r = DataRecord(0, kOvObjectData_LiveView, block.data(), size.size);
        EXPECT_EQ(RunObjectData(r), kLiveViewPictureCut);
        EXPECT_TRUE(std::all_of(block.begin() + cutTo, block.end(), [](std::uint8_t b) { return b == 0; }));
    }

    const std::vector<std::uint8_t> foreign = {0x12, 0x34, 0x56, 0x78, 0x9A};
    ASSERT_TRUE(sim.OvSimReplaceData(camera, 0x9428, foreign.data(), 5, 1));
    std::fill(block.begin(), block.end(), 0xEE);
    ObjectDataRecord r = DataRecord(0, kOvObjectData_LiveView, block.data(), size.size);
    EXPECT_EQ(RunObjectData(r), 0u);
    EXPECT_EQ(r.length, 5u);
    EXPECT_TRUE(std::equal(foreign.begin(), foreign.end(), block.begin()));
    EXPECT_TRUE(std::all_of(block.begin() + 5, block.end(), [](std::uint8_t b) { return b == 0; }));
}

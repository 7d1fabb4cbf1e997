// Camlet's object commands (7 and 8) through the entry's dispatch, on a device stack of the test's own
// bound to the simulated transport with one camera of the second family: descriptions by handle class,
// malformed and short datasets, data in pieces of the transport's maximum, thumbnails decoded to
// 160 x 120, the live-view block, the vendor read, and queued objects read ahead from the camera's memory.
#include "device/curlew/records/CameraCommandRecords.h"
#include "device/curlew/entry/DevCtrlCommands.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/SessionCounter.h"
#include "device/curlew/session/SessionEventList.h"
#include "device/curlew/property/PropertyRecords.h"
#include "device/curlew/transfer/ModuleTransfers.h"
#include "contracts/PtpCodes.h"
#include "sim/SimControl.h"
#include "sim/jpeg/JpegEncoder.h"
#include "sim/jpeg/TestPicture.h"
#include "sim/ptp/PtpDatasets.h"
#include "tests/support/SimLibrary.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ov::curlew::test {
namespace {

constexpr std::uint32_t kCard = 0x00010001;
constexpr std::uint32_t kThumbBytes = 57600;

void NoPause(std::uint32_t) {}
void ShortPause(std::uint32_t) { Sleep(1); }

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>((seed * 13 + i * 7 + (i >> 11)) & 0xFF);
    return out;
}

std::vector<std::uint8_t> Thumb(int width, int height, std::uint32_t seed) {
    return sim::EncodeJpeg(sim::PaintStill(width, height, seed), {75, sim::JpegSampling::H2V1, false});
}

class CamletObjectsOnSim : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Load());
        ASSERT_TRUE(sim.OvSimReset());
        camera = sim.OvSimAddCamera("curlew");
        ASSERT_NE(camera, 0u);
        state.Watcher().UseScanClass("OvCamletTestNoSuchClass");
        state.SetRetryPause(&NoPause);
        counterBefore = SharedSessionCounter();
    }
    void TearDown() override {
        if (state.IsOpen()) state.CloseModule();
        SharedSessionCounter() = counterBefore;
    }

    // Binds the transport beside this program (answering the maximum transfer size) and opens a session.
    void Open(std::uint32_t maxTransfer = 0) {
        sim.OvSimSetMaxTransferSize(maxTransfer);
        ASSERT_EQ(state.OpenModule(GetModuleHandleW(nullptr), [](device::DriverWrapper& d) { return d.LoadDriver(); }),
                  0u);
        state.Driver().EnumerateDriverDevices(state.Watcher());
        ASSERT_EQ(state.Driver().DeviceCount(), 1);
        SessionOpenRecord r{1, 0, -1};
        ASSERT_EQ(Run(kOvDevCtrl_OpenSession, &r), 0u);
    }
    DeviceControlResult Run(std::uint32_t command, void* record) { return RunDevCtrlCommand(state, command, record); }

    struct Object {
        std::uint32_t handle = 0;
        std::uint32_t width = 6000, height = 4000;
        const char* name = "IMG_0001.JPG";
        const char* date = "20250301T101502";
        std::vector<std::uint8_t> data = Pattern(1000, 1);
        std::vector<std::uint8_t> thumb;
        std::uint32_t storage = kCard;
        bool noThumbnail = false;
    };
    std::uint32_t Add(const Object& o, std::uint16_t announce = 0) {
        OvSimObject spec{};
        spec.handle = o.handle;
        spec.width = o.width;
        spec.height = o.height;
        spec.fileName = o.name;
        spec.captureDate = o.date;
        spec.data = o.data.data();
        spec.dataSize = o.data.size();
        spec.thumb = o.thumb.empty() ? nullptr : o.thumb.data();
        spec.thumbSize = static_cast<std::uint32_t>(o.thumb.size());
        spec.storageId = o.storage;
        spec.noThumbnail = o.noThumbnail ? 1 : 0;
        const std::uint32_t h = sim.OvSimAddObject(camera, &spec, announce);
        EXPECT_EQ(h, o.handle);
        return h;
    }
    DeviceControlResult Info(ObjectInfoRecord& r) { return Run(kOvDevCtrl_ObjectInfo, &r); }
    DeviceControlResult Data(std::uint32_t handle, std::int32_t type, std::vector<std::uint8_t>& out, std::uint32_t length,
                             std::uint32_t offset = 0, std::int32_t p3 = 0, std::uint32_t* lengthAfter = nullptr) {
        out.assign(length, 0);
        ObjectDataRecord r{1, handle, type, p3, offset, length, out.empty() ? nullptr : out.data()};
        const DeviceControlResult result = Run(kOvDevCtrl_ObjectData, &r);
        if (lengthAfter) *lengthAfter = r.length;
        return result;
    }
    // The queued object's chunks (command 8, type 1) joined up to its size; a failing chunk ends them.
    std::vector<std::uint8_t> TakeChunks(std::uint32_t handle, std::size_t size) {
        std::vector<std::uint8_t> chunk, got;
        while (got.size() < size) {
            const DeviceControlResult r = Data(handle, kObjectData_Part, chunk, TransferQueue::kRingBufferSize);
            EXPECT_EQ(r, 0u) << got.size();
            if (r != 0) break;
            const std::size_t n = std::min(chunk.size(), size - got.size());
            got.insert(got.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        }
        return got;
    }
    void Queue(std::uint32_t handle) {
        transfers.Queue().Enqueue(handle);
        ASSERT_EQ(transfers.Queue().Schedule(handle), 0u);
    }
    EventPollRecord Poll() {
        EventPollRecord r{};
        r.session = 1;
        EXPECT_EQ(Run(kOvDevCtrl_PollEvents, &r), 0u);
        return r;
    }
    std::vector<OvSimLogEntry> SentFrom(std::size_t mark) {
        auto log = sim.Transactions();
        return {log.begin() + static_cast<std::ptrdiff_t>(std::min(mark, log.size())), log.end()};
    }

    testsupport::SimLibrary sim;
    std::uint32_t camera = 0;
    ModuleState state;
    ModuleTransfers transfers{state, &ShortPause};
    std::uint32_t counterBefore = 0;
};

TEST_F(CamletObjectsOnSim, DescribesObjectsByHandleClassDirectlyOrFromTheQueue) {
    Open();
    struct Case {
        std::uint32_t handle;
        std::uint32_t width;
        std::int32_t kind, sizeIndex;
        std::uint16_t flag;
    };
    const Case cases[] = {
        {0x58000011, 1920, 5, 5, 0},  // class 11: read directly
        {0x28000012, 6000, 1, 0, 0},  {0x2C000013, 4496, 1, 1, 1},  // class 5; bit 26 is the flag
        {0x0C000014, 2992, 3, 2, 1},  {0x30000015, 640, 2, 3, 0},   // class 1, class 6
        {0x44000016, 1280, 4, 4, 0},                                // class 8: bit 26 is no flag
    };
    for (const Case& c : cases) {
        Object o;
        o.handle = c.handle;
        o.width = c.width;
        o.data = Pattern(3000, c.handle);
        Add(o);
        if (c.handle < 0x58000000 || c.handle > 0x5FFFFFFF) Queue(c.handle);
        ObjectInfoRecord r{1, c.handle};
        ASSERT_EQ(Info(r), 0u) << std::hex << c.handle;
        EXPECT_EQ(r.kind, c.kind) << std::hex << c.handle;
        EXPECT_EQ(r.imageSizeIndex, c.sizeIndex) << std::hex << c.handle;
        EXPECT_EQ(r.flag, c.flag) << std::hex << c.handle;
        EXPECT_EQ(r.compressedSize, 3000u);
        EXPECT_EQ(r.thumbnailSize, 57600);
        EXPECT_STREQ(r.fileName, "IMG_0001.JPG");
        EXPECT_EQ((std::vector<int>{r.year, r.month, r.day, r.hour, r.minute, r.second}),
                  (std::vector<int>{2025, 3, 1, 10, 15, 2}));
        std::vector<std::uint8_t> none;
        if (c.handle < 0x58000000) {
            EXPECT_EQ(Data(c.handle, kObjectData_DropTransfer, none, 0), 0u);
        }
    }

    // A width the module does not know, a class it does not know, a record of no session.
    Object wide;
    wide.handle = 0x58000021;
    wide.width = 600;
    Add(wide);
    ObjectInfoRecord r{1, wide.handle};
    EXPECT_EQ(Info(r), 0x0CF504BBu);
    Object unknown;
    unknown.handle = 0x60000022;
    Add(unknown);
    r = {1, unknown.handle};
    EXPECT_EQ(ReadObjectInfo(ReadContext(state, 1), r), 0x0CF5049Cu);
    r = {2, 0x58000011};
    EXPECT_EQ(Info(r), 0x02F50473u);
    r = {1, 0x28000099};  // a handle the read-ahead does not hold is asked of the camera, which has none
    EXPECT_EQ(Info(r), 0x02002009u);
    Object first, second;
    first.handle = 0x28000031;
    second.handle = 0x28000032;
    Add(first);
    Add(second);
    ASSERT_NO_FATAL_FAILURE(Queue(first.handle));
    ASSERT_NO_FATAL_FAILURE(Queue(second.handle));
    r = {1, second.handle};  // queued, but not the head
    EXPECT_EQ(Info(r), 0x02F80251u);
}

TEST_F(CamletObjectsOnSim, MalformedAndShortDatasetsAreReadAsFarAsTheyGo) {
    Open();
    Object o;
    o.handle = 0x58000031;
    o.name = "MVI_0031.MOV";
    Add(o);

    std::string longName(100, 'N');
    sim::ObjectInfoData d;
    d.width = 6000;
    d.compressedSize = 77;
    d.fileName = longName;
    d.captureDate = "2025";  // too short for a date
    const std::vector<std::uint8_t> longNameDataset = sim::EncodeObjectInfo(d);
    std::vector<std::uint8_t> countBeyondData = longNameDataset;
    countBeyondData.resize(52 + 1 + 2 * 5);  // the name's count says 101 units, five arrive
    const std::vector<std::uint8_t> nothing;

    struct Case {
        const char* what;
        std::uint32_t truncateTo;                 // 0: not cut
        const std::vector<std::uint8_t>* replace;  // null: the camera's own
        DeviceControlResult result;
        std::string name;
        int year;
    };
    const Case cases[] = {
        {"cut before the width", 20, nullptr, 0x0CF504BBu, "", 0},
        {"cut after the width", 30, nullptr, 0, "", 0},
        {"cut in the name", 52 + 1 + 2 * 3, nullptr, 0, "MVI", 0},
        {"cut in the date", 52 + 1 + 2 * 13 + 1 + 2 * 6, nullptr, 0, "MVI_0031.MOV", 0},
        {"whole", 0, nullptr, 0, "MVI_0031.MOV", 2025},
        {"name longer than the record", 0, &longNameDataset, 0, longName.substr(0, 64), 0},
        {"name count beyond the data", 0, &countBeyondData, 0, "NNNNN", 0},
        {"nothing", 0, &nothing, 0x0CF504BBu, "", 0},
    };
    for (const Case& c : cases) {
        sim.OvSimClearFaults();
        if (c.truncateTo) sim.OvSimTruncateData(camera, ptp::op::kGetObjectInfo, c.truncateTo, 1);
        if (c.replace)
            sim.OvSimReplaceData(camera, ptp::op::kGetObjectInfo, c.replace->data(),
                                 static_cast<std::uint32_t>(c.replace->size()), 1);
        ObjectInfoRecord r{1, o.handle};
        std::memset(r.fileName, 0, sizeof r.fileName);
        ASSERT_EQ(Info(r), c.result) << c.what;
        if (c.result != 0) continue;
        EXPECT_EQ(std::string(r.fileName, strnlen(r.fileName, sizeof r.fileName)), c.name) << c.what;
        EXPECT_EQ(r.year, c.year) << c.what;
    }
}

TEST_F(CamletObjectsOnSim, DataComesInPiecesOfTheTransportsMaximum) {
    Open(100000);
    Object o;
    o.handle = 0x58000041;
    o.data = Pattern(250000, 41);
    Add(o);

    const std::size_t mark = sim.Transactions().size();
    std::vector<std::uint8_t> out;
    ASSERT_EQ(Data(o.handle, kObjectData_Part, out, 240000, 1000), 0u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), o.data.begin() + 1000));
    std::vector<std::vector<std::uint32_t>> pieces;
    for (const auto& e : SentFrom(mark)) {
        EXPECT_EQ(e.operation, ptp::op::kGetPartialObject);
        pieces.push_back({e.params[0], e.params[1], e.params[2]});
    }
    EXPECT_EQ(pieces, (std::vector<std::vector<std::uint32_t>>{
                          {o.handle, 1000, 100000}, {o.handle, 101000, 100000}, {o.handle, 201000, 40000}}));

    // Refused before the camera is asked.
    const std::size_t before = sim.Transactions().size();
    std::vector<std::uint8_t> none;
    EXPECT_EQ(Data(o.handle, kObjectData_Part, none, 0), 0x02F50524u);
    EXPECT_EQ(Data(o.handle, 6, out, 16), 0x02F5054Eu);  // types the module has not
    EXPECT_EQ(Data(o.handle, 7, out, 16), 0x02F5054Eu);
    EXPECT_EQ(Data(o.handle, kObjectData_LiveView, out, 50000), 0x02F5053Cu);
    ObjectDataRecord noSession{2, o.handle, kObjectData_Part, 0, 0, 16, out.data()};
    EXPECT_EQ(Run(kOvDevCtrl_ObjectData, &noSession), 0x02F5051Eu);
    ObjectDataRecord noBuffer{1, o.handle, kObjectData_Part, 0, 0, 16, nullptr};
    EXPECT_EQ(Run(kOvDevCtrl_ObjectData, &noBuffer), 0x02F50524u);
    EXPECT_EQ(sim.Transactions().size(), before);
}

TEST_F(CamletObjectsOnSim, ThumbnailsAreDecodedTo160x120) {
    Open();
    const sim::RgbImage painted = sim::PaintStill(160, 120, 5);
    const std::vector<std::uint8_t> garbage = Pattern(3000, 9);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> thumb;
        DeviceControlResult result;
    };
    const Case cases[] = {
        {"thumbnail", sim::EncodeJpeg(painted, {75, sim::JpegSampling::H2V1, false}), 0},
        {"200 x 120 pixels", Thumb(200, 120, 5), 0x01F5059Du},
        {"no JPEG", garbage, 0},
    };
    std::uint32_t h = 0x58000050;
    for (const Case& c : cases) {
        Object o;
        o.handle = ++h;
        o.thumb = c.thumb;
        Add(o);
        std::vector<std::uint8_t> out;
        ASSERT_EQ(Data(h, kObjectData_Thumbnail, out, kThumbBytes), c.result) << c.what;
        if (c.result != 0) continue;
        if (c.thumb == garbage) {
            EXPECT_TRUE(std::equal(garbage.begin(), garbage.end(), out.begin())) << c.what;  // kept as received
            continue;
        }
        double sum = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                for (int k = 0; k < 3; ++k) sum += std::abs(out[(y * 160 + x) * 3 + k] - painted.At(x, y)[k]);
        EXPECT_LT(sum / (160.0 * 120 * 3), 6.0) << c.what;
    }
}

TEST_F(CamletObjectsOnSim, TheLiveViewBlockAndTheVendorRead) {
    Open();
    PtpTransaction start;
    start.code = ptp::op::kStartLiveView;
    ASSERT_EQ(state.Session()->Transact(start), 0u);
    std::vector<std::uint8_t> block;
    ASSERT_EQ(Data(0, kObjectData_LiveView, block, kLiveViewBlockSize), 0u);
    EXPECT_EQ(block.size(), 50304u);
    EXPECT_GT((block[4] << 24) | (block[5] << 16) | (block[6] << 8) | block[7], 0);  // the JPEG's length
    EXPECT_EQ(block[128], 0xFF);
    EXPECT_EQ(block[129], 0xD8);

    Object o;
    o.handle = 0x58000061;
    Add(o);
    const std::size_t mark = sim.Transactions().size();
    std::vector<std::uint8_t> none;
    std::uint32_t length = 0;
    ASSERT_EQ(Data(o.handle, kObjectData_VendorRead, none, 0, 0, 1, &length), 0u);
    EXPECT_EQ(length, 1u);
    const auto sent = SentFrom(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].operation, ptp::op::kGetPartialObjectHighSpeed);
    EXPECT_EQ((std::vector<std::uint32_t>{sent[0].params[0], sent[0].params[1], sent[0].params[2]}),
              (std::vector<std::uint32_t>{o.handle, 1, 1}));
}

TEST_F(CamletObjectsOnSim, AQueuedObjectIsReadAheadFromTheCamerasMemoryAndHandedOutInChunks) {
    Open();
    Object o;
    o.handle = 0x28000071;
    o.data = Pattern(5 * 1048576 + 3, 71);
    o.storage = 0;  // the camera's memory: freed once read through
    Add(o);
    Queue(o.handle);

    ObjectInfoRecord info{1, o.handle};
    ASSERT_EQ(Info(info), 0u);
    EXPECT_EQ(info.kind, 1);
    EXPECT_EQ(info.compressedSize, o.data.size());
    EXPECT_TRUE(TakeChunks(o.handle, o.data.size()) == o.data);
    std::vector<std::uint8_t> chunk;
    EXPECT_FALSE(sim.OvSimObjectExists(camera, o.handle));
    std::vector<std::uint8_t> none;
    // Read through and freed by the camera: the thumbnail read ahead of the data is handed out, without
    // a second GetThumb.
    const std::size_t mark = sim.Transactions().size();
    EXPECT_EQ(Data(o.handle, kObjectData_Thumbnail, chunk, kThumbBytes), 0u);
    EXPECT_TRUE(SentFrom(mark).empty());
    EXPECT_NE(std::count(chunk.begin(), chunk.end(), 0), static_cast<std::ptrdiff_t>(kThumbBytes));
    EXPECT_EQ(Data(o.handle, kObjectData_DropTransfer, none, 0), 0u);
    // Dropped, it is asked of the camera, which has nothing by that handle any more.
    EXPECT_EQ(Data(o.handle, kObjectData_Thumbnail, chunk, kThumbBytes), kNothingThere);

    // One without a thumbnail keeps none: once read through, "nothing to hand out".
    Object bare;
    bare.handle = 0x28000074;
    bare.storage = 0;
    bare.noThumbnail = true;
    Add(bare);
    Queue(bare.handle);
    EXPECT_TRUE(TakeChunks(bare.handle, bare.data.size()) == bare.data);
    EXPECT_EQ(Data(bare.handle, kObjectData_Thumbnail, chunk, kThumbBytes), 0x12F3006Bu);
    EXPECT_EQ(Data(bare.handle, kObjectData_DropTransfer, none, 0), 0u);

    // The camera fails the read-ahead's second piece once: the first comes from the ring, the rest
    // straight from the camera, and the object is whole.
    Object broken;
    broken.handle = 0x28000072;
    broken.data = Pattern(3 * 1048576, 72);
    Add(broken);
    sim.OvSimFailResponseAfter(camera, ptp::op::kGetPartialObject, 0x2002, 1, 1);
    Queue(broken.handle);
    info = {};
    info.session = 1;
    info.handle = broken.handle;
    ASSERT_EQ(Info(info), 0u);
    EXPECT_TRUE(TakeChunks(broken.handle, broken.data.size()) == broken.data);

    // An object the camera says is empty: described, nothing to hand out.
    Object empty;
    empty.handle = 0x28000073;
    Add(empty);
    sim::ObjectInfoData d;
    d.width = 6000;
    d.fileName = "IMG_0073.JPG";
    const std::vector<std::uint8_t> emptyInfo = sim::EncodeObjectInfo(d);
    sim.OvSimReplaceData(camera, ptp::op::kGetObjectInfo, emptyInfo.data(), static_cast<std::uint32_t>(emptyInfo.size()), 1);
    EXPECT_EQ(Data(broken.handle, kObjectData_DropTransfer, none, 0), 0u);
    Queue(empty.handle);
    info = {1, empty.handle};
    ASSERT_EQ(Info(info), 0u);
    EXPECT_EQ(info.compressedSize, 0u);
    EXPECT_EQ(Data(empty.handle, kObjectData_Part, chunk, 16), 0x12F80341u);
}

TEST_F(CamletObjectsOnSim, AReadThroughTakesTheRestOfAnObjectAndDropsIt) {
    Open();
    Object o;
    o.handle = 0x28000081;
    o.data = Pattern(2097152 + 5000, 81);
    o.storage = 0;  // the camera's memory: freed once read through
    Add(o);
    device::TransferRequest r = device::InitTransferRequest(o.handle);
    r.objectSize = static_cast<std::uint32_t>(o.data.size());
    r.bytesRead = 1000;
    const std::size_t mark = sim.Transactions().size();
    ASSERT_EQ(ReadObjectInChunks(*state.Session(), r), 0u);
    std::vector<std::vector<std::uint32_t>> pieces;
    for (const auto& e : SentFrom(mark)) pieces.push_back({e.operation, e.params[1], e.params[2]});
    EXPECT_EQ(pieces, (std::vector<std::vector<std::uint32_t>>{{ptp::op::kGetPartialObject, 1000, 2097152},
                                                                {ptp::op::kGetPartialObject, 2098152, 4000}}));
    EXPECT_FALSE(sim.OvSimObjectExists(camera, o.handle));
    EXPECT_EQ(r.bytesRead, 1000u);  // the request is not changed
}

// The module's own queue behind the poll and the deletion: an object the camera announces in its memory
// is queued, read ahead and handed out; a deletion cancels an announced object's read-ahead and deletes it.
TEST_F(CamletObjectsOnSim, AnnouncedObjectsAreQueuedByThePollAndCancelledByTheDeletion) {
    Open();
    Object o;
    o.handle = 0x28000091;
    o.data = Pattern(3 * 1048576 + 11, 91);
    o.storage = 0;
    Add(o, ptp::ev::kObjectAddedInSdram);
    EventPollRecord polled = Poll();
    ASSERT_EQ(polled.kind, kEvent_ObjectQueued);
    ASSERT_EQ(static_cast<std::uint32_t>(polled.value), o.handle);

    ObjectInfoRecord info{1, o.handle};
    ASSERT_EQ(Info(info), 0u);
    EXPECT_EQ(info.compressedSize, o.data.size());
    EXPECT_TRUE(TakeChunks(o.handle, o.data.size()) == o.data);
    EXPECT_FALSE(sim.OvSimObjectExists(camera, o.handle));  // read through by the queue's thread
    std::vector<std::uint8_t> none;
    EXPECT_EQ(Data(o.handle, kObjectData_DropTransfer, none, 0), 0u);

    // Larger than the ring holds: the thread still reads it when the deletion comes.
    Object big;
    big.handle = 0x28000092;
    big.data = Pattern(12 * 1048576, 92);
    big.storage = 0;
    Add(big, ptp::ev::kObjectAddedInSdram);
    polled = Poll();
    ASSERT_EQ(polled.kind, kEvent_ObjectQueued);
    ASSERT_EQ(static_cast<std::uint32_t>(polled.value), big.handle);
    CameraCommandRecord deletion{1, 7, static_cast<std::int32_t>(big.handle), 0};
    const std::size_t mark = sim.Transactions().size();
    ASSERT_EQ(Run(kOvDevCtrl_CameraCommand, &deletion), 0u);
    EXPECT_FALSE(transfers.Queue().PeekHead());
    EXPECT_FALSE(sim.OvSimObjectExists(camera, big.handle));
    const auto sent = SentFrom(mark);
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const OvSimLogEntry& e) { return e.operation == ptp::op::kDeleteImage; }));
}

// A part the camera answers short is asked again from where the answer stopped, also between the
// transport's pieces; a camera that keeps answering short ends the read with its own word after a
// bounded number of answers.
TEST_F(CamletObjectsOnSim, APartAnsweredShortIsReadOnFromWhereItStopped) {
    using Answers = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    Open(100000);
    Object o;
    o.handle = 0x58000042;
    o.data = Pattern(250000, 42);
    Add(o);
    struct Case {
        const char* what;
        std::uint32_t cutTo, count;
        DeviceControlResult result;
        Answers answers;  // offset and bytes received of each GetPartialObject
    };
    const Case cases[] = {
        {"cut once", 1000, 1, 0, {{1000, 1000}, {2000, 100000}, {102000, 100000}, {202000, 39000}}},
        {"empty once", 0, 1, 0, {{1000, 0}, {1000, 100000}, {101000, 100000}, {201000, 40000}}},
        {"cut every time", 1000, OV_SIM_FOREVER, kPartCutShort,
         {{1000, 1000}, {2000, 1000}, {3000, 1000}, {4000, 1000}, {5000, 1000}}},
        {"empty every time", 0, OV_SIM_FOREVER, kPartCutShort, Answers(5, {1000, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(sim.OvSimTruncateData(camera, ptp::op::kGetPartialObject, c.cutTo, c.count));
        const std::size_t mark = sim.Transactions().size();
        std::vector<std::uint8_t> out;
        EXPECT_EQ(Data(o.handle, kObjectData_Part, out, 240000, 1000), c.result);
        Answers answers;
        for (const auto& e : SentFrom(mark)) answers.emplace_back(e.params[1], e.dataTransferred);
        EXPECT_EQ(answers, c.answers);
        if (c.result == 0) {
            EXPECT_TRUE(std::equal(out.begin(), out.end(), o.data.begin() + 1000));
        }
        ASSERT_TRUE(sim.OvSimClearFaults());
    }
}

// Blocks that cannot be asked for from an offset: a live-view block or a thumbnail that did not arrive
// whole is refused; a movie piece (the vendor read) reports what arrived.
TEST_F(CamletObjectsOnSim, ALiveViewBlockOrThumbnailCutShortIsRefusedAndAMovieChunkCountsWhatArrived) {
    Open();
    PtpTransaction start;
    start.code = ptp::op::kStartLiveView;
    ASSERT_EQ(state.Session()->Transact(start), 0u);
    std::vector<std::uint8_t> block;
    for (std::uint32_t cutTo : {kLiveViewBlockSize - 1, 128u, 0u}) {
        SCOPED_TRACE(cutTo);
        ASSERT_TRUE(sim.OvSimTruncateData(camera, ptp::op::kGetLiveViewImageOld, cutTo, 1));
        EXPECT_EQ(Data(0, kObjectData_LiveView, block, kLiveViewBlockSize), kLiveViewCut);
    }
    EXPECT_EQ(Data(0, kObjectData_LiveView, block, kLiveViewBlockSize), 0u);

    Object o;
    o.handle = 0x58000043;
    o.data = Pattern(5000, 43);
    o.thumb = Thumb(160, 120, 43);
    Add(o);
    for (std::uint32_t cutTo : {0u, 2u, 500u, static_cast<std::uint32_t>(o.thumb.size() - 1)}) {
        SCOPED_TRACE(cutTo);
        ASSERT_TRUE(sim.OvSimTruncateData(camera, ptp::op::kGetThumb, cutTo, 1));
        EXPECT_EQ(Data(o.handle, kObjectData_Thumbnail, block, kThumbBytes), kThumbnailCut);
    }
    EXPECT_EQ(Data(o.handle, kObjectData_Thumbnail, block, kThumbBytes), 0u);

    struct Piece {
        const char* what;
        std::uint32_t cutTo;  // 0: not cut
        std::uint32_t asked, arrived;
    };
    const Piece pieces[] = {{"cut on the way", 700, 3000, 700}, {"whole", 0, 1000, 1000}, {"past the end", 0, 4000, 1000}};
    std::size_t position = 0;  // the camera's: it goes on behind what it sent, even where the transport cut it
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.what);
        if (p.cutTo) {
            ASSERT_TRUE(sim.OvSimTruncateData(camera, ptp::op::kGetPartialObjectHighSpeed, p.cutTo, 1));
        }
        std::uint32_t length = 0;
        ASSERT_EQ(Data(o.handle, kObjectData_VendorRead, block, p.asked, 0, 0, &length), 0u);
        EXPECT_EQ(length, p.arrived);
        EXPECT_TRUE(std::equal(block.begin(), block.begin() + p.arrived, o.data.begin() + position));
        EXPECT_TRUE(std::all_of(block.begin() + p.arrived, block.end(), [](std::uint8_t b) { return b == 0; }));
        position += p.cutTo ? p.asked : p.arrived;
    }
}

// More objects announced than one answer of the camera holds (256 events) and than the event list keeps
// of its other events: every object keeps its event and its transfer request, and they are read ahead in
// order, each once the host has dropped the one before.
TEST_F(CamletObjectsOnSim, AnnouncementsBeyondTheEventListsBoundKeepTheirRequests) {
    Open();
    std::vector<std::uint32_t> handles;
    for (std::uint32_t i = 0; i < 300; ++i) {
        Object o;
        o.handle = 0x28000100 + i;
        o.data = Pattern(1000, i);
        o.storage = 0;
        handles.push_back(Add(o, ptp::ev::kObjectAddedInSdram));
    }
    EventPollRecord polled = Poll();
    ASSERT_EQ(polled.kind, kEvent_ObjectQueued);
    ASSERT_EQ(static_cast<std::uint32_t>(polled.value), handles[0]);
    polled = Poll();  // the camera's last 44 events join the 255 waiting
    ASSERT_EQ(polled.kind, kEvent_ObjectQueued);
    ASSERT_EQ(static_cast<std::uint32_t>(polled.value), handles[1]);
    EXPECT_EQ(state.Session()->EventCount(), 298u);
    TransferQueue& queue = transfers.Queue();
    EXPECT_EQ(queue.Size(), 300u);
    for (std::size_t i = 0; i < handles.size(); ++i) EXPECT_TRUE(queue.FindTransfer(handles[i])) << i;

    std::vector<std::uint8_t> none;
    for (std::uint32_t h : {handles[0], handles[1]}) {
        ObjectInfoRecord info{};
        info.session = 1;
        info.handle = h;
        ASSERT_EQ(Info(info), 0u) << std::hex << h;
        EXPECT_TRUE(TakeChunks(h, 1000) == Pattern(1000, h - 0x28000100)) << std::hex << h;
        ASSERT_EQ(Data(h, kObjectData_DropTransfer, none, 0), 0u);
    }
    EXPECT_EQ(queue.PeekHead()->handle, handles[2]);
    polled = Poll();
    EXPECT_EQ(static_cast<std::uint32_t>(polled.value), handles[2]);
}

}  // namespace
}  // namespace ov::curlew::test

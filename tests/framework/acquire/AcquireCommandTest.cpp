// The Acquire capability and its commands in process: a data object with a real command queue over a
// scripted device control. Every call the camera side or the host sees is logged in order.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "AcquireFakes.h"
#include "contracts/ErrorKinds.h"
#include "contracts/TarnResults.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::acqtest {
namespace {

// 0x20000001 is 536870913 in decimal, which is how the log writes it and why kIds ends in that
// number.
constexpr u32 kItem = 0x20000001;
// Chosen to need three reads: two full blocks of 8388608 bytes make 16777216, and 3222784 bytes
// are left for the last one.
constexpr u32 kTotal3 = 20000000;
const std::string kIds = " 16 536870913";  // source 0x10, item kItem as the log prints them

// Global because the queue reports completion through a plain function pointer that can carry no
// test state. SetUp empties it, and a test that runs several commands clears it in between.
std::vector<i32> g_results;
void OnComplete(TARNObjectRecord*, u32, u32, u32, u64, u64, i32 result) { g_results.push_back(result); }

// The bytes expected at an offset within the camera object. Each value depends on offset + i, so a
// block that is delivered from the wrong place does not compare equal, even if its length is
// right.
std::vector<u8> Pattern(u32 offset, u32 length) {
    std::vector<u8> bytes(length);
    for (u32 i = 0; i < length; ++i) bytes[i] = PatternByte(kItem, offset + i);
    return bytes;
}

// Keeps the lines that begin with the prefix, in log order. rfind with position 0 can match only
// at the start of a line, so a prefix that occurs later in a line does not count.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : log) {
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

bool Contains(const std::vector<std::string>& log, const std::string& prefix) { return !Only(log, prefix).empty(); }

std::string Progress(u32 done, u32 total) {
    return "progress " + std::to_string(done) + " " + std::to_string(total) + " (5,20)";
}

// Fixture for one data object. Build wires it up, Start issues the command, Step drives it
// further, and TearDown checks that no fake is still referenced. The device, progress and data
// fakes write to one shared log, so a test can check the order of calls across all three.
class AcquireTest : public ::testing::Test {
protected:
    void SetUp() override { g_results.clear(); }

    // Sets up the parent chain the command works through: acquire, then data object, then item,
    // then source. Capability 2 takes the progress, 4 the data and 20 is the command under test.
    // Call it once per test: acquire is a raw pointer, and a second call would overwrite it
    // without releasing the first.
    void Build(u32 kind, const CameraObject& camera) {
        device.objects[kItem] = camera;
        object = std::make_unique<FakeDataObject>(kind, &device);
        item.parent.SetParent(static_cast<IOvTransBoolean*>(&source));
        object->parent.SetParent(&item);
        object->caps[2] = &progress;
        object->caps[4] = &data;
        void* made = nullptr;
        ASSERT_EQ(CreateInstance(0x5413, kOvIID_Capability, &made), kOvS_OK);
        // The void pointer must be cast to the very interface that was asked for, here
        // kOvIID_Capability. The fixture keeps this reference until TearDown releases it.
        acquire = static_cast<IOvCapability*>(made);
        object->caps[20] = acquire;
        OvRef<IOvParent> link = QueryRef<IOvParent>(acquire, kOvIID_Parent);
        ASSERT_TRUE(link);
        // The parent is set before Initialize runs, so the capability already has its place in the
        // chain when it initializes.
        link->SetParent(static_cast<IOvCapabilityManager*>(object.get()));
        OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(acquire, kOvIID_Initialize);
        ASSERT_TRUE(init && init->Initialize());
    }

    // CapStart on capability 20 through the object's queue; true when it completed inside the call.
    bool Start(u32 command = kOvTARNCommand_CapStart) {
        // Starts false, so a command that is left pending in the queue is reported as not
        // completed. The 77 is the reference passed along for OnComplete, which ignores it.
        bool done = false;
        object->queue.Execute(&record, command, 20, kOvTARNDataType_Null, 0, &OnComplete, 77, &done);
        return done;
    }
    // One host Async of the object.
    void Step() {
        bool done = true;
        object->queue.ProcessQueue(&done);
    }

    // The order matters: AbortAll ends a command still pending while the capability is alive, then
    // Terminate runs, and only then are the references dropped. The counts are checked last, so a
    // reference leaked on any path a test takes fails that test.
    void TearDown() override {
        if (object) {
            object->queue.AbortAll();
            if (OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(acquire, kOvIID_Initialize)) init->Terminate();
            acquire->Release();
            // Emptying the capability table and the parent link drops what the object holds, so
            // the count checked next shows only references that others kept.
            object->caps.clear();
            object->parent.SetParent(nullptr);
            EXPECT_EQ(object->refs, 0);
        }
        item.parent.SetParent(nullptr);
        EXPECT_EQ(device.control.refs, 0);
        EXPECT_EQ(progress.refs, 0);
        EXPECT_EQ(data.refs, 0);
        EXPECT_EQ(source.refs, 0);
        EXPECT_EQ(item.refs, 0);
        EXPECT_EQ(disk.refs, 0);
    }

    // Declared before the fakes that take its address, so it is constructed before them and
    // destroyed after them.
    std::vector<std::string> log;
    AcquireCamera device{&log};
    ProgressCap progress{&log};
    DataCap data{&log};
    DiskCap disk;
    FakeSource source;
    FakeItem item;
    std::unique_ptr<FakeDataObject> object;
    IOvCapability* acquire = nullptr;
    TARNObjectRecord record{};
};

// 1000000 bytes fit in one block of 8388608, so the first read is also the last (last 1) and no
// Step is needed. The picture is reported complete and removed only after the delivery, and the
// closing progress comes after the end call.
TEST_F(AcquireTest, ImageOfOneBlockCompletesInsideTheCapStart) {
    Build(kOvObjectKind_Image, CameraObject{1, 1000000});
    EXPECT_TRUE(Start());
    ASSERT_EQ(g_results, std::vector<i32>{0});
    const std::vector<std::string> expected = {
        Progress(0, 1000000), "read 0 1000000 last 1",    "deliver 0 1000000", "complete" + kIds, "remove" + kIds,
        "end" + kIds,         Progress(1000000, 1000000),
    };
    EXPECT_EQ(log, expected) << Join(log);
    ASSERT_EQ(data.blocks.size(), 1u);
    EXPECT_EQ(data.blocks[0], Pattern(0, 1000000));
    const TARNFileDataInfo& info = data.infos[0].file;
    EXPECT_EQ(info.dataKind, kOvTARNDataKind_AcquiredImage);
    EXPECT_EQ(info.fileDataType, 1u);
    EXPECT_EQ(info.totalLength, 1000000u);
    EXPECT_EQ(info.diskFile, 0u);
    EXPECT_EQ(info.removeAfter, 1u);
    EXPECT_FALSE(source.transfer);
    // The flag is false again by now, which alone would also hold if it had never been set. The
    // first recorded write shows that it was raised at the start.
    EXPECT_EQ(source.transferWrites.front(), true);
}

// Start handles the first block and each Step one more, so the command completes in the second
// Step. Progress runs 0, 8388608, 16777216, 20000000.
TEST_F(AcquireTest, ImageOfThreeBlocksCompletesOnAsyncStepsWithProgressInOrder) {
    Build(kOvObjectKind_Image, CameraObject{1, kTotal3});
    EXPECT_FALSE(Start());
    EXPECT_TRUE(g_results.empty());
    EXPECT_TRUE(source.transfer);
    const std::vector<std::string> first = {
        Progress(0, kTotal3),
        "read 0 8388608 last 0",
        "deliver 0 8388608",
        Progress(8388608, kTotal3),
    };
    EXPECT_EQ(log, first) << Join(log);

    Step();
    EXPECT_TRUE(g_results.empty());
    Step();
    ASSERT_EQ(g_results, std::vector<i32>{0});
    Step();  // nothing left to step
    EXPECT_EQ(g_results.size(), 1u);

    EXPECT_EQ(Only(log, "progress"),
              (std::vector<std::string>{Progress(0, kTotal3), Progress(8388608, kTotal3), Progress(16777216, kTotal3),
                                        Progress(kTotal3, kTotal3)}));
    EXPECT_EQ(Only(log, "read"), (std::vector<std::string>{"read 0 8388608 last 0", "read 8388608 8388608 last 0",
                                                           "read 16777216 3222784 last 1"}));
    // The last six log lines cover everything from the final read on.
    const std::vector<std::string> tail(log.end() - 6, log.end());
    // Taken only once the host has the last block.
    EXPECT_EQ(tail,
              (std::vector<std::string>{"read 16777216 3222784 last 1", "deliver 16777216 3222784", "complete" + kIds,
                                        "remove" + kIds, "end" + kIds, Progress(kTotal3, kTotal3)}))
        << Join(log);
    ASSERT_EQ(data.blocks.size(), 3u);
    EXPECT_EQ(data.blocks[2], Pattern(16777216, 3222784));
    EXPECT_FALSE(source.transfer);
}

// A transfer that did not end well leaves the camera's picture alone (it may be the only copy) and the
// object the host's, to try again.
TEST_F(AcquireTest, DataProcedureRefusingABlockEndsTheCommandWithItsValueAndKeepsTheCameraImage) {
    Build(kOvObjectKind_Image, CameraObject{1, kTotal3});
    // One answer is used up per delivered block: the first is accepted during Start, the second is
    // refused in the Step. The host's -5 becomes the command's result unchanged.
    data.answers = {0, -5};
    EXPECT_FALSE(Start());
    Step();
    ASSERT_EQ(g_results, std::vector<i32>{-5});
    // The closing progress still reports the full total, although only two of the three blocks
    // were read. A full progress bar is therefore no sign of success; the result is.
    const std::vector<std::string> tail(log.end() - 3, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"read 8388608 8388608 last 0", "deliver 8388608 8388608",
                                              Progress(kTotal3, kTotal3)}))
        << Join(log);
    EXPECT_EQ(Only(log, "read").size(), 2u);
    EXPECT_FALSE(Contains(log, "delete"));
    EXPECT_FALSE(Contains(log, "remove"));
}

// Refused at its last block, the picture is not taken: the device control hears neither that its transfer
// completed nor that it was removed, and its read is not dropped.
TEST_F(AcquireTest, DataProcedureRefusingTheLastBlockLeavesThePictureUntaken) {
    Build(kOvObjectKind_Image, CameraObject{1, kTotal3});
    // Two blocks accepted and the third refused, so all the bytes have been read when the command
    // fails. Having read everything must not count as having taken the picture.
    data.answers = {0, 0, -5};
    EXPECT_FALSE(Start());
    Step();
    Step();
    ASSERT_EQ(g_results, std::vector<i32>{-5});
    EXPECT_EQ(Only(log, "read").size(), 3u);
    for (const char* call : {"complete", "remove", "end", "delete"}) EXPECT_FALSE(Contains(log, call)) << call;
}

TEST_F(AcquireTest, FailedReadEndsWithTheDeviceErrorAndKeepsTheCameraImage) {
    Build(kOvObjectKind_Image, CameraObject{1, kTotal3});
    // The second read fails. The first one succeeded inside Start, which is why exactly one block
    // reached the host.
    device.failReadAt = 2;
    EXPECT_FALSE(Start());
    Step();
    ASSERT_EQ(g_results, std::vector<i32>{kOvTARNResult_BadValue});
    EXPECT_EQ(data.blocks.size(), 1u);
    EXPECT_FALSE(Contains(log, "delete"));
    EXPECT_FALSE(Contains(log, "remove"));
}

TEST_F(AcquireTest, CloseDuringAnAcquireCompletesItAsAbortedAndCancelsTheTransfer) {
    Build(kOvObjectKind_Image, CameraObject{1, kTotal3});
    EXPECT_FALSE(Start());
    // Drops the lines of the first block, so the comparison below sees only what the abort itself
    // causes. Unlike a refused block or a failed read, an abort does log a remove.
    log.clear();
    object->queue.AbortAll();  // what Close does first
    ASSERT_EQ(g_results, std::vector<i32>{kOvTARNResult_Aborted});
    EXPECT_EQ(log, (std::vector<std::string>{"abort" + kIds, "remove" + kIds}));
    EXPECT_TRUE(source.transfer);  // as after every abort
}

// The total is the size of the decoded picture, not the 1000000 bytes of the camera object: 160 x
// 120 pixels at 3 bytes each make 57600, and a row takes 160 x 3 = 480 bytes. Here the picture is
// handed over after the closing progress, whereas an image block is delivered before it.
TEST_F(AcquireTest, ThumbnailAcquireDeliversTheDecodedPictureInsideTheCapStart) {
    Build(kOvObjectKind_Thumbnail, CameraObject{1, 1000000});
    EXPECT_TRUE(Start());
    ASSERT_EQ(g_results, std::vector<i32>{0});
    EXPECT_EQ(log, (std::vector<std::string>{Progress(0, 57600), "thumbnail 0 57600", Progress(57600, 57600),
                                             "picture 160 120"}))
        << Join(log);
    ASSERT_EQ(data.infos.size(), 1u);
    const TARNImageDataInfo& info = data.infos[0].image;
    EXPECT_EQ(info.dataKind, kOvTARNDataKind_Thumbnail);
    EXPECT_EQ(info.totalWidth, 160u);
    EXPECT_EQ(info.totalHeight, 120u);
    EXPECT_EQ(info.colorSpace, 2u);
    EXPECT_EQ(info.width, 160u);
    EXPECT_EQ(info.height, 120u);
    EXPECT_EQ(info.bytesPerRow, 480u);
    EXPECT_EQ(info.bitsPerComponent[2], 8u);
    EXPECT_EQ(info.bitsPerComponent[3], 0u);
    ASSERT_EQ(data.blocks[0].size(), 57600u);
    // The fake's thumbnail uses a different seed (kItem ^ 0x55) from its image, so image bytes
    // delivered by mistake would not match.
    EXPECT_EQ(data.blocks[0][1000], PatternByte(kItem ^ 0x55, 1000));
}

// The refusal arrives within the CapStart, so the command still completes inside the call, with
// the host's value as its result.
TEST_F(AcquireTest, ThumbnailRefusedByTheDataProcedureEndsWithItsValue) {
    Build(kOvObjectKind_Thumbnail, CameraObject{1, 1000000});
    data.answers = {-9};
    EXPECT_TRUE(Start());
    EXPECT_EQ(g_results, std::vector<i32>{-9});
}

TEST_F(AcquireTest, OnlyCapStartIsAnsweredAndAnUnknownObjectFailsTheStart) {
    Build(kOvObjectKind_Image, CameraObject{1, 1000000});
    Start(kOvTARNCommand_CapGet);
    Start(kOvTARNCommand_CapSet);
    EXPECT_EQ(g_results, (std::vector<i32>{kOvTARNResult_NotSupported, kOvTARNResult_NotSupported}));
    g_results.clear();
    // Removed after Build, so the capability initializes normally and it is the start that meets
    // the unknown object. It fails before any progress is reported.
    device.objects.clear();  // the camera no longer knows the object
    EXPECT_TRUE(Start());
    EXPECT_EQ(g_results, std::vector<i32>{kOvTARNResult_BadValue});
    EXPECT_TRUE(Only(log, "progress").empty());
}

// With a size of 0 there is no block to read or deliver, yet the command succeeds and still ends
// with a progress line, 0 of 0.
TEST_F(AcquireTest, EmptyObjectCompletesAtOnceWithoutADelivery) {
    Build(kOvObjectKind_Image, CameraObject{1, 0});
    EXPECT_TRUE(Start());
    EXPECT_EQ(g_results, std::vector<i32>{0});
    EXPECT_TRUE(data.infos.empty());
    EXPECT_FALSE(Contains(log, "read"));
    EXPECT_EQ(log.back(), Progress(0, 0));
}

// ---- disk acquisition ----

class DiskAcquireTest : public AcquireTest {
protected:
    // The process id in the name keeps test processes running at the same time apart. The picture
    // folder lies one level below root, so a file that escapes it through a parent path turns up
    // in root, where a test can find it.
    void SetUp() override {
        AcquireTest::SetUp();
        char temp[MAX_PATH] = {};
        ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
        root = std::string(temp) + "ov_acquire_" + std::to_string(GetCurrentProcessId());
        folder = root + "\\pictures";
        CreateDirectoryA(root.c_str(), nullptr);
        // An existing folder is accepted, as an earlier run may have left one. Creation also fails
        // if root is missing, so this check covers the unchecked call above as well.
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        Clean(folder);
        Clean(root);
        disk.folder = folder;
        source.disk = &disk;
    }
    // The base class goes first, because it aborts a pending command and releases the capability
    // before the files are deleted. RemoveDirectoryA removes only empty directories, hence the
    // files before each folder and the inner folder before root.
    void TearDown() override {
        AcquireTest::TearDown();
        Clean(folder);
        RemoveDirectoryA(folder.c_str());
        Clean(root);
        RemoveDirectoryA(root.c_str());
    }
    // Deletes the files directly in the directory and leaves subdirectories alone, which also
    // skips the "." and ".." entries. A directory that does not exist is ignored.
    static void Clean(const std::string& dir) {
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                DeleteFileA((dir + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    static std::vector<std::string> Files(const std::string& dir) {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return names;
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.emplace_back(found.cFileName);
        } while (FindNextFileA(h, &found));
        FindClose(h);
        // The order in which Windows lists files depends on the file system; sorting lets tests
        // compare against a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A file that cannot be opened gives an empty vector. Binary mode keeps line-end translation
    // from altering picture bytes.
    static std::vector<u8> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Steps at most ten times, so an acquire that never completes leaves g_results empty and fails
    // the caller's check instead of hanging. The largest picture here needs two steps. g_results
    // must be empty on entry, or no step is taken.
    void RunToEnd() {
        if (!Start()) {
            for (int i = 0; i < 10 && g_results.empty(); ++i) Step();
        }
    }

    std::string root;
    std::string folder;
};

// The counter replaces the four digits of the name and begins at 0000, so the new file is
// ABCD0000.JPG although the camera called it ABCD0001.JPG. The older file keeps its 13 bytes.
TEST_F(DiskAcquireTest, FileLandsInTheFolderWithACounterAddedToANameThatExists) {
    Write(folder + "\\ABCD0001.JPG", "older picture");
    Build(kOvObjectKind_Image, CameraObject{1, kTotal3, kThumbnailBytes, "ABCD0001.JPG"});
    RunToEnd();
    ASSERT_EQ(g_results, std::vector<i32>{0});
    EXPECT_EQ(Files(folder), (std::vector<std::string>{"ABCD0000.JPG", "ABCD0001.JPG"}));
    const std::vector<u8> bytes = Read(folder + "\\ABCD0000.JPG");
    // Must stop the test on a mismatch: std::equal below takes its length from the first range
    // alone and would read past the pattern if the file were longer.
    ASSERT_EQ(bytes.size(), kTotal3);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), Pattern(0, kTotal3).begin()));
    EXPECT_EQ(Read(folder + "\\ABCD0001.JPG").size(), 13u);

    // The host gets the file's name instead of the bytes, once, at the end.
    ASSERT_EQ(data.fileNames, std::vector<std::string>{folder + "\\ABCD0000.JPG"});
    ASSERT_EQ(data.infos.size(), 1u);
    EXPECT_EQ(data.infos[0].file.diskFile, 1u);
    EXPECT_EQ(data.infos[0].file.removeAfter, 0u);
    EXPECT_EQ(data.infos[0].file.length, kTotal3);
    EXPECT_EQ(Only(log, "progress").back(), Progress(kTotal3, kTotal3));
    EXPECT_EQ(log.back(), "file " + folder + "\\ABCD0000.JPG");
}

// 0000 and 0001 are both taken, so the counter arrives at 0002.
TEST_F(DiskAcquireTest, CounterMovesOnWhileNamesAreTaken) {
    Write(folder + "\\ABCD0001.JPG", "a");
    Write(folder + "\\ABCD0000.JPG", "b");
    Build(kOvObjectKind_Image, CameraObject{1, 5000, kThumbnailBytes, "ABCD0001.JPG"});
    RunToEnd();
    ASSERT_EQ(g_results, std::vector<i32>{0});
    EXPECT_EQ(Files(folder), (std::vector<std::string>{"ABCD0000.JPG", "ABCD0001.JPG", "ABCD0002.JPG"}));
    EXPECT_EQ(Read(folder + "\\ABCD0002.JPG"), Pattern(0, 5000));
}

TEST_F(DiskAcquireTest, CameraNamesCannotLeaveTheFolderOrNameADevice) {
    struct Case {
        std::string camera;
        std::string file;
    };
    // Expected results: only the part after the last backslash, slash or colon is kept;
    // ABCD0001RAW gets a dot before its last three characters; reserved device names get a leading
    // underscore, with or without an extension; control characters become underscores; and a name
    // with nothing usable left becomes IMAGE.
    const Case cases[] = {
        {"..\\escape.JPG", "escape.JPG"},
        {"../escape2.JPG", "escape2.JPG"},
        {"C:\\Windows\\win.ini", "win.ini"},
        {"ABCD0001RAW", "ABCD0001.RAW"},
        {"CON", "_CON"},
        {"nul.JPG", "_nul.JPG"},
        {"LPT1", "_LPT1"},
        {"pic.JPG:stream", "stream"},
        {"..", "IMAGE"},
        {"", "IMAGE"},
        {std::string("A\x01\x1f.JPG"), "A__.JPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("camera name: " + c.camera);
        g_results.clear();
        log.clear();
        data.fileNames.clear();
        // Built for the first case only; later cases just rename the camera object. The same
        // capability thus runs every case, which also shows that no name carries over from the
        // previous one.
        if (!object) {
            Build(kOvObjectKind_Image, CameraObject{1, 100, kThumbnailBytes, c.camera});
        } else {
            device.objects[kItem].name = c.camera;
        }
        RunToEnd();
        ASSERT_EQ(g_results, std::vector<i32>{0});
        EXPECT_EQ(Files(folder), std::vector<std::string>{c.file});
        EXPECT_EQ(data.fileNames, std::vector<std::string>{folder + "\\" + c.file});
        Clean(folder);
    }
    // "..\escape.JPG" taken literally would land here, one level above the folder. Files skips
    // directories, so the picture folder itself does not count.
    EXPECT_TRUE(Files(root).empty());
}

TEST_F(DiskAcquireTest, FileThatCannotBeCreatedFailsTheAcquireAndLeavesTheCameraObject) {
    // A subfolder that does not exist: the acquire is expected to fail rather than create it.
    disk.folder = folder + "\\missing";
    Build(kOvObjectKind_Image, CameraObject{1, kTotal3});
    EXPECT_TRUE(Start());
    ASSERT_EQ(g_results, std::vector<i32>{kOvTARNResult_Unexpected});
    EXPECT_TRUE(data.infos.empty());  // no name, no bytes
    EXPECT_FALSE(Contains(log, "delete"));
    EXPECT_FALSE(Contains(log, "remove"));
    EXPECT_FALSE(Contains(log, "complete"));
    EXPECT_TRUE(Contains(log, "abort" + kIds));
    EXPECT_TRUE(Files(folder).empty());
}

TEST_F(DiskAcquireTest, FolderEndingInASeparatorIsUsedAsItStands) {
    // Joining with another separator would show up as a double backslash in the name reported to
    // the host.
    disk.folder = folder + "\\";
    Build(kOvObjectKind_Image, CameraObject{1, 10, kThumbnailBytes, "A.JPG"});
    RunToEnd();
    ASSERT_EQ(g_results, std::vector<i32>{0});
    EXPECT_EQ(data.fileNames, std::vector<std::string>{folder + "\\A.JPG"});
}

TEST_F(DiskAcquireTest, AbortMidwayLeavesNoPartialFile) {
    Build(kOvObjectKind_Image, CameraObject{1, kTotal3});
    EXPECT_FALSE(Start());
    // The file already exists under its final name after the first block, so the abort has to
    // delete it. The host has heard nothing of it, since the name is handed over only at the end.
    EXPECT_EQ(Files(folder), std::vector<std::string>{"ABCD0001.JPG"});
    object->queue.AbortAll();
    EXPECT_EQ(g_results, std::vector<i32>{kOvTARNResult_Aborted});
    EXPECT_TRUE(Files(folder).empty());
    EXPECT_TRUE(data.infos.empty());
}

}  // namespace
}  // namespace ov::acqtest

// Camlet's image acquire on a scripted device control: a chunk read that gets less than asked and
// answers the short-read kind still counts as requested; the short block is delivered as read and,
// as the last one, ends the transfer with the object's length cut to it.
#include <gtest/gtest.h>

#include <memory>

#include "contracts/TarnResults.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/InterfaceIds.h"
#include "tests/framework/acquire/AcquireFakes.h"

namespace ov::curlew::classtest {
namespace {

using namespace acqtest;

constexpr u32 kItem = 0x20000001;  // the fake data object's item
constexpr u32 kTotal = 2 * kBlock + 1000;  // three blocks, the last of 1,000 bytes

std::vector<i32> g_results;
void OnComplete(TARNObjectRecord*, u32, u32, u32, u64, u64, i32 result) { g_results.push_back(result); }

class CamletShortRead : public ::testing::Test {
protected:
    void SetUp() override {
        g_results.clear();
        device.objects[kItem] = CameraObject{1, kTotal};
        object = std::make_unique<FakeDataObject>(kOvObjectKind_Image, &device);
        item.parent.SetParent(static_cast<IOvTransBoolean*>(&source));
        object->parent.SetParent(&item);
        object->caps[2] = &progress;
        object->caps[4] = &data;
        void* made = nullptr;
        ASSERT_EQ(CreateInstance(0x5413, kOvIID_Capability, &made), kOvS_OK);
        acquire = static_cast<IOvCapability*>(made);
        object->caps[20] = acquire;
        OvRef<IOvParent> link = QueryRef<IOvParent>(acquire, kOvIID_Parent);
        ASSERT_TRUE(link);
        link->SetParent(static_cast<IOvCapabilityManager*>(object.get()));
        OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(acquire, kOvIID_Initialize);
        ASSERT_TRUE(init && init->Initialize());
    }
    void TearDown() override {
        object->queue.AbortAll();
        if (OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(acquire, kOvIID_Initialize)) init->Terminate();
        acquire->Release();
        object->caps.clear();
        object->parent.SetParent(nullptr);
        item.parent.SetParent(nullptr);
        EXPECT_EQ(object->refs, 0);
    }
    // CapStart, then host Asyncs until it completed.
    void Acquire() {
        bool done = false;
        object->queue.Execute(&record, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0, &OnComplete, 77, &done);
        for (int step = 0; step < 10 && g_results.empty(); ++step) object->queue.ProcessQueue(&done);
    }
    std::vector<std::pair<u32, u32>> Blocks() const {
        std::vector<std::pair<u32, u32>> blocks;
        for (const auto& info : data.infos) blocks.emplace_back(info.file.start, info.file.length);
        return blocks;
    }

    std::vector<std::string> log;
    AcquireCamera device{&log};
    ProgressCap progress{&log};
    DataCap data{&log};
    FakeSource source;
    FakeItem item;
    std::unique_ptr<FakeDataObject> object;
    IOvCapability* acquire = nullptr;
    TARNObjectRecord record{};
};

TEST_F(CamletShortRead, AShortLastBlockEndsTheTransfer) {
    device.shortReadAt = 3;
    device.shortReadBytes = 600;
    Acquire();
    ASSERT_EQ(g_results, std::vector<i32>{0}) << Join(log);
    EXPECT_EQ(Blocks(), (std::vector<std::pair<u32, u32>>{{0, kBlock}, {kBlock, kBlock}, {2 * kBlock, 600}}));
    ASSERT_EQ(data.blocks.size(), 3u);
    EXPECT_EQ(data.blocks[2].size(), 600u);
    EXPECT_EQ(data.blocks[2][599], PatternByte(kItem, 2 * kBlock + 599));
    EXPECT_EQ(data.infos.back().file.totalLength, 2 * kBlock + 600) << "the object ends with the short block";
    EXPECT_FALSE(source.transfer);
}

TEST_F(CamletShortRead, AShortMiddleBlockAdvancesByWhatWasAskedAndOtherFailuresStillFail) {
    device.shortReadAt = 1;
    device.shortReadBytes = 100;
    Acquire();
    ASSERT_EQ(g_results, std::vector<i32>{0}) << Join(log);
    EXPECT_EQ(Blocks(), (std::vector<std::pair<u32, u32>>{{0, 100}, {kBlock, kBlock}, {2 * kBlock, 1000}}));

    // Any other kind ends the acquire with the device control's error, as for every module.
    g_results.clear();
    data.infos.clear();
    device.shortReadAt = 0;
    device.failReadAt = device.reads + 2;
    Acquire();
    EXPECT_EQ(g_results, std::vector<i32>{kOvTARNResult_BadValue});
}

}  // namespace
}  // namespace ov::curlew::classtest

// Through OvDevCtrlEntry against the simulated camera: the session's open starts the read-ahead, a
// picture the camera announces is read ahead and handed out, and the session's close stops the thread.
#include "tests/support/SimCameraTest.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/transfer/TransferCommands.h"
#include "os/ModulePath.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

// Drives the module from outside by passing command numbers and record structs through its single
// C entry. The calls build on each other: module, device list and session are opened first, then
// events are polled until the new picture's handle turns up, and that handle keys the information,
// data and drop requests. Answers come back in the same records, while the return word is 0 on
// success. Only the queue is looked at directly, to see whether its thread runs.
extern "C" std::uint32_t OvDevCtrlEntry(std::uint32_t command, void* record);

using namespace ov;
using namespace ov::device;

using TransferThroughTheEntry = ov::testsupport::SimCameraTest;

TEST_F(TransferThroughTheEntry, SessionStartsReadAheadAndItsCloseStopsIt) {
    ModuleOpenRecord open{GetModuleHandleW(nullptr)};
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_OpenModule, &open), 0u);
    DeviceListRecord list{};
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_GetDeviceList, &list), 0u);
    ASSERT_EQ(list.deviceCount, 1);
    SessionOpenRecord session{};
    // Devices count from 1, so the single listed camera is index 1.
    session.deviceIndex = 1;
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_OpenSession, &session), 0u);
    TransferQueue* queue = QueueOf(ModuleState::Instance());
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(queue->Running());

    std::vector<std::uint8_t> data(70000);
    // Bytes wrap at 256: index 36 gives 255, index 37 gives 6.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + 3);
    OvSimObject o{};
    o.handleClass = 5;
    o.width = 6048;
    o.height = 4024;
    o.fileName = "DSC_0100.JPG";
    o.data = data.data();
    o.dataSize = data.size();
    const std::uint32_t h = sim.OvSimAddObject(camera, &o, 0xC001);
    ASSERT_NE(h, 0u);

    bool announced = false;
    // Other events may come first and are passed over; the bound of 32 polls turns a missing
    // announcement into a failure instead of a hang.
    for (int i = 0; i < 32 && !announced; ++i) {
        EventPollRecord poll{};
        poll.session = kOvDevCtrlSessionHandle;
        ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_PollEvents, &poll), 0u);
        announced = poll.eventKind == 1 && static_cast<std::uint32_t>(poll.param1) == h;
        if (poll.eventKind == 0 && !announced) Sleep(1);
    }
    ASSERT_TRUE(announced);

    ObjectInfoRecord info{};
    info.session = kOvDevCtrlSessionHandle;
    info.handle = h;
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_ObjectInfo, &info), 0u);
    EXPECT_EQ(info.kind, 1);
    EXPECT_EQ(info.sizeIndex, 0);
    EXPECT_EQ(info.objectSize, data.size());
    EXPECT_STREQ(info.fileName, "DSC_0100.JPG");

    // The comparison below needs all 70000 bytes to fit in one piece.
    std::vector<std::uint8_t> piece(TransferQueue::kPieceSize, 0);
    ObjectDataRecord part{kOvDevCtrlSessionHandle,   h,           kOvObjectData_Part, 0, 0, 0,
                          TransferQueue::kPieceSize, piece.data()};
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_ObjectData, &part), 0u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), piece.begin()));
    // With the only piece handed out, the same request gets a word at once instead of waiting.
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_ObjectData, &part), 0x11F80341u);
    ObjectDataRecord drop{kOvDevCtrlSessionHandle, h, kOvObjectData_DropTransfer, 0, 0, 0, 0, nullptr};
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_ObjectData, &drop), 0u);

    SessionCloseRecord close{kOvDevCtrlSessionHandle, 0, {}};
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_CloseSession, &close), 0u);
    // The pointer taken after the open is used again here, so the queue object must outlive the
    // session.
    EXPECT_FALSE(queue->Running());
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_CloseModule, nullptr), 0u);
}

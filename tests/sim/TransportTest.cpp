// OvDriverEntry of the simulated transport as the camera-control module calls it, with the controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "PictureDecode.h"
#include "SimLibrary.h"
#include "base/ByteReader.h"
#include "sim/model/Identity.h"

using namespace ov;

namespace {

// Drives the simulated transport through its single entry function, as a client would, and steers
// the simulated cameras from the side with the OvSim controls. The fixture loads the library,
// resets it and opens a driver context; a test then typically adds a camera, opens a session on it
// and sends transactions whose blocks Transact fills in. Outcomes come back on two levels, the
// transport's status and the camera's response code, and are checked separately. Notices arrive on
// another thread and reach the test through these atomics, which outlive a test and are therefore
// cleared before a pull.
std::atomic<std::uint32_t> gNotification{0};
std::atomic<std::uint64_t> gNotificationValue{0};
std::atomic<DWORD> gNotificationThread{0};
// Runs on the notifying thread, not the test's, so it only stores into atomics and leaves the
// checking to the test. The thread id is kept to prove that very point.
void OnNotify(std::uint32_t code, std::uint64_t value) {
    gNotification = code;
    gNotificationValue = value;
    gNotificationThread = GetCurrentThreadId();
}

// Gives each test a freshly reset simulator with one open driver context. The helpers below pass
// that context on their own, so a test that needs another one has to call the entry function
// directly or replace the member.
class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Load());
        sim.OvSimReset();
        DriverOpenRecord open{};
        // The version is four characters without a terminator, so it is copied by length and not
        // as a string.
        std::memcpy(open.version, kOvDriverVersion, 4);
        ASSERT_EQ(sim.entry(kOvDriverCommand_Open, &open, 0), 0u);
        context = open.driverContext;
        ASSERT_NE(context, 0u);
    }
    // Closing the context also ends the sessions opened with it, so a test may leave its devices
    // open. The reset afterwards removes cameras, faults and limits that the next test must not
    // see.
    void TearDown() override {
        DriverCloseRecord close{};
        sim.entry(kOvDriverCommand_Close, &close, context);
        sim.OvSimReset();
    }

    // Asks twice with the same record: with no array the transport answers the count, and with an
    // array of that size it fills in the ids. With no cameras the second call simply repeats the
    // empty question.
    std::vector<std::uint32_t> List() {
        DriverDeviceListRecord r{kOvDriverDeviceListSelector, 0, nullptr};
        EXPECT_EQ(sim.entry(kOvDriverCommand_DeviceList, &r, context), 0u);
        std::vector<std::uint32_t> ids(r.count);
        r.ids = ids.data();
        EXPECT_EQ(sim.entry(kOvDriverCommand_DeviceList, &r, context), 0u);
        return ids;
    }

    // Registers OnNotify for the session, which the tests that pull a camera rely on. A failed
    // open is reported but does not stop the test, so callers that depend on the handle check it
    // themselves.
    std::uint32_t OpenDevice(std::uint32_t id) {
        DriverOpenDeviceRecord r{};
        r.deviceId = id;
        r.notify = OnNotify;
        EXPECT_EQ(sim.entry(kOvDriverCommand_OpenDevice, &r, context), 0u);
        return r.sessionHandle;
    }

    // Keeps what one transaction produced: the entry function's own status, the call block as the
    // transport left it, the camera's response and the data. A status of 0 with an error in
    // response means the transport worked and the camera refused.
    struct Result {
        std::uint32_t status = 0;
        DriverCallBlock block{};
        PtpResponseBlock response{};
        std::vector<std::uint8_t> data;
    };
    // Builds the request and call block, makes the call and returns everything it changed. For
    // data to the camera, pass the bytes to send; for data from the camera, pass a buffer as large
    // as the answer may be, which Read does.
    Result Transact(std::uint32_t session, std::uint16_t code, std::initializer_list<std::uint32_t> params,
                    std::uint32_t phase = kOvDataPhase_None, std::vector<std::uint8_t> data = {}) {
        Result res;
        PtpRequestBlock req{};
        req.code = code;
        // At most five parameters fit a request; the transport refuses a count of six as a bad
        // parameter.
        for (auto p : params) req.params[req.paramCount++] = p;
        res.data = std::move(data);
        res.block.sessionHandle = session;
        res.block.dataPhase = phase;
        res.block.requestSize = sizeof req;
        res.block.request = &req;
        res.block.dataLength = static_cast<std::uint32_t>(res.data.size());
        // An empty vector goes out as a null buffer with length 0. A length without a buffer would
        // be refused.
        res.block.data = res.data.empty() ? nullptr : res.data.data();
        res.block.responseSize = sizeof res.response;
        res.block.response = &res.response;
        res.status = sim.entry(kOvDriverCommand_Transaction, &res.block, context);
        // The length is the buffer's capacity on the way in and the transferred count on the way
        // out. A 4096-byte buffer that received 13 bytes shrinks to 13, so tests can compare data
        // directly.
        if (phase == kOvDataPhase_FromCamera) res.data.resize(res.block.dataLength);
        // The request lives on this function's stack, so its pointer must not leave with the
        // result.
        res.block.request = nullptr;
        return res;
    }
    // Reads with a zero-filled buffer of the given size. The size matters to the outcome: an
    // answer that does not fit is cut and the status becomes OV_SIM_STATUS_BUFFER_TOO_SMALL.
    Result Read(std::uint32_t session, std::uint16_t code, std::initializer_list<std::uint32_t> params,
                std::uint32_t size = 4096) {
        return Transact(session, code, params, kOvDataPhase_FromCamera, std::vector<std::uint8_t>(size));
    }

    // Loads the text as a scenario file.
    bool LoadScenario(const char* text) {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        std::string path = std::string(dir) + "ov_sim_transport_test_scenario.txt";
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the simulator opens it on the next line.
        std::ofstream(path) << text;
        bool ok = sim.OvSimLoadScenario(path.c_str());
        // The file is removed whether or not it loaded, so the result is held in a variable first.
        DeleteFileA(path.c_str());
        return ok;
    }

    SimLibrary sim;
    // Used by each helper and by TearDown, so storing another context here redirects them all.
    std::uint64_t context = 0;
};

}  // namespace

TEST_F(TransportTest, OpenChecksTheVersionAndAnswersTheTransferLimit) {
    DriverOpenRecord bad{};
    // Four characters that differ from kOvDriverVersion, so the open must fail on the version
    // alone.
    std::memcpy(bad.version, "1100", 4);
    EXPECT_EQ(sim.entry(kOvDriverCommand_Open, &bad, 0), static_cast<std::uint32_t>(OV_SIM_STATUS_BAD_VERSION));
    // The limit is set before the open because the answer to the open is where it is reported.
    sim.OvSimSetMaxTransferSize(65536);
    DriverOpenRecord open{};
    std::memcpy(open.version, kOvDriverVersion, 4);
    ASSERT_EQ(sim.entry(kOvDriverCommand_Open, &open, 0), 0u);
    EXPECT_EQ(open.maxTransferSize, 65536u);
    EXPECT_NE(open.driverContext, context);
    // From here the newer context is the one TearDown closes.
    context = open.driverContext;
    // A wrong context is refused.
    DriverDeviceListRecord list{kOvDriverDeviceListSelector, 0, nullptr};
    EXPECT_EQ(sim.entry(kOvDriverCommand_DeviceList, &list, context + 1),
              static_cast<std::uint32_t>(OV_SIM_STATUS_NOT_OPEN));
}

TEST_F(TransportTest, DeviceListAndInformationCarryTheIdentityTexts) {
    EXPECT_TRUE(List().empty());
    std::uint32_t a = sim.OvSimAddCamera(nullptr);
    std::uint32_t b = sim.OvSimAddCamera("plover");
    // An unknown model answers id 0 and adds nothing, which the list below confirms by holding
    // just the two real cameras, in the order they were added.
    EXPECT_EQ(sim.OvSimAddCamera("no such model"), 0u);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(List(), (std::vector<std::uint32_t>{a, b}));

    // The first call has neither size nor buffer and learns the size needed, which comes back in
    // the reserved field.
    DriverDeviceInfoRecord first{a, 0, 0, nullptr};
    ASSERT_EQ(sim.entry(kOvDriverCommand_DeviceInfo, &first, context), 0u);
    EXPECT_EQ(first.reserved, kOvDriverDeviceInfoSize);
    std::uint8_t buffer[256];
    // Filled with a non-zero pattern so that string ends and the zero in the last byte must have
    // been written by the transport.
    std::memset(buffer, 0xCC, sizeof buffer);
    DriverDeviceInfoRecord second{a, 256, 0, buffer};
    ASSERT_EQ(sim.entry(kOvDriverCommand_DeviceInfo, &second, context), 0u);
    // The texts sit at fixed offsets. With the display name starting at 80, the identity at 64 has
    // room for 15 characters and its terminator.
    EXPECT_STREQ(reinterpret_cast<char*>(buffer + 64), sim::kPloverIdentityText);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer + 80), sim::kPloverDisplayName);
    EXPECT_EQ(buffer[255], 0);
    EXPECT_NE(std::strstr(reinterpret_cast<char*>(buffer), "VID_3C7A&PID_0A51"), nullptr);

    DriverDeviceInfoRecord unknown{0x7777, 256, 0, buffer};
    EXPECT_EQ(sim.entry(kOvDriverCommand_DeviceInfo, &unknown, context),
              static_cast<std::uint32_t>(OV_SIM_STATUS_UNKNOWN_DEVICE));

    // A partial answer on the second call still fills the buffer.
    sim.OvSimFailCommand(a, kOvDriverCommand_DeviceInfo, OV_SIM_STATUS_INFO_PARTIAL, 1);
    // Cleared so that the texts found afterwards come from this call and not from the one before.
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(sim.entry(kOvDriverCommand_DeviceInfo, &second, context),
              static_cast<std::uint32_t>(OV_SIM_STATUS_INFO_PARTIAL));
    EXPECT_STREQ(reinterpret_cast<char*>(buffer + 64), sim::kPloverIdentityText);

    // A list call with too small an array answers the full count and fills what fits.
    std::uint32_t one = 0;
    // Room for one id while two cameras are present: the count comes back as 2, so a caller can
    // tell how large an array to bring.
    DriverDeviceListRecord small{kOvDriverDeviceListSelector, 1, &one};
    EXPECT_EQ(sim.entry(kOvDriverCommand_DeviceList, &small, context),
              static_cast<std::uint32_t>(OV_SIM_STATUS_BUFFER_TOO_SMALL));
    EXPECT_EQ(small.count, 2u);
    EXPECT_EQ(one, a);
}

TEST_F(TransportTest, SessionTransactionsInBothDirections) {
    std::uint32_t id = sim.OvSimAddCamera(nullptr);
    std::uint32_t session = OpenDevice(id);
    ASSERT_NE(session, 0u);
    OvSimCameraState st{};
    ASSERT_TRUE(sim.OvSimGetCameraState(id, &st));
    // The test has sent no PTP request yet, so opening the device is what opened the camera's PTP
    // session too.
    EXPECT_EQ(st.openSessions, 1u);
    EXPECT_EQ(st.ptpSessionOpen, 1u);
    // One open per device.
    DriverOpenDeviceRecord again{};
    again.deviceId = id;
    EXPECT_EQ(sim.entry(kOvDriverCommand_OpenDevice, &again, context),
              static_cast<std::uint32_t>(OV_SIM_STATUS_DEVICE_IN_USE));

    // Operation and response codes are those of the PTP standard where it defines them: 0x1001
    // asks for the device information and 0x2001 means OK.
    Result info = Read(session, 0x1001, {});
    ASSERT_EQ(info.status, 0u);
    EXPECT_EQ(info.response.code, 0x2001);
    EXPECT_EQ(info.block.status[0], 0u);
    EXPECT_GT(info.data.size(), 100u);

    // One data byte goes to the camera as the new value of a property; the read below must return
    // the same byte.
    Result set = Transact(session, 0x1016, {0xD10B}, kOvDataPhase_ToCamera, {2});
    EXPECT_EQ(set.status, 0u);
    EXPECT_EQ(set.response.code, 0x2001);
    EXPECT_EQ(set.block.dataLength, 1u);
    Result get = Read(session, 0x1015, {0xD10B}, 1);
    EXPECT_EQ(get.data, (std::vector<std::uint8_t>{2}));
    Result desc = Read(session, 0x1014, {0xD10B}, 1024);
    EXPECT_EQ(desc.response.code, 0x2001);
    // A one-byte property's description takes 8 bytes up to its form flag: code 2, type 2, access
    // 1, default 1, current 1, flag 1. An enumeration adds a 2-byte count and its values, so three
    // values make 8 + 2 + 3 = 13.
    EXPECT_EQ(desc.data.size(), 13u);

    // Property 0x5001 is the battery level, which a client may not write. The camera answers
    // 0x200F, access denied, while the transport's status stays 0 because the exchange itself
    // succeeded.
    Result refused = Transact(session, 0x1016, {0x5001}, kOvDataPhase_ToCamera, {5});
    EXPECT_EQ(refused.status, 0u);
    EXPECT_EQ(refused.response.code, 0x200F);

    Result none = Transact(session, 0x9435, {1});
    EXPECT_EQ(none.response.code, 0x2001);
    ASSERT_TRUE(sim.OvSimGetCameraState(id, &st));
    // The parameter 1 sent with 0x9435 shows up as the control mode, so the request reached the
    // camera's state.
    EXPECT_EQ(st.controlMode, 1u);

    // Data that does not fit the buffer: cut, and the transport says so.
    Result cut = Read(session, 0x1001, {}, 16);
    EXPECT_EQ(cut.status, static_cast<std::uint32_t>(OV_SIM_STATUS_BUFFER_TOO_SMALL));
    EXPECT_EQ(cut.block.status[0], static_cast<std::uint32_t>(OV_SIM_STATUS_BUFFER_TOO_SMALL));
    // The first 16 bytes are still delivered, so the length equals the buffer and only the status
    // tells a cut answer from one that fits exactly.
    EXPECT_EQ(cut.data.size(), 16u);

    DriverOpenDeviceRecord close{};
    close.sessionHandle = session;
    EXPECT_EQ(sim.entry(kOvDriverCommand_CloseDevice, &close, context), 0u);
    // The handle is dead after the close, both for a transaction and for a second close.
    EXPECT_EQ(Read(session, 0x1001, {}).status, static_cast<std::uint32_t>(OV_SIM_STATUS_NOT_OPEN));
    EXPECT_EQ(sim.entry(kOvDriverCommand_CloseDevice, &close, context),
              static_cast<std::uint32_t>(OV_SIM_STATUS_NOT_OPEN));
    ASSERT_TRUE(sim.OvSimGetCameraState(id, &st));
    // Closing the device also ended the PTP session, mirroring what the open did.
    EXPECT_EQ(st.ptpSessionOpen, 0u);
}

// Breaks one field at a time and repairs it before breaking the next, so each refusal of a
// transaction block has a single cause. A new case has to keep to this, or an earlier fault will
// hide it.
TEST_F(TransportTest, MalformedCallBlocksAreRefused) {
    std::uint32_t session = OpenDevice(sim.OvSimAddCamera(nullptr));
    PtpRequestBlock req{};
    req.code = 0x1001;
    PtpResponseBlock resp{};
    DriverCallBlock b{};
    b.sessionHandle = session;
    b.dataPhase = kOvDataPhase_FromCamera;
    b.requestSize = 28;
    b.request = &req;
    b.responseSize = 28;
    b.response = &resp;
    b.dataLength = 100;  // but no buffer
    EXPECT_EQ(sim.entry(kOvDriverCommand_Transaction, &b, context),
              static_cast<std::uint32_t>(OV_SIM_STATUS_BAD_PARAMETER));
    // A length of 0 agrees with the missing buffer, which leaves the short request size as the
    // thing refused.
    b.dataLength = 0;
    b.requestSize = 24;
    EXPECT_EQ(sim.entry(kOvDriverCommand_Transaction, &b, context),
              static_cast<std::uint32_t>(OV_SIM_STATUS_BAD_PARAMETER));
    // The size is right again; now the parameter count exceeds the five a request can hold.
    b.requestSize = 28;
    req.paramCount = 6;
    EXPECT_EQ(sim.entry(kOvDriverCommand_Transaction, &b, context),
              static_cast<std::uint32_t>(OV_SIM_STATUS_BAD_PARAMETER));
    EXPECT_EQ(sim.entry(kOvDriverCommand_Transaction, nullptr, context),
              static_cast<std::uint32_t>(OV_SIM_STATUS_BAD_PARAMETER));
    EXPECT_EQ(sim.entry(99, &b, context), static_cast<std::uint32_t>(OV_SIM_STATUS_BAD_PARAMETER));
}

// Walks through the kinds of fault in turn on one session. Counted faults must be used up before
// the next step, since a leftover one would hit a later call to the same operation.
TEST_F(TransportTest, FaultsApplyToTheirOperationForTheirCount) {
    std::uint32_t id = sim.OvSimAddCamera(nullptr);
    std::uint32_t session = OpenDevice(id);

    // Busy transport twice, then through.
    sim.OvSimFailTransport(id, 0x1015, OV_SIM_STATUS_BUSY, 2);
    EXPECT_EQ(Read(session, 0x1015, {0x5001}, 1).status, static_cast<std::uint32_t>(OV_SIM_STATUS_BUSY));
    Result other = Read(session, 0x1014, {0x5001}, 1024);  // another operation is not touched
    EXPECT_EQ(other.status, 0u);
    // Second of the two busy answers: the call to 0x1014 in between did not use one up. The status
    // also appears in the block, and no data counts as transferred.
    Result busy = Read(session, 0x1015, {0x5001}, 1);
    EXPECT_EQ(busy.status, static_cast<std::uint32_t>(OV_SIM_STATUS_BUSY));
    EXPECT_EQ(busy.block.status[0], static_cast<std::uint32_t>(OV_SIM_STATUS_BUSY));
    EXPECT_EQ(busy.block.dataLength, 0u);
    EXPECT_EQ(Read(session, 0x1015, {0x5001}, 1).status, 0u);

    // A response code with parameters, and the camera does not act on the refused request.
    const std::uint32_t param = 2;
    // Arguments after the response code are the parameter count, the parameters and how many times
    // the fault applies.
    sim.OvSimFailResponse(id, 0x1016, 0x2019, 1, &param, 1);
    Result r = Transact(session, 0x1016, {0xD10B}, kOvDataPhase_ToCamera, {1});
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.response.code, 0x2019);
    EXPECT_EQ(r.response.paramCount, 1u);
    EXPECT_EQ(r.response.params[0], 2u);
    // Starts at a value the camera would not report, so a lookup that stored nothing would show.
    // The 0 read back proves that the refused write of 1 had no effect.
    std::int64_t media = -1;
    ASSERT_TRUE(sim.OvSimGetProperty(id, 0xD10B, &media));
    EXPECT_EQ(media, 0);

    // Truncated and inconsistent datasets.
    sim.OvSimTruncateData(id, 0x1001, 10, 1);
    EXPECT_EQ(Read(session, 0x1001, {}).data.size(), 10u);
    // Overwrites the byte at offset 2 with 0x06. The description begins with the two-byte property
    // code, so this is the low byte of the type, and 0x0002 turns into 0x0006.
    sim.OvSimCorruptData(id, 0x1014, 2, 0x06, 1);  // claims UINT32 for a UINT8 property
    Result corrupt = Read(session, 0x1014, {0xD10B}, 1024);
    EXPECT_EQ(corrupt.data[2], 0x06);

    // A dataset replaced whole, and a camera that stays busy.
    const std::uint8_t bogus[] = {1, 2, 3};
    // Replaces the object information of the next 0x1008 with three bytes, while the response code
    // stays OK. A client sees a success whose contents are useless.
    sim.OvSimReplaceData(id, 0x1008, bogus, 3, 1);
    OvSimObject pic{};
    std::uint32_t h = sim.OvSimAddObject(id, &pic, 0);
    Result replaced = Read(session, 0x1008, {h}, 1076);
    EXPECT_EQ(replaced.response.code, 0x2001);
    EXPECT_EQ(replaced.data, (std::vector<std::uint8_t>{1, 2, 3}));
    // Sets how many polls with 0x90C8 answer busy, 0x2019, before one answers OK; with 2, the
    // third poll succeeds.
    sim.OvSimSetBusyPolls(id, 2);
    EXPECT_EQ(Transact(session, 0x90C8, {}).response.code, 0x2019);
    EXPECT_EQ(Transact(session, 0x90C8, {}).response.code, 0x2019);
    EXPECT_EQ(Transact(session, 0x90C8, {}).response.code, 0x2001);

    // A failure of the link, for every operation until cleared.
    sim.OvSimFailTransport(OV_SIM_ANY_DEVICE, OV_SIM_ANY_OPERATION, OV_SIM_STATUS_IO_FAILURE, OV_SIM_FOREVER);
    EXPECT_EQ(Read(session, 0x1001, {}).status, static_cast<std::uint32_t>(OV_SIM_STATUS_IO_FAILURE));
    EXPECT_EQ(Transact(session, 0x90C8, {}).status, static_cast<std::uint32_t>(OV_SIM_STATUS_IO_FAILURE));
    sim.OvSimClearFaults();
    EXPECT_EQ(Transact(session, 0x90C8, {}).status, 0u);

    // Commands other than transactions can fail too.
    sim.OvSimFailCommand(id, kOvDriverCommand_OpenDevice, OV_SIM_STATUS_IO_FAILURE, 1);
    // The device must be closed first: an open of a device in use is refused on its own account,
    // and the last open below has to succeed.
    DriverOpenDeviceRecord close{};
    close.sessionHandle = session;
    ASSERT_EQ(sim.entry(kOvDriverCommand_CloseDevice, &close, context), 0u);
    DriverOpenDeviceRecord open{};
    open.deviceId = id;
    EXPECT_EQ(sim.entry(kOvDriverCommand_OpenDevice, &open, context),
              static_cast<std::uint32_t>(OV_SIM_STATUS_IO_FAILURE));
    // The same record is used again; the fault was good for one call and is spent.
    EXPECT_EQ(sim.entry(kOvDriverCommand_OpenDevice, &open, context), 0u);
}

TEST_F(TransportTest, DelayHoldsTheCallThenAnswers) {
    std::uint32_t id = sim.OvSimAddCamera(nullptr);
    std::uint32_t session = OpenDevice(id);
    sim.OvSimDelay(id, 0x90C8, 50, 1);
    DWORD start = GetTickCount();
    EXPECT_EQ(Transact(session, 0x90C8, {}).response.code, 0x2001);
    // The tick count advances in coarse steps, so a hold of 50 ms may measure a little short and
    // 40 is accepted. The unsigned difference also survives the counter's wrap: from 0xFFFFFFF0 to
    // 0x00000022 gives 50.
    EXPECT_GE(GetTickCount() - start, 40u);
}

TEST_F(TransportTest, LogRecordsEveryTransaction) {
    std::uint32_t id = sim.OvSimAddCamera(nullptr);
    std::uint32_t session = OpenDevice(id);
    // Opening the device talks to the camera as well, so the log is emptied here to make the first
    // read entry 0.
    sim.OvSimLogClear();
    Read(session, 0x1015, {0xD1AC}, 1);
    Transact(session, 0x1016, {0xD1AC}, kOvDataPhase_ToCamera, {3});
    sim.OvSimFailTransport(id, 0x9201, OV_SIM_STATUS_BUSY, 1);
    Transact(session, 0x9201, {});
    auto log = sim.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].operation, 0x1015);
    // Origin 0 marks a transaction sent through the entry function; 1, further down, marks one the
    // transport issued by itself.
    EXPECT_EQ(log[0].origin, 0);
    EXPECT_EQ(log[0].deviceId, id);
    EXPECT_EQ(log[0].paramCount, 1u);
    EXPECT_EQ(log[0].params[0], 0xD1ACu);
    // The log's data phase is 1 for data from the camera and 2 for data to it.
    EXPECT_EQ(log[0].dataPhase, 1u);
    EXPECT_EQ(log[0].dataLength, 1u);
    EXPECT_EQ(log[0].dataTransferred, 1u);
    EXPECT_EQ(log[0].response, 0x2001);
    EXPECT_EQ(log[1].dataPhase, 2u);
    EXPECT_EQ(log[1].dataLength, 1u);
    EXPECT_EQ(log[2].operation, 0x9201);
    // The injected transport failure kept the camera from answering, so there is no response code,
    // yet the attempt is logged with its status.
    EXPECT_EQ(log[2].response, 0);
    EXPECT_EQ(log[2].status, static_cast<std::uint32_t>(OV_SIM_STATUS_BUSY));

    DriverOpenDeviceRecord close{};
    close.sessionHandle = session;
    sim.entry(kOvDriverCommand_CloseDevice, &close, context);
    // Log returned a copy, so it has to be fetched again to show the entry the close added.
    log = sim.Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[3].operation, 0x1003);  // the transport closes the camera's PTP session
    EXPECT_EQ(log[3].origin, 1);
}

TEST_F(TransportTest, PullingTheCameraNotifiesOnATransportThreadAndCutsTheSession) {
    std::uint32_t id = sim.OvSimAddCamera(nullptr);
    std::uint32_t session = OpenDevice(id);
    // Clears what an earlier test may have left in the global, or a stale notice could pass for
    // the new one.
    gNotification = 0;
    ASSERT_TRUE(sim.OvSimRemoveCamera(id));
    // Checked without waiting: the notice has been delivered by the time the removal returns. Its
    // value is the handle of the session that was cut.
    EXPECT_EQ(gNotification.load(), 0x10000004u);
    EXPECT_EQ(gNotificationValue.load(), session);
    EXPECT_NE(gNotificationThread.load(), GetCurrentThreadId());
    EXPECT_EQ(Read(session, 0x1001, {}).status, static_cast<std::uint32_t>(OV_SIM_STATUS_NOT_OPEN));
    // Asked twice because the cut must last and not be reported just once.
    EXPECT_EQ(Read(session, 0x1001, {}).status, static_cast<std::uint32_t>(OV_SIM_STATUS_NOT_OPEN));
    EXPECT_TRUE(List().empty());
    OvSimCameraState state{};
    EXPECT_FALSE(sim.OvSimGetCameraState(id, &state));

    // Plugged in again: the same camera under a new id, listed and opened in a new session.
    const std::uint32_t again = sim.OvSimPlugInCamera(id);
    ASSERT_NE(again, 0u);
    EXPECT_NE(again, id);
    EXPECT_EQ(sim.OvSimPlugInCamera(id), 0u);  // plugged in already
    EXPECT_EQ(List(), (std::vector<std::uint32_t>{again}));
    ASSERT_TRUE(sim.OvSimGetCameraState(again, &state));
    EXPECT_FALSE(state.ptpSessionOpen);  // the pull ended it
    const std::uint32_t fresh = OpenDevice(again);
    EXPECT_NE(fresh, session);
    EXPECT_EQ(Read(fresh, 0x1001, {}).status, 0u);
    // The old handle stays dead although the same camera is back, so a client has to open the
    // device again.
    EXPECT_EQ(Read(session, 0x1001, {}).status, static_cast<std::uint32_t>(OV_SIM_STATUS_NOT_OPEN));
    DriverOpenDeviceRecord close{};
    close.sessionHandle = session;
    // A session ended by a pull can still be closed once and answers 0, unlike a second close of a
    // session already closed. Clients can thus run their normal clean-up after a pull.
    EXPECT_EQ(sim.entry(kOvDriverCommand_CloseDevice, &close, context), 0u);
}

// A notice that blocks until released, and tells whether its session's close had returned meanwhile.
HANDLE gNoticeEntered = nullptr, gNoticeRelease = nullptr;
std::atomic<bool> gCloseReturned{false}, gNoticeAfterClose{false};
// Reports that it has started, then holds the notifying thread until the test lets go. The wait
// ends after ten seconds at the latest, so a failing test cannot hang here. The flag is read after
// the wait, as the close would have to return during it to be caught.
void BlockingNotice(std::uint32_t, std::uint64_t) {
    SetEvent(gNoticeEntered);
    WaitForSingleObject(gNoticeRelease, 10000);
    if (gCloseReturned) gNoticeAfterClose = true;
}

// The module may unload once its session's close has returned: no notice of the session may still run
// then. A close that meets a notice in flight returns after it.
TEST_F(TransportTest, ACloseReturnsOnlyOnceANoticeInFlightOfItsSessionHasEnded) {
    // Both events are manual-reset and start unset, so a signal given before the other side waits
    // is not lost.
    gNoticeEntered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    gNoticeRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    gCloseReturned = false;
    gNoticeAfterClose = false;
    const std::uint32_t id = sim.OvSimAddCamera(nullptr);
    DriverOpenDeviceRecord open{};
    open.deviceId = id;
    // Opened by hand because the OpenDevice helper would register OnNotify.
    open.notify = BlockingNotice;
    ASSERT_EQ(sim.entry(kOvDriverCommand_OpenDevice, &open, context), 0u);

    // The removal does not return before the notice has ended, so it needs a thread of its own
    // while the test goes on to release the notice.
    std::thread pull([&] { sim.OvSimRemoveCamera(id); });
    // The close may start only once the notice is running; earlier, it could finish before there
    // was anything to wait for.
    ASSERT_EQ(WaitForSingleObject(gNoticeEntered, 10000), WAIT_OBJECT_0);
    std::thread close([&] {
        DriverOpenDeviceRecord record{};
        record.sessionHandle = open.sessionHandle;
        sim.entry(kOvDriverCommand_CloseDevice, &record, context);
        // Set after the call has returned, which makes it the mark that BlockingNotice looks for.
        gCloseReturned = true;
    });
    Sleep(200);  // a close that does not wait has returned by now
    SetEvent(gNoticeRelease);
    pull.join();
    close.join();
    EXPECT_TRUE(gCloseReturned);
    EXPECT_FALSE(gNoticeAfterClose);
    // Both threads are joined and the notice has ended, so nothing uses the events any more.
    CloseHandle(gNoticeEntered);
    CloseHandle(gNoticeRelease);
}

TEST_F(TransportTest, CameraChangesReachTheEventPoll) {
    std::uint32_t id = sim.OvSimAddCamera(nullptr);
    std::uint32_t session = OpenDevice(id);
    // Reading the events also removes them, so the next poll holds just the three changes made
    // below.
    Read(session, 0x941C, {}, 4100);  // whatever was pending
    ASSERT_TRUE(sim.OvSimSetProperty(id, 0x5001, 40));
    const std::uint32_t params[] = {0x12345678, 9};
    ASSERT_TRUE(sim.OvSimQueueEvent(id, 0xC10B, 2, params));
    OvSimObject pic{};
    pic.handleClass = 5;
    pic.width = 3024;
    pic.height = 2016;
    pic.fileName = "DSC_0042.JPG";
    std::uint32_t h = sim.OvSimAddObject(id, &pic, 0xC001);
    ASSERT_NE(h, 0u);
    // The class occupies the top five bits of the handle: class 5 gives handles from 0x28000000,
    // and 0x28000000 >> 27 is 5.
    EXPECT_EQ(h >> 27, 5u);
    Result ev = Read(session, 0x941C, {}, 4100);
    // Little-endian: the number of events in four bytes, then for each a 16-bit code, a 16-bit
    // parameter count and 32-bit parameters. Here 0x4006 names property 0x5001, 0xC10B carries its
    // two parameters and 0xC001 the new handle, which makes 4 + 8 + 12 + 8 = 32 bytes in the order
    // the changes were made.
    const std::vector<std::uint8_t> expected = {3,
                                                0,
                                                0,
                                                0,
                                                0x06,
                                                0x40,
                                                1,
                                                0,
                                                0x01,
                                                0x50,
                                                0,
                                                0,
                                                0x0B,
                                                0xC1,
                                                2,
                                                0,
                                                0x78,
                                                0x56,
                                                0x34,
                                                0x12,
                                                9,
                                                0,
                                                0,
                                                0,
                                                0x01,
                                                0xC0,
                                                1,
                                                0,
                                                static_cast<std::uint8_t>(h),
                                                static_cast<std::uint8_t>(h >> 8),
                                                static_cast<std::uint8_t>(h >> 16),
                                                static_cast<std::uint8_t>(h >> 24)};
    EXPECT_EQ(ev.data, expected);
    Result info = Read(session, 0x1008, {h}, 1076);
    EXPECT_EQ(info.response.code, 0x2001);
    Result thumb = Read(session, 0x100A, {h}, 57600);
    EXPECT_EQ(thumb.response.code, 0x2001);
    // A JPEG stream starts with the bytes FF D8.
    EXPECT_EQ(thumb.data[0], 0xFF);
    OvSimObject bare{};
    bare.noThumbnail = 1;
    std::uint32_t noThumb = sim.OvSimAddObject(id, &bare, 0);
    // The picture exists but has no thumbnail, which PTP answers with 0x2010.
    EXPECT_EQ(Read(session, 0x100A, {noThumb}, 57600).response.code, 0x2010);
    Result del = Transact(session, 0x90C3, {h});
    EXPECT_EQ(del.response.code, 0x2001);
    EXPECT_FALSE(sim.OvSimObjectExists(id, h));
}

TEST_F(TransportTest, ScenarioSetsUpCamerasAndPictures) {
    ASSERT_TRUE(
        LoadScenario("# demo camera\n"
                     "camera plover\n"
                     "property 0x5001 55\n"
                     "property 0x5011 \"20241231T235959\"\n"
                     "values 0xD1AC 1 2\n"
                     "picture handle=0x28000005 width=6048 height=4024 name=DSC_0005.JPG event=0xC001\n"
                     "picture handle=0x28000006 storage=0x00010001\n"
                     "event 0xC102\n"
                     "camera\n"));
    std::uint32_t ids[4];
    // The last line of the scenario names no model and still adds a camera, as a null name does in
    // OvSimAddCamera.
    ASSERT_EQ(sim.OvSimCameraIds(ids, 4), 2u);
    std::int64_t battery = 0;
    ASSERT_TRUE(sim.OvSimGetProperty(ids[0], 0x5001, &battery));
    EXPECT_EQ(battery, 55);
    char clock[32];
    ASSERT_TRUE(sim.OvSimGetPropertyText(ids[0], 0x5011, clock, sizeof clock));
    EXPECT_STREQ(clock, "20241231T235959");
    EXPECT_TRUE(sim.OvSimObjectExists(ids[0], 0x28000005));
    EXPECT_TRUE(sim.OvSimObjectExists(ids[0], 0x28000006));
    OvSimCameraState st{};
    ASSERT_TRUE(sim.OvSimGetCameraState(ids[0], &st));
    EXPECT_EQ(st.pendingEvents, 2u);  // the picture's and the capture-complete event, not the setup's changes

    // One unknown line is enough to make the load fail, even after a valid one.
    EXPECT_FALSE(LoadScenario("camera\nbogus line\n"));
}

TEST_F(TransportTest, ReadingAPictureInCameraMemoryThroughFreesIt) {
    std::uint32_t id = sim.OvSimAddCamera(nullptr);
    std::uint32_t session = OpenDevice(id);
    OvSimObject spec{};
    spec.size = 3000;
    // The storage id is left at 0 here and set for the second picture. That is the one difference
    // between them, and it decides whether reading to the end frees the picture.
    std::uint32_t inMemory = sim.OvSimAddObject(id, &spec, 0xC001);
    spec.storageId = 0x00010001;
    std::uint32_t onCard = sim.OvSimAddObject(id, &spec, 0);
    ASSERT_NE(inMemory, 0u);
    ASSERT_NE(onCard, 0u);

    // A read the camera refuses does not reach it.
    ASSERT_TRUE(sim.OvSimFailResponse(id, 0x101B, 0x2002, 0, nullptr, 1));
    // The parameters are handle, offset and length. This request covers the whole picture, so it
    // would have freed it had the camera acted on it.
    EXPECT_EQ(Read(session, 0x101B, {inMemory, 0, 3000}).response.code, 0x2002);
    EXPECT_TRUE(sim.OvSimObjectExists(id, inMemory));
    // A camera that turns busy in the middle of a read: the calls before it are answered as usual.
    ASSERT_TRUE(sim.OvSimFailResponseAfter(id, 0x101B, 0x2019, 1, 1));
    EXPECT_EQ(Read(session, 0x101B, {inMemory, 0, 1000}).response.code, 0x2001);
    EXPECT_EQ(Read(session, 0x101B, {inMemory, 1000, 1000}).response.code, 0x2019);
    EXPECT_EQ(Read(session, 0x101B, {inMemory, 1000, 1000}).response.code, 0x2001);
    // The reads so far reached byte 2000 of 3000, and a picture is kept until its end has been
    // read.
    EXPECT_TRUE(sim.OvSimObjectExists(id, inMemory));

    for (std::uint32_t h : {inMemory, onCard}) {
        EXPECT_EQ(Read(session, 0x101B, {h, 0, 2000}).data.size(), 2000u);
        EXPECT_TRUE(sim.OvSimObjectExists(id, h));
        // Asks for 2000 bytes from offset 2000, but 1000 are left, so the answer is short and
        // still OK. This read reaches the end of the picture.
        EXPECT_EQ(Read(session, 0x101B, {h, 2000, 2000}).data.size(), 1000u);
    }
    EXPECT_FALSE(sim.OvSimObjectExists(id, inMemory));
    // The freed handle answers 0x2009, invalid object handle, for information as well as for
    // deletion.
    EXPECT_EQ(Read(session, 0x1008, {inMemory}).response.code, 0x2009);
    EXPECT_EQ(Transact(session, 0x90C3, {inMemory}).response.code, 0x2009);
    EXPECT_TRUE(sim.OvSimObjectExists(id, onCard));
    EXPECT_EQ(Read(session, 0x1008, {onCard}).response.code, 0x2001);
}

TEST_F(TransportTest, EachOpenHasItsOwnContextAndCloseEndsOnlyItsSessions) {
    std::uint32_t a = sim.OvSimAddCamera(nullptr);
    std::uint32_t b = sim.OvSimAddCamera(nullptr);
    std::uint32_t sessionA = OpenDevice(a);

    DriverOpenRecord second{};
    std::memcpy(second.version, kOvDriverVersion, 4);
    ASSERT_EQ(sim.entry(kOvDriverCommand_Open, &second, 0), 0u);
    ASSERT_NE(second.driverContext, context);
    DriverOpenDeviceRecord open{};
    open.deviceId = b;
    ASSERT_EQ(sim.entry(kOvDriverCommand_OpenDevice, &open, second.driverContext), 0u);
    // A session is used only with the context that opened it.
    EXPECT_EQ(Read(open.sessionHandle, 0x1001, {}).status, static_cast<std::uint32_t>(OV_SIM_STATUS_NOT_OPEN));

    DriverCloseRecord close{};
    // The device on camera b is deliberately left open, so that the checks below show the driver
    // close ending its session.
    ASSERT_EQ(sim.entry(kOvDriverCommand_Close, &close, second.driverContext), 0u);
    DriverDeviceListRecord list{kOvDriverDeviceListSelector, 0, nullptr};
    EXPECT_EQ(sim.entry(kOvDriverCommand_DeviceList, &list, second.driverContext),
              static_cast<std::uint32_t>(OV_SIM_STATUS_NOT_OPEN));
    // Closing the second context leaves the first one's session working.
    EXPECT_EQ(Read(sessionA, 0x1001, {}).status, 0u);
    OvSimCameraState st{};
    ASSERT_TRUE(sim.OvSimGetCameraState(b, &st));
    EXPECT_EQ(st.openSessions, 0u);
    EXPECT_EQ(st.ptpSessionOpen, 0u);
}

TEST_F(TransportTest, DemoScenariosLoad) {
    const struct {
        const char* file;
        std::uint32_t pendingEvents;
    } kScenarios[] = {{"scenarios\\demo.txt", 0}, {"scenarios\\demo-newpicture.txt", 1}};
    for (const auto& scenario : kScenarios) {
        // Each scenario starts from an empty simulator, or the cameras of the one before would be
        // counted too. The loop uses control calls alone and needs no session.
        sim.OvSimReset();
        ASSERT_TRUE(sim.OvSimLoadScenario(scenario.file)) << scenario.file;
        std::uint32_t id = 0;
        ASSERT_EQ(sim.OvSimCameraIds(&id, 1), 1u) << scenario.file;
        OvSimCameraState st{};
        ASSERT_TRUE(sim.OvSimGetCameraState(id, &st));
        EXPECT_EQ(st.objectCount, 2u) << scenario.file;
        EXPECT_EQ(st.pendingEvents, scenario.pendingEvents) << scenario.file;  // the newest picture's announcement
    }
}

TEST_F(TransportTest, LiveViewBlocksCarryADecodablePictureThatChanges) {
    // SUCCEEDED also accepts S_FALSE, which COM returns when the thread was initialised before.
    // Either way the call has to be paired with CoUninitialize.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    std::uint32_t id = sim.OvSimAddCamera(nullptr);
    std::uint32_t session = OpenDevice(id);
    Result size = Read(session, 0x9423, {}, 4);
    ASSERT_EQ(size.data.size(), 4u);
    // Four little-endian bytes give the buffer size for a live-view block: 00 40 01 00 is
    // 0x00014000, or 81920. The top byte is widened to unsigned before its shift, so that it
    // cannot run into an int's sign bit.
    std::uint32_t capacity =
        size.data[0] | size.data[1] << 8 | size.data[2] << 16 | static_cast<std::uint32_t>(size.data[3]) << 24;
    ASSERT_EQ(Transact(session, 0x9201, {}).response.code, 0x2001);
    // The camera may answer busy for a while after 0x9201. The poll is capped at ten tries so that
    // a camera that never gets ready fails the test instead of hanging it.
    int busy = 0;
    while (busy < 10 && Transact(session, 0x90C8, {}).response.code == 0x2019) ++busy;
    EXPECT_LT(busy, 10);
    Decoded frames[2];
    for (auto& frame : frames) {
        Result block = Read(session, 0x9428, {}, capacity);
        ASSERT_EQ(block.response.code, 0x2001);
        // The block's header is big-endian, unlike the size read above. The picture's offset is
        // the 32-bit value at byte 8, after the leading word and four skipped bytes.
        ov::codec::ByteReader r(block.data.data(), block.data.size());
        std::uint32_t head = 0, offset = 0;
        r.U32BE(head);
        r.Skip(4);
        r.U32BE(offset);
        ASSERT_TRUE(r.Ok());
        ASSERT_EQ(head, 0x00010000u);
        // Has to hold before the next line, which forms an iterator from the offset.
        ASSERT_LT(offset, block.data.size());
        std::vector<std::uint8_t> jpeg(block.data.begin() + offset, block.data.end());
        ASSERT_TRUE(Decode(jpeg, frame));
        EXPECT_EQ(frame.width, 640);  // the camera starts at live-view size 2
        EXPECT_EQ(frame.height, 480);
    }
    // Two blocks read one after the other must differ, so the picture moves and is not a single
    // still repeated.
    EXPECT_NE(frames[0].bgra, frames[1].bgra);
    ASSERT_EQ(Transact(session, 0x9202, {}).response.code, 0x2001);
    // After 0x9202 the camera refuses further blocks with 0xA00B.
    EXPECT_EQ(Read(session, 0x9428, {}, capacity).response.code, 0xA00B);
    CoUninitialize();
}

// A scenario line adds a camera of the second family beside one of the first; the transport lists both,
// each with its own device information.
TEST_F(TransportTest, BothFamiliesAreListedEachWithItsOwnDeviceInformation) {
    // Property and picture lines belong to the camera named last before them, here the curlew50,
    // which is second in the list.
    ASSERT_TRUE(
        LoadScenario("camera plover\n"
                     "camera curlew50\n"
                     "property 0xD1AC 1\n"
                     "picture class=5 event=0xC001\n"
                     "camera curlew\n"));
    auto ids = List();
    // Stops the test on any other count, which keeps the loop's index within the three expected
    // entries.
    ASSERT_EQ(ids.size(), 3u);
    const struct {
        const char* identity;
        const char* name;
        const char* port;
    } expected[] = {{sim::kPloverIdentityText, sim::kPloverDisplayName, "USB\\VID_3C7A&PID_0A51\\"},
                    {"CRL50 II", "Orvel C50 II", "USB\\VID_3C7A&PID_0A64\\"},
                    {"CRL20", "Orvel C20", "USB\\VID_3C7A&PID_0A61\\"}};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        std::uint8_t buffer[256];
        std::memset(buffer, 0xCC, sizeof buffer);
        DriverDeviceInfoRecord info{ids[i], 256, 0, buffer};
        ASSERT_EQ(sim.entry(kOvDriverCommand_DeviceInfo, &info, context), 0u);
        // Just the start of the port text is compared, since more follows the last backslash.
        EXPECT_EQ(std::strncmp(reinterpret_cast<char*>(buffer), expected[i].port, std::strlen(expected[i].port)), 0);
        EXPECT_STREQ(reinterpret_cast<char*>(buffer + 64), expected[i].identity);
        EXPECT_STREQ(reinterpret_cast<char*>(buffer + 80), expected[i].name);
        EXPECT_STREQ(reinterpret_cast<char*>(buffer + 112), "USB");
    }
    std::int64_t size = 0;
    ASSERT_TRUE(sim.OvSimGetProperty(ids[1], 0xD1AC, &size));
    EXPECT_EQ(size, 1);
    OvSimCameraState st{};
    ASSERT_TRUE(sim.OvSimGetCameraState(ids[1], &st));
    EXPECT_EQ(st.objectCount, 1u);
    EXPECT_EQ(st.pendingEvents, 1u);
}

// The controls work on a camera of the second family as on the first: its events reach 0x90C7 in the
// family's short form, busy answers, faults, the log and the pulled notification.
TEST_F(TransportTest, SecondFamilyCameraAnswersThroughTheTransport) {
    std::uint32_t first = sim.OvSimAddCamera("plover");
    std::uint32_t id = sim.OvSimAddCamera("curlew");
    std::uint32_t session = OpenDevice(id);
    std::uint32_t other = OpenDevice(first);
    // With nothing pending the answer is the 16-bit count alone, 0.
    EXPECT_EQ(Read(session, 0x90C7, {}, 1538).data, (std::vector<std::uint8_t>{0, 0}));
    const std::uint32_t movie = 0x58000007;
    ASSERT_TRUE(sim.OvSimQueueEvent(id, 0x4002, 1, &movie));
    ASSERT_TRUE(sim.OvSimSetProperty(id, 0xD1A4, 4));
    Result events = Read(session, 0x90C7, {}, 1538);
    // The short form is a 16-bit count, then a 16-bit code and one 32-bit parameter for each
    // event, with no parameter count: 2 + 6 + 6 = 14 bytes. The first event is 0x4002 with
    // 0x58000007, the second 0x4006 with property 0xD1A4.
    EXPECT_EQ(events.data,
              (std::vector<std::uint8_t>{2, 0, 0x02, 0x40, 0x07, 0, 0, 0x58, 0x06, 0x40, 0xA4, 0xD1, 0, 0}));
    // Each camera answers only its family's operations.
    EXPECT_EQ(Read(session, 0x941C, {}, 4100).response.code, 0x2005);
    EXPECT_EQ(Read(other, 0x90C7, {}, 1538).response.code, 0x2005);

    ASSERT_TRUE(sim.OvSimSetProperty(id, 0xD1A4, 0));
    ASSERT_EQ(Transact(session, 0x9201, {}).response.code, 0x2001);
    sim.OvSimSetBusyPolls(id, 1);
    EXPECT_EQ(Transact(session, 0x90C8, {}).response.code, 0x2019);
    EXPECT_EQ(Transact(session, 0x90C8, {}).response.code, 0x2001);
    sim.OvSimLogClear();
    // Cuts one answer to 50000 bytes; the next read brings the full 50304, which shows that the
    // fault was spent.
    sim.OvSimTruncateData(id, 0x9203, 50000, 1);
    EXPECT_EQ(Read(session, 0x9203, {}, 50304).data.size(), 50000u);
    EXPECT_EQ(Read(session, 0x9203, {}, 50304).data.size(), 50304u);
    sim.OvSimFailResponse(id, 0x90C3, 0x2019, 0, nullptr, 1);
    EXPECT_EQ(Transact(session, 0x90C3, {0x28000001}).response.code, 0x2019);
    auto log = sim.Log();
    // Two reads and the refused request. An injected response code is logged as if the camera had
    // given it, in contrast to a transport failure, which logs 0.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].deviceId, id);
    EXPECT_EQ(log[0].operation, 0x9203);
    EXPECT_EQ(log[0].dataTransferred, 50000u);
    EXPECT_EQ(log[2].operation, 0x90C3);
    EXPECT_EQ(log[2].response, 0x2019);

    gNotification = 0;
    ASSERT_TRUE(sim.OvSimRemoveCamera(id));
    EXPECT_EQ(gNotification.load(), 0x10000004u);
    EXPECT_EQ(gNotificationValue.load(), session);
    EXPECT_EQ(Read(session, 0x90C7, {}, 1538).status, static_cast<std::uint32_t>(OV_SIM_STATUS_NOT_OPEN));
    // The pull ended the session of the camera that was removed and left the other camera's
    // session usable.
    EXPECT_EQ(Read(other, 0x1001, {}).status, 0u);
}

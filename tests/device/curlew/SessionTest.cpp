// Camlet's camera session on the in-process fake transport: the operation table and the response words,
// the transport's busy retry, the closing session's answers, and the cut by the transport's notification
// or by a lost half-delivered object.
#include "CamletFixture.h"

using namespace ov::curlew;
using namespace ov::curlew::test;

namespace {

constexpr std::uint32_t h = 0x2F000001, g = 0x2F000002, k = 0x58000003;
constexpr std::uint32_t kAbortCode = 0x10000004;

class CamletSessionTest : public CamletStateTest {
protected:
    void SetUp() override {
        CamletStateTest::SetUp();
        state.SetTransferQueue(&queue);
        OpenWithCamera();
        ASSERT_EQ(OpenSession(), 0u);
        session = state.Session(1);
        ASSERT_NE(session, nullptr);
    }
    void TearDown() override {
        state.CloseModule();
        state.SetTransferQueue(nullptr);
        CamletStateTest::TearDown();
    }

    DeviceControlResult Transact(std::uint16_t code, std::uint32_t buffer = 0) {
        data.assign(buffer, 0xEE);
        request = PtpTransaction{};
        request.code = code;
        request.params[0] = 0x1234;
        request.dataLength = buffer;
        request.data = buffer ? data.data() : nullptr;
        return session->Transact(request);
    }
    void Queue(std::initializer_list<SessionEvent> events) {
        for (const auto& e : events) session->QueueEventBack(e.kind, e.value);
    }

    FakeQueue queue;
    CameraSession* session = nullptr;
    PtpTransaction request;
    std::vector<std::uint8_t> data;
};

}  // namespace

TEST_F(CamletSessionTest, AnswersOfTheCameraAndTheTransport) {
    struct Case {
        const char* what;
        std::uint16_t code;
        std::vector<FakeAnswer> answers;
        std::uint32_t word;
        std::size_t sent;  // transactions that reached the transport
    };
    const Case cases[] = {
        {"OK", 0x1015, {FakeAnswer{}}, 0, 1},
        {"unknown operation", 0x0000, {}, 0x02F601A2, 0},
        {"a CamletB operation", 0x9435, {}, 0x02F601A2, 0},
        {"camera busy, not retried", 0x90C8, {FakeAnswer{.response = 0x2019}}, 0xFE002019, 1},
        {"vendor refusal", 0x9207, {FakeAnswer{.response = 0xA200}}, 0x1600A200, 1},
        {"protected object", 0x90C3, {FakeAnswer{.response = 0x200F}}, 0x12F6020C, 1},
        {"no thumbnail", 0x100A, {FakeAnswer{.response = 0x2009}}, 0x12F6020C, 1},
        {"other refusal of a thumbnail", 0x100A, {FakeAnswer{.response = 0x200F}}, 0x0200200F, 1},
        {"no response to read", 0x1015, {FakeAnswer{.blockStatus = {1, 0}, .response = 0x2019}}, 0, 1},
        {"transport failure", 0x1015, {FakeAnswer{.status = 0x00021007}}, 0x05000000, 1},
        {"transport busy once", 0x1015, {FakeAnswer{.status = 0x00010001}, FakeAnswer{}}, 0, 2},
        {"transport busy twice", 0x1015, {FakeAnswer{.status = 0x00010001}}, 0xFE000000, 2},
    };
    for (const auto& c : cases) {
        fake.answers[c.code] = c.answers;
        const std::size_t mark = fake.log.size();
        EXPECT_EQ(Transact(c.code), c.word) << c.what;
        EXPECT_EQ(fake.log.size() - mark, c.sent) << c.what;
        fake.answers.erase(c.code);
    }
}

TEST_F(CamletSessionTest, RequestsCarryTheTablesParametersAndBytesReceivedNeverExceedTheBuffer) {
    PtpTransaction t;
    t.code = 0x920C;  // two parameters in the table: a third one given is not sent
    t.params[0] = 1080;
    t.params[1] = 7;
    t.params[2] = 9;
    ASSERT_EQ(session->Transact(t), 0u);
    EXPECT_EQ(fake.log.back().params, (std::vector<std::uint32_t>{1080, 7}));
    EXPECT_EQ(fake.log.back().dataPhase, 0u);

    fake.answers[0x1014] = {FakeAnswer{.data = std::vector<std::uint8_t>(40, 1), .reportedLength = 1000}};
    ASSERT_EQ(Transact(0x1014, 16), 0u);
    EXPECT_EQ(request.dataLength, 16u);
    EXPECT_EQ(fake.log.back().dataPhase, 1u);
    fake.answers[0x1014] = {FakeAnswer{.data = std::vector<std::uint8_t>(5, 1)}};
    ASSERT_EQ(Transact(0x1014, 16), 0u);
    EXPECT_EQ(request.dataLength, 5u);
}

TEST_F(CamletSessionTest, TheTransportsNotificationCutsTheSession) {
    Queue({{1, static_cast<std::int32_t>(h)}, {2, 3}});
    state.OnDriverNotification(kAbortCode, 0);  // no session named: ignored
    state.OnDriverNotification(0x10000001, kTransportSession);
    EXPECT_FALSE(session->Closing());

    state.OnDriverNotification(kAbortCode, kTransportSession);
    EXPECT_TRUE(session->Closing());
    EXPECT_EQ(session->EventsSnapshot(), (std::vector<SessionEvent>{{4, 0}}));
    state.OnDriverNotification(kAbortCode, kTransportSession);  // already closing: nothing more
    EXPECT_EQ(session->EventCount(), 1u);

    // Only the event poll gets through, with no data and without reaching the transport; every other
    // transaction answers that the camera is gone (a device loss, whether or not the host polls events).
    const std::size_t mark = fake.log.size();
    EXPECT_EQ(Transact(0x90C7, 64), 0u);
    EXPECT_EQ(request.dataLength, 0u);
    EXPECT_EQ(Transact(0x1015, 4), 0x05F601C0u);
    EXPECT_EQ(fake.log.size(), mark);

    // Closing it hands the camera back as far as the cut session lets it: nothing reaches the camera.
    EXPECT_EQ(CloseSession(), 0u);
    EXPECT_EQ(fake.log.size(), mark);
    EXPECT_EQ(Counter(), counterBefore);
    EXPECT_EQ(fake.closedSession, kTransportSession);
}

TEST_F(CamletSessionTest, ACutDuringAHalfDeliveredObjectKeepsItsEvents) {
    Queue({{1, static_cast<std::int32_t>(h)}, {2, 3}, {7, static_cast<std::int32_t>(k)}, {1, static_cast<std::int32_t>(g)}});
    queue.awaitingHandOut = h;
    state.OnDriverNotification(kAbortCode, kTransportSession);
    EXPECT_TRUE(session->Closing());
    EXPECT_EQ(session->EventsSnapshot(),
              (std::vector<SessionEvent>{{1, static_cast<std::int32_t>(h)}, {7, static_cast<std::int32_t>(k)}, {4, 0}}));
}

TEST_F(CamletSessionTest, ATransportFailureWhileAnObjectIsHalfDeliveredCutsTheSession) {
    fake.answers[0x1015] = {FakeAnswer{.status = 0x00020005}};
    EXPECT_EQ(Transact(0x1015), 0x05000000u);  // no half-delivered object: a plain failure
    EXPECT_FALSE(session->Closing());

    Queue({{2, 3}, {1, static_cast<std::int32_t>(h)}});
    queue.awaitingHandOut = h;
    EXPECT_EQ(Transact(0x1015), 0x05F601FBu);  // a lost camera, not a bad request
    EXPECT_TRUE(session->Closing());
    EXPECT_EQ(session->EventsSnapshot(), (std::vector<SessionEvent>{{1, static_cast<std::int32_t>(h)}, {4, 0}}));
    EXPECT_EQ(Transact(0x1015), 0x05F601C0u);  // from now on the camera is gone
    // Pulled as well: nothing changes.
    state.OnDriverNotification(kAbortCode, kTransportSession);
    EXPECT_EQ(Transact(0x1015), 0x05F601C0u);
    EXPECT_EQ(session->EventsSnapshot(), (std::vector<SessionEvent>{{1, static_cast<std::int32_t>(h)}, {4, 0}}));
}

TEST_F(CamletSessionTest, ASessionCutDuringATransactionAnswersSo) {
    fake.onTransaction = [&](std::uint16_t) { state.OnDriverNotification(kAbortCode, kTransportSession); };
    EXPECT_EQ(Transact(0x1015, 4), 0x05F601C0u);  // the camera was pulled meanwhile
    fake.onTransaction = nullptr;
    EXPECT_EQ(Transact(0x90C7, 64), 0u);
}

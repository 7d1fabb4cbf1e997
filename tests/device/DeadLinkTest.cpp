// The dead-link watch of the transaction layer: failures in a row for long enough, and enough of them,
// answer as a lost connection until a transaction gets through; a busy link is never dead.
#include "device/session/DeadLink.h"
#include <gtest/gtest.h>
#include <cstdint>

namespace ov::device {
namespace {

constexpr DeviceControlResult kUnknownDevice = ClassWord(kOvDcClass_BadRequest);  // what 0x00011003 maps to
constexpr DeviceControlResult kOutOfMemory = ClassWord(kOvDcClass_OutOfMemory);

TEST(DeadLinkWatch, FailuresForTheBoundAnswerLostUntilATransactionGetsThrough) {
    struct Step {
        const char* what;
        DeviceControlResult transport;
        std::uint64_t atMs;
        DeviceControlResult answer;
    };
    const Step steps[] = {
        {"a failure", kUnknownDevice, 1000, kUnknownDevice},
        {"another", kOutOfMemory, 2000, kOutOfMemory},
        {"the bound not yet reached", kUnknownDevice, 3999, kUnknownDevice},
        {"failing for the bound", kUnknownDevice, 4000, kTransportLost},
        {"dead while it fails", kUnknownDevice, 4010, kTransportLost},
        {"mended", 0, 4020, 0},
        {"a new failure after it", kUnknownDevice, 4030, kUnknownDevice},
        {"busy starts the count again", kBusyTransport, 8000, kBusyTransport},
        {"failing again", kUnknownDevice, 8100, kUnknownDevice},
        {"long after, but only the second", kUnknownDevice, 60000, kUnknownDevice},
        {"the third", kUnknownDevice, 60001, kTransportLost},
        {"the transport's own lost connection", kTransportLost, 60002, kTransportLost},
    };
    DeadLinkWatch link;
    for (const Step& s : steps) EXPECT_EQ(link.Answer(s.transport, s.atMs), s.answer) << s.what;
}

TEST(DeadLinkWatch, ALinkThatStaysBusyIsNeverDead) {
    DeadLinkWatch link;
    for (std::uint64_t ms = 0; ms < 600000; ms += 1100) EXPECT_EQ(link.Answer(kBusyTransport, ms), kBusyTransport);
}

}  // namespace
}  // namespace ov::device

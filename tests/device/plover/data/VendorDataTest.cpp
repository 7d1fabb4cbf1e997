// Commands 12 to 17 and 20 against the simulated camera: the checks of each record, the operation with
// its parameters and data phase, and the lengths written back.
#include "SimSession.h"
#include "device/plover/vendor/VendorDataCommands.h"
#include <gtest/gtest.h>
#include <vector>

using namespace ov;
using namespace ov::device;
using namespace ov::device::test;

namespace {

// The records below name session 1 and are accepted without a test opening it, so the base fixture
// has to leave that session open.
class VendorData : public SimSessionTest {
protected:
    // Needs at least one logged operation, because back() on an empty log is undefined. A refused
    // command logs nothing, so a call after one would show the operation before it.
    OvSimLogEntry Last() { return HostLog().back(); }
};

}  // namespace

// Refusals run first, while the log is still empty, so that one check at the end of them proves
// that nothing was sent. The later steps share one block and refill it where its contents matter.
TEST_F(VendorData, PictureStyleDataChecksAndLength) {
    std::vector<std::uint8_t> block(614, 0xCC);
    // The record's order differs from the argument order: p3 goes in behind the length and a fixed
    // 0. The record points at block instead of copying it, so a later write to block changes what
    // a set sends.
    auto record = [&](std::int32_t mode, std::int32_t item, std::int32_t p2, std::int32_t p3, std::int32_t length) {
        return ImagetoneDataRecord{1, mode, item, p2, length, 0, p3, block.data()};
    };
    // One row breaks one rule of an otherwise acceptable read; nullData replaces the block pointer
    // after the record is built.
    struct Refused {
        std::int32_t item, p2, p3, length;
        bool nullData;
    };
    // Length 615 is one above the accepted 614. Item 100 is refused here with p2 and p3 at 0, yet
    // accepted further down with both at 1.
    const Refused refused[] = {
        {0, 0, 0, 36, false},   {9, 0, 0, 36, false},   {100, 0, 0, 36, false}, {121, 0, 0, 36, false},
        {200, 0, 0, 36, false}, {210, 0, 0, 36, false}, {1, 2, 0, 36, false},   {1, 0, 2, 36, false},
        {1, 0, 0, 615, false},  {1, 0, 0, -1, false},   {1, 0, 0, 36, true},
    };
    for (const auto& c : refused) {
        auto r = record(0, c.item, c.p2, c.p3, c.length);
        if (c.nullData) r.data = nullptr;
        // The rows share one error word, so the message prints item and length to tell which row
        // failed.
        EXPECT_EQ(RunDevCtrl(kOvDevCtrl_ImagetoneData, &r), 0x02F50857u) << c.item << " " << c.length;
    }
    auto other = record(0, 1, 0, 0, 36);
    // The rest of this record is valid, so the different word can only come from the session
    // check.
    other.session = 0;
    EXPECT_EQ(RunDevCtrl(kOvDevCtrl_ImagetoneData, &other), 0x02F5084Eu);
    EXPECT_TRUE(HostLog().empty());

    // Item 100 with p3 = 1 is sent; the camera answers a 36-byte block whose byte 35 is 0.
    auto get = record(0, 100, 1, 1, 614);
    // The length goes in as the room in the buffer, 614, and comes back as the bytes received, 36.
    // The camera is still asked with the full 614.
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_ImagetoneData, &get), 0u);
    EXPECT_EQ(get.length, 36);
    EXPECT_EQ(Last().operation, 0x90CC);
    EXPECT_EQ(Last().paramCount, 3u);
    EXPECT_EQ(Last().params[0], 100u);
    EXPECT_EQ(Last().params[1], 1u);
    EXPECT_EQ(Last().params[2], 1u);
    EXPECT_EQ(Last().dataLength, 614u);

    // Byte 35 says "long form", but only 36 bytes came: the length never claims more than arrived.
    sim.OvSimCorruptData(camera, 0x90CC, 35, 1, 1);
    auto longForm = record(0, 2, 0, 0, 614);
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_ImagetoneData, &longForm), 0u);
    EXPECT_EQ(longForm.length, 36);
    // Another value of byte 35 leaves the length at what arrived.
    sim.OvSimCorruptData(camera, 0x90CC, 35, 7, 1);
    auto odd = record(0, 2, 0, 0, 614);
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_ImagetoneData, &odd), 0u);
    EXPECT_EQ(odd.length, 36);
    // A block shorter than 36 bytes is never read at byte 35.
    sim.OvSimTruncateData(camera, 0x90CC, 20, 1);
    // Byte 35 of the host's buffer now holds 1, the long form mark. The answer covers only bytes 0
    // to 19, so code that looked at byte 35 regardless would find this leftover and not report 20.
    std::fill(block.begin(), block.end(), 1);
    auto shortBlock = record(0, 3, 0, 0, 614);
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_ImagetoneData, &shortBlock), 0u);
    EXPECT_EQ(shortBlock.length, 20);

    // A set sends the host's block; byte 35 of it decides the length reported.
    std::fill(block.begin(), block.end(), 0);
    block[35] = 1;
    auto set = record(1, 201, 0, 0, 614);
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_ImagetoneData, &set), 0u);
    EXPECT_EQ(set.length, 614);
    EXPECT_EQ(Last().operation, 0x90CD);
    EXPECT_EQ(Last().dataPhase, 2u);
    EXPECT_EQ(Last().dataLength, 614u);
    // The only change from the set before is byte 35, and the reported length drops from 614 to
    // 36.
    block[35] = 0;
    auto setShort = record(1, 8, 0, 0, 614);
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_ImagetoneData, &setShort), 0u);
    EXPECT_EQ(setShort.length, 36);

    sim.OvSimFailResponse(camera, 0x90CC, 0x2002, 0, nullptr, 1);
    auto failed = record(0, 1, 0, 0, 600);
    // The word is the camera's response 0x2002 with 0x02 in the top byte. On failure the length
    // keeps the caller's 600.
    EXPECT_EQ(RunDevCtrl(kOvDevCtrl_ImagetoneData, &failed), 0x02002002u);
    EXPECT_EQ(failed.length, 600);
}

// These reads take the buffer size in the length field and overwrite it with the bytes received,
// here 256 becoming 4.
TEST_F(VendorData, FlashUnitReadsReportTheBytesReceived) {
    std::vector<std::uint8_t> buffer(256, 0xCC);
    QKHandlesRecord handles{1, 9, 256, buffer.data()};
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_QKHandles, &handles), 0u);
    EXPECT_EQ(handles.length, 4);
    EXPECT_EQ(Last().operation, 0x9414);
    EXPECT_EQ(Last().params[0], 9u);

    // Both descriptor commands take the same record and follow the same rules; they differ in the
    // operation and in the two refusal words.
    struct DescCase {
        std::uint32_t command;
        std::uint16_t op;
        DeviceControlResult noSession, bad;
    };
    for (const auto& c : {DescCase{kOvDevCtrl_QKAttrDesc, 0x9415, 0x02F508BA, 0x02F508C1},
                          DescCase{kOvDevCtrl_QKGroupAttrDesc, 0x9418, 0x02F50929, 0x02F5092E}}) {
        QKDescRecord d{1, 3, 0x1002, 256, buffer.data()};
        ASSERT_EQ(RunDevCtrl(c.command, &d), 0u);
        EXPECT_EQ(d.length, 4);
        EXPECT_EQ(Last().operation, c.op);
        EXPECT_EQ(Last().paramCount, 2u);
        EXPECT_EQ(Last().params[1], 0x1002u);
        // A zero length and a null buffer give the same word, while an unknown session has its
        // own.
        QKDescRecord empty{1, 3, 4, 0, buffer.data()};
        EXPECT_EQ(RunDevCtrl(c.command, &empty), c.bad);
        QKDescRecord noData{1, 3, 4, 10, nullptr};
        EXPECT_EQ(RunDevCtrl(c.command, &noData), c.bad);
        QKDescRecord noSession{2, 3, 4, 10, buffer.data()};
        EXPECT_EQ(RunDevCtrl(c.command, &noSession), c.noSession);
    }
    QKHandlesRecord empty{1, 9, 0, buffer.data()};
    EXPECT_EQ(RunDevCtrl(kOvDevCtrl_QKHandles, &empty), 0x02F50896u);
    QKHandlesRecord noSession{0, 9, 4, buffer.data()};
    EXPECT_EQ(RunDevCtrl(kOvDevCtrl_QKHandles, &noSession), 0x02F50890u);
}

TEST_F(VendorData, FlashUnitValuesBothWays) {
    std::vector<std::uint8_t> buffer(64, 0x5A);
    // The two value commands run through the same steps. A refused get, a refused set and an
    // unknown mode have separate words, so a mix-up of the branches shows.
    struct ValueCase {
        std::uint32_t command;
        std::uint16_t get, set;
        std::int32_t goodP2, badP2;
        DeviceControlResult noSession, badGet, badSet, badMode;
    };
    // goodP2 and badP2 are neighbours, which pins the upper limit of a get: 0x1005 passes and
    // 0x1006 is refused, and for the group command 0x4009 and 0x400A.
    const ValueCase cases[] = {
        {kOvDevCtrl_QKAttrValue, 0x9416, 0x9417, 0x1005, 0x1006, 0x02F508E5, 0x02F508F0, 0x02F508FC, 0x02F50904},
        {kOvDevCtrl_QKGroupAttrValue, 0x9419, 0x941A, 0x4009, 0x400A, 0x02F50951, 0x02F5095C, 0x02F50969, 0x02F50971},
    };
    for (const auto& c : cases) {
        QKValueRecord get{1, 0, 2, c.goodP2, 64, buffer.data()};
        ASSERT_EQ(RunDevCtrl(c.command, &get), 0u);
        EXPECT_EQ(get.length, 4);
        EXPECT_EQ(Last().operation, c.get);
        EXPECT_EQ(Last().params[0], 2u);
        EXPECT_EQ(Last().params[1], static_cast<std::uint32_t>(c.goodP2));
        // Zero is accepted as p2 as well, although it lies far below the good value.
        QKValueRecord zero{1, 0, 2, 0, 64, buffer.data()};
        EXPECT_EQ(RunDevCtrl(c.command, &zero), 0u);

        // A set sends the block with no parameters and leaves the length.
        QKValueRecord set{1, 1, 2, 3, 12, buffer.data()};
        ASSERT_EQ(RunDevCtrl(c.command, &set), 0u);
        EXPECT_EQ(set.length, 12);
        EXPECT_EQ(Last().operation, c.set);
        EXPECT_EQ(Last().paramCount, 0u);
        EXPECT_EQ(Last().dataPhase, 2u);
        EXPECT_EQ(Last().dataLength, 12u);

        QKValueRecord badP2{1, 0, 2, c.badP2, 64, buffer.data()};
        EXPECT_EQ(RunDevCtrl(c.command, &badP2), c.badGet);
        QKValueRecord getEmpty{1, 0, 2, 0, 0, buffer.data()};
        EXPECT_EQ(RunDevCtrl(c.command, &getEmpty), c.badGet);
        QKValueRecord setNull{1, 1, 2, 0, 4, nullptr};
        EXPECT_EQ(RunDevCtrl(c.command, &setNull), c.badSet);
        // Mode 0 reads and mode 1 writes; 2 is the first value past them.
        QKValueRecord mode{1, 2, 2, 0, 4, buffer.data()};
        EXPECT_EQ(RunDevCtrl(c.command, &mode), c.badMode);
        QKValueRecord noSession{5, 0, 2, 0, 4, buffer.data()};
        EXPECT_EQ(RunDevCtrl(c.command, &noSession), c.noSession);
    }
}

TEST_F(VendorData, ManualLensData) {
    std::vector<std::uint8_t> buffer(64, 0);
    // The camera's data of one manual lens (12 bytes, its number first).
    LensDataRecord r{1, 0, 17, 64, buffer.data()};
    ASSERT_EQ(RunDevCtrl(kOvDevCtrl_ManualSettingLensData, &r), 0u);
    EXPECT_EQ(r.length, 12);
    EXPECT_EQ(buffer[0], 17);
    EXPECT_EQ(Last().operation, 0x9432);
    EXPECT_EQ(Last().params[0], 17u);
    // Whatever length the record gives is sent, also 0 (this transport refuses an empty buffer).
    LensDataRecord none{1, 0, 1, 0, buffer.data()};
    // The result is left unchecked because the transport refuses the empty buffer. What counts is
    // that the operation was still attempted with length 0.
    RunDevCtrl(kOvDevCtrl_ManualSettingLensData, &none);
    EXPECT_EQ(Last().operation, 0x9432);
    EXPECT_EQ(Last().dataLength, 0u);
    EXPECT_EQ(none.length, 0);
    // The second field must be 0; any use of 1 there is refused with a word of its own.
    LensDataRecord reserved{1, 1, 1, 64, buffer.data()};
    EXPECT_EQ(RunDevCtrl(kOvDevCtrl_ManualSettingLensData, &reserved), 0x02F50A29u);
    LensDataRecord noSession{0, 0, 1, 64, buffer.data()};
    EXPECT_EQ(RunDevCtrl(kOvDevCtrl_ManualSettingLensData, &noSession), 0x02F50A1Eu);
}

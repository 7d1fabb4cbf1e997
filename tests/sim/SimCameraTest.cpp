// The simulated camera answering PTP on its own, without the transport around it.
#include <gtest/gtest.h>

#include "CameraDatasets.h"
#include "base/ByteReader.h"
#include "sim/camera/SimCamera.h"
#include "sim/model/CameraModel.h"
#include "sim/model/Identity.h"
#include "sim/ptp/PtpCodes.h"

using namespace ov::sim;
using namespace ov::sim::test;

namespace {

// Gives each test a fresh camera with session 1 already open, so the tests can go straight to
// operations that need a session. The constructor uses EXPECT because the ASSERT macros return
// from the function, which a constructor does not allow.
class SimCameraTest : public ::testing::Test {
protected:
    SimCameraTest() : cam(DefaultCameraModel()) {
        EXPECT_EQ(cam.Transact(Req(ptp::kOpenSession, {1})).response, ptp::kOk);
    }
    // Takes the waiting events out of the camera's queue. Some tests call it and drop the result,
    // so that what they check afterwards comes from their own steps.
    std::vector<EventRecord> Events() { return cam.TakeEvents(1000); }
    SimCamera cam;
};

}  // namespace

TEST(SimCameraSession, OperationsOtherThanDeviceInfoNeedAnOpenSession) {
    // A camera of its own and a plain TEST are needed here, since the fixture would already have
    // opened the session.
    SimCamera cam(DefaultCameraModel());
    EXPECT_EQ(cam.Transact(Req(ptp::kGetDeviceInfo)).response, ptp::kOk);
    EXPECT_EQ(cam.Transact(Req(ptp::kGetDevicePropValue, {0x5001})).response, ptp::kSessionNotOpen);
    // Session id 0 is refused and must leave the session closed, otherwise the open with id 7 on
    // the next line would answer that one is already open. The refused second open must in turn
    // leave session 7 usable, which the last read shows.
    EXPECT_EQ(cam.Transact(Req(ptp::kOpenSession, {0})).response, ptp::kInvalidParameter);
    EXPECT_EQ(cam.Transact(Req(ptp::kOpenSession, {7})).response, ptp::kOk);
    EXPECT_EQ(cam.Transact(Req(ptp::kOpenSession, {8})).response, ptp::kSessionAlreadyOpen);
    EXPECT_EQ(cam.Transact(Req(ptp::kGetDevicePropValue, {0x5001})).response, ptp::kOk);
}

TEST_F(SimCameraTest, DeviceInfoNamesTheModelAndListsWhatItSupports) {
    DeviceInfoParts d = ReadDeviceInfo(cam.Transact(Req(ptp::kGetDeviceInfo)).data);
    ASSERT_TRUE(d.whole);
    EXPECT_EQ(d.manufacturer, kManufacturer);
    EXPECT_EQ(d.model, kPloverIdentityText);
    EXPECT_EQ(d.standardVersion, 100);
    const auto& ops = d.operations;
    const auto& props = d.properties;
    // Membership is checked and not the whole list, so a model may gain operations, events or
    // properties without breaking this test.
    EXPECT_NE(std::find(ops.begin(), ops.end(), 0x90C2), ops.end());
    EXPECT_NE(std::find(ops.begin(), ops.end(), 0x941C), ops.end());
    EXPECT_NE(std::find(d.events.begin(), d.events.end(), 0xC001), d.events.end());
    for (std::uint16_t code :
         {0xD102, 0x5001, 0xD101, 0xD12E, 0xD1A2, 0xD1A4, 0xD1AC, 0xD1B8, 0xD1BB, 0xD1BC, 0x5011, 0xD10B})
        EXPECT_NE(std::find(props.begin(), props.end(), code), props.end()) << std::hex << code;
}

TEST_F(SimCameraTest, PropertyValueAndDescriptionAgree) {
    // The value 2 read here is the one that must appear again in the description, both as the
    // default and as the current value.
    PtpAnswer v = cam.Transact(Req(ptp::kGetDevicePropValue, {0xD1AC}));
    ASSERT_EQ(v.response, ptp::kOk);
    EXPECT_EQ(v.data, (std::vector<std::uint8_t>{2}));
    PtpAnswer d = cam.Transact(Req(ptp::kGetDevicePropDesc, {0xD1AC}));
    ASSERT_EQ(d.response, ptp::kOk);
    // code, type UINT8, settable, default 2, current 2, enumeration of 1, 2, 3
    EXPECT_EQ(d.data, (std::vector<std::uint8_t>{0xAC, 0xD1, 0x02, 0x00, 0x01, 0x02, 0x02, 0x02, 0x03, 0x00, 1, 2, 3}));
    EXPECT_EQ(cam.Transact(Req(ptp::kGetDevicePropValue, {0xD9D9})).response, ptp::kDevicePropNotSupported);
}

// The cases run in order on one camera, and accepted writes stay in force. The refused writes of 4
// and of two bytes come after 3 was accepted, so the final check for 3 also shows that a refused
// write changes nothing. The same holds for 0xD126: 0xEE is 238 - 256 = -18, and the 7 refused
// after it must not replace that.
TEST_F(SimCameraTest, SetPropertyChecksAccessFormatAndValue) {
    struct Case {
        std::uint16_t code;
        std::vector<std::uint8_t> data;
        std::uint16_t response;
    } cases[] = {
        {0xD1AC, {3}, ptp::kOk},
        {0xD1AC, {4}, ptp::kInvalidDevicePropValue},      // not in the enumeration
        {0xD1AC, {3, 0}, ptp::kInvalidDevicePropFormat},  // two bytes for a UINT8
        {0x5001, {50}, ptp::kAccessDenied},               // battery level is read only
        {0xD126, {0xEE}, ptp::kOk},                       // -18, the range's minimum
        {0xD126, {0x07}, ptp::kInvalidDevicePropValue},   // 7 above the maximum 6
        {0xD109, {0x04}, ptp::kInvalidDevicePropValue},   // off the step of 3
        {0xD9D9, {0}, ptp::kDevicePropNotSupported},
    };
    for (const auto& c : cases) {
        // The property code travels as a parameter, the new value in the data phase towards the
        // camera. Without setting the phase and dataOut the request would carry no value.
        PtpRequest r = Req(ptp::kSetDevicePropValue, {c.code});
        r.phase = DataPhase::ToCamera;
        r.dataOut = c.data;
        EXPECT_EQ(cam.Transact(r).response, c.response) << std::hex << c.code;
    }
    EXPECT_EQ(cam.PropertyNumber(0xD1AC), 3);
    EXPECT_EQ(cam.PropertyNumber(0xD126), -18);
}

TEST_F(SimCameraTest, ClockIsAPtpString) {
    PtpRequest set = Req(ptp::kSetDevicePropValue, {0x5011});
    set.phase = DataPhase::ToCamera;
    const char* text = "20240229T235958";
    // Fifteen characters and the NUL make 16 units, which gives 1 + 16 x 2 = 33 bytes in all. The
    // text names a leap day, 29 February 2024, two seconds before midnight.
    set.dataOut.push_back(16);
    for (const char* p = text; *p; ++p) {
        set.dataOut.push_back(static_cast<std::uint8_t>(*p));
        set.dataOut.push_back(0);
    }
    set.dataOut.push_back(0);
    set.dataOut.push_back(0);
    ASSERT_EQ(set.dataOut.size(), 33u);
    ASSERT_EQ(cam.Transact(set).response, ptp::kOk);
    PtpAnswer get = cam.Transact(Req(ptp::kGetDevicePropValue, {0x5011}));
    EXPECT_EQ(get.data, set.dataOut);
}

TEST_F(SimCameraTest, ChangesOfTheCameraAreAnnouncedInTheEventDataset) {
    // Empties the queue first, because the dataset below is compared byte for byte and an earlier
    // event would change its count.
    Events();
    cam.ChangeProperty(0xD1A4, PropValue::Num(1));
    cam.ChangeProperty(0xD1A4, PropValue::Num(1));  // unchanged: no second event
    PtpAnswer a = cam.Transact(Req(ptp::kGetEventEx));
    ASSERT_EQ(a.response, ptp::kOk);
    // One record: event 0x4006 with one parameter, the code 0xD1A4 of the changed property.
    // Reading takes the event out of the queue, so the next request returns just a zero count.
    EXPECT_EQ(a.data, (std::vector<std::uint8_t>{1, 0, 0, 0, 0x06, 0x40, 1, 0, 0xA4, 0xD1, 0, 0}));
    a = cam.Transact(Req(ptp::kGetEventEx));
    EXPECT_EQ(a.data, (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(SimCameraTest, LiveViewServesChangingFramesUntilEnded) {
    EXPECT_EQ(cam.Transact(Req(ptp::kGetLiveViewImageEx)).response, ptp::kNotLiveView);
    // The size can be asked for before live view has started. It is a little-endian 32-bit number
    // and serves below as the upper limit for each block.
    PtpAnswer size = cam.Transact(Req(ptp::kGetLiveViewCompressedSize));
    ASSERT_EQ(size.data.size(), 4u);
    std::uint32_t capacity = size.data[0] | size.data[1] << 8 | size.data[2] << 16 | size.data[3] << 24;

    ASSERT_EQ(cam.Transact(Req(ptp::kStartLiveView)).response, ptp::kOk);
    // The camera needs a moment: the readiness operation answers busy first.
    EXPECT_EQ(cam.Transact(Req(ptp::kDeviceReady)).response, ptp::kDeviceBusy);
    EXPECT_EQ(cam.Transact(Req(ptp::kDeviceReady)).response, ptp::kOk);
    // Starting live view also shows in the properties: 0xD1A2 and 0xD1B8 both read 1 once the
    // camera is ready. Ending it must bring 0xD1B8 back to 0.
    EXPECT_EQ(cam.PropertyNumber(0xD1A2), 1);
    EXPECT_EQ(cam.PropertyNumber(0xD1B8), 1);

    std::vector<std::uint8_t> jpegs[2];
    for (auto& jpeg : jpegs) {
        PtpAnswer a = cam.Transact(Req(ptp::kGetLiveViewImageEx));
        ASSERT_EQ(a.response, ptp::kOk);
        ASSERT_LE(a.data.size(), capacity);
        // The block starts with four big-endian numbers, unlike the little-endian PTP datasets: a
        // fixed word, the size of the whole block, the offset of the JPEG and its length. Offset
        // plus length must reach the block's end exactly, so the JPEG can be taken as everything
        // from the offset on.
        ByteReader r(a.data.data(), a.data.size());
        std::uint32_t head = 0, total = 0, offset = 0, length = 0;
        r.U32BE(head);
        r.U32BE(total);
        r.U32BE(offset);
        r.U32BE(length);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(head, 0x00010000u);
        EXPECT_EQ(total, a.data.size());
        ASSERT_EQ(offset + length, a.data.size());
        jpeg.assign(a.data.begin() + offset, a.data.end());
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
    }
    EXPECT_NE(jpegs[0], jpegs[1]);
    // Two requests were served. The one refused before the start must not be part of the count.
    EXPECT_EQ(cam.LiveViewFrames(), 2u);

    EXPECT_EQ(cam.Transact(Req(ptp::kEndLiveView)).response, ptp::kOk);
    EXPECT_EQ(cam.Transact(Req(ptp::kGetLiveViewImageEx)).response, ptp::kNotLiveView);
    EXPECT_EQ(cam.PropertyNumber(0xD1B8), 0);
}

TEST_F(SimCameraTest, ProhibitionRefusesLiveView) {
    // With 0x4 in 0xD1A4 the start is turned down by its response code, and live view has to stay
    // off.
    cam.ChangeProperty(0xD1A4, PropValue::Num(0x4));
    EXPECT_EQ(cam.Transact(Req(ptp::kStartLiveView)).response, ptp::kInvalidStatus);
    EXPECT_FALSE(cam.LiveViewOn());
}

TEST_F(SimCameraTest, ObjectsAreDescribedAndReadInPieces) {
    CameraObject o;
    o.handle = 0x28000011;
    o.width = 3024;
    o.height = 2016;
    o.fileName = "DSC_0011.JPG";
    o.captureDate = "20250301T101500";
    // Each byte depends on its position, i x 7 modulo 256, so a piece read from a wrong offset
    // shows in its first byte.
    for (int i = 0; i < 1000; ++i) o.data.push_back(static_cast<std::uint8_t>(i * 7));
    ASSERT_EQ(cam.AddObject(o), 0x28000011u);
    // AddObject returns the handle under which the object is kept, or 0 if that handle is in use;
    // the object already there stays.
    EXPECT_EQ(cam.AddObject(o), 0u);  // handle taken

    PtpAnswer info = cam.Transact(Req(ptp::kGetObjectInfo, {0x28000011}));
    ASSERT_EQ(info.response, ptp::kOk);
    ByteReader r(info.data.data(), info.data.size());
    std::uint32_t size = 0, w = 0, h = 0;
    // The offsets follow from the fixed part of the ObjectInfo dataset: the compressed size is at
    // 8, the picture's width and height at 26 and 30, the file name at 52 with the capture date
    // right behind it.
    r.Seek(8);
    r.U32(size);
    r.Seek(26);
    r.U32(w);
    r.U32(h);
    r.Seek(52);
    EXPECT_EQ(ReadString(r), "DSC_0011.JPG");
    EXPECT_EQ(ReadString(r), "20250301T101500");
    EXPECT_EQ(size, 1000u);
    EXPECT_EQ(w, 3024u);
    EXPECT_EQ(h, 2016u);

    // The thumbnail first: the last piece frees the picture from the camera's memory.
    PtpAnswer thumb = cam.Transact(Req(ptp::kGetThumb, {0x28000011}));
    ASSERT_EQ(thumb.response, ptp::kOk);
    EXPECT_EQ(thumb.data[0], 0xFF);
    EXPECT_EQ(thumb.data[1], 0xD8);

    // Only 10 of the 100 bytes asked for exist beyond offset 990. The camera sends those, answers
    // OK and reports the number sent in its first parameter. The first byte is 990 x 7 = 6930,
    // modulo 256 that is 18.
    PtpAnswer part = cam.Transact(Req(ptp::kGetPartialObject, {0x28000011, 990, 100}));
    ASSERT_EQ(part.response, ptp::kOk);
    ASSERT_EQ(part.data.size(), 10u);
    EXPECT_EQ(part.paramCount, 1u);
    EXPECT_EQ(part.params[0], 10u);
    EXPECT_EQ(part.data[0], static_cast<std::uint8_t>(990 * 7));

    EXPECT_EQ(cam.Transact(Req(ptp::kGetObjectInfo, {0x28000099})).response, ptp::kInvalidObjectHandle);
    ASSERT_EQ(cam.AddObject(o), 0x28000011u);  // the read freed it; the same picture once more
    EXPECT_EQ(cam.Transact(Req(ptp::kDeleteImage, {0x28000011})).response, ptp::kOk);
    EXPECT_EQ(cam.Transact(Req(ptp::kGetObjectInfo, {0x28000011})).response, ptp::kInvalidObjectHandle);
}

// The camera frees a picture held in its memory once a read has sent the picture's last byte; pictures on
// the card stay, and so does a picture whose reads stop short of its end.
TEST_F(SimCameraTest, PictureInCameraMemoryIsFreedOnceReadThrough) {
    struct Read {
        std::uint16_t code;
        std::uint32_t p1 = 0, p2 = 0;  // offset and length, or length and last-piece flag for 0x9400
    };
    // One picture of 1000 bytes, the reads made on it and whether the camera must still hold it
    // afterwards. What counts is whether the last byte was sent, not how many were: reading byte
    // 999 alone frees the picture, while reading bytes 0 to 998 does not. The last-piece flag does
    // not free it either if the pieces stop at 999.
    struct Case {
        const char* name;
        std::uint32_t storage;
        std::vector<Read> reads;
        bool held;
    } cases[] = {
        {"whole picture in one part", kStorageCameraMemory, {{ptp::kGetPartialObject, 0, 1000}}, false},
        {"last part asks past the end", kStorageCameraMemory, {{ptp::kGetPartialObject, 990, 100}}, false},
        {"parts in order",
         kStorageCameraMemory,
         {{ptp::kGetPartialObject, 0, 600}, {ptp::kGetPartialObject, 600, 400}},
         false},
        {"only the last part", kStorageCameraMemory, {{ptp::kGetPartialObject, 999, 1}}, false},
        {"stops one byte short", kStorageCameraMemory, {{ptp::kGetPartialObject, 0, 999}}, true},
        {"starts at the end, sends nothing", kStorageCameraMemory, {{ptp::kGetPartialObject, 1000, 10}}, true},
        {"GetObject", kStorageCameraMemory, {{ptp::kGetObject}}, false},
        {"piecewise to the end",
         kStorageCameraMemory,
         {{ptp::kGetPartialObjectHighSpeed, 600, 0}, {ptp::kGetPartialObjectHighSpeed, 600, 1}},
         false},
        {"piecewise short of the end", kStorageCameraMemory, {{ptp::kGetPartialObjectHighSpeed, 999, 1}}, true},
        {"thumbnail and information", kStorageCameraMemory, {{ptp::kGetThumb}, {ptp::kGetObjectInfo}}, true},
        {"card: whole picture", kStorageCard, {{ptp::kGetPartialObject, 0, 1000}}, true},
        {"card: GetObject", kStorageCard, {{ptp::kGetObject}}, true},
        {"card: piecewise to the end", kStorageCard, {{ptp::kGetPartialObjectHighSpeed, 1000, 1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CameraObject o;
        o.storageId = c.storage;
        // A size without data is enough; the camera makes up the bytes, so the cases need no
        // buffer.
        o.size = 1000;  // bytes synthesised
        std::uint32_t h = cam.AddObject(o);
        ASSERT_NE(h, 0u);
        for (const auto& read : c.reads) {
            // Three parameters are sent whatever the operation is. For reads that list no offset
            // or length the last two are zero.
            PtpRequest r = Req(read.code, {h, read.p1, read.p2});
            EXPECT_EQ(cam.Transact(r).response, ptp::kOk) << std::hex << read.code;
        }
        EXPECT_EQ(cam.FindObject(h) != nullptr, c.held);
        // The response expected from the four requests below: OK for a picture still held, an
        // invalid handle for one that was freed.
        std::uint16_t gone = c.held ? ptp::kOk : ptp::kInvalidObjectHandle;
        EXPECT_EQ(cam.Transact(Req(ptp::kGetObjectInfo, {h})).response, gone);
        EXPECT_EQ(cam.Transact(Req(ptp::kGetThumb, {h})).response, gone);
        // One byte from the start does not reach the end, so this check does not itself free a
        // picture that is still held.
        EXPECT_EQ(cam.Transact(Req(ptp::kGetPartialObject, {h, 0, 1})).response, gone);
        // Deleting has to come last, since it removes a held picture, and with it no case leaves
        // its picture behind for the next one.
        EXPECT_EQ(cam.Transact(Req(ptp::kDeleteImage, {h})).response, gone);
    }
}

TEST_F(SimCameraTest, PictureTheCameraTookIntoItsMemoryIsFreedByReadingIt) {
    // With 0xD10B at 1 the picture goes to the camera's memory, with 0 to the card. One release is
    // made with each setting.
    cam.SetInitialProperty(0xD10B, PropValue::Num(1));
    ASSERT_EQ(cam.Transact(Req(ptp::kInitiateCaptureRecInMedia, {0xFFFFFFFF, 0})).response, ptp::kOk);
    cam.SetInitialProperty(0xD10B, PropValue::Num(0));
    ASSERT_EQ(cam.Transact(Req(ptp::kInitiateCaptureRecInMedia, {0xFFFFFFFF, 0})).response, ptp::kOk);
    std::vector<std::uint32_t> handles;
    // Events come in the order of the releases, so handles[0] is the picture in memory and
    // handles[1] the one on the card. Completion events are passed over.
    for (const auto& e : Events())
        if (e.code == ptp::ev::kObjectAddedInSdram || e.code == ptp::ev::kObjectAddedInCard) handles.push_back(e.params[0]);
    ASSERT_EQ(handles.size(), 2u);
    for (std::uint32_t h : handles) {
        // The size is taken before the read, because reading to the end frees the picture in
        // memory and FindObject then returns null for it.
        std::uint64_t size = cam.FindObject(h)->Size();
        EXPECT_EQ(cam.Transact(Req(ptp::kGetPartialObject, {h, 0, static_cast<std::uint32_t>(size)})).data.size(),
                  size);
    }
    EXPECT_EQ(cam.FindObject(handles[0]), nullptr);  // in memory
    EXPECT_NE(cam.FindObject(handles[1]), nullptr);  // on the card
}

TEST_F(SimCameraTest, PiecewiseVendorReadKeepsItsPositionAndReportsIt) {
    CameraObject movie;
    movie.handle = 0x58000001;
    movie.size = 0x100000010ull;  // larger than 4 GB, bytes synthesised
    movie.format = ptp::kFormatMov;
    movie.width = 1920;
    movie.height = 1080;
    ASSERT_NE(cam.AddObject(movie), 0u);

    PtpAnswer info = cam.Transact(Req(ptp::kGetObjectInfo, {0x58000001}));
    // The size field of ObjectInfo has 32 bits, so a size of 4 GB and 16 bytes is reported as
    // 0xFFFFFFFF and not as its low half, 16. GetObjectSize below gives the true size in 64 bits.
    EXPECT_EQ(info.data[8] | info.data[9] << 8 | info.data[10] << 16 | static_cast<std::uint32_t>(info.data[11]) << 24,
              0xFFFFFFFFu);
    PtpAnswer size = cam.Transact(Req(ptp::kGetObjectSize, {0x58000001}));
    EXPECT_EQ(size.data, (std::vector<std::uint8_t>{0x10, 0, 0, 0, 1, 0, 0, 0}));

    // The request names a length and a last-piece flag but no offset; the camera keeps the
    // position between calls. The first piece covers bytes 0 to 99 and the second 100 to 149. The
    // flag on the second ends the transfer, so the third starts at 0 again. The answer's first
    // parameter is the number of bytes sent, the second the offset of the piece.
    PtpAnswer a = cam.Transact(Req(ptp::kGetPartialObjectHighSpeed, {0x58000001, 100, 0}));
    PtpAnswer b = cam.Transact(Req(ptp::kGetPartialObjectHighSpeed, {0x58000001, 50, 1}));
    PtpAnswer c = cam.Transact(Req(ptp::kGetPartialObjectHighSpeed, {0x58000001, 1, 0}));
    ASSERT_EQ(a.paramCount, 3u);
    EXPECT_EQ(a.params[0], 100u);
    EXPECT_EQ(a.params[1], 0u);
    EXPECT_EQ(b.params[1], 100u);  // the second piece starts where the first ended
    EXPECT_EQ(b.data[0], cam.FindObject(0x58000001)->ByteAt(100));
    EXPECT_EQ(c.params[1], 0u);  // the last-piece flag ended the transfer
}

TEST_F(SimCameraTest, ReleaseAnnouncesThePictureWhereItWasSaved) {
    Events();
    // SetInitialProperty puts no event in the queue, unlike ChangeProperty; the exact count of two
    // events below depends on that.
    cam.SetInitialProperty(0xD10B, PropValue::Num(1));  // to the camera's memory
    ASSERT_EQ(cam.Transact(Req(ptp::kInitiateCaptureRecInMedia, {0xFFFFFFFF, 0})).response, ptp::kOk);
    auto ev = Events();
    ASSERT_EQ(ev.size(), 2u);
    // The new picture is announced before the completion of the capture, and by then it can
    // already be found under the announced handle.
    EXPECT_EQ(ev[0].code, ptp::ev::kObjectAddedInSdram);
    ASSERT_EQ(ev[0].params.size(), 1u);
    // The top five bits of the handle must be 5, as in 0x28000011, the handle the object test
    // above uses.
    EXPECT_EQ(ev[0].params[0] >> 27, 5u);
    EXPECT_NE(cam.FindObject(ev[0].params[0]), nullptr);
    EXPECT_EQ(ev[1].code, ptp::ev::kCaptureCompleteRecInSdram);
}

// A refused start still answers OK; the reason comes as a response parameter. A caller therefore
// has to look at the parameter count, which is 1 for the refusal and 0 for a start that succeeded.
TEST_F(SimCameraTest, MovieRecordingRefusalCarriesItsReason) {
    cam.SetInitialProperty(0xD0A4, PropValue::Num(1));
    PtpAnswer a = cam.Transact(Req(ptp::kStartMovieRecInCard));
    EXPECT_EQ(a.response, ptp::kOk);
    ASSERT_EQ(a.paramCount, 1u);
    EXPECT_EQ(a.params[0], 1u);
    EXPECT_TRUE(Events().empty()) << "a refused start reports nothing";
    cam.SetInitialProperty(0xD0A4, PropValue::Num(0));
    a = cam.Transact(Req(ptp::kStartMovieRecInCard));
    EXPECT_EQ(a.paramCount, 0u);
    // The start is reported with the recording's destination.
    auto ev = Events();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].code, ptp::ev::kMovieRecordStarted);
    EXPECT_EQ(ev[0].params, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(cam.Transact(Req(ptp::kEndMovieRecInCard)).response, ptp::kOk);
}

TEST_F(SimCameraTest, UnknownOperationsAreNotSupported) {
    // The fixture's session is open, so the refusal concerns the operation code and not a missing
    // session.
    EXPECT_EQ(cam.Transact(Req(0x9203)).response, ptp::kOperationNotSupported);
    EXPECT_EQ(cam.Transact(Req(0x98FF)).response, ptp::kOperationNotSupported);
}

TEST_F(SimCameraTest, EveryPropertyDescribesItselfConsistently) {
    // Checked first, so that the walk over the properties cannot pass merely because the model has
    // few or none.
    ASSERT_GT(cam.Model().properties.size(), 200u);
    ExpectPropertiesDescribeThemselves(cam);
}

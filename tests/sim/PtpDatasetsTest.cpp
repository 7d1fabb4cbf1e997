// Dataset encodings checked byte for byte against layouts written out by hand from ISO 15740.
#include <gtest/gtest.h>

#include <vector>

#include "sim/ptp/PtpCodes.h"
#include "sim/ptp/PtpDatasets.h"
#include "sim/ptp/PtpWriter.h"

using namespace ov::sim;
using Bytes = std::vector<std::uint8_t>;

// The count byte gives 16-bit units, not bytes: "AB" is two characters and a NUL, so 3, followed
// by six bytes. An empty string is a lone zero count without any NUL.
TEST(SimPtpStrings, CountIncludesNulAndUnitsAreLittleEndian) {
    PtpWriter w;
    w.String("AB");
    w.String("");
    EXPECT_EQ(w.Data(), (Bytes{0x03, 'A', 0, 'B', 0, 0, 0, /* empty */ 0x00}));
}

TEST(SimPtpStrings, OverlongTextIsCutSoTheCountStillHoldsTheNul) {
    PtpWriter w;
    w.String(std::string(300, 'x'));
    // The count is one byte and includes the NUL, so at most 254 characters fit. The 300 given
    // here are cut to 254, and the result takes 1 + 255 x 2 = 511 bytes.
    ASSERT_EQ(w.Size(), 1u + 255u * 2u);
    EXPECT_EQ(w.Data()[0], 255);
    EXPECT_EQ(w.Data()[w.Size() - 2], 0);
    EXPECT_EQ(w.Data()[w.Size() - 1], 0);
}

TEST(SimPtpDatasets, DeviceInfoFollowsTheStandardLayout) {
    DeviceInfoData d;
    d.standardVersion = 100;
    d.vendorExtensionId = 0x0A;
    d.vendorExtensionVersion = 0x0102;
    d.vendorExtensionDesc = "V";
    d.functionalMode = 0;
    // Arrays are written as a 32-bit count followed by 16-bit codes, low byte first, so 0x90C2
    // comes out as C2 90. The lists left empty below still take the four bytes of their zero
    // count.
    d.operations = {0x1001, 0x90C2};
    d.events = {0x4006};
    d.properties = {};
    d.captureFormats = {0x3801};
    d.imageFormats = {};
    d.manufacturer = "M";
    d.model = "PL";
    d.deviceVersion = "";
    d.serialNumber = "7";
    const Bytes expected = {
        0x64, 0x00,                                      // StandardVersion 100
        0x0A, 0x00, 0x00, 0x00,                          // VendorExtensionID
        0x02, 0x01,                                      // VendorExtensionVersion
        0x02, 'V',  0,    0,    0,                       // VendorExtensionDesc
        0x00, 0x00,                                      // FunctionalMode
        0x02, 0,    0,    0,    0x01, 0x10, 0xC2, 0x90,  // OperationsSupported
        0x01, 0,    0,    0,    0x06, 0x40,              // EventsSupported
        0x00, 0,    0,    0,                             // DevicePropertiesSupported
        0x01, 0,    0,    0,    0x01, 0x38,              // CaptureFormats
        0x00, 0,    0,    0,                             // ImageFormats
        0x02, 'M',  0,    0,    0,                       // Manufacturer
        0x03, 'P',  0,    'L',  0,    0,    0,           // Model
        0x00,                                            // DeviceVersion
        0x02, '7',  0,    0,    0,                       // SerialNumber
    };
    EXPECT_EQ(EncodeDeviceInfo(d), expected);
}

TEST(SimPtpDatasets, PropDescOfAnEnumeration) {
    PropDescData d;
    d.code = 0x5005;
    d.dataType = ptp::kUInt16;
    d.getSet = 1;
    d.factoryDefault = PropValue::Num(2);
    d.current = PropValue::Num(0x8010);
    d.form = ptp::kFormEnum;
    d.values = {PropValue::Num(2), PropValue::Num(0x8010)};
    // Code 0x5005, type 0x0004, settable flag, default 2, current 0x8010 as 10 80, form 2, then
    // the choices. The number of choices is a 16-bit field (02 00), unlike the 32-bit counts of
    // arrays.
    const Bytes expected = {0x05, 0x50, 0x04, 0x00, 0x01, 0x02, 0x00, 0x10,
                            0x80, 0x02, 0x02, 0x00, 0x02, 0x00, 0x10, 0x80};
    EXPECT_EQ(EncodePropDesc(d), expected);
}

TEST(SimPtpDatasets, PropDescOfASignedRange) {
    PropDescData d;
    d.code = 0xD126;
    d.dataType = ptp::kInt8;
    d.getSet = 1;
    d.factoryDefault = PropValue::Num(0);
    d.current = PropValue::Num(-3);
    d.form = ptp::kFormRange;
    d.minimum = PropValue::Num(-18);
    d.maximum = PropValue::Num(6);
    d.step = PropValue::Num(1);
    // Negative values are stored in two's complement at the width of the type: -3 is FD and -18 is
    // EE. A range has no count; minimum, maximum and step follow the form byte directly.
    const Bytes expected = {0x26, 0xD1, 0x01, 0x00, 0x01, 0x00, 0xFD, 0x01, 0xEE, 0x06, 0x01};
    EXPECT_EQ(EncodePropDesc(d), expected);
}

TEST(SimPtpDatasets, PropDescOfAStringEnumerationAndOfNoForm) {
    PropDescData d;
    d.code = 0x5003;
    d.dataType = ptp::kString;
    d.getSet = 1;
    d.factoryDefault = PropValue::Text("1x1");
    d.current = PropValue::Text("2x2");
    d.form = ptp::kFormEnum;
    d.values = {PropValue::Text("1x1")};
    // Each "1x1" or "2x2" takes nine bytes: the count 4, three characters and the NUL, two bytes
    // apiece. The form byte 02 and the 16-bit count 01 00 stand between the current value and the
    // single choice.
    const Bytes expected = {0x03, 0x50, 0xFF, 0xFF, 0x01, 0x04, '1', 0,   'x', 0, '1', 0,
                            0,    0,    0x04, '2',  0,    'x',  0,   '2', 0,   0, 0,   0x02,
                            0x01, 0x00, 0x04, '1',  0,    'x',  0,   '1', 0,   0, 0};
    EXPECT_EQ(EncodePropDesc(d), expected);

    // Access and form keep their defaults here, which encode as zero. The dataset then ends with
    // the form byte: 2 + 2 + 1 + 4 + 4 + 1 = 14 bytes.
    PropDescData v;
    v.code = 0xD102;
    v.dataType = ptp::kUInt32;
    v.factoryDefault = PropValue::Num(0);
    v.current = PropValue::Num(0x800);
    EXPECT_EQ(EncodePropDesc(v), (Bytes{0x02, 0xD1, 0x06, 0x00, 0x00, 0, 0, 0, 0, 0x00, 0x08, 0, 0, 0x00}));
}

TEST(SimPtpDatasets, ArrayValueCarriesItsCount) {
    Bytes out;
    ASSERT_TRUE(EncodePropValue(ptp::kAUInt8, PropValue::Array({7, 8}), out));
    EXPECT_EQ(out, (Bytes{0x02, 0, 0, 0, 7, 8}));
    // The same buffer is used again without clearing. Exactly eight bytes are expected, so the
    // encoder must replace the earlier contents and not append to them.
    ASSERT_TRUE(EncodePropValue(ptp::kUInt64, PropValue::Num(0x0102030405060708), out));
    EXPECT_EQ(out, (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
}

// The fields up to the sequence number have fixed widths and add up to 52 bytes, so the file name
// starts at offset 52 whatever the values are. The camera tests seek to such offsets in the answer
// to GetObjectInfo. Fields not set here must come out as zeros, and unset strings as a single zero
// byte.
TEST(SimPtpDatasets, ObjectInfoFollowsTheStandardLayout) {
    ObjectInfoData d;
    d.storageId = 0x00010001;
    d.format = 0x3801;
    d.compressedSize = 0x00123456;
    d.thumbFormat = 0x3808;
    d.thumbCompressedSize = 0x100;
    d.thumbWidth = 160;
    d.thumbHeight = 120;
    d.width = 6048;
    d.height = 4024;
    d.bitDepth = 24;
    d.fileName = "A.J";
    d.captureDate = "1";
    const Bytes expected = {
        0x01, 0x00, 0x01, 0x00,                   // StorageID
        0x01, 0x38,                               // ObjectFormat
        0x00, 0x00,                               // ProtectionStatus
        0x56, 0x34, 0x12, 0x00,                   // ObjectCompressedSize (offset 8)
        0x08, 0x38,                               // ThumbFormat
        0x00, 0x01, 0x00, 0x00,                   // ThumbCompressedSize
        0xA0, 0,    0,    0,                      // ThumbPixWidth
        0x78, 0,    0,    0,                      // ThumbPixHeight
        0xA0, 0x17, 0,    0,                      // ImagePixWidth 6048
        0xB8, 0x0F, 0,    0,                      // ImagePixHeight 4024
        0x18, 0,    0,    0,                      // ImageBitDepth
        0,    0,    0,    0,                      // ParentObject
        0,    0,                                  // AssociationType
        0,    0,    0,    0,                      // AssociationDesc
        0,    0,    0,    0,                      // SequenceNumber
        0x04, 'A',  0,    '.',  0, 'J', 0, 0, 0,  // Filename (offset 52)
        0x02, '1',  0,    0,    0,                // CaptureDate
        0x00,                                     // ModificationDate
        0x00,                                     // Keywords
    };
    EXPECT_EQ(EncodeObjectInfo(d), expected);
}

TEST(SimPtpDatasets, EventDatasetRecordsTakeFourBytesPlusFourPerParameter) {
    // A 32-bit record count comes first, then for each record a 16-bit code, a 16-bit parameter
    // count and 32-bit parameters. That makes 4 + (4 + 4) + 4 = 16 bytes, the second record having
    // no parameter.
    const Bytes expected = {0x02, 0, 0, 0, 0x06, 0x40, 0x01, 0x00, 0x0B, 0xD1, 0, 0, 0x02, 0xC1, 0x00, 0x00};
    EXPECT_EQ(EncodeEventDataset({{0x4006, {0xD10B}}, {0xC102, {}}}), expected);
}

// A number must have exactly the bytes of its type, neither more nor fewer, and a string exactly
// the units its count promises. The sign follows the type: 2F FB as INT16 is 0xFB2F, or 64303 -
// 65536 = -1233, while 00 00 00 80 as UINT32 stays positive. An empty string may come as a zero
// count or as a count of one with just the NUL.
TEST(SimPtpDatasets, DecodingASetValueChecksItsLength) {
    struct Case {
        std::uint16_t type;
        Bytes bytes;
        bool ok;
        std::int64_t number;
        const char* text;
    };
    const Case cases[] = {
        {ptp::kUInt8, {0x02}, true, 2, ""},
        {ptp::kUInt8, {0x02, 0x00}, false, 0, ""},
        {ptp::kInt8, {0xFE}, true, -2, ""},
        {ptp::kInt16, {0x2F, 0xFB}, true, -1233, ""},
        {ptp::kUInt32, {1, 2, 3}, false, 0, ""},
        {ptp::kUInt32, {0, 0, 0, 0x80}, true, 0x80000000ll, ""},
        {ptp::kString, {0x03, 'O', 0, 'K', 0, 0, 0}, true, 0, "OK"},
        {ptp::kString, {0x03, 'O', 0, 'K', 0}, false, 0, ""},  // cut short
        {ptp::kString, {0x02, 0, 0, 'K', 0}, false, 0, ""},    // NUL before the end
        {ptp::kString, {0x00}, true, 0, ""},
        {ptp::kString, {0x01, 0, 0}, true, 0, ""},
    };
    for (const auto& c : cases) {
        PropValue v;
        bool ok = DecodePropValue(c.type, c.bytes.data(), c.bytes.size(), v);
        EXPECT_EQ(ok, c.ok) << "type " << c.type << " size " << c.bytes.size();
        // The decoded value is compared only after an expected success, so the number and text in
        // the rows that must fail have no effect.
        if (ok && c.ok) {
            EXPECT_EQ(v.number, c.number);
            EXPECT_EQ(v.text, c.text);
        }
    }
}

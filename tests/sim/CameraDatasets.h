#pragma once
// Reading what a simulated camera sends, for the tests of the camera models: requests, PTP strings and
// arrays, property values, and the check that every property of a model describes itself consistently.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/ByteReader.h"
#include "sim/camera/SimCamera.h"
#include "sim/ptp/PtpCodes.h"

namespace ov::sim::test {

using codec::ByteReader;

inline PtpRequest Req(std::uint16_t code, std::initializer_list<std::uint32_t> params = {}) {
    PtpRequest r;
    r.code = code;
    for (auto p : params) r.params[r.paramCount++] = p;
    return r;
}

// Reads a PTP string; empty on a malformed one.
inline std::string ReadString(ByteReader& r) {
    std::uint8_t n = 0;
    std::string s;
    if (!r.U8(n)) return s;
    for (unsigned i = 0; i < n; ++i) {
        std::uint16_t u = 0;
        if (!r.U16(u)) return {};
        if (u) s.push_back(static_cast<char>(u));
    }
    return s;
}

inline std::vector<std::uint16_t> ReadArray(ByteReader& r) {
    std::uint32_t n = 0;
    std::vector<std::uint16_t> out;
    r.U32(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint16_t v = 0;
        if (!r.U16(v)) break;
        out.push_back(v);
    }
    return out;
}

// The parts of a DeviceInfo dataset the tests look at; `whole` when it parsed exactly to its end.
struct DeviceInfoParts {
    std::uint16_t standardVersion = 0;
    std::vector<std::uint16_t> operations, events, properties;
    std::string manufacturer, model;
    bool whole = false;
};

inline DeviceInfoParts ReadDeviceInfo(const std::vector<std::uint8_t>& data) {
    DeviceInfoParts d;
    ByteReader r(data.data(), data.size());
    std::uint16_t extVersion = 0, mode = 0;
    std::uint32_t ext = 0;
    r.U16(d.standardVersion);
    r.U32(ext);
    r.U16(extVersion);
    ReadString(r);
    r.U16(mode);
    d.operations = ReadArray(r);
    d.events = ReadArray(r);
    d.properties = ReadArray(r);
    ReadArray(r);
    ReadArray(r);
    d.manufacturer = ReadString(r);
    d.model = ReadString(r);
    ReadString(r);
    ReadString(r);
    d.whole = r.Ok() && r.AtEnd();
    return d;
}

// Reads one value of the type from a dataset; false when it does not fit.
inline bool ReadValue(ByteReader& r, std::uint16_t type, PropValue& v) {
    if (type == ptp::kString) {
        std::uint8_t n = 0;
        if (!r.U8(n)) return false;
        v.text.clear();
        for (unsigned i = 0; i < n; ++i) {
            std::uint16_t u = 0;
            if (!r.U16(u)) return false;
            if (u) v.text.push_back(static_cast<char>(u));
        }
        return true;
    }
    if (type == ptp::kAUInt8) {
        std::uint32_t n = 0;
        return r.U32(n) && r.Skip(n);
    }
    unsigned size = ptp::ScalarSize(type);
    if (!size || !r.Has(size)) return false;
    std::vector<std::uint8_t> b(size);
    r.Bytes(b.data(), size);
    return DecodePropValue(type, b.data(), size, v);
}

// Every property the model knows: its description parses to the end, names its own code and type, and
// its current value lies inside its own form; GetDevicePropValue sends exactly one value of the type.
// Only the listed properties may have an empty enumeration (the current value then counts as listed).
inline void ExpectPropertiesDescribeThemselves(SimCamera& camera,
                                               std::initializer_list<std::uint16_t> emptyAllowed = {}) {
    for (const auto& spec : camera.Model().properties) {
        SCOPED_TRACE(::testing::Message() << std::hex << spec.code);
        PtpAnswer a = camera.Transact(Req(ptp::kGetDevicePropDesc, {spec.code}));
        ASSERT_EQ(a.response, ptp::kOk);
        ByteReader r(a.data.data(), a.data.size());
        std::uint16_t code = 0, type = 0;
        std::uint8_t getSet = 0, form = 0;
        PropValue def, cur;
        r.U16(code);
        r.U16(type);
        r.U8(getSet);
        ASSERT_TRUE(ReadValue(r, type, def));
        ASSERT_TRUE(ReadValue(r, type, cur));
        ASSERT_TRUE(r.U8(form));
        EXPECT_EQ(code, spec.code);
        EXPECT_EQ(type, spec.dataType);
        EXPECT_EQ(getSet, spec.settable ? 1 : 0);
        if (form == ptp::kFormRange) {
            PropValue lo, hi, step;
            ASSERT_TRUE(ReadValue(r, type, lo) && ReadValue(r, type, hi) && ReadValue(r, type, step));
            if (ptp::IsSigned(type) || type == ptp::kUInt64) {
                EXPECT_LE(lo.number, cur.number);
                EXPECT_LE(cur.number, hi.number);
            } else {
                EXPECT_LE(static_cast<std::uint64_t>(lo.number), static_cast<std::uint64_t>(cur.number));
                EXPECT_LE(static_cast<std::uint64_t>(cur.number), static_cast<std::uint64_t>(hi.number));
            }
        } else if (form == ptp::kFormEnum) {
            std::uint16_t n = 0;
            ASSERT_TRUE(r.U16(n));
            bool mayBeEmpty = std::find(emptyAllowed.begin(), emptyAllowed.end(), spec.code) != emptyAllowed.end();
            if (!mayBeEmpty) {
                ASSERT_GT(n, 0);
            }
            bool found = n == 0;
            for (unsigned i = 0; i < n; ++i) {
                PropValue v;
                ASSERT_TRUE(ReadValue(r, type, v));
                found = found || (type == ptp::kString ? v.text == cur.text : v.number == cur.number);
            }
            EXPECT_TRUE(found);
        } else {
            EXPECT_EQ(form, ptp::kFormNone);
        }
        EXPECT_TRUE(r.Ok() && r.AtEnd());

        PtpAnswer v = camera.Transact(Req(ptp::kGetDevicePropValue, {spec.code}));
        ASSERT_EQ(v.response, ptp::kOk);
        PropValue decoded;
        EXPECT_TRUE(DecodePropValue(type, v.data.data(), v.data.size(), decoded));
    }
}

}  // namespace ov::sim::test

// The vendor data commands (picture style, flash-unit attributes, lens data) behind a scripted camera
// that sends any number of bytes up to the buffer. The host's records are well formed: the buffer holds
// the length they name. What a command reports never exceeds the buffer.
#include "device/vendor/VendorDataCommands.h"
#include "fuzz/FuzzInput.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace ov;
using namespace ov::device;

class ScriptedCamera final : public PtpPort {
public:
    explicit ScriptedCamera(ov::fuzz::FuzzInput& in) : in_(in) {}
    DeviceControlResult Transact(PtpTransaction& t) override {
        if (in_.U8() & 1) return MakeDeviceControlResult(kOvDcClass_BadRequest, 0xFE, t.code);
        const std::uint8_t direction = in_.U8();
        if (direction & 1) return 0;  // data to the camera: all of it taken
        const auto bytes = in_.Bytes(std::min<std::size_t>(in_.U16(), t.dataLength));
        if (!bytes.empty()) std::memcpy(t.data, bytes.data(), bytes.size());
        t.dataLength = static_cast<std::uint32_t>(bytes.size());
        return 0;
    }

private:
    ov::fuzz::FuzzInput& in_;
};

std::int32_t Small(ov::fuzz::FuzzInput& in) { return static_cast<std::int32_t>(in.U16() % 1200); }

void CheckLength(std::int32_t length, std::size_t buffer) {
    if (length < 0 || static_cast<std::size_t>(length) > buffer) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput in(data, size);
    ScriptedCamera camera(in);
    const std::uint8_t command = in.U8() % 7;
    const std::int32_t length = Small(in);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length));
    // Lens data (command 6) is sent as the record names it: its host always gives a buffer.
    void* bytes = buffer.empty() || ((in.U8() & 7) == 0 && command != 6) ? nullptr : buffer.data();
    const std::int32_t handle = in.U8() & 7 ? kOvDevCtrlSessionHandle : 2;
    const std::int32_t mode = in.U8() % 3;
    const auto p1 = static_cast<std::int32_t>(in.U32()), p2 = static_cast<std::int32_t>(in.U32());
    const auto p3 = static_cast<std::int32_t>(in.U8() % 3);
    PtpPort* port = in.U8() & 15 ? &camera : nullptr;

    switch (command) {
    case 0: {
        ImagetoneDataRecord r{};
        r.session = handle;
        r.mode = mode;
        r.item = p1 % 300;
        r.param2 = p2 & 1;
        r.param3 = p3;
        r.length = length;
        r.data = bytes;
        if (AccessImagetoneData(port, r) == 0) CheckLength(r.length, buffer.size());
        break;
    }
    case 1: {
        QKHandlesRecord r{};
        r.session = handle;
        r.parameter = p1;
        r.length = length;
        r.data = bytes;
        if (ReadQKHandles(port, r) == 0) CheckLength(r.length, buffer.size());
        break;
    }
    case 2:
    case 3: {
        QKDescRecord r{};
        r.session = handle;
        r.param1 = p1;
        r.param2 = p2;
        r.length = length;
        r.data = bytes;
        if ((command == 2 ? ReadQKAttrDesc(port, r) : ReadQKGroupAttrDesc(port, r)) == 0)
            CheckLength(r.length, buffer.size());
        break;
    }
    case 4:
    case 5: {
        QKValueRecord r{};
        r.session = handle;
        r.mode = mode;
        r.param1 = p1;
        r.param2 = p2 & 0x400F;
        r.length = length;
        r.data = bytes;
        if ((command == 4 ? AccessQKAttrValue(port, r) : AccessQKGroupAttrValue(port, r)) == 0)
            CheckLength(r.length, buffer.size());
        break;
    }
    default: {
        LensDataRecord r{};
        r.session = handle;
        r.reserved = p3 == 2 ? 1 : 0;
        r.parameter = p1;
        r.length = length;
        r.data = bytes;
        if (ReadManualSettingLensData(port, r) == 0) CheckLength(r.length, buffer.size());
        break;
    }
    }
    return 0;
}

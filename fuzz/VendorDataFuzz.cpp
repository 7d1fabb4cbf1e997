// The vendor data commands (picture style, flash-unit attributes, lens data) behind a scripted camera
// that sends any number of bytes up to the buffer. The host's records are well formed: the buffer holds
// the length they name. What a command reports never exceeds the buffer.
#include "device/plover/vendor/VendorDataCommands.h"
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

// The record's common fields (session, length, buffer) filled in, the command run, and what it reports
// checked against the buffer.
struct Host {
    std::int32_t session = 0;
    std::int32_t length = 0;
    void* data = nullptr;
    std::size_t buffer = 0;
    PtpPort* port = nullptr;

    template <class Record>
    void Run(DeviceControlResult (*command)(PtpPort*, Record&), Record r) const {
        r.session = session;
        r.length = length;
        r.data = data;
        if (command(port, r) == 0) CheckLength(r.length, buffer);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput in(data, size);
    ScriptedCamera camera(in);
    const std::uint8_t command = in.U8() % 7;
    Host host;
    host.length = Small(in);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(host.length));
    host.buffer = buffer.size();
    // Lens data (command 6) is sent as the record names it: its host always gives a buffer.
    host.data = buffer.empty() || ((in.U8() & 7) == 0 && command != 6) ? nullptr : buffer.data();
    host.session = in.U8() & 7 ? kOvDevCtrlSessionHandle : 2;
    const std::int32_t mode = in.U8() % 3;
    const auto p1 = static_cast<std::int32_t>(in.U32()), p2 = static_cast<std::int32_t>(in.U32());
    const auto p3 = static_cast<std::int32_t>(in.U8() % 3);
    host.port = in.U8() & 15 ? &camera : nullptr;

    switch (command) {
    case 0: {
        ImagetoneDataRecord r{};
        r.mode = mode;
        r.item = p1 % 300;
        r.param2 = p2 & 1;
        r.param3 = p3;
        host.Run(AccessImagetoneData, r);
        break;
    }
    case 1: {
        QKHandlesRecord r{};
        r.parameter = p1;
        host.Run(ReadQKHandles, r);
        break;
    }
    case 2:
    case 3: {
        QKDescRecord r{};
        r.param1 = p1;
        r.param2 = p2;
        host.Run(command == 2 ? ReadQKAttrDesc : ReadQKGroupAttrDesc, r);
        break;
    }
    case 4:
    case 5: {
        QKValueRecord r{};
        r.mode = mode;
        r.param1 = p1;
        r.param2 = p2 & 0x400F;
        host.Run(command == 4 ? AccessQKAttrValue : AccessQKGroupAttrValue, r);
        break;
    }
    default: {
        LensDataRecord r{};
        r.reserved = p3 == 2 ? 1 : 0;
        r.parameter = p1;
        host.Run(ReadManualSettingLensData, r);
        break;
    }
    }
    return 0;
}

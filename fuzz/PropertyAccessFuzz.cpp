// Property access (device-control command 10) behind a scripted camera: the input names the property
// and the mode, then answers the camera's transactions (a result byte, a length, the bytes). A get
// decodes the camera's DevicePropDesc or bare value; its decoded value is then encoded back as a set
// would send it. A set encodes a description filled from the input.
#include "device/plover/property/DevicePropertyAccess.h"
#include "device/plover/property/PropertyCodec.h"
#include "device/plover/property/PropertyTable.h"
#include "contracts/PtpCodes.h"
#include "fuzz/FuzzInput.h"
#include <algorithm>
#include <array>
#include <cstring>

namespace {

using namespace ov;
using namespace ov::device;

class ScriptedCamera final : public PropertySession {
public:
    ScriptedCamera(ov::fuzz::FuzzInput& in, std::int32_t modelFlags) : in_(in), modelFlags_(modelFlags) {}

    DeviceControlResult Transact(std::uint16_t operation, std::uint32_t, std::span<std::uint8_t> data,
                                 std::uint32_t& transferred) override {
        transferred = 0;
        if (in_.U8() & 1) return MakeDeviceControlResult(kOvDcClass_BadRequest, 0xFE, operation);
        if (operation == ptp::op::kSetDevicePropValue) {
            transferred = static_cast<std::uint32_t>(data.size());
            return 0;
        }
        const auto bytes = in_.Bytes(std::min<std::size_t>(in_.U16(), data.size()));
        std::copy(bytes.begin(), bytes.end(), data.begin());
        transferred = static_cast<std::uint32_t>(bytes.size());
        return 0;
    }
    std::int32_t ModelFlags() const override { return modelFlags_; }
    bool PropertyFlag() const override { return propertyFlag_; }
    void SetPropertyFlag(bool on) override { propertyFlag_ = on; }
    void SetSaveMediaFlag(std::int32_t) override {}
    void CachePropertyDesc(const PropertyDescription& desc) override { cached_ = desc; }

private:
    ov::fuzz::FuzzInput& in_;
    std::int32_t modelFlags_;
    bool propertyFlag_ = false;
    PropertyDescription cached_{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput in(data, size);
    const std::uint8_t mode = in.U8();
    const auto index = static_cast<std::uint16_t>(in.U16() % (kPropertyCount + 2));
    const std::int32_t modelFlags = in.U8();
    ScriptedCamera camera(in, modelFlags);

    PropertyRequestRecord request;
    std::memset(&request, 0, sizeof request);
    request.session = kOvDevCtrlSessionHandle;
    request.mode = mode & 1 ? kOvDevCtrlMode_Set : kOvDevCtrlMode_Get;
    if (request.mode == kOvDevCtrlMode_Set) {
        const auto fill = in.Bytes(sizeof request.property);
        if (!fill.empty()) std::memcpy(&request.property, fill.data(), fill.size());
    }
    request.property.index = index;
    const DeviceControlResult result = AccessDeviceProperty(request, &camera);

    if (request.mode == kOvDevCtrlMode_Get && DeviceControlSucceeded(result)) {
        std::array<std::uint8_t, 1024> out{};
        EncodePropertyValue(request.property, out, modelFlags);
    }
    return 0;
}

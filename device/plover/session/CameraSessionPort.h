#pragma once
// The camera session behind the property seam: what the device-property command and the event poll
// hand to AccessDeviceProperty (null when no session is open).
#include "device/plover/session/CameraSession.h"
#include "device/plover/property/PropertySession.h"

namespace ov::device {

class CameraSessionPort final : public PropertySession {
public:
    explicit CameraSessionPort(CameraSession& session) : session_(session) {}

    DeviceControlResult Transact(std::uint16_t operation, std::uint32_t parameter, std::span<std::uint8_t> data,
                                 std::uint32_t& transferred) override {
        PtpTransaction t;
        t.code = operation;
        t.params[0] = parameter;
        t.dataLength = static_cast<std::uint32_t>(data.size());
        t.data = data.data();
        const DeviceControlResult r = session_.Transact(t);
        transferred = DeviceControlSucceeded(r) ? t.dataLength : 0;
        return r;
    }
    std::int32_t ModelFlags() const override { return session_.ModelFlags(); }
    bool PropertyFlag() const override { return session_.PropertyFlag() != 0; }
    void SetPropertyFlag(bool on) override { session_.SetPropertyFlag(on ? 1 : 0); }
    void SetSaveMediaFlag(std::int32_t value) override { session_.SetSaveMediaFlag(value); }
    void CachePropertyDesc(const PropertyDescription& desc) override { session_.CachePropertyDesc(desc); }

private:
    CameraSession& session_;
};

}  // namespace ov::device

#pragma once
// A stand-in for OvDevCtrlEntry that the device object is bound to in tests: it keeps a copy of every
// record as it was sent and answers like a small camera layer (scriptable per command).
#include "device/plover/ResultWords.h"
#include "device/plover/object/IOvDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ov::test {

class FakeDevCtrl {
public:
    using Handler = std::function<std::uint32_t(void* record)>;

    struct Call {
        std::uint32_t command;
        std::vector<std::uint8_t> bytes;  // the record as sent
        template <class R>
        R As() const {
            R r;
            std::memset(&r, 0, sizeof(r));
            std::memcpy(&r, bytes.data(), std::min(sizeof(R), bytes.size()));
            return r;
        }
    };

    FakeDevCtrl() { current_ = this; }
    ~FakeDevCtrl() { current_ = nullptr; }

    static std::uint32_t Entry(std::uint32_t command, void* record) { return current_->Handle(command, record); }

    // Replaces the answer of one command.
    void On(std::uint32_t command, Handler handler) { handlers_[command] = std::move(handler); }
    // Makes one command fail with `word`.
    void Fail(std::uint32_t command, std::uint32_t word) {
        On(command, [word](void*) { return word; });
    }

    std::vector<Call> Of(std::uint32_t command) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.command == command) out.push_back(c);
        return out;
    }
    std::size_t Count(std::uint32_t command) const { return Of(command).size(); }

    std::vector<Call> calls;
    // The listed devices, by 1-based index, with their first identity text.
    std::map<std::int32_t, std::string> devices{{1, "OV-D850"}, {2, "OV-Z7"}};
    std::int32_t modelFlags = 1;
    // Whether the layer keeps a camera session: the default session open makes one, the session close ends
    // it, and the session value answers the layer's word for no session without it.
    bool layerSession = false;
    // The default answer of a command, for a handler that adds to it.
    std::uint32_t Answer(std::uint32_t command, void* record) { return Default(command, record); }
    // Property value read by command 10 (get) when no handler is set: index * 10 + 1.
    static std::int32_t DefaultValue(std::uint16_t index) { return index * 10 + 1; }

private:
    static std::size_t RecordSize(std::uint32_t command) {
        static const std::size_t sizes[] = {sizeof(ModuleOpenRecord),      0,
                                            sizeof(DeviceListRecord),      sizeof(SessionOpenRecord),
                                            sizeof(SessionCloseRecord),    sizeof(EventPollRecord),
                                            sizeof(CameraCommandRecord),   sizeof(ObjectInfoRecord),
                                            sizeof(ObjectDataRecord),      sizeof(DateTimeRecord),
                                            sizeof(PropertyRequestRecord), sizeof(SessionValueRecord),
                                            sizeof(ImagetoneDataRecord),   sizeof(QKHandlesRecord),
                                            sizeof(QKDescRecord),          sizeof(QKValueRecord),
                                            sizeof(QKDescRecord),          sizeof(QKValueRecord),
                                            sizeof(HandleEntryRecord),     sizeof(LiveViewBufferSizeRecord),
                                            sizeof(LensDataRecord)};
        return command < std::size(sizes) ? sizes[command] : 0;
    }

    std::uint32_t Handle(std::uint32_t command, void* record) {
        Call call{command, {}};
        if (record != nullptr) {
            auto* p = static_cast<const std::uint8_t*>(record);
            call.bytes.assign(p, p + RecordSize(command));
        }
        calls.push_back(std::move(call));
        auto it = handlers_.find(command);
        if (it != handlers_.end()) return it->second(record);
        return Default(command, record);
    }

    std::uint32_t Default(std::uint32_t command, void* record) {
        switch (command) {
        case kOvDevCtrl_GetDeviceList: {
            auto& list = *static_cast<DeviceListRecord*>(record);
            if (list.deviceIndex == 0) {
                list.deviceCount = static_cast<std::int32_t>(devices.size());
                int i = 0;
                for (const auto& [id, name] : devices) list.indices[i++] = id;
                return 0;
            }
            auto it = devices.find(list.deviceIndex);
            if (it == devices.end()) return 0x02F5009C;
            std::memset(list.texts, 0, sizeof(list.texts));
            std::memcpy(list.texts[0], it->second.data(),
                        std::min<std::size_t>(it->second.size(), kOvIdentityTextSize));
            return 0;
        }
        case kOvDevCtrl_OpenSession: {
            auto& open = *static_cast<SessionOpenRecord*>(record);
            open.session = kOvDevCtrlSessionHandle;
            open.modelFlags = modelFlags;
            layerSession = true;
            return 0;
        }
        case kOvDevCtrl_CloseSession:
            layerSession = false;
            return 0;
        case kOvDevCtrl_SessionValue:
            return layerSession ? 0 : device::kSessionValueNoSession;
        case kOvDevCtrl_DeviceProperty: {
            auto& request = *static_cast<PropertyRequestRecord*>(record);
            if (request.mode == kOvDevCtrlMode_Get) request.property.value = DefaultValue(request.property.index);
            return 0;
        }
        default:
            return 0;
        }
    }

    std::map<std::uint32_t, Handler> handlers_;
    static inline FakeDevCtrl* current_ = nullptr;
};

struct DeviceError {
    std::int32_t kind = 0, location = 0, detail = 0;
};

inline DeviceError LastError(IOvDevice* device) {
    DeviceError e;
    device->GetLastError(&e.kind, &e.location, &e.detail);
    return e;
}

// A device object bound to the fake entry and a layer state of its own.
class DeviceObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, CreateDevice(&device, &FakeDevCtrl::Entry, layer)); }
    void TearDown() override {
        if (device) device->Destroy();
    }
    void OpenLayer() { ASSERT_TRUE(device->Initialize(reinterpret_cast<void*>(0x400000))); }
    // Layer open and a session on `id`; the calls made on the way are forgotten.
    void OpenCamera(std::int32_t id = 1) {
        OpenLayer();
        std::int32_t flags = 0;
        ASSERT_TRUE(device->OpenSession(id, &flags, 0));
        fake.calls.clear();
    }
    DeviceValueRecord Record(std::int32_t id = 1) {
        DeviceValueRecord r;
        std::memset(&r, 0, sizeof(r));
        r.deviceId = id;
        return r;
    }

    FakeDevCtrl fake;
    DeviceLayerState layer;
    IOvDevice* device = nullptr;
};

}  // namespace ov::test

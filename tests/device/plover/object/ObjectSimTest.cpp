// The device object bound to the module's own OvDevCtrlEntry, with the simulated transport beside
// the executable: the layer opened and closed, cameras enumerated with a probe session, sessions
// counted, every property accessor walked and events handed out, all against simulated cameras.
#include "contracts/PtpCodes.h"
#include "tests/support/SimCameraTest.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/SessionCounter.h"
#include "device/plover/object/IOvDevice.h"
#include "device/plover/property/AllowedValues.h"
#include "device/plover/property/PropertyTable.h"
#include "device/property/PtpDataType.h"
#include "os/ModulePath.h"
#include "sim/model/CameraModel.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace ov;

namespace {

TEST(DeviceObjectSim, OpensAndClosesTheModulesDeviceLayer) {
    ov::device::ModuleState& layer = ov::device::ModuleState::Instance();
    ov::IOvDevice* device = nullptr;
    ASSERT_EQ(0, ov::CreateDevice(&device));
    ASSERT_NE(nullptr, device);

    ASSERT_TRUE(device->Initialize(GetModuleHandleW(nullptr)));
    EXPECT_TRUE(layer.IsOpen());
    EXPECT_TRUE(device->Initialize(GetModuleHandleW(nullptr)));  // already open: stays open
    EXPECT_TRUE(layer.IsOpen());

    EXPECT_TRUE(device->Terminate());
    EXPECT_FALSE(layer.IsOpen());
    std::int32_t kind = -1;
    device->GetLastError(&kind, nullptr, nullptr);
    EXPECT_EQ(0, kind);

    // Closed: the device list is empty without a device call, and the layer opens again.
    ov::DeviceListRecord list{};
    list.deviceCount = 3;
    EXPECT_TRUE(device->GetDeviceList(list));
    EXPECT_EQ(0, list.deviceCount);
    ASSERT_TRUE(device->Initialize(GetModuleHandleW(nullptr)));
    EXPECT_TRUE(layer.IsOpen());
    EXPECT_TRUE(device->Terminate());
    device->Destroy();
}

// The device object on the module's own layer, opened over the suite's plugged camera.
class DeviceObjectOnSim : public testsupport::SimCameraTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimCameraTest::SetUp());
        ASSERT_EQ(0, CreateDevice(&device));
        ASSERT_TRUE(device->Initialize(GetModuleHandleW(nullptr)));
        ASSERT_TRUE(device::ModuleState::Instance().IsOpen());
    }
    void TearDown() override {
        if (device) {
            device->Terminate();
            device->Destroy();
        }
    }

    std::int32_t LastKind() {
        std::int32_t kind = -1;
        device->GetLastError(&kind, nullptr, nullptr);
        return kind;
    }
    // Sessions name devices of the layer's list: the list is taken first, as the device control does.
    bool OpenFull(std::int32_t id = 1) {
        if (!device->EnumerateDevices(nullptr, nullptr)) return false;
        std::int32_t flags = 0;
        const bool opened = device->OpenSession(id, &flags, 0);
        if (!opened) ADD_FAILURE() << "open failed, kind " << LastKind();
        return opened;
    }

    IOvDevice* device = nullptr;
};

// ---- enumeration ---------------------------------------------------------------------------------------

struct Listed {
    std::vector<std::pair<std::int32_t, std::string>> devices;
    std::int32_t answer = 0;
};

std::int32_t Collect(std::int32_t id, const char* name, void* context) {
    auto* listed = static_cast<Listed*>(context);
    listed->devices.emplace_back(id, name ? name : "(null)");
    return listed->answer;
}

TEST_F(DeviceObjectOnSim, EnumerationListsEveryCameraByNameThroughAProbeThatLeavesTheCameraAlone) {
    const std::uint32_t second = sim.OvSimAddCamera(nullptr);
    ASSERT_NE(second, 0u);
    const std::uint32_t counter = device::SharedSessionCounter();
    const std::size_t mark = sim.Transactions().size();

    Listed listed;
    ASSERT_TRUE(device->EnumerateDevices(Collect, &listed));
    const std::vector<std::pair<std::int32_t, std::string>> expected{{1, "PLV10"}, {2, "PLV10"}};
    EXPECT_EQ(listed.devices, expected);
    // Each probe opens without the hand-over and closes keeping the camera: only the device info.
    EXPECT_EQ(CodesFrom(mark), (std::vector<std::uint16_t>{0x1001, 0x1001}));
    EXPECT_EQ(device::SharedSessionCounter(), counter);
    EXPECT_FALSE(device->IsDeviceOpen(1));
    EXPECT_FALSE(device->IsDeviceOpen(2));

    SourceNameRecord name{};
    name.deviceId = 2;
    std::strcpy(name.second, "stale");
    ASSERT_TRUE(device->GetDeviceName(name));
    EXPECT_STREQ(name.name, "PLV10");
    EXPECT_STREQ(name.second, "");

    // A camera gone by the next enumeration is forgotten; a callback's refusal becomes the error kind.
    ASSERT_TRUE(sim.OvSimRemoveCamera(second));
    listed = {};
    listed.answer = 42;
    EXPECT_FALSE(device->EnumerateDevices(Collect, &listed));
    EXPECT_EQ(listed.devices, (std::vector<std::pair<std::int32_t, std::string>>{{1, "PLV10"}}));
    EXPECT_EQ(LastKind(), 42);
    name.deviceId = 2;
    EXPECT_FALSE(device->GetDeviceName(name));
    EXPECT_EQ(LastKind(), 8);

    // The enumeration's probe leaves a session opened by the caller as it was.
    ASSERT_TRUE(OpenFull());
    listed = {};
    ASSERT_TRUE(device->EnumerateDevices(Collect, &listed));
    EXPECT_TRUE(device->IsDeviceOpen(1));
    EXPECT_EQ(device::SharedSessionCounter(), counter + 1);
    EXPECT_TRUE(device->CloseSession(1, 0));
    EXPECT_EQ(device::SharedSessionCounter(), counter);
}

// ---- sessions ------------------------------------------------------------------------------------------

TEST_F(DeviceObjectOnSim, OpensAreCountedPerSessionAndTheStatusIsReadAtOpen) {
    ASSERT_TRUE(sim.OvSimSetProperty(camera, 0xD102, 0x42));
    ASSERT_TRUE(device->EnumerateDevices(nullptr, nullptr));
    const std::uint32_t counter = device::SharedSessionCounter();
    const std::size_t mark = sim.Transactions().size();

    std::int32_t flags = -1;
    ASSERT_TRUE(device->OpenSession(1, &flags, 0));
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(device->GetDriverSessionHandle(1), 1);
    auto opened = CodesFrom(mark);
    ASSERT_GE(opened.size(), 3u);
    EXPECT_EQ(opened[0], 0x1001);
    EXPECT_EQ(opened[1], ov::ptp::op::kSetControlMode);
    EXPECT_EQ(device::SharedSessionCounter(), counter + 1);
    DeviceValueRecord status{};
    status.deviceId = 1;
    ASSERT_TRUE(device->GetDeviceStatus(status));
    EXPECT_EQ(status.value.current, 0x42);

    // The second open sends nothing and answers the flags of the first; one close keeps the session.
    const std::size_t second = sim.Transactions().size();
    flags = -1;
    ASSERT_TRUE(device->OpenSession(1, &flags, 0));
    EXPECT_EQ(flags, 1);
    ASSERT_TRUE(device->CloseSession(1, 0));
    EXPECT_TRUE(CodesFrom(second).empty());
    EXPECT_TRUE(device->IsDeviceOpen(1));
    DeviceValueRecord compression{};
    compression.deviceId = 1;
    EXPECT_TRUE(device->AccessProperty(DeviceAccessor::AccessCompressionSetting, compression, 0));

    // The matching close hands the camera back.
    const std::size_t last = sim.Transactions().size();
    ASSERT_TRUE(device->CloseSession(1, 0));
    using namespace ov::ptp::op;
    EXPECT_EQ(CodesFrom(last), (std::vector<std::uint16_t>{kChangeMonitorOff, kSetDevicePropValue, kSetControlMode}));
    EXPECT_EQ(device::SharedSessionCounter(), counter);
    EXPECT_FALSE(device->IsDeviceOpen(1));
    EXPECT_EQ(LastKind(), 3);
    EXPECT_FALSE(device->CloseSession(1, 0));
    EXPECT_FALSE(device->GetDeviceStatus(status));

    // A device that is not there fails the open with the layer's word.
    EXPECT_FALSE(device->OpenSession(7, &flags, 0));
    EXPECT_NE(LastKind(), 0);
    EXPECT_FALSE(device->IsDeviceOpen(7));
}

// ---- property accessors --------------------------------------------------------------------------------

constexpr std::uint16_t kPtpString = 0xFFFF;

bool IsExposureComp(std::uint16_t index) {
    return index == device::prop::kExposureBiasCompensation || index == device::prop::kMovieExposureComp;
}

const sim::PropertySpec* SimSpec(const device::PropertyEntry& e) {
    return e.code ? sim::DefaultCameraModel().FindProperty(e.code) : nullptr;
}

// The module's number for a camera value, by the property's value list (the value itself without one).
std::optional<std::int32_t> ModuleValueOf(std::uint16_t index, std::uint16_t type, const sim::PropValue& v) {
    std::int32_t module = 0;
    if (type == kPtpString) {
        if (!device::AllowedValues().Find(index)) return std::nullopt;
        if (!device::AllowedValues().LabelToModule(index, v.text.c_str(), module)) return std::nullopt;
        return module;
    }
    const bool isSigned = type == 0x0001 || type == 0x0003 || type == 0x0005 || type == 0x0007;
    const std::uint64_t number = isSigned ? static_cast<std::uint32_t>(static_cast<std::int32_t>(v.number))
                                          : static_cast<std::uint64_t>(v.number);
    if (!device::AllowedValues().Find(index)) return static_cast<std::int32_t>(number);
    if (!device::AllowedValues().CameraToModule(index, number, module)) return std::nullopt;
    return module;
}

// A value the camera's description allows, the table's limits let through, and that differs from
// the one read when the camera offers another.
std::optional<std::int32_t> ValueToWrite(const device::PropertyEntry& e, std::int32_t current) {
    if (IsExposureComp(e.index)) return current == 8 ? 0 : 8;
    const sim::PropertySpec* spec = SimSpec(e);
    if (!spec) return std::nullopt;
    std::vector<sim::PropValue> candidates;
    if (spec->form == 2) candidates = spec->values;
    if (spec->form == 1 && spec->step.number > 0)
        for (std::int64_t v = spec->minimum.number; v <= spec->maximum.number; v += spec->step.number)
            candidates.push_back(sim::PropValue::Num(v));
    candidates.push_back(spec->initial);
    std::optional<std::int32_t> fallback;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        auto module = ModuleValueOf(e.index, spec->dataType, *it);
        if (!module || (e.form == device::kFormValue && (*module < e.minimum || *module > e.maximum))) continue;
        if (*module != current) return module;
        fallback = module;
    }
    return fallback;
}

// The raw description of an index through the layer's own command, for comparison.
PropertyRequestRecord RawGet(std::uint16_t index) {
    PropertyRequestRecord r;
    std::memset(&r, 0, sizeof r);
    r.session = kOvDevCtrlSessionHandle;
    r.property.index = index;
    EXPECT_EQ(device::ModuleState::Instance().IsOpen(), true);
    return r;
}

extern "C" std::uint32_t OvDevCtrlEntry(std::uint32_t command, void* record);

std::string Describe(const PropertyAccessorRow& row) {
    return std::string(row.name) + " (slot " + std::to_string(row.slot) + ", index " +
           std::to_string(row.propertyIndex) + ")";
}

// The record against the layer's own reading of the same property, by the accessor's body.
void ExpectSameReading(const PropertyAccessorRow& row, const DeviceValueRecord& got) {
    PropertyRequestRecord raw = RawGet(row.propertyIndex);
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_DeviceProperty, &raw), 0u);
    const PropertyDescription& p = raw.property;
    switch (row.body) {
    case PropertyBody::Value:
        EXPECT_EQ(got.value.current, p.value);
        EXPECT_EQ(got.value.defaultValue, p.defaultValue);
        EXPECT_EQ(got.value.minimum, p.minimum);
        EXPECT_EQ(got.value.maximum, p.maximum);
        EXPECT_EQ(got.value.flag, p.getSet);
        break;
    case PropertyBody::List: {
        EXPECT_EQ(got.list.current, p.value);
        EXPECT_EQ(got.list.defaultValue, p.defaultValue);
        const std::int32_t count = std::min<std::int32_t>(p.count, kOvDeviceValueMaxList);
        ASSERT_EQ(got.list.count, count);
        for (std::int32_t i = 0; i < count; ++i) EXPECT_EQ(got.list.values[i], p.list.values[i]) << i;
        break;
    }
    case PropertyBody::String:
        EXPECT_EQ(got.text.length, p.list.textLength);
        EXPECT_EQ(std::string(got.text.text), std::string(p.list.text, p.list.textLength));
        break;
    case PropertyBody::Array:
        ASSERT_EQ(got.array.firstCount, p.arrays.currentCount);
        for (std::int32_t i = 0; i < got.array.firstCount; ++i) EXPECT_EQ(got.array.first[i], p.arrays.current[i]) << i;
        break;
    }
}

TEST_F(DeviceObjectOnSim, EveryPropertyAccessorReadsAndWritesItsPropertyOnTheCamera) {
    ASSERT_TRUE(OpenFull());
    int written = 0, tableReadOnly = 0, cameraReadOnly = 0, getOnly = 0;
    for (const PropertyAccessorRow& row : kPropertyAccessors) {
        SCOPED_TRACE(Describe(row));
        const auto accessor = static_cast<DeviceAccessor>(row.slot);
        const device::PropertyEntry* entry = device::FindPropertyEntry(row.propertyIndex);
        ASSERT_NE(entry, nullptr);

        DeviceValueRecord got{};
        got.deviceId = 1;
        ASSERT_TRUE(device->AccessProperty(accessor, got, 0)) << "kind " << LastKind();
        ExpectSameReading(row, got);

        const std::size_t before = sim.Transactions().size();
        DeviceValueRecord set = got;
        if (row.modes == AccessorModes::GetOnly) {
            // A get-only accessor reads whatever mode it is given.
            set = {};
            set.deviceId = 1;
            EXPECT_TRUE(device->AccessProperty(accessor, set, 1));
            for (std::uint16_t code : CodesFrom(before)) EXPECT_NE(code, ov::ptp::op::kSetDevicePropValue);
            ++getOnly;
            continue;
        }

        std::string text;
        switch (row.body) {
        case PropertyBody::String:
            text = "Obj " + std::to_string(row.slot);
            set.text.length = static_cast<std::int32_t>(text.size());
            std::memcpy(set.text.text, text.c_str(), text.size() + 1);
            break;
        case PropertyBody::Array:
            set.array.firstCount = 3;
            set.array.first[0] = row.slot & 0xFF;
            set.array.first[1] = 2;
            set.array.first[2] = 0xFF;
            break;
        default: {
            const std::int32_t current = row.body == PropertyBody::List ? got.list.current : got.value.current;
            const auto value = ValueToWrite(*entry, current);
            const std::int32_t chosen = value ? *value : current;
            if (row.body == PropertyBody::List)
                set.list.current = chosen;
            else
                set.value.current = chosen;
            break;
        }
        }

        const bool wrote = device->AccessProperty(accessor, set, 1);
        if (!entry->settable) {
            // Not settable in the property table: refused before the camera, as a bad value.
            EXPECT_FALSE(wrote);
            EXPECT_EQ(LastKind(), 3);
            EXPECT_EQ(sim.Transactions().size(), before);
            ++tableReadOnly;
            continue;
        }
        const sim::PropertySpec* spec = SimSpec(*entry);
        if (spec && !spec->settable) {
            // The camera's access-denied answer.
            EXPECT_FALSE(wrote) << "a write the camera refuses reported as success";
            EXPECT_EQ(LastKind(), 1);
            ++cameraReadOnly;
            continue;
        }
        ASSERT_TRUE(wrote) << "kind " << LastKind();
        ++written;
        DeviceValueRecord back{};
        back.deviceId = 1;
        ASSERT_TRUE(device->AccessProperty(accessor, back, 0));
        switch (row.body) {
        case PropertyBody::Value:
            EXPECT_EQ(back.value.current, set.value.current);
            break;
        case PropertyBody::List:
            EXPECT_EQ(back.list.current, set.list.current);
            break;
        case PropertyBody::String:
            EXPECT_EQ(std::string(back.text.text), text);
            break;
        case PropertyBody::Array:
            EXPECT_EQ(std::vector<std::int32_t>(back.array.first, back.array.first + back.array.firstCount),
                      (std::vector<std::int32_t>{row.slot & 0xFF, 2, 0xFF}));
            break;
        }
    }
    EXPECT_GT(written, 150);
    EXPECT_EQ(tableReadOnly, 2);  // slots 80 and 316
    EXPECT_GT(cameraReadOnly, 0);
    EXPECT_EQ(getOnly, 41);

    // Without a session every accessor fails as a bad value, before the layer is asked.
    ASSERT_TRUE(device->CloseSession(1, 0));
    const std::size_t before = sim.Transactions().size();
    for (const PropertyAccessorRow& row : kPropertyAccessors) {
        DeviceValueRecord r{};
        r.deviceId = 1;
        EXPECT_FALSE(device->AccessProperty(static_cast<DeviceAccessor>(row.slot), r, 0)) << Describe(row);
        EXPECT_EQ(LastKind(), 3) << Describe(row);
    }
    EXPECT_EQ(sim.Transactions().size(), before);
}

// ---- events --------------------------------------------------------------------------------------------

TEST_F(DeviceObjectOnSim, GetEventHandsOutTheCamerasEventsThenAnswersTrue) {
    ASSERT_TRUE(OpenFull());
    EventPollRecord record;
    std::memset(&record, 0, sizeof record);
    for (int i = 0; i < 16 && !device->GetEvent(1, record); ++i) {
    }  // whatever the open left behind

    // Nothing pending: true, and the record says it holds nothing.
    record.queuedBefore = 7;
    EXPECT_TRUE(device->GetEvent(1, record));
    EXPECT_EQ(record.queuedBefore, 0);

    // A property change raised by the camera comes out as the capability's change, with its value.
    ASSERT_TRUE(sim.OvSimSetProperty(camera, 0x5004, 4));  // compression, index 2
    DeviceValueRecord compression{};
    compression.deviceId = 1;
    ASSERT_TRUE(device->AccessProperty(DeviceAccessor::AccessCompressionSetting, compression, 0));
    std::memset(&record, 0, sizeof record);
    ASSERT_FALSE(device->GetEvent(1, record));
    EXPECT_EQ(record.eventKind, 98);
    EXPECT_EQ(record.param1, 0x8110);
    EXPECT_EQ(record.param2, compression.value.current);
    EXPECT_EQ(record.queuedBefore, 1);
    EXPECT_TRUE(device->GetEvent(1, record));
    EXPECT_EQ(record.queuedBefore, 0);

    // A queued camera event: the capture-complete event, translated by the table.
    ASSERT_TRUE(sim.OvSimQueueEvent(camera, 0x400D, 0, nullptr));
    std::memset(&record, 0, sizeof record);
    ASSERT_FALSE(device->GetEvent(1, record));
    EXPECT_EQ(record.eventKind, 128);
    EXPECT_EQ(record.param1, 1);
    EXPECT_EQ(record.queuedBefore, 1);
    EXPECT_TRUE(device->GetEvent(1, record));

    // The camera status changes: the session's flags follow, and a newly set bit 0 comes out as an error.
    DeviceValueRecord status{};
    status.deviceId = 1;
    ASSERT_TRUE(device->GetDeviceStatus(status));
    const std::int32_t was = status.value.current;
    ASSERT_TRUE(sim.OvSimSetProperty(camera, 0xD102, (was & ~1) ^ 0x02));
    std::memset(&record, 0, sizeof record);
    ASSERT_FALSE(device->GetEvent(1, record));
    EXPECT_EQ(record.eventKind, 98);
    EXPECT_EQ(record.param1, 0x31);
    EXPECT_EQ(record.param2, 1);
    EXPECT_TRUE(device->GetEvent(1, record));
    ASSERT_TRUE(device->GetDeviceStatus(status));
    EXPECT_EQ(status.value.current, (was & ~1) ^ 0x02);
    ASSERT_TRUE(sim.OvSimSetProperty(camera, 0xD102, ((was & ~1) ^ 0x02) | 1));
    std::memset(&record, 0, sizeof record);
    ASSERT_FALSE(device->GetEvent(1, record));
    EXPECT_EQ(record.eventKind, 11);
    EXPECT_EQ(record.queuedBefore, 1);
    EXPECT_TRUE(device->GetEvent(1, record));

    // A device without a session: the error is queued and handed out like an event.
    std::memset(&record, 0, sizeof record);
    EXPECT_FALSE(device->GetEvent(5, record));
    EXPECT_EQ(record.eventKind, 3);
    EXPECT_EQ(record.queuedBefore, 1);
    EXPECT_FALSE(device->PollEvents(5, 0));
    std::int32_t kind = 0, first = 0, second = 0;
    device->PopEvent(&kind, &first, &second);
    EXPECT_EQ(kind, 3);
    device->PopEvent(&kind, &first, &second);
    EXPECT_EQ(kind, 0);
}

}  // namespace

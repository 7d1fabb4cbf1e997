// Camlet's device object on a scripted OvDevCtrlEntry: sessions and their open counts, Destroy's end
// with a refused close, the accessor and command tables, the composites, the event translation (with
// the status-difference events), GetEvent, the device list and the class-to-kind table.
#include "device/curlew/session/SessionEventList.h"
#include "device/curlew/object/COvCamletDevice.h"
#include "device/curlew/object/DeviceClassToErrorKind.h"
#include "device/curlew/object/PropertyChangeIds.h"
#include "device/curlew/property/PropertyTable.h"
#include "device/curlew/ResultWords.h"
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace ov::curlew;

namespace {

// Every scripted open hands out this same handle, whichever device it is for, so a record that
// carries it shows that the session's handle was passed on.
constexpr std::int32_t kHandle = 1;

// What the scripted entry saw of one command.
struct Call {
    // The numbers are copied out of the record, because the record belongs to the caller and its
    // outputs are overwritten afterwards. For a command other than the camera and property
    // commands, a, b and c stay 0.
    std::uint32_t command;
    std::int32_t a = 0, b = 0, c = 0;  // sub-code, p1, p2; or mode, index, value
};

// Stands in for the control entry. The device is given a plain function pointer, which cannot
// carry an object, so Entry reaches its script through the static current; the fixture sets that
// pointer before the device exists and clears it after Destroy.
struct ScriptedEntry {
    std::vector<Call> calls;
    // An answer stays in force for each later call of its command until a test erases or
    // overwrites it.
    std::map<std::uint32_t, ov::DeviceControlResult> answers;  // per command; 0 unless named
    std::function<void(std::uint32_t, void*)> fill;             // fills a command's outputs
    static inline ScriptedEntry* current = nullptr;

    static ov::DeviceControlResult Entry(std::uint32_t command, void* record) {
        // There is no null check here, so current must be set for as long as a device can still
        // send commands, its Destroy included.
        ScriptedEntry& self = *current;
        Call call{command};
        if (command == ov::kOvDevCtrl_CameraCommand) {
            auto& r = *static_cast<CameraCommandRecord*>(record);
            call = {command, r.subCode, r.p1, r.p2};
        } else if (command == ov::kOvDevCtrl_DeviceProperty) {
            auto& r = *static_cast<PropertyRequestRecord*>(record);
            call = {command, r.mode, r.property.index, r.property.value};
        } else if (command == ov::kOvDevCtrl_OpenSession) {
            // The handle and the flags are written before the answer is looked up, so a test's
            // fill can still replace them.
            auto& r = *static_cast<SessionOpenRecord*>(record);
            r.session = kHandle;
            r.modelFlags = 2;
        }
        // The order matters. The call is logged first, with the values the device sent and even if
        // it is refused; then fill writes the outputs; the answer is looked up last, so fill may
        // choose the answer to the very call it is serving.
        self.calls.push_back(call);
        if (self.fill) self.fill(command, record);
        auto it = self.answers.find(command);
        return it == self.answers.end() ? 0 : it->second;
    }
    std::size_t Count(std::uint32_t command) const {
        std::size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise; refused calls are counted as well.
        for (const Call& c : calls) n += c.command == command;
        return n;
    }
};

class CamletDeviceTest : public ::testing::Test {
protected:
    // The script must be current before the device is created, since the device may call the entry
    // from then on.
    void SetUp() override {
        ScriptedEntry::current = &entry;
        ASSERT_EQ(CreateDevice(&device, &ScriptedEntry::Entry), 0);
        device->Initialize(GetThis());
    }
    // A test that destroys the device itself sets the pointer to null, which prevents a second
    // Destroy here. Destroy can still send a close through Entry, so current is cleared only
    // afterwards.
    void TearDown() override {
        if (device) device->Destroy();
        ScriptedEntry::current = nullptr;
    }
    // A made-up, non-null module handle.
    static void* GetThis() { return reinterpret_cast<void*>(0x400000); }
    std::int32_t Kind() {
        // Starts at -1, so a kind that was not written cannot pass for 0. The location and the
        // detail are not asked for, hence the null pointers.
        std::int32_t kind = -1;
        device->GetLastError(&kind, nullptr, nullptr);
        return kind;
    }
    // Empties the device's event queue from the oldest event on. PopEvent reports an empty queue
    // as event 0, which ends the loop and is not part of the result.
    std::vector<ModuleEvent> Drain() {
        std::vector<ModuleEvent> out;
        ModuleEvent e{};
        for (device->PopEvent(&e.event, &e.p1, &e.p2); e.event != 0; device->PopEvent(&e.event, &e.p1, &e.p2))
            out.push_back(e);
        return out;
    }
    // The next poll answers one session event.
    void ScriptPoll(std::int32_t kind, std::int32_t value, std::int32_t propertyValue = 0) {
        // The arguments are captured by value because the lambda outlives this call. It stays
        // installed, so each further poll answers the same event until fill is replaced. Kind 0
        // stands for an empty list and reports no queued events.
        entry.fill = [=](std::uint32_t command, void* record) {
            if (command != ov::kOvDevCtrl_PollEvents) return;
            auto& r = *static_cast<EventPollRecord*>(record);
            r.kind = kind;
            r.eventsQueued = kind ? 1 : 0;
            r.value = value;
            r.property.value = propertyValue;
        };
    }
    DeviceValueRecord Record() {
        DeviceValueRecord r{};
        r.deviceId = 1;
        return r;
    }

    ScriptedEntry entry;
    COvCamletDevice* device = nullptr;
};

}  // namespace

TEST(CamletDeviceObject, CreateDeviceAndTheKindOfEachResultClass) {
    // Without a place to put the device, creation answers kind 3 instead of writing through the
    // null pointer.
    EXPECT_EQ(CreateDevice(nullptr, nullptr), 3);
    // Pairs of result class and error kind. Several classes share a kind, as 10 and 11 both give
    // 32. Classes 23 and 0xFE both give 5, while 0x10000001 gives 7 just as class 1 does.
    const std::pair<std::uint32_t, std::int32_t> kinds[] = {
        {0, 0},   {1, 7},    {0x10000001, 7}, {2, 3},   {3, 3},   {4, 9},    {5, 9},   {6, 21},  {7, 70},
        {8, 114}, {9, 119},  {10, 32},        {11, 32}, {12, 11}, {13, 77},  {14, 121}, {15, 120}, {16, 122},
        {17, 25}, {18, 1},   {19, 22},        {20, 123}, {21, 124}, {22, 126}, {23, 5},  {0xFE, 5},
    };
    for (const auto& [cls, kind] : kinds) EXPECT_EQ(DeviceClassToErrorKind(cls), kind) << cls;
}

TEST_F(CamletDeviceTest, OpenCountsSendOneOpenAndOneCloseAndUnknownDevicesAreRefused) {
    std::int32_t flags = 0;
    // The 2 is the modelFlags value the scripted open wrote; it must reach both the caller's
    // variable and ModelFlags.
    ASSERT_TRUE(device->OpenSession(1, &flags));
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(device->ModelFlags(), 2);
    // The second open only raises the count from 1 to 2, and the flags pointer may be null.
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    EXPECT_EQ(entry.Count(ov::kOvDevCtrl_OpenSession), 1u);
    EXPECT_EQ(entry.Count(ov::kOvDevCtrl_DeviceProperty), 1u);  // the status read of the first open
    EXPECT_EQ(device->GetDriverSessionHandle(1), kHandle);

    // This close lowers the count from 2 to 1, so nothing is sent to the layer yet.
    EXPECT_TRUE(device->CloseSession(1));
    EXPECT_EQ(entry.Count(ov::kOvDevCtrl_CloseSession), 0u);
    // A refused close keeps the record and its count; the next one closes.
    entry.answers[ov::kOvDevCtrl_CloseSession] = 0x05F602A0;
    // The last holder's close is sent and refused. The count must stay at 1, or the session could
    // no longer be closed from here.
    EXPECT_FALSE(device->CloseSession(1));
    EXPECT_TRUE(device->IsDeviceOpen(1));
    entry.answers.erase(ov::kOvDevCtrl_CloseSession);
    EXPECT_TRUE(device->CloseSession(1));
    // Two closes were sent, the refused one and the accepted one; the first CloseSession of the
    // three sent none.
    EXPECT_EQ(entry.Count(ov::kOvDevCtrl_CloseSession), 2u);
    EXPECT_FALSE(device->IsDeviceOpen(1));
    EXPECT_EQ(Kind(), 3);

    DeviceValueRecord r = Record();
    // With the record gone, a property access, a camera command and a further close all fail, and
    // the last of them leaves kind 3.
    EXPECT_FALSE(device->AccessWhiteBalance(r, 0));
    EXPECT_FALSE(device->Capture(r));
    EXPECT_FALSE(device->CloseSession(1));
    EXPECT_EQ(Kind(), 3);
}

TEST_F(CamletDeviceTest, DestroyEndsThoughTheModuleRefusesEveryClose) {
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    // Device 1 now has a count of two, yet Destroy must not send a close for each holder.
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    ASSERT_TRUE(device->OpenSession(2, nullptr));
    entry.answers[ov::kOvDevCtrl_CloseSession] = 0x03F30027;  // the module closed already
    device->Destroy();
    // Keeps TearDown from destroying the device a second time.
    device = nullptr;
    // One attempt, of the layer's one session (the last opened); the other record's was replaced by it.
    EXPECT_EQ(entry.Count(ov::kOvDevCtrl_CloseSession), 1u);
}

TEST_F(CamletDeviceTest, EveryAccessorSendsItsPropertyWithItsMode) {
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    struct Row {
        bool (COvCamletDevice::*accessor)(DeviceValueRecord&, std::int32_t);
        std::uint16_t index;
        bool callerMode;
        bool text;
        const char* name;
    };
    // The rows come from the same macro list that names the accessors. The macro turns the mode
    // and body arguments into text and looks at the first letter: C marks an accessor that passes
    // the caller's mode on, S one that carries text.
    const Row rows[] = {
#define OV_TEST_ROW(name, property, body, mode) {&COvCamletDevice::name, prop::k##property, #mode[0] == 'C', #body[0] == 'S', #name},
        OV_CAMLET_DEVICE_ACCESSORS(OV_TEST_ROW)
#undef OV_TEST_ROW
    };
    // Pins the length of the list, so an accessor added or dropped has to be acknowledged here.
    ASSERT_EQ(std::size(rows), 112u);
    for (const Row& row : rows) {
        // Both modes are tried on each accessor, which shows that one without the caller's mode
        // still sends 0 when it is called with 1.
        for (std::int32_t mode : {0, 1}) {
            entry.calls.clear();
            DeviceValueRecord r = Record();
            r.value = 7;
            ASSERT_TRUE((device->*row.accessor)(r, mode)) << row.name;
            ASSERT_FALSE(entry.calls.empty()) << row.name;
            // Only the first call is compared, which leaves an accessor free to send further
            // commands after it.
            const Call& first = entry.calls.front();
            EXPECT_EQ(first.command, ov::kOvDevCtrl_DeviceProperty) << row.name;
            EXPECT_EQ(first.b, row.index) << row.name;
            EXPECT_EQ(first.a, row.callerMode ? mode : 0) << row.name << " mode " << mode;
            // The 7 from the record is expected only where a write really goes out, and not for
            // text rows, whose content is not this integer.
            if (first.a == 1 && !row.text) {
                EXPECT_EQ(first.c, 7) << row.name;
            }
        }
    }
}

TEST_F(CamletDeviceTest, CameraCommandsSendTheirSubCodesAndParameters) {
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    DeviceValueRecord r = Record();
    // Three different values, so that the expected columns show which field of the record each
    // command sends.
    r.p1 = 11;
    r.p2 = 22;
    r.objectHandle = 0x2F000005;
    struct Case {
        bool (COvCamletDevice::*op)(DeviceValueRecord&);
        std::int32_t subCode, p1, p2;
    };
    // A 0 where the record holds 11 or 22 means that the field is not passed on. Some pairs share
    // a sub-code and differ in p1: locking sends 5 with 1 and unlocking 5 with 0, whereas live
    // view starts with 0 and ends with 1. DeleteDramImage sends the object handle as p1.
    const Case cases[] = {
        {&COvCamletDevice::Capture, 0, 11, 22},           {&COvCamletDevice::AFCapture, 1, 11, 22},
        {&COvCamletDevice::TerminateCapture, 12, 11, 22}, {&COvCamletDevice::PreCapture, 2, 0, 0},
        {&COvCamletDevice::ContrastAF, 3, 11, 22},        {&COvCamletDevice::LockCamera, 5, 1, 0},
        {&COvCamletDevice::UnlockCamera, 5, 0, 0},        {&COvCamletDevice::CaptureDustImage, 6, 11, 22},
        {&COvCamletDevice::DeleteDramImage, 7, 0x2F000005, 22}, {&COvCamletDevice::StartLiveView, 8, 0, 0},
        {&COvCamletDevice::EndLiveView, 8, 1, 0},         {&COvCamletDevice::MFDrive, 4, 11, 22},
        {&COvCamletDevice::ChangeContrastAFArea, 9, 11, 22}, {&COvCamletDevice::DeleteCustomImagetone, 10, 11, 0},
        {&COvCamletDevice::StartMovieRecInCard, 11, 0, 0}, {&COvCamletDevice::EndMovieRecInCard, 11, 1, 0},
    };
    for (const Case& c : cases) {
        entry.calls.clear();
        ASSERT_TRUE((device->*c.op)(r)) << c.subCode;
        ASSERT_EQ(entry.calls.size(), 1u);
        EXPECT_EQ(entry.calls[0].command, ov::kOvDevCtrl_CameraCommand);
        EXPECT_EQ(entry.calls[0].a, c.subCode);
        EXPECT_EQ(entry.calls[0].b, c.p1) << c.subCode;
        EXPECT_EQ(entry.calls[0].c, c.p2) << c.subCode;
    }
    // The top byte of the word is its class: 0x0B is 11, which DeviceClassToErrorKind turns into
    // kind 32.
    entry.answers[ov::kOvDevCtrl_CameraCommand] = 0x0B000000;
    EXPECT_FALSE(device->Capture(r));
    EXPECT_EQ(Kind(), 32);
}

TEST_F(CamletDeviceTest, LensTypeIsCorrectedByTheLensIdentifier) {
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    struct Case {
        std::int32_t lens, value, expected;
    };
    // For lenses 149, 155 and 157 the results fit clearing 0x1183 and setting 0x2000: 0x3FFF
    // becomes 0x2E7C. For lens 100 they fit clearing 0x2183 and setting 0x1000: 0x0004 becomes
    // 0x1004. For lens 7 only 0x3000 is gone: 0x3183 becomes 0x0183.
    const Case cases[] = {{155, 0x0183, 0x2000}, {149, 0x3FFF, 0x2E7C}, {157, 0x0000, 0x2000},
                          {100, 0x2183, 0x1000}, {100, 0x0004, 0x1004}, {7, 0x3183, 0x0183}};
    for (const Case& c : cases) {
        entry.fill = [&](std::uint32_t command, void* record) {
            // The close sent by TearDown also passes through this lambda, when c no longer exists,
            // so other commands have to leave before c is touched.
            if (command != ov::kOvDevCtrl_DeviceProperty) return;
            auto& r = *static_cast<PropertyRequestRecord*>(record);
            // The lens identifier and the raw type are both read through the property command and
            // are told apart by the index alone.
            r.property.value = r.property.index == prop::kLensInfoD0E0 ? c.lens : c.value;
        };
        DeviceValueRecord r = Record();
        ASSERT_TRUE(device->GetLensType(r));
        EXPECT_EQ(r.value, c.expected) << c.lens << " " << c.value;
    }
}

TEST_F(CamletDeviceTest, SessionEventsBecomeModuleEvents) {
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    const std::uint16_t changed = prop::kWhiteBalance;
    struct Case {
        std::int32_t kind, value, propertyValue;
        std::vector<ModuleEvent> events;
    };
    // Each expected event is its number and two parameters. An object's handle travels in the
    // second; a property change has the capability id in the first and the value in the second.
    // Kinds 0 and 9 yield nothing. The abort has to stay last, because it ends the session the
    // other rows poll on.
    const Case cases[] = {
        {kEvent_ObjectQueued, 0x2F000001, 0, {{96, 0, 0x2F000001}}},
        {kEvent_PropertyChanged, changed, 5, {{98, 0x8118, 5}}},
        {kEvent_PropertyListChanged, changed, 5, {{110, 0x8118, 5}}},
        {kEvent_PropertyChanged, prop::kResetMenuBank, 1, {}},  // announces no capability
        {kEvent_PropertyChanged, prop::kBlinkingStatus, 3, {{98, 0x8323, 0x11111111}}},
        {kEvent_VendorC102, 0, 0, {{128, 0, 0}}},
        {kEvent_CaptureComplete, 0, 0, {{128, 0, 1}}},
        {kEvent_DirectObjectAdded, 0x58000003, 0, {{129, 0, 0x58000003}}},
        {kEvent_MovieRecordComplete, 4, 0, {{130, 0, 4}}},
        {0, 0, 0, {}},
        {9, 0, 0, {}},
        {kEvent_SessionAborted, 0, 0, {{99, 0, 0}}},
    };
    for (const Case& c : cases) {
        ScriptPoll(c.kind, c.value, c.propertyValue);
        // PollEvents answers true when the poll produced no event and false when there is
        // something to fetch.
        EXPECT_EQ(device->PollEvents(1, 0), c.events.empty()) << c.kind << " " << c.value;
        EXPECT_EQ(Drain(), c.events) << c.kind << " " << c.value;
    }
    // The aborted session keeps its record until the next open replaces it.
    ASSERT_NE(device->FindSessionRecord(1), nullptr);
    // The count drops to 0 while the record remains, so the next open sends a new open command
    // instead of just raising a count.
    EXPECT_EQ(device->FindSessionRecord(1)->open, 0);
    entry.fill = nullptr;
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    EXPECT_EQ(entry.Count(ov::kOvDevCtrl_OpenSession), 2u);
    EXPECT_EQ(device->FindSessionRecord(1)->open, 1);
}

TEST_F(CamletDeviceTest, StatusChangesAnnounceEachChangedBitAndAFaultFirst) {
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    std::int32_t kind = 0, location = 0, detail = 0;
    // The device compares a new status with the one it knew, here going from 0 to 0x01. This bit
    // is a fault, so kind 11 is recorded as the last error and queued ahead of the property event.
    ScriptPoll(kEvent_PropertyChanged, prop::kDeviceStatus, 0x01);
    EXPECT_FALSE(device->PollEvents(1, 0));
    device->GetLastError(&kind, &location, &detail);
    EXPECT_EQ(kind, 11);
    // The fault event must carry the same location and detail that GetLastError has just given.
    EXPECT_EQ(Drain(), (std::vector<ModuleEvent>{{11, location, detail}, {98, 0x8114, 0x7F000000}}));

    ScriptPoll(kEvent_PropertyChanged, prop::kDeviceStatus, 0x00);
    EXPECT_FALSE(device->PollEvents(1, 0));
    // Clearing the bit is a change too and announces the same capability, but no fault comes with
    // it.
    EXPECT_EQ(Drain(), (std::vector<ModuleEvent>{{98, 0x8114, 0x7F000000}}));

    // From 0 to 0x72 four bits change (0x40, 0x20, 0x10 and 0x02), and four events follow. They
    // are numbered 110 instead of 98 because the session event was a list change.
    ScriptPoll(kEvent_PropertyListChanged, prop::kDeviceStatus, 0x72);
    EXPECT_FALSE(device->PollEvents(1, 0));
    EXPECT_EQ(Drain(), (std::vector<ModuleEvent>{{110, 0x81BD, 0}, {110, 0x8144, 0}, {110, 0x31, 1}, {110, 0x8112, -1}}));
    // Unchanged flags are announced as any other property.
    EXPECT_FALSE(device->PollEvents(1, 0));
    EXPECT_EQ(Drain(), (std::vector<ModuleEvent>{{110, static_cast<std::int32_t>(*PropertyIndexToCapabilityId(prop::kDeviceStatus)), 0x72}}));
}

TEST_F(CamletDeviceTest, GetEventHandsOutTheOldestAndPollFailuresBecomeEvents) {
    // Filled with values none of the answers below uses, so that a field left unwritten would be
    // noticed.
    ModuleEventRecord out{-1, -1, 0xFFFF, -1};
    // No session: the error triple is the event.
    EXPECT_FALSE(device->GetEvent(1, out));
    EXPECT_EQ(out.hasEvent, 1);
    EXPECT_EQ(out.event, 3);

    ASSERT_TRUE(device->OpenSession(1, nullptr));
    ScriptPoll(0, 0);
    // True means that there was nothing to hand out; false comes with an event in the record, be
    // it a real one or an error.
    EXPECT_TRUE(device->GetEvent(1, out));
    EXPECT_EQ(out.hasEvent, 0);

    ScriptPoll(kEvent_DirectObjectAdded, 0x58000009);
    EXPECT_FALSE(device->GetEvent(1, out));
    EXPECT_EQ(out.hasEvent, 1);
    EXPECT_EQ(out.event, 129);
    EXPECT_EQ(out.p2, 0x58000009);

    // The word is split: class 5 becomes kind 9, which is the event number, and the low 24 bits,
    // 0xF602A0, become the second parameter.
    entry.answers[ov::kOvDevCtrl_PollEvents] = 0x05F602A0;
    EXPECT_FALSE(device->PollEvents(1, 0));
    const auto events = Drain();
    // The script still writes a direct object into the poll record. A refused poll must not
    // translate it, so the error is the only event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, 9);
    EXPECT_EQ(events[0].p2, 0xF602A0);
}

TEST_F(CamletDeviceTest, EnumerationListsTheDevicesInOrderAndStopsAtTheFirstRefusal) {
    entry.fill = [](std::uint32_t command, void* record) {
        if (command != ov::kOvDevCtrl_GetDeviceList) return;
        auto& r = *static_cast<ov::DeviceListRecord*>(record);
        // Index 0 asks for the list itself; a device's index asks for its text.
        if (r.deviceIndex == 0) {
            r.deviceCount = 2;
            r.indices[0] = 2;
            r.indices[1] = 1;
        } else {
            std::strcpy(r.texts[0], r.deviceIndex == 1 ? "CRL20" : "CRL50");
        }
    };
    std::vector<std::pair<std::int32_t, std::string>> seen;
    auto collect = [](std::int32_t id, const char* name, void* user) -> std::int32_t {
        static_cast<decltype(seen)*>(user)->emplace_back(id, name);
        // A result other than 0 from the callback refuses the device. It makes EnumerateDevices
        // fail, and the 44 becomes the kind of the last error.
        return id == 2 ? 44 : 0;
    };
    EXPECT_FALSE(device->EnumerateDevices(collect, &seen));
    // The layer listed 2 before 1, but the callback gets them in ascending order.
    EXPECT_EQ(seen, (decltype(seen){{1, "CRL20"}, {2, "CRL50"}}));
    EXPECT_EQ(Kind(), 44);
    ov::SourceNameRecord name{};
    name.deviceId = 2;
    ASSERT_TRUE(device->GetDeviceName(name));
    EXPECT_STREQ(name.name, "CRL50");
}

// The list says what is there: a count past the devices the layer kept leaves index 0, and a camera the
// layer can no longer describe (lost since it was listed) is left out, neither failing the list.
TEST_F(CamletDeviceTest, EnumerationLeavesOutWhatTheLayerCannotDescribe) {
    constexpr ov::DeviceControlResult kNoSuchDevice = 0x05F50010;
    std::vector<std::int32_t> described;
    entry.fill = [&](std::uint32_t command, void* record) {
        if (command != ov::kOvDevCtrl_GetDeviceList) return;
        auto& r = *static_cast<ov::DeviceListRecord*>(record);
        // Takes back the refusal given for device 3, which would otherwise also hit device 1. This
        // works because Entry looks up the answer only after fill has run.
        entry.answers[command] = 0;
        if (r.deviceIndex == 0) {
            r.deviceCount = 3;
            r.indices[0] = 3;  // lost since it was listed
            r.indices[1] = 0;  // counted, but not kept
            r.indices[2] = 1;
            return;
        }
        described.push_back(r.deviceIndex);
        // The text is still written for the refused device, so it has to be the result, not an
        // empty name, that leaves it out.
        if (r.deviceIndex == 3) entry.answers[command] = kNoSuchDevice;
        std::strcpy(r.texts[0], "CRL20");
    };
    std::vector<std::int32_t> seen;
    auto collect = [](std::int32_t id, const char*, void* user) -> std::int32_t {
        static_cast<std::vector<std::int32_t>*>(user)->push_back(id);
        return 0;
    };
    EXPECT_TRUE(device->EnumerateDevices(collect, &seen));
    EXPECT_EQ(seen, std::vector<std::int32_t>{1});
    EXPECT_EQ(described, (std::vector<std::int32_t>{3, 1})) << "index 0 is no device to describe";
}

// A session the camera aborted (a poll handed out the abort, or the layer's session value answers that the
// camera is gone) is closed on the layer at the next list or open, whatever its count. Every holder meets
// it cut off; the holders close it by its serial, which leaves the session opened anew under the same id
// alone, and that one is live.
TEST_F(CamletDeviceTest, ASessionCutOffIsClosedAtTheNextListOrOpenAndItsHoldersMeetIt) {
    auto list = [&] {
        std::vector<std::int32_t> seen;
        return device->EnumerateDevices([](std::int32_t, const char*, void*) -> std::int32_t { return 0; }, &seen);
    };
    // The four rounds share one device object, so each has to end with the device closed, and the
    // log is cleared to start the counts from zero.
    for (const bool polled : {true, false}) {
        for (const bool atList : {true, false}) {
            SCOPED_TRACE(std::string(polled ? "the abort polled" : "the session value answers gone") +
                         (atList ? ", then a list" : ", then an open"));
            entry.calls.clear();
            entry.answers.clear();
            entry.fill = nullptr;
            ASSERT_TRUE(device->OpenSession(1, nullptr));
            ASSERT_TRUE(device->OpenSession(1, nullptr));  // a second holder
            // Taken while the session is live: later the id alone would name the session opened
            // anew.
            const std::uint32_t cutOff = device->SessionSerial(1);
            ASSERT_EQ(device->SessionState(1, cutOff), ov::HeldSession::kLive);
            if (polled) {
                ScriptPoll(kEvent_SessionAborted, 0);
                EXPECT_FALSE(device->PollEvents(1, 0));
                Drain();
                entry.fill = nullptr;
                EXPECT_EQ(device->SessionState(1, cutOff), ov::HeldSession::kCut) << "at once, for every holder";
            } else {
                // Nothing is polled in this round, so the list or open that follows has to learn
                // of the loss by asking for the session value.
                entry.answers[ov::kOvDevCtrl_SessionValue] = kSessionCameraGone;
            }
            // Being cut off sends nothing by itself; the close waits for the next list or open.
            EXPECT_EQ(entry.Count(ov::kOvDevCtrl_CloseSession), 0u);

            if (atList) {
                EXPECT_TRUE(list());
            } else {
                ASSERT_TRUE(device->OpenSession(1, nullptr));
            }
            // From here on the layer must answer normally, or the new session would be taken for a
            // lost one as well.
            entry.answers.erase(ov::kOvDevCtrl_SessionValue);
            EXPECT_EQ(entry.Count(ov::kOvDevCtrl_CloseSession), 1u) << "the cut-off session was not closed";
            EXPECT_EQ(device->SessionState(1, cutOff), ov::HeldSession::kCut);
            // A list only closes the cut-off session. In the other rounds the open above has
            // already made the new one.
            if (atList) {
                ASSERT_TRUE(device->OpenSession(1, nullptr));
            }
            const std::uint32_t anew = device->SessionSerial(1);
            EXPECT_NE(anew, cutOff);
            EXPECT_EQ(device->SessionState(1, anew), ov::HeldSession::kLive);

            // Two holders opened the cut-off session, so exactly two closes by its serial succeed;
            // with the second it is forgotten and its state becomes kNone. None of these reaches
            // the layer, which closed that session before.
            EXPECT_TRUE(device->CloseSessionOf(1, cutOff));
            EXPECT_TRUE(device->CloseSessionOf(1, cutOff));
            EXPECT_FALSE(device->CloseSessionOf(1, cutOff));  // no holder left
            EXPECT_EQ(device->SessionState(1, cutOff), ov::HeldSession::kNone);
            EXPECT_EQ(entry.Count(ov::kOvDevCtrl_CloseSession), 1u) << "a holder's close ended the new session";
            EXPECT_EQ(device->SessionState(1, anew), ov::HeldSession::kLive);
            // The new session has a single holder, so this close is sent, as the second of the
            // round.
            ASSERT_TRUE(device->CloseSessionOf(1, anew));
            EXPECT_EQ(entry.Count(ov::kOvDevCtrl_CloseSession), 2u);
            EXPECT_FALSE(device->IsDeviceOpen(1));
        }
    }
}

// A holder whose calls learned that the camera is gone cuts the session for every other holder; the next
// open closes it on the layer and opens anew.
TEST_F(CamletDeviceTest, AHolderThatLearnsTheCameraIsGoneCutsTheSessionForEveryHolder) {
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    const std::uint32_t serial = device->SessionSerial(1);
    // A serial that does not match has no effect, so a holder of an earlier session cannot cut off
    // a later one under the same id.
    device->CutSession(1, serial + 1);  // not this session's serial: nothing
    EXPECT_EQ(device->SessionState(1, serial), ov::HeldSession::kLive);
    device->CutSession(1, serial);
    EXPECT_EQ(device->SessionState(1, serial), ov::HeldSession::kCut);
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    EXPECT_EQ(entry.Count(ov::kOvDevCtrl_CloseSession), 1u);
    // The first two opens shared one open command; the third one sent the second.
    EXPECT_EQ(entry.Count(ov::kOvDevCtrl_OpenSession), 2u);
    EXPECT_EQ(device->SessionState(1, device->SessionSerial(1)), ov::HeldSession::kLive);
}

TEST_F(CamletDeviceTest, DataOperationsCarryTheSessionAndTheirFields) {
    ASSERT_TRUE(device->OpenSession(1, nullptr));
    std::vector<ObjectDataRecord> reads;
    std::vector<std::int32_t> modes;
    entry.fill = [&](std::uint32_t command, void* record) {
        if (command == ov::kOvDevCtrl_ObjectData) {
            auto& r = *static_cast<ObjectDataRecord*>(record);
            // The record is copied before its length is changed, so reads holds what was sent
            // while the caller gets 12 back in place of 16.
            reads.push_back(r);
            r.length = 12;
        } else if (command == ov::kOvDevCtrl_DateTime) {
            modes.push_back(static_cast<DateTimeRecord*>(record)->mode);
        } else if (command == ov::kOvDevCtrl_SessionValue) {
            static_cast<SessionValueRecord*>(record)->value = 3;
        }
    };
    // Object data: p3 only for the vendor read, the offset only for the others.
    char buffer[16];
    for (std::int32_t type : {kObjectData_Part, kObjectData_VendorRead}) {
        DeviceValueRecord r = Record();
        r.objectHandle = 0x58000001;
        r.dataType = type;
        // Both p3 and the offset are set for both types, so that the field a type does not use is
        // seen to be sent as 0.
        r.p3 = 9;
        r.offset = 100;
        r.length = sizeof buffer;
        r.data = buffer;
        ASSERT_TRUE(device->ReadObjectData(r));
        EXPECT_EQ(r.length, 12u);
    }
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].session, kHandle);
    EXPECT_EQ(reads[0].p3, 0);
    EXPECT_EQ(reads[0].offset, 100u);
    EXPECT_EQ(reads[1].p3, 9);
    EXPECT_EQ(reads[1].offset, 0u);
    EXPECT_EQ(reads[1].data, buffer);

    DateTimeRecord clock{};
    EXPECT_TRUE(device->GetDateTime(1, clock));
    EXPECT_TRUE(device->SetDateTime(1, clock));
    // Reading and setting the clock use the same command and differ only in the mode, 0 and 1.
    EXPECT_EQ(modes, (std::vector<std::int32_t>{0, 1}));
    DeviceValueRecord lock = Record();
    // The lock state comes from the session value command, hence the scripted 3.
    ASSERT_TRUE(device->GetLockCamera(lock));
    EXPECT_EQ(lock.value, 3);
    WBPresetDataRecord preset{};
    ASSERT_TRUE(device->SetWBPresetData(1, preset));
    // The device writes the handle into the caller's own record, which was zeroed before the call.
    EXPECT_EQ(preset.session, kHandle);
    // Without a session nothing is sent.
    const std::size_t sent = entry.calls.size();
    // Device 2 was not opened, so the calls fail with kind 3 before the entry is reached.
    EXPECT_FALSE(device->GetDateTime(2, clock));
    EXPECT_FALSE(device->SetWBPresetData(2, preset));
    EXPECT_EQ(entry.calls.size(), sent);
    EXPECT_EQ(Kind(), 3);
}

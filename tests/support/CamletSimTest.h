#pragma once
// Host-level tests on the real module file and the simulated camera: the transport loaded and reset (kept
// loaded for the whole test, so the module's own load and unload do not reset the cameras), CamletB.tnx
// loaded with its TARNEntryPoint, and the camera plugged in for the system. Cameras are added by the test.
// Records opened through Open are closed again, last first, when the test ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "contracts/PtpCodes.h"
#include "contracts/TarnRecords.h"
#include "contracts/TarnTypes.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/PluggedCamera.h"
#include "tests/support/SimLibrary.h"

namespace ov::testsupport {

// Which module file drives which simulated camera: CamletB's plover by default.
struct SimFamily {
    const wchar_t* moduleFile = L"CamletB.tnx";
    const char* model = nullptr;        // the simulator's default model
    const wchar_t* plugOptions = L"";  // the device tool's options for the system's view
};

// The two module files, each with the camera family it drives.
inline constexpr SimFamily kPloverModule{};
inline constexpr SimFamily kCurlewModule{L"Camlet.tnx", "curlew", L"--model curlew"};

// Both module files: the cases of a test that runs on either.
struct ModuleCase {
    const char* name;
    SimFamily family;
};
inline const ModuleCase kBothModules[] = {
    {"CamletB", kPloverModule},
    {"Camlet", kCurlewModule},
};
inline std::string ModuleCaseName(const ::testing::TestParamInfo<ModuleCase>& info) { return info.param.name; }
// The name of a case of a test run with each module file's family.
inline std::string ModuleName(const ::testing::TestParamInfo<SimFamily>& info) {
    return info.param.model ? "Camlet" : "CamletB";
}

class CamletSimTest : public ::testing::Test {
protected:
    using Family = SimFamily;
    static constexpr Family kCurlew = kCurlewModule;

    // hostRef: what every command hands the completion procedure.
    explicit CamletSimTest(std::uint64_t hostRef = 0x77, SimFamily family = SimFamily{})
        : plugged_(family.plugOptions), family_(family), hostRef_(hostRef) {}

    void SetUp() override {
        ASSERT_TRUE(sim_.Load());
        ASSERT_TRUE(sim_.OvSimReset());
        ASSERT_TRUE(module_.LoadFromFolder(os::ThisModuleFolder(), family_.moduleFile));
        entry_ = module_.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName);
        ASSERT_NE(entry_, nullptr);
        ASSERT_TRUE(plugged_.PlugIn());
        hosttest::g_completions.clear();
        hosttest::g_events.clear();
    }
    void TearDown() override {
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) {
            if ((*it)->moduleRef != nullptr) Entry(*it, kOvTARNCommand_Close, 0, 0, 0);
        }
        opened_.clear();
        plugged_.Pull();
    }

    std::int32_t Entry(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                       std::uint64_t data) {
        return entry_(object, command, param, dataType, data, &hosttest::RecordCompletion, hostRef_);
    }
    // Opens a child (the module when parent is null); the record is closed at the end unless the test did.
    std::int32_t Open(TARNObjectRecord* parent, std::uint32_t id, TARNObjectRecord* record) {
        const std::int32_t result =
            Entry(parent, kOvTARNCommand_Open, id, kOvTARNDataType_ObjectPtr, hosttest::Ptr(record));
        if (result == 0) opened_.push_back(record);
        return result;
    }
    // Adds a camera to the simulator, into camera_.
    void AddCamera() {
        camera_ = sim_.OvSimAddCamera(family_.model);
        ASSERT_NE(camera_, 0u);
    }
    // Opens the module into moduleRecord_.
    void OpenModule() {
        moduleRecord_ = hosttest::BlankRecord(0x600D);
        ASSERT_EQ(Open(nullptr, 0, &moduleRecord_), 0);
    }
    // The one camera the module lists as its child.
    void OnlyCamera(std::uint32_t* id) {
        TARNEnumRecord children{};
        children.elements = id;
        ASSERT_EQ(Entry(&moduleRecord_, kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, hosttest::Ptr(&children)),
                  0);
        ASSERT_EQ(children.elementCount, 1u);
        ASSERT_EQ(
            Entry(&moduleRecord_, kOvTARNCommand_CapGetArray, 7, kOvTARNDataType_EnumPtr, hosttest::Ptr(&children)), 0);
    }
    // Opens the camera of that id as a source into source_.
    void OpenCamera(std::uint32_t id, std::uint64_t recordRef) {
        source_ = hosttest::BlankRecord(recordRef);
        ASSERT_EQ(Open(&moduleRecord_, id, &source_), 0);
    }
    // The camera handed back: no PTP session of it left open.
    void ExpectNoCameraSessionOpen() {
        OvSimCameraState state{};
        ASSERT_TRUE(sim_.OvSimGetCameraState(camera_, &state));
        EXPECT_FALSE(state.ptpSessionOpen);
    }
    // Installs the recording event procedure on the object, under this reference.
    void Listen(TARNObjectRecord* object, std::uint64_t procRef) {
        TARNCallbackRecord callback{reinterpret_cast<void*>(&hosttest::RecordEvent), procRef};
        ASSERT_EQ(Entry(object, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, hosttest::Ptr(&callback)), 0);
    }

    // A camera added and opened as source_ on the module, with the recording event procedure on the source.
    void OpenSourceOnNewCamera(std::uint64_t recordRef, std::uint64_t procRef) {
        ASSERT_NO_FATAL_FAILURE(AddCamera());
        ASSERT_NO_FATAL_FAILURE(OpenModule());
        std::uint32_t id = 0;
        ASSERT_NO_FATAL_FAILURE(OnlyCamera(&id));
        ASSERT_NO_FATAL_FAILURE(OpenCamera(id, recordRef));
        ASSERT_NO_FATAL_FAILURE(Listen(&source_, procRef));
    }

    // A copy of the module file in a folder without the transport still opens, lists no camera while
    // one is plugged in (and this program's folder holds a transport the search order would find),
    // steps and closes.
    void ExpectACopyAloneOpensAndListsNoCamera() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const std::wstring folder = std::wstring(temp) + L"ov_alone_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring copy = folder + L"\\" + family_.moduleFile;
        ASSERT_TRUE(CopyFileW((os::ThisModuleFolder() + L"\\" + family_.moduleFile).c_str(), copy.c_str(), FALSE));
        {
            os::Library alone;
            ASSERT_TRUE(alone.LoadAbsolute(copy));
            auto entry = alone.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName);
            ASSERT_NE(entry, nullptr);
            TARNObjectRecord module = hosttest::BlankRecord(0x0A10);
            ASSERT_EQ(entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, hosttest::Ptr(&module), nullptr, 0),
                      0);
            TARNEnumRecord children{};
            ASSERT_EQ(entry(&module, kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, hosttest::Ptr(&children), nullptr, 0),
                      0);
            EXPECT_EQ(children.elementCount, 0u);
            EXPECT_EQ(entry(&module, kOvTARNCommand_Async, 0, 0, 0, nullptr, 0), 0);
            EXPECT_EQ(entry(&module, kOvTARNCommand_Close, 0, 0, 0, nullptr, 0), 0);
        }
        DeleteFileW(copy.c_str());
        RemoveDirectoryW(folder.c_str());
    }

    // Adds the object to the camera, announced as new in its memory, and steps the source until the
    // module announces it to the host; its handle into *handle.
    void AnnounceObject(const OvSimObject& object, std::uint32_t* handle, int maxSteps = 40) {
        *handle = sim_.OvSimAddObject(camera_, &object, ov::ptp::ev::kObjectAddedInSdram);
        ASSERT_NE(*handle, 0u);
        bool announced = false;
        for (int step = 0; step < maxSteps && !announced; ++step) {
            ASSERT_EQ(Entry(&source_, kOvTARNCommand_Async, 0, 0, 0), 0);
            for (const hosttest::Event& e : hosttest::g_events)
                announced |= e.event == kOvTARNEvent_AddChild && e.data == *handle;
        }
        ASSERT_TRUE(announced);
    }

    // The host's procedures of a data object (its capabilities 2 and 4), called with that reference.
    struct DataProcedures {
        void* progress = nullptr;
        void* data = nullptr;
        std::uint64_t ref = 0;
    };
    // Opens the announced object of the source as *item and its data object of the child id (1 image,
    // 4 video, 8 thumbnail) as *data, both procedures installed; the completions so far are forgotten.
    void OpenDataObject(std::uint32_t handle, std::uint32_t dataChild, TARNObjectRecord* item, TARNObjectRecord* data,
                        const DataProcedures& procedures) {
        *item = hosttest::BlankRecord(0x17E);
        ASSERT_EQ(Open(&source_, handle, item), 0);
        ASSERT_NO_FATAL_FAILURE(OpenDataChild(item, dataChild, data, procedures));
    }
    // Opens the data object of the child id of an open item as *data, both procedures installed; the
    // completions so far are forgotten.
    void OpenDataChild(TARNObjectRecord* item, std::uint32_t dataChild, TARNObjectRecord* data,
                       const DataProcedures& procedures) {
        *data = hosttest::BlankRecord(0xDA);
        ASSERT_EQ(Open(item, dataChild, data), 0);
        TARNCallbackRecord progress{procedures.progress, procedures.ref};
        ASSERT_EQ(Entry(data, kOvTARNCommand_CapSet, 2, kOvTARNDataType_CallbackPtr, hosttest::Ptr(&progress)), 0);
        TARNCallbackRecord dataProc{procedures.data, procedures.ref};
        ASSERT_EQ(Entry(data, kOvTARNCommand_CapSet, 4, kOvTARNDataType_CallbackPtr, hosttest::Ptr(&dataProc)), 0);
        hosttest::g_completions.clear();
    }

    // Host Asyncs on the object until done() holds or the steps run out; answers done().
    template <class Done>
    bool StepUntil(TARNObjectRecord* object, int maxSteps, Done done) {
        for (int step = 0; step < maxSteps && !done(); ++step) Entry(object, kOvTARNCommand_Async, 0, 0, 0);
        return done();
    }

    // What the event procedure of that reference heard of one event, in order.
    static std::vector<std::uint64_t> EventData(std::uint32_t event, std::uint64_t procRef) {
        std::vector<std::uint64_t> data;
        for (const hosttest::Event& e : hosttest::g_events) {
            if (e.event == event && e.hostRef == procRef) data.push_back(e.data);
        }
        return data;
    }
    static std::vector<std::uint64_t> AddChildEvents(std::uint64_t procRef) {
        return EventData(kOvTARNEvent_AddChild, procRef);
    }
    // The results the completion procedure received for one command, in order.
    static std::vector<std::int32_t> Results(std::uint32_t command) {
        std::vector<std::int32_t> results;
        for (const hosttest::Completion& c : hosttest::g_completions) {
            if (c.command == command) results.push_back(c.result);
        }
        return results;
    }

    SimLibrary sim_;
    PluggedCamera plugged_;  // the system's view of the camera (the device tool)
    os::Library module_;
    TARNEntryPointProc entry_ = nullptr;
    std::uint32_t camera_ = 0;
    TARNObjectRecord moduleRecord_{};
    TARNObjectRecord source_{};

private:
    Family family_;
    std::uint64_t hostRef_;
    std::vector<TARNObjectRecord*> opened_;
};

}  // namespace ov::testsupport

// The three DLLs we ship, loaded and unloaded again and again in one process, each round running their
// code on this thread as a host does (a module opened and closed through TARNEntryPoint, the filter made
// and released through its class factory): the process keeps its handle count, its free TLS slots and
// its heap. A DLL whose runtime records the calling thread and never frees it at unload loses a thread
// handle, an event and a TLS slot a round, and the process dies once the TLS slots run out; a DLL that
// keeps what it made for the process (its device layer's state, the runtime's reserve for exceptions)
// loses tens of KiB a round, which a webcam application retrying a module every few seconds piles up.
#include "camfeed/FilterIds.h"
#include "contracts/TarnRecords.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "tools/bench/BusyHeapBlocks.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ov;

// The system's list of open handles, by process (what Wine answers when asked for this process's
// count, which it leaves at 0).
constexpr ULONG kSystemExtendedHandleInformation = 64;
struct SystemHandleEntry {
    void* object;
    ULONG_PTR processId;
    ULONG_PTR handle;
    ULONG access;
    USHORT creatorBackTraceIndex;
    USHORT objectTypeIndex;
    ULONG attributes;
    ULONG reserved;
};
struct SystemHandleList {
    ULONG_PTR count;
    ULONG_PTR reserved;
    SystemHandleEntry entries[1];
};
using QuerySystemInformationProc = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);

long HandlesInSystemList() {
    const auto query = reinterpret_cast<QuerySystemInformationProc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return -1;
    std::vector<unsigned char> buffer(1 << 20);
    for (int attempt = 0; attempt < 8; ++attempt) {
        ULONG needed = 0;
        const LONG status = query(kSystemExtendedHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == static_cast<LONG>(0xC0000004L)) {  // too small: the list grew
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
            continue;
        }
        if (status != 0) return -1;
        const auto* list = reinterpret_cast<const SystemHandleList*>(buffer.data());
        long mine = 0;
        for (ULONG_PTR i = 0; i < list->count; ++i)
            if (list->entries[i].processId == GetCurrentProcessId()) ++mine;
        return mine;
    }
    return -1;
}

long HandleCount() {
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count != 0) return static_cast<long>(count);
    return HandlesInSystemList();
}

// The TLS slots still free: taken until none is left, then given back.
int FreeTlsSlots() {
    std::vector<DWORD> taken;
    for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(slot);
    for (DWORD slot : taken) TlsFree(slot);
    return static_cast<int>(taken.size());
}

// The bytes of the busy blocks of every heap of the process; the walk itself allocates nothing.
long long HeapBusyBytes() {
    long long bytes = 0;
    ov::bench::ForEachBusyHeapBlock([&](std::uintptr_t, std::size_t size) { bytes += static_cast<long long>(size); });
    return bytes;
}

// OV_UNLOAD_ROUNDS asks for more (a thousand by hand); the default finds a leak of one handle a round.
int Rounds() {
    const char* asked = std::getenv("OV_UNLOAD_ROUNDS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 25;
}

struct Round {
    const wchar_t* file;
    // What runs between load and unload; false when the DLL did not answer as it should.
    std::function<bool(const os::Library&)> use;
};

void RecordCompletion(TARNObjectRecord*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t, std::uint64_t,
                      std::int32_t) {}

bool OpenAndCloseModule(const os::Library& lib) {
    const auto entry = lib.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName);
    if (!entry) return false;
    TARNObjectRecord module;
    std::memset(&module, 0, sizeof module);
    if (entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, reinterpret_cast<std::uintptr_t>(&module),
              &RecordCompletion, 0) != 0)
        return false;
    return entry(&module, kOvTARNCommand_Close, 0, 0, 0, &RecordCompletion, 0) == 0;
}

bool MakeAndReleaseFilter(const os::Library& lib) {
    using GetClassObjectProc = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using CanUnloadNowProc = HRESULT(STDAPICALLTYPE*)();
    const auto getClassObject = lib.Resolve<GetClassObjectProc>("DllGetClassObject");
    const auto canUnloadNow = lib.Resolve<CanUnloadNowProc>("DllCanUnloadNow");
    if (!getClassObject || !canUnloadNow) return false;
    IClassFactory* factory = nullptr;
    if (FAILED(getClassObject(camfeed::CLSID_OrvelLivefeed, IID_IClassFactory, reinterpret_cast<void**>(&factory))))
        return false;
    IUnknown* filter = nullptr;
    const HRESULT made = factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&filter));
    if (SUCCEEDED(made)) filter->Release();
    factory->Release();
    return SUCCEEDED(made) && canUnloadNow() == S_OK;
}

bool LoadUseUnload(const Round& round) {
    os::Library lib;
    if (!lib.LoadFromFolder(os::ThisModuleFolder(), round.file)) return false;
    return round.use(lib);
}

class DllUnload : public ::testing::TestWithParam<Round> {
protected:
    static void SetUpTestSuite() {
        // What a host has loaded long before it loads one of ours: the system DLLs ours import. Loaded
        // and unloaded with ours, some of Wine's leave handles of their own behind (its winmm's audio
        // drivers' registry keys).
        for (const wchar_t* system : {L"winmm.dll", L"user32.dll", L"gdi32.dll", L"setupapi.dll", L"advapi32.dll",
                                      L"ole32.dll", L"oleaut32.dll"})
            LoadLibraryW(system);
    }
};

TEST_P(DllUnload, LeavesTheHandleCountTheTlsSlotsAndTheHeapWhereTheyWere) {
    const Round& round = GetParam();
    // A first round leaves what stays for the process whatever loads it (system state made on first use).
    ASSERT_TRUE(LoadUseUnload(round));
    const long handles = HandleCount();
    const int slots = FreeTlsSlots();
    const long long bytes = HeapBusyBytes();
    ASSERT_GT(handles, 0);
    const int rounds = Rounds();
    for (int i = 0; i < rounds; ++i) ASSERT_TRUE(LoadUseUnload(round)) << "round " << i;
    // A DLL that keeps what it made for the process loses KiBs a round (the runtime's reserve for
    // exceptions is 73 KiB, a module's device-layer state 5.6 KiB); a KiB a round leaves the platform's
    // own bookkeeping room to move.
    EXPECT_LT(HeapBusyBytes() - bytes, rounds * 1024LL) << "heap bytes before: " << bytes;
    EXPECT_LT(HandleCount() - handles, rounds) << "handles before: " << handles;
    EXPECT_EQ(FreeTlsSlots(), slots);
}

std::string FileName(const ::testing::TestParamInfo<Round>& info) {
    std::string name;
    for (const wchar_t* c = info.param.file; *c; ++c)
        if (iswalnum(*c)) name += static_cast<char>(*c);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DllUnload,
                         ::testing::Values(Round{L"CamletB.tnx", &OpenAndCloseModule},
                                           Round{L"Camlet.tnx", &OpenAndCloseModule},
                                           Round{L"ovlivefeed.ax", &MakeAndReleaseFilter}),
                         FileName);

}  // namespace

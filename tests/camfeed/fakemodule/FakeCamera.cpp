// A stand-in camera-control module for the live-feed tests: one module object with one camera source
// that serves live view from the test's control block. A copy whose file name begins with "nocamera"
// has no camera; one whose name begins with "plugged" has one while the test has it plugged in. It holds
// the system's setup library while its module object is open, as the real modules do by their import
// (the copies of this file that stand for the filter's own file must not import it).
#include "FakeCameraControl.h"
#include "contracts/CapabilityIds.h"
#include "contracts/TarnRecords.h"
#include <cstring>
#include <string>

using namespace ov;

namespace {

// Answers the TARN commands of a camera module from a control block shared with the test. DllMain
// opens the block and reads from the file name whether this copy has a camera. TARNEntryPoint then
// passes each command to Execute, which tells module from source by the object record and hands
// source capabilities to SourceGet, SourceGetArray and SourceSet. A client opens the module with a
// null object first, then the source by its id. Arrays and enums are read in two steps: a Get
// describes the elements, a GetArray copies them into the caller's buffer.
constexpr std::uint32_t kSourceId = 0x10001;
HMODULE g_self = nullptr;
fakecam::Control* g_control = nullptr;
bool g_hasCamera = true;
bool g_plugged = false;  // a camera of its own, plugged in by the test
HMODULE g_deviceSetup = nullptr;

// The operations are a bit set, built from G, S and A below.
struct Cap {
    std::uint32_t id, type, operations;
};
constexpr std::uint32_t G = kOvTARNCapOperation_Get, S = kOvTARNCapOperation_Set, A = kOvTARNCapOperation_GetArray;
// CapCount answers 4 for this table, so the number must change with its entries.
const Cap kModuleCaps[] = {
    {0x0002, kOvTARNCapType_Callback, S},
    {0x0003, kOvTARNCapType_Callback, S},
    {0x0005, kOvTARNCapType_Callback, S},
    {0x0007, kOvTARNCapType_Enum, G | A},
};
// CapCount answers 7 for this table, or 6 when the test leaves LiveViewImageStatus out.
const Cap kSourceCaps[] = {
    {0x0002, kOvTARNCapType_Callback, S},
    {0x0003, kOvTARNCapType_Callback, S},
    {kOvCapId_LiveViewStatus, kOvTARNCapType_Unsigned, G | S},
    {kOvCapId_GetLiveViewImage, kOvTARNCapType_Array, G | A},
    {kOvCapId_LiveViewProhibit, kOvTARNCapType_Unsigned, G},
    {kOvCapId_LiveViewImageSize, kOvTARNCapType_Enum, G | A | S},
    {kOvCapId_LiveViewImageStatus, kOvTARNCapType_Enum, G},
};

// The module object lists its camera.
bool Listed() { return g_plugged ? g_control->pluggedIn != 0 : g_hasCamera && !g_control->hideCamera; }

// Live-view state of the one camera.
LONG g_status = 0;
// The count of 3 is repeated in SourceGet, SourceGetArray and the index limit in SourceSet, so all
// must change together.
const std::uint32_t kSizes[] = {1, 2, 3};

// A null object counts as the module, here and in Caps, so that count and table always match.
std::uint32_t CapCount(const TARNObjectRecord* object) {
    if (!object || object->objectType == kOvTARNObjectType_Module) return 4;
    return g_control->hasImageStatus ? 7 : 6;
}
const Cap* Caps(const TARNObjectRecord* object) {
    return !object || object->objectType == kOvTARNObjectType_Module ? kModuleCaps : kSourceCaps;
}

std::int32_t SourceGet(std::uint32_t cap, std::uint32_t type, void* data) {
    switch (cap) {
    case kOvCapId_LiveViewStatus: {
        if (type != kOvTARNDataType_UnsignedPtr) return -126;
        // Read once, so that a change by the test between the check and the use cannot let a
        // negative value through. With -1 the status last set by the client shows.
        LONG forced = g_control->forcedStatus;
        *static_cast<std::uint32_t*>(data) = static_cast<std::uint32_t>(forced >= 0 ? forced : g_status);
        return 0;
    }
    case kOvCapId_LiveViewProhibit:
        if (type != kOvTARNDataType_UnsignedPtr) return -126;
        *static_cast<std::uint32_t*>(data) = static_cast<std::uint32_t>(g_control->prohibit);
        return 0;
    case kOvCapId_GetLiveViewImage: {
        if (type != kOvTARNDataType_ArrayPtr) return -126;
        // A forced result leaves the caller's record untouched.
        if (g_control->pictureResult) return g_control->pictureResult;
        auto* record = static_cast<TARNArrayRecord*>(data);
        record->elementKind = kOvTARNArrayElement_Byte;
        // Only the size is given here: with pictureBytes 5000 the caller learns 5000 elements of 1
        // byte, and provides that buffer for SourceGetArray.
        record->elementCount = static_cast<std::uint32_t>(g_control->pictureBytes);
        record->elementSize = 1;
        record->bitsPerElement = 8;
        return 0;
    }
    case kOvCapId_LiveViewImageSize:
    case kOvCapId_LiveViewImageStatus: {
        if (type != kOvTARNDataType_EnumPtr) return -126;
        auto* record = static_cast<TARNEnumRecord*>(data);
        record->elementKind = kOvTARNEnumElement_Unsigned;
        record->elementSize = 4;
        record->elementCount = cap == kOvCapId_LiveViewImageSize ? 3 : 2;
        // The index is fixed: for the image size, 2 selects kSizes[2], which is 3. An index set by
        // the client is only recorded in imageSizeIndex and does not show here.
        record->currentIndex = cap == kOvCapId_LiveViewImageSize ? 2 : 1;
        return 0;
    }
    default:
        return -127;
    }
}

std::int32_t SourceGetArray(std::uint32_t cap, std::uint32_t type, void* data) {
    if (cap == kOvCapId_GetLiveViewImage && type == kOvTARNDataType_ArrayPtr) {
        auto* record = static_cast<TARNArrayRecord*>(data);
        const auto n = static_cast<std::uint32_t>(g_control->pictureBytes);
        // The test may have changed pictureBytes since the Get, so the room is checked again. The
        // product is taken in 64 bits because 65536 * 65536 would wrap to 0 in 32.
        if (static_cast<std::uint64_t>(record->elementCount) * record->elementSize < n || !record->data) return -124;
        std::memcpy(record->data, g_control->picture, n);
        // Counted after the copy, so refused reads do not show in pictureReads.
        InterlockedIncrement(&g_control->pictureReads);
        return 0;
    }
    if (cap == kOvCapId_LiveViewImageSize && type == kOvTARNDataType_EnumPtr) {
        auto* record = static_cast<TARNEnumRecord*>(data);
        void* elements = record->elements;
        if (record->elementCount < 3 || !elements) return -124;
        std::memcpy(elements, kSizes, sizeof(kSizes));
        return 0;
    }
    return -127;
}

// The type decides what data is: the value itself for Unsigned, a pointer to the caller's record
// for EnumPtr.
std::int32_t SourceSet(std::uint32_t cap, std::uint32_t type, std::uint64_t data) {
    if (cap == kOvCapId_LiveViewStatus && type == kOvTARNDataType_Unsigned) {
        // The value first: a test that sees the count grow reads the value written.
        g_control->lastLiveViewValue = static_cast<LONG>(data);
        InterlockedIncrement(&g_control->liveViewWrites);
        g_status = static_cast<LONG>(data);
        return 0;
    }
    if (cap == kOvCapId_LiveViewImageSize && type == kOvTARNDataType_EnumPtr) {
        auto* record = reinterpret_cast<TARNEnumRecord*>(static_cast<std::uintptr_t>(data));
        // Indexes 0 to 2 are valid; a refused one leaves imageSizeIndex as it was.
        if (record->currentIndex > 2) return -125;
        g_control->imageSizeIndex = static_cast<LONG>(record->currentIndex);
        return 0;
    }
    // Registering and clearing a callback both succeed, but nothing is stored, so this module
    // raises no events.
    if ((cap == 0x0002 || cap == 0x0003) && (type == kOvTARNDataType_CallbackPtr || type == kOvTARNDataType_Null))
        return 0;
    return -127;
}

std::int32_t Execute(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param, std::uint32_t type,
                     std::uint64_t data) {
    void* p = reinterpret_cast<void*>(static_cast<std::uintptr_t>(data));
    switch (command) {
    case kOvTARNCommand_Async:
        return 0;
    case kOvTARNCommand_Open: {
        auto* record = static_cast<TARNObjectRecord*>(p);
        if (type != kOvTARNDataType_ObjectPtr || !record) return -126;
        // No object yet means that the module itself is being opened.
        if (!object) {
            record->objectType = kOvTARNObjectType_Module;
            record->objectId = 0x8000;
            record->moduleRef = record;
            // The null check keeps one reference over repeated opens, matching the single
            // FreeLibrary at close.
            if (!g_deviceSetup) g_deviceSetup = LoadLibraryW(L"setupapi.dll");
            InterlockedIncrement(&g_control->moduleOpens);
            if (g_control->holdModuleOpen) {
                // Counted before the wait, so the test can see that an open is blocked. The wait
                // holds the calling thread until the test clears holdModuleOpen, and the open then
                // succeeds.
                InterlockedIncrement(&g_control->heldOpens);
                while (g_control->holdModuleOpen) Sleep(1);
            }
            return 0;
        }
        // Goes by g_hasCamera and not by Listed(), so a hidden or unplugged camera can still be
        // opened by its id.
        if (object->objectType != kOvTARNObjectType_Module || !g_hasCamera || param != kSourceId) return -117;
        record->objectType = kOvTARNObjectType_Source;
        record->objectId = kSourceId;
        record->moduleRef = record;
        InterlockedIncrement(&g_control->sourceOpens);
        return 0;
    }
    case kOvTARNCommand_Close:
        InterlockedIncrement(&g_control->closes);
        // The next source open starts again from live-view status 0.
        if (object && object->objectType == kOvTARNObjectType_Source) g_status = 0;
        if (object && object->objectType == kOvTARNObjectType_Module && g_deviceSetup) {
            FreeLibrary(g_deviceSetup);
            g_deviceSetup = nullptr;
        }
        return 0;
    case kOvTARNCommand_GetCapCount:
        *static_cast<std::uint32_t*>(p) = CapCount(object);
        return 0;
    case kOvTARNCommand_GetCapInfo: {
        // The caller must pass exactly the count that GetCapCount gave, as its buffer is filled to
        // that length.
        if (param != CapCount(object)) return -124;
        auto* out = static_cast<TARNCapInfoRecord*>(p);
        const Cap* caps = Caps(object);
        std::uint32_t n = 0;
        // i walks the table while n counts the records written, so a skipped entry leaves no gap.
        // With param 6 the loop ends after i = 5, before the optional last entry; the skip matters
        // once that entry stands earlier in the table.
        for (std::uint32_t i = 0; n < param; ++i) {
            if (caps == kSourceCaps && caps[i].id == kOvCapId_LiveViewImageStatus && !g_control->hasImageStatus)
                continue;
            out[n] = TARNCapInfoRecord{caps[i].id, caps[i].type, 0, caps[i].operations, {}};
            ++n;
        }
        return 0;
    }
    case kOvTARNCommand_CapGet:
        if (object && object->objectType == kOvTARNObjectType_Module) {
            if (param != 0x0007 || type != kOvTARNDataType_EnumPtr) return -127;
            auto* record = static_cast<TARNEnumRecord*>(p);
            record->elementKind = kOvTARNEnumElement_Unsigned;
            record->elementSize = 4;
            // A "plugged" copy follows pluggedIn alone; any other copy with a camera lists it
            // unless hideCamera is set.
            record->elementCount = Listed() ? 1 : 0;
            record->currentIndex = 0;
            return 0;
        }
        return SourceGet(param, type, p);
    case kOvTARNCommand_CapGetArray:
        if (object && object->objectType == kOvTARNObjectType_Module) {
            auto* record = static_cast<TARNEnumRecord*>(p);
            void* elements = record->elements;
            // Listed() is not asked again, so a camera that goes away after the Get still has its
            // id copied.
            if (param != 0x0007 || record->elementCount < 1 || !elements) return -124;
            const std::uint32_t id = kSourceId;
            std::memcpy(elements, &id, 4);
            return 0;
        }
        return SourceGetArray(param, type, p);
    case kOvTARNCommand_CapSet:
        if (object && object->objectType == kOvTARNObjectType_Module) return param <= 5 ? 0 : -127;
        return SourceSet(param, type, data);
    default:
        return -127;
    }
}

}  // namespace

extern "C" __declspec(dllexport) std::int32_t
    TARNEntryPoint(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                   std::uint64_t data, TARNCompletionCallback completion, std::uint64_t hostRef) {
    // Execute uses the control block without checking it, so nothing may pass here without one.
    // The completion is not called in this case.
    if (!g_control) return -127;
    std::int32_t result = Execute(object, command, param, dataType, data);
    // Called on the caller's thread before the return, for failures too, with the same result that
    // is returned.
    if (completion) completion(object, command, param, dataType, data, hostRef, result);
    return result;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_self = instance;
        g_control = fakecam::OpenControl();
        if (g_control) InterlockedIncrement(&g_control->loads);
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(instance, path, MAX_PATH);
        std::wstring name(path);
        // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the
        // whole name.
        name = name.substr(name.find_last_of(L"\\/") + 1);
        // rfind from position 0 can match only at the start: "nocamera2" gives 0, "my_nocamera"
        // gives npos and so has a camera. The comparison is case-sensitive.
        g_hasCamera = name.rfind(L"nocamera", 0) != 0;
        g_plugged = name.rfind(L"plugged", 0) == 0;
        // Includes "plugged" copies, whether or not their camera is plugged in at the time.
        if (g_control && g_hasCamera) InterlockedIncrement(&g_control->cameraLoads);
    }
    return TRUE;
}

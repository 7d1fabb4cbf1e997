/*
 * Searches a folder for a module file that can open a camera, and carries each candidate from
 * claim to release. A module is claimed, loaded and given its entry point; then its module object
 * is opened and, below it, the first source that will open. Each step needs the one before it, and
 * teardown runs in reverse: source, module object, library, claim. A failed load undoes
 * everything, while a failed open closes the objects alone, so the module can be tried again
 * without loading it.
 */
#include "camfeed/CameraModule.h"
#include "camfeed/CameraFeed.h"
#include "camfeed/InstanceShare.h"
#include "contracts/CapabilityIds.h"
#include <new>

namespace ov::camfeed {

namespace {

constexpr wchar_t kModulePattern[] = L"*.tnx";
constexpr wchar_t kModuleExtension[] = L".tnx";

void Debug(const char* text) { OutputDebugStringA(text); }

std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Case counts, and a name that is nothing but the extension is refused: "a.tnx" has 5 characters
// against 4, so its last 4 are compared, while ".tnx" fails the size test.
bool EndsWithModuleExtension(const std::wstring& name) {
    const std::wstring ext = kModuleExtension;
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

// For debug text only: a character outside ASCII becomes '?', so the result can't serve as a path.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

CameraModule::CameraModule(const void* owner) : owner_(owner) { client_.SetTakesPictures(false); }

CameraModule::~CameraModule() { Unload(); }

bool CameraModule::Load(const std::wstring& folder, const std::wstring& name) {
    const std::wstring path = folder + name;
    // Another instance of the filter in this process uses it, or waits for the camera it lost on it:
    // that camera is taken. Claimed before the load, so that such a module is never loaded here.
    if (!InstanceShare::Get().ClaimModule(path, owner_)) {
        Debug((Narrow(name) + " serves another instance of the filter.\n").c_str());
        return false;
    }
    // Set as soon as the claim is held, since Unload gives a claim back only for a path that isn't
    // empty; the failures below rely on that.
    path_ = path;
    // By full path; its dependencies only from its own folder and the system's.
    module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module_) {
        Debug((Narrow(name) + " cannot be opened.\n").c_str());
        Unload();
        return false;
    }
    auto entryPoint = reinterpret_cast<TARNEntryPointProc>(
        reinterpret_cast<void*>(GetProcAddress(module_, kOvTARNEntryPointName)));
    client_.SetEntryPoint(entryPoint);
    if (!entryPoint) {
        Debug("TARNEntryPoint cannot be found.\n");
        Unload();
        return false;
    }
    return true;
}

bool CameraModule::OpenCamera() {
    if (!client_.EntryPoint()) return false;
    // The share hears of the camera only after both opens succeed. A failure in either may leave a
    // node or a source behind, which CloseObjects clears.
    if (OpenModuleObject() && OpenFirstSource()) {
        InstanceShare::Get().CameraOpened(path_, owner_);
        return true;
    }
    CloseObjects();
    return false;
}

bool CameraModule::OpenModuleObject() {
    moduleNode_ = NewModuleNode(client_);
    if (!moduleNode_) {
        Debug("There is not enough memory.\n");
        return false;
    }
    if (client_.EntryPoint()(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(moduleNode_->record),
                             nullptr, 0) != 0) {
        Debug("Module object can't be opened.\n");
        // Nothing was opened: the node goes without a Close.
        DeleteObjectNode(moduleNode_);
        // Null keeps the CloseObjects call in OpenCamera from closing and deleting this node
        // again.
        moduleNode_ = nullptr;
        return false;
    }
    // From here on the object is open, so a failure leaves the node in place for OpenCamera to
    // close.
    if (!ListCapabilities(moduleNode_)) {
        Debug("Failed in enumeration of capabilities.\n");
        return false;
    }
    if (!InstallCallbacks(moduleNode_)) {
        Debug("Failed in setting a call back function.\n");
        return false;
    }
    // A module that doesn't list this capability as settable passes; only a refused set fails the
    // open.
    if (HasCapabilityOperation(moduleNode_, kOvCapId_ModuleMode, kOvTARNCapOperation_Set) &&
        !IssueCapSet(moduleNode_, kOvCapId_ModuleMode, kOvTARNDataType_Unsigned, 1)) {
        Debug("Failed in setting ModuleMode.\n");
        return false;
    }
    return true;
}

// Reads in two steps: the first get fills in the element count and size, the second fills a block
// allocated to match, so 3 ids take 12 bytes. On true the caller owns ids.elements and must delete
// it as an array of std::uint32_t.
bool CameraModule::ReadSourceIds(TARNEnumRecord& ids) {
    ids = TARNEnumRecord{};
    if (!IsListedAs(moduleNode_, kOvCapId_Children, kOvTARNCapType_Enum, kOvTARNCapOperation_Get)) return false;
    if (!IssueCapGet(moduleNode_, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&ids)) || ids.elementSize != 4)
        return false;
    if (ids.elementCount == 0) {
        Debug("There is no Source object.\n");
        return false;
    }
    auto* block = new (std::nothrow) std::uint32_t[ids.elementCount];
    if (!block) return false;
    ids.elements = block;
    if (!IssueCapGetArray(moduleNode_, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&ids))) {
        delete[] block;
        ids.elements = nullptr;
        return false;
    }
    return true;
}

// Tries the ids in the module's order and stops at the first that opens. With ids 7 and 9, if 7
// fails it is closed, 9 is tried, and sourceId_ ends as 9.
bool CameraModule::OpenFirstSource() {
    TARNEnumRecord ids{};
    if (!ReadSourceIds(ids)) return false;
    void* elements = ids.elements;  // unaligned in the record
    const auto* list = static_cast<const std::uint32_t*>(elements);
    bool opened = false;
    for (std::uint32_t i = 0; i < ids.elementCount && !opened; ++i) {
        if (sourceId_) CloseSource();
        sourceId_ = list[i];
        // The module may have announced the source already while it opened.
        if (FindChildNode(moduleNode_, static_cast<std::int32_t>(sourceId_)) ||
            OpenChildObject(moduleNode_, static_cast<std::int32_t>(sourceId_)))
            opened = true;
    }
    delete[] list;
    // sourceId_ still holds the last id that failed; this clears it.
    if (!opened) CloseSource();
    return opened;
}

void CameraModule::CloseSource() {
    if (sourceId_ && moduleNode_ && client_.EntryPoint())
        CloseChildObject(moduleNode_, static_cast<std::int32_t>(sourceId_));
    sourceId_ = 0;
}

// Looked up by id on each call, not cached, because the module may remove the node while the
// camera is in use.
ObjectNode* CameraModule::SourceNode() const {
    return moduleNode_ && sourceId_ ? FindChildNode(moduleNode_, static_cast<std::int32_t>(sourceId_)) : nullptr;
}

// The source goes first because closing it needs the module node. A second call finds nothing left
// to close.
void CameraModule::CloseObjects() {
    CloseSource();
    if (moduleNode_) {
        if (client_.EntryPoint() && !CloseObjectTree(moduleNode_)) Debug("Module object can not be closed.\n");
        // Whatever could not be closed goes with the module.
        DeleteObjectNode(moduleNode_);
        moduleNode_ = nullptr;
    }
}

// Closing the objects calls into the module, so it comes before the entry point is cleared and the
// library freed. Each step checks what exists, so this also serves a half-finished Load and a
// repeated call.
void CameraModule::Unload() {
    CloseObjects();
    client_.SetEntryPoint(nullptr);
    if (module_) {
        if (!FreeLibrary(module_)) OutputSystemErrorText(GetLastError());
        module_ = nullptr;
    }
    // Given up once unloaded: an instance that takes it next loads it afresh.
    if (!path_.empty()) {
        InstanceShare::Get().ReleaseModule(path_, owner_);
        path_.clear();
    }
}

// On success with the kept module, ownership moves to the caller and kept becomes null. keptOnly
// has effect only while kept is set; without a kept module the folder is searched.
std::unique_ptr<CameraModule> FindCamera(const std::wstring& folder, const void* owner,
                                         std::unique_ptr<CameraModule>& kept, bool keptOnly) {
    if (kept) {
        if (kept->OpenCamera()) return std::move(kept);
        if (keptOnly) return nullptr;
    }
    if (folder.empty()) return nullptr;
    WIN32_FIND_DATAW entry{};
    HANDLE find = FindFirstFileW((folder + kModulePattern).c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        Debug("Module not found.\n");
        return nullptr;
    }
    std::unique_ptr<CameraModule> found;
    do {
        const std::wstring name = entry.cFileName;
        // The pattern also matches longer extensions (".tnx1", ".tnxold"): only ".tnx" itself counts.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !EndsWithModuleExtension(name)) continue;
        // Already tried above and still claimed. The continue goes to the loop's condition, which
        // fetches the next file.
        if (kept && kept->Path() == folder + name) continue;
        std::unique_ptr<CameraModule> module(new (std::nothrow) CameraModule(owner));
        if (!module) {
            Debug("There is not enough memory.\n");
            break;
        }
        // A module that fails is destroyed at the end of this pass, so it is unloaded and its
        // claim released before the next file is tried.
        if (module->Load(folder, name) && module->OpenCamera()) found = std::move(module);
    } while (!found && FindNextFileW(find, &entry));
    FindClose(find);
    return found;
}

}  // namespace ov::camfeed

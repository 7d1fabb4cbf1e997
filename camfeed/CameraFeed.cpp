#include "camfeed/CameraFeed.h"
#include "camfeed/DeviceChangeWindow.h"
#include "contracts/CapabilityIds.h"
#include "camfeed/FeedNames.h"
#include "camfeed/ImageSizeSetting.h"
#include "camfeed/InstanceShare.h"
#include "camfeed/LiveViewPicture.h"
#include "camfeed/client/ModuleClient.h"
#include "contracts/TarnResults.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

namespace ov::camfeed {

namespace {

using Guard = ov::os::LockGuard<ov::os::CriticalSection>;

constexpr std::uint32_t kLiveViewOff = 0;
constexpr std::uint32_t kLiveViewOnFirstFamily = 1;
constexpr std::uint32_t kLiveViewOn = 3;
constexpr std::uint32_t kLiveViewOther = 4;

constexpr wchar_t kModulePattern[] = L"*.tnx";
constexpr wchar_t kDeviceSetupLibrary[] = L"setupapi.dll";
constexpr wchar_t kModuleExtension[] = L".tnx";

void Debug(const char* text) { OutputDebugStringA(text); }

std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Looks for a mutex another application holds; closes it again at once.
bool MutexExists(const char* name) {
    HANDLE h = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name);
    if (!h) return false;
    CloseHandle(h);
    char line[160];
    std::snprintf(line, sizeof(line), "Mutex %s already exists: another application uses the camera.\n", name);
    Debug(line);
    return true;
}

bool EndsWithModuleExtension(const std::wstring& name) {
    const std::wstring ext = kModuleExtension;
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

std::wstring SystemFolder() {
    wchar_t path[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

bool OtherApplicationsAbsent() { return !MutexExists(kUtilityMutexName) && !MutexExists(kViewerMutexName); }

void OutputSystemErrorText(DWORD code) {
    char* text = nullptr;
    DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0, nullptr);
    if (n && text) Debug(text);
    if (text) LocalFree(text);
}

bool CCameraFeed::Initialize(HINSTANCE instance) {
    instance_ = instance;
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(instance, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
        Debug("Cannot get module path.\n");
        return false;
    }
    std::wstring full(path, n);
    size_t cut = full.find_last_of(L"\\/");
    if (cut == std::wstring::npos) {
        Debug("Cannot get module path.\n");
        return false;
    }
    folder_ = full.substr(0, cut + 1);
    if (!deviceSetup_.LoadFromFolder(SystemFolder(), kDeviceSetupLibrary)) Debug("setupapi.dll cannot be loaded.\n");
    client_.SetTakesPictures(false);
    Guard guard(lock_);
    initialized_ = true;
    // The first try, also beside another instance that streams: a new instance may find a camera of
    // another family.
    releasesSeen_ = InstanceShare::Get().ModuleReleases();
    const OpenResult result = OpenCamera();
    // Nothing hears device changes yet: the first retry comes after the short pause.
    if (result != OpenResult::kOpened) schedule_.Tried(GetTickCount(), {result == OpenResult::kNoCamera, false, false});
    // Its window hears device changes from now on, also while a camera streams: one heard when the camera
    // is lost tells a pulled camera from a failed link.
    if (retryRequest_.IsValid()) retry_.Start([this] { RetryLoop(); });
    return true;
}

CCameraFeed::~CCameraFeed() {
    StopRetries();
    InstanceShare::Get().GiveUpLostCameras(this);
}

CCameraFeed::OpenResult CCameraFeed::OpenCamera() {
    // Both run, in this order: the mutexes are taken even while another application is seen.
    const bool absent = OtherApplicationsAbsent();
    const bool held = TakeMutexes();
    if (!absent || !held) return OpenResult::kInUse;
    return LoadCameraModule() ? OpenResult::kOpened : OpenResult::kNoCamera;
}

void CCameraFeed::ScheduleRetry() {
    // A device arrived, or an instance that gave up a module with its camera may have left that camera to
    // take (this one's own tries give modules up without one, and never count).
    if (retriesEnded_.load()) return;
    InstanceShare& share = InstanceShare::Get();
    const std::uint32_t now = GetTickCount();
    const bool woken = deviceChanged_.load() || share.ModuleReleases() != releasesSeen_;
    if (!retry_.IsRunning()) {
        // Initialize starts it; again here, should it have ended or failed to start, once a try could be
        // due, also beside another instance's camera, where no try may be due for long: it lives until the
        // feed goes, and its window must be there to hear a camera arrive.
        if (!schedule_.Due(now, woken, false)) return;
        if (!retryRequest_.IsValid() || !retry_.Start([this] { RetryLoop(); })) {
            schedule_.Tried(now, {false, false, false});
            return;
        }
    }
    if (!schedule_.Due(now, woken, share.OtherHasCamera(this, now))) return;
    requestGeneration_ = generation_;
    retrying_ = true;
    retryRequest_.Set();
}

void CCameraFeed::RetryLoop() {
    // Hears device changes on a thread of its own, also while a try here takes seconds.
    DeviceChangeWindow window(instance_, deviceChanged_);
    const HANDLE request = retryRequest_.Get();
    while (!retriesEnded_.load()) {
        // Windows a module made on this thread are served between the tries.
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &request, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) {
            RetryOpen(window.IsOpen());
        } else if (woke == WAIT_OBJECT_0 + 1) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        } else {
            break;  // the next due retry starts the thread again
        }
    }
    retrying_ = false;
}

void CCameraFeed::RetryOpen(bool hearsDeviceChanges) {
    // A device change heard during a try may have come after the modules looked (the camera appeared
    // meanwhile): another try follows right after it, not after the pause.
    bool again = true;
    while (again) {
        Guard guard(lock_);
        again = false;
        // A close since the request (the graph stopped) or the end of the retries: nothing to open; the
        // close made the next frame ask again.
        if (requestGeneration_ == generation_ && !retriesEnded_.load() && !sourceId_) {
            // A change heard from here on may come too late for this try: it calls for the next one.
            const bool changed = deviceChanged_.exchange(false);
            releasesSeen_ = InstanceShare::Get().ModuleReleases();
            const OpenResult result = OpenCamera();
            schedule_.Tried(GetTickCount(), {result == OpenResult::kNoCamera, hearsDeviceChanges, changed});
            requestGeneration_ = generation_;
            again = deviceChanged_.load();
        }
    }
    retrying_ = false;
}

void CCameraFeed::StopRetries() {
    retriesEnded_ = true;
    retryRequest_.Set();
    retry_.Join();
}

bool CCameraFeed::TakeMutexes() { return InstanceShare::Get().TakeMutexes(this); }

void CCameraFeed::CloseMutexes() {
    Guard guard(lock_);
    InstanceShare::Get().ReleaseMutexes(this);
}

bool CCameraFeed::LoadCameraModule() {
    if (folder_.empty()) return false;
    WIN32_FIND_DATAW entry{};
    HANDLE find = FindFirstFileW((folder_ + kModulePattern).c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        Debug("Module not found.\n");
        return false;
    }
    bool opened = false;
    do {
        const std::wstring name = entry.cFileName;
        // The pattern also matches longer extensions (".tnx1", ".tnxold"): only ".tnx" itself counts.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !EndsWithModuleExtension(name)) continue;
        // Another instance of the filter in this process uses it, or waits for the camera it lost on it:
        // that camera is taken.
        const std::wstring path = folder_ + name;
        if (!InstanceShare::Get().ClaimModule(path, this, GetTickCount())) {
            Debug((Narrow(name) + " serves another instance of the filter.\n").c_str());
            continue;
        }
        modulePath_ = path;
        // By full path; its dependencies only from its own folder and the system's.
        module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module_) {
            Debug((Narrow(name) + " cannot be opened.\n").c_str());
            CloseModule();
            continue;
        }
        auto entryPoint = reinterpret_cast<TARNEntryPointProc>(
            reinterpret_cast<void*>(GetProcAddress(module_, kOvTARNEntryPointName)));
        client_.SetEntryPoint(entryPoint);
        if (!entryPoint) {
            Debug("TARNEntryPoint cannot be found.\n");
            CloseModule();
            continue;
        }
        if (OpenModuleObject() && OpenFirstSource()) {
            InstanceShare::Get().CameraOpened(modulePath_, this);
            opened = true;
            break;
        }
        CloseModule();
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return opened;
}

bool CCameraFeed::OpenModuleObject() {
    moduleNode_ = NewModuleNode(client_);
    if (!moduleNode_) {
        Debug("There is not enough memory.\n");
        return false;
    }
    if (client_.EntryPoint()(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(moduleNode_->record), nullptr,
                     0) != 0) {
        Debug("Module object can't be opened.\n");
        // Nothing was opened: the node goes without a Close.
        DeleteObjectNode(moduleNode_);
        moduleNode_ = nullptr;
        return false;
    }
    if (!ListCapabilities(moduleNode_)) {
        Debug("Failed in enumeration of capabilities.\n");
        return false;
    }
    if (!InstallCallbacks(moduleNode_)) {
        Debug("Failed in setting a call back function.\n");
        return false;
    }
    if (HasCapabilityOperation(moduleNode_, kOvCapId_ModuleMode, kOvTARNCapOperation_Set) &&
        !IssueCapSet(moduleNode_, kOvCapId_ModuleMode, kOvTARNDataType_Unsigned, 1)) {
        Debug("Failed in setting ModuleMode.\n");
        return false;
    }
    return true;
}

void CCameraFeed::CloseSource() {
    liveViewStarted_ = false;
    rearm_ = true;
    if (sourceId_) CloseChildObject(moduleNode_, static_cast<std::int32_t>(sourceId_));
    sourceId_ = 0;
}

bool CCameraFeed::ReadSourceIds(TARNEnumRecord& ids) {
    ids = TARNEnumRecord{};
    if (!IsListedAs(moduleNode_, kOvCapId_Children, kOvTARNCapType_Enum, kOvTARNCapOperation_Get)) return false;
    if (!IssueCapGet(moduleNode_, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&ids)) ||
        ids.elementSize != 4)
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

bool CCameraFeed::OpenFirstSource() {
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
    if (!opened) CloseSource();
    return opened;
}

ObjectNode* CCameraFeed::SourceNode() const {
    return moduleNode_ ? FindChildNode(moduleNode_, static_cast<std::int32_t>(sourceId_)) : nullptr;
}

bool CCameraFeed::WriteLiveViewMode(ObjectNode* source, std::uint32_t value) {
    std::uint32_t current = 0;
    return IsListedAs(source, kOvCapId_LiveViewStatus, kOvTARNCapType_Unsigned, kOvTARNCapOperation_Get) &&
           IssueCapGet(source, kOvCapId_LiveViewStatus, kOvTARNDataType_UnsignedPtr, Ptr(&current)) &&
           HasCapabilityOperation(source, kOvCapId_LiveViewStatus, kOvTARNCapOperation_Set) &&
           IssueCapSet(source, kOvCapId_LiveViewStatus, kOvTARNDataType_Unsigned, value);
}

bool CCameraFeed::StartLiveView(std::uint32_t sourceId) {
    // A failed call may have been the camera's removal, which closes the source node: it is looked up
    // again after each one.
    auto source = [&] { return FindChildNode(moduleNode_, static_cast<std::int32_t>(sourceId)); };
    if (!source()) return false;
    if (!WriteLiveViewMode(source(), kLiveViewOn)) {
        std::uint32_t status = 0;
        const bool alreadyOn =
            IsListedAs(source(), kOvCapId_LiveViewStatus, kOvTARNCapType_Unsigned, kOvTARNCapOperation_Get) &&
            IssueCapGet(source(), kOvCapId_LiveViewStatus, kOvTARNDataType_UnsignedPtr, Ptr(&status)) &&
            status == kLiveViewOnFirstFamily;
        if (!alreadyOn && (!source() || !WriteLiveViewMode(source(), kLiveViewOnFirstFamily))) {
            Debug("Cannot set LiveViewMode.\n");
            return false;
        }
    }
    rearm_ = false;
    if (!source() || !WriteLiveViewImageSize(source(), ReadImageSizeSetting()))
        Debug("Cannot set LiveViewImageSize.\n");
    return true;
}

bool CCameraFeed::WriteLiveViewImageSize(ObjectNode* source, std::uint32_t index) {
    if (!IsListedAs(source, kOvCapId_LiveViewImageSize, kOvTARNCapType_Enum, kOvTARNCapOperation_Get)) return false;
    TARNEnumRecord sizes{};
    if (!IssueCapGet(source, kOvCapId_LiveViewImageSize, kOvTARNDataType_EnumPtr, Ptr(&sizes)) ||
        sizes.elementKind != kOvTARNEnumElement_Unsigned || sizes.elementSize != 4)
        return false;
    if (sizes.elementCount == 0) {
        Debug("There is no element in this capability.\n");
        return true;
    }
    auto* block = new (std::nothrow) std::uint32_t[sizes.elementCount];
    if (!block) return false;
    sizes.elements = block;
    bool ok = IssueCapGetArray(source, kOvCapId_LiveViewImageSize, kOvTARNDataType_EnumPtr, Ptr(&sizes)) &&
              HasCapabilityOperation(source, kOvCapId_LiveViewImageSize, kOvTARNCapOperation_Set);
    if (ok) {
        sizes.currentIndex = index;
        ok = IssueCapSet(source, kOvCapId_LiveViewImageSize, kOvTARNDataType_EnumPtr, Ptr(&sizes));
    }
    delete[] block;
    return ok;
}

bool CCameraFeed::PollLiveViewStatus(std::uint32_t sourceId, std::uint32_t& status) {
    ObjectNode* source = FindChildNode(moduleNode_, static_cast<std::int32_t>(sourceId));
    std::uint32_t value = 0;
    if (!IsListedAs(source, kOvCapId_LiveViewStatus, kOvTARNCapType_Unsigned, kOvTARNCapOperation_Get) ||
        !IssueCapGet(source, kOvCapId_LiveViewStatus, kOvTARNDataType_UnsignedPtr, Ptr(&value)))
        return false;
    status = value;
    if (status == kLiveViewOff) {
        rearm_ = true;
    } else if (status == kLiveViewOther && rearm_) {
        if (!WriteLiveViewMode(source, kLiveViewOn)) return false;
        status = kLiveViewOn;
    }
    return true;
}

bool CCameraFeed::ReadLiveViewImageStatus(ObjectNode* source, std::uint32_t& index) {
    TARNEnumRecord status{};
    if (!IsListedAs(source, kOvCapId_LiveViewImageStatus, kOvTARNCapType_Enum, kOvTARNCapOperation_Get) ||
        !IssueCapGet(source, kOvCapId_LiveViewImageStatus, kOvTARNDataType_EnumPtr, Ptr(&status)))
        return false;
    index = status.currentIndex;
    return true;
}

bool CCameraFeed::GetArrayCapability(ObjectNode* source, TARNArrayRecord& picture, std::size_t& allocated) {
    const TARNCapInfoRecord* info = FindCapInfo(source, kOvCapId_GetLiveViewImage);
    if (!info) {
        Debug("GetArrayCapability - cannot get CapInfo.\n");
        return false;
    }
    if (info->capType != kOvTARNCapType_Array) {
        Debug("GetArrayCapability - type is not kOvTARNCapType_Array.\n");
        return false;
    }
    if (!(info->operations & kOvTARNCapOperation_Get)) {
        Debug("GetArrayCapability - not supports CapGet operation.\n");
        return false;
    }
    picture = TARNArrayRecord{};
    if (!IssueCapGet(source, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr, Ptr(&picture))) {
        Debug("GetArrayCapability - cannot get CapGet.\n");
        return false;
    }
    // Its operations follow the live-view state, and a feed that does not listen to the source hears of
    // no change of them: a list without the read is asked for again.
    if (!HasCapabilityOperation(source, kOvCapId_GetLiveViewImage, kOvTARNCapOperation_GetArray))
        ListCapabilities(source);
    if (!HasCapabilityOperation(source, kOvCapId_GetLiveViewImage, kOvTARNCapOperation_GetArray)) {
        Debug("GetArrayCapability - not supports CapGetArray operation.\n");
        return false;
    }
    const std::uint64_t bytes = static_cast<std::uint64_t>(picture.elementSize) * picture.elementCount;
    picture.data = nullptr;
    try {
        if (bytes && bytes <= SIZE_MAX && pictureBlock_.size() < bytes)
            pictureBlock_.resize(static_cast<std::size_t>(bytes));
        if (bytes && bytes <= SIZE_MAX) picture.data = pictureBlock_.data();
    } catch (const std::bad_alloc&) {
    }
    if (!picture.data) {
        Debug("GetArrayCapability - out of memory.\n");
        return false;
    }
    if (!IssueCapGetArray(source, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr, Ptr(&picture))) {
        picture.data = nullptr;
        Debug("GetArrayCapability - cannot get CapGetArray.\n");
        return false;
    }
    allocated = static_cast<std::size_t>(bytes);
    return true;
}

FrameRead CCameraFeed::FailedRead() const {
    const std::int32_t result = client_.LastResult();
    if (result == kOvTARNResult_DeviceRemoved) return FrameRead::kLost;
    return result == kOvTARNResult_NotPossibleNow || result == kOvTARNResult_NotInLiveView ? FrameRead::kBusy
                                                                                           : FrameRead::kFailed;
}

bool CCameraFeed::GetFrame(BYTE* frame, int width, int height, int stride) {
    // A retry under way holds the feed's lock for the whole open: this frame shows the placeholder.
    if (retrying_.load()) return false;
    TARNArrayRecord picture{};
    std::size_t allocated = 0;
    bool newPicture = false;
    std::uint32_t epoch = 0;
    {
        Guard guard(lock_);
        if (!initialized_) return false;
        if (!sourceId_) {
            ScheduleRetry();
            return false;
        }
        // A camera pulled meanwhile is announced inside a module call, and the source node is closed
        // there: the node is looked up again after every step, and its loss closes the feed.
        auto sourceLost = [&] {
            if (SourceNode()) return false;
            Lose();
            return true;
        };
        if (sourceLost()) return false;
        if (IsListedAs(SourceNode(), kOvCapId_LiveViewProhibit, kOvTARNCapType_Unsigned, kOvTARNCapOperation_Get)) {
            std::uint32_t prohibit = 0;
            if (!IssueCapGet(SourceNode(), kOvCapId_LiveViewProhibit, kOvTARNDataType_UnsignedPtr,
                             Ptr(&prohibit)))
                prohibit = 0;
            if (sourceLost()) return false;
            if (prohibit) {
                char line[128];
                std::snprintf(line, sizeof(line),
                              "Cannot set LiveViewMode because LiveViewProhibit is not zero. [value=%x]\n", prohibit);
                Debug(line);
                ++pictureEpoch_;
                return false;
            }
        }
        FrameRead read = FrameRead::kAnswered;
        if (!liveViewStarted_) {
            // A camera that cannot start it now keeps its session as through failed reads: live view
            // starts at a later frame.
            if (StartLiveView(sourceId_))
                liveViewStarted_ = true;
            else
                read = FailedRead();
            if (sourceLost()) return false;
        }
        if (liveViewStarted_) {
            std::uint32_t status = 0;
            read = PollLiveViewStatus(sourceId_, status) ? FrameRead::kAnswered : FailedRead();
            if (sourceLost()) return false;
            if (read == FrameRead::kAnswered && status != kLiveViewOff) {
                try {
                    std::uint32_t index = 1;
                    const bool readStatus = ReadLiveViewImageStatus(SourceNode(), index);
                    if (sourceLost()) return false;
                    if (readStatus && index == 0) {
                        Debug("LiveViewImageStatus is CannotAcquire(0).\n");
                    } else if (index == 1) {
                        newPicture = GetArrayCapability(SourceNode(), picture, allocated);
                        if (!newPicture) read = FailedRead();
                    }
                } catch (...) {
                    OutputSystemErrorText(GetLastError());
                    newPicture = false;
                    read = FrameRead::kFailed;
                }
                if (sourceLost()) return false;
            }
        }
        if (read == FrameRead::kLost) {
            Debug("The module reports the camera lost: the camera is closed.\n");
            Lose();
            return false;
        }
        // The camera answered: a device change heard until now was not its removal.
        if (read == FrameRead::kAnswered) deviceChanged_ = false;
        const std::uint32_t now = GetTickCount();
        if (read != FrameRead::kBusy && failedReads_.Long(read == FrameRead::kFailed, now)) {
            Debug("The camera's live-view reads keep failing: the camera is closed.\n");
            Lose();
            return false;
        }
        if (unansweredReads_.Long(read != FrameRead::kAnswered, now)) {
            ++pictureEpoch_;
            return false;
        }
        if (!liveViewStarted_) return false;
        epoch = pictureEpoch_;
    }
    if (newPicture) {
        // The element count is the picture's length in bytes; never more than the block holds.
        const std::size_t bytes = std::min<std::size_t>(picture.elementCount, allocated);
        if (decoder_.Decode(pictureBlock_.data(), bytes, frame, width, height, stride)) {
            decodedEpoch_ = epoch;
            return true;
        }
    }
    // No new picture: the last one of this live view again; none yet, the placeholder.
    return decodedEpoch_ == epoch && decoder_.Redraw(frame, width, height, stride);
}

void CCameraFeed::Close() {
    InstanceShare::Get().GiveUpLostCameras(this);
    schedule_.Closed();
    CloseModule();
}

void CCameraFeed::Lose() {
    const std::uint32_t now = GetTickCount();
    InstanceShare::Get().CameraLost(modulePath_, this, now);
    schedule_.LinkLost(now);
    CloseModule();
}

void CCameraFeed::CloseModule() {
    ++generation_;
    ++pictureEpoch_;
    failedReads_.Reset();
    unansweredReads_.Reset();
    liveViewStarted_ = false;
    rearm_ = true;
    if (sourceId_) {
        if (moduleNode_ && client_.EntryPoint()) CloseChildObject(moduleNode_, static_cast<std::int32_t>(sourceId_));
        sourceId_ = 0;
    }
    if (moduleNode_) {
        if (client_.EntryPoint() && !CloseObjectTree(moduleNode_)) Debug("Module object can not be closed.\n");
        // Whatever could not be closed goes with the module.
        DeleteObjectNode(moduleNode_);
        moduleNode_ = nullptr;
    }
    client_.SetEntryPoint(nullptr);
    if (!modulePath_.empty()) {
        InstanceShare::Get().ReleaseModule(modulePath_, this);
        modulePath_.clear();
    }
    if (module_) {
        if (!FreeLibrary(module_)) OutputSystemErrorText(GetLastError());
        module_ = nullptr;
    }
}

}  // namespace ov::camfeed

// The feed's tries to open a camera: the first as the feed is made, the others on its retry thread.
#include "camfeed/CameraFeed.h"
#include "camfeed/DeviceChangeWindow.h"
#include "camfeed/InstanceShare.h"
#include "os/Thread.h"

namespace ov::camfeed {

namespace {

using Guard = ov::os::LockGuard<ov::os::CriticalSection>;

constexpr wchar_t kDeviceSetupLibrary[] = L"setupapi.dll";

std::wstring SystemFolder() {
    wchar_t path[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

}  // namespace

struct CCameraFeed::TryPlan {
    bool started = false;  // the try runs
    bool modules = false;  // it gets as far as the modules (no other application has the camera)
    bool mutexes = false;  // it holds the named mutexes for its time (RetryLink::tryHold)
    bool changed = false;  // a device change was heard since the try before
    std::uint32_t generation = 0;
    std::wstring folder;
    const void* owner = nullptr;
    std::unique_ptr<CameraModule> kept;  // the lost camera's module, tried first
    bool keptOnly = false;               // a quick try: that module alone
};

bool CCameraFeed::Initialize(HINSTANCE instance) {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(instance, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
        OutputDebugStringA("Cannot get module path.\n");
        return false;
    }
    std::wstring full(path, n);
    size_t cut = full.find_last_of(L"\\/");
    if (cut == std::wstring::npos) {
        OutputDebugStringA("Cannot get module path.\n");
        return false;
    }
    if (!link_->deviceSetup.LoadFromFolder(SystemFolder(), kDeviceSetupLibrary))
        OutputDebugStringA("setupapi.dll cannot be loaded.\n");
    {
        Guard guard(Lock());
        folder_ = full.substr(0, cut + 1);
        link_->instance = instance;
        initialized_ = true;
    }
    // The first try, also beside another instance that streams: a new instance may find a camera of
    // another family. Nothing hears device changes yet: the first retry comes after the short pause.
    RunTries(*link_, false);
    // Its window hears device changes from now on, also while a camera streams: one heard when the camera
    // is lost tells a pulled camera from a failed link.
    bool started = false;
    {
        Guard guard(Lock());
        started = StartRetryThread();
    }
    if (started) link_->listening.Wait();
    return true;
}

bool CCameraFeed::StartRetryThread() {
    if (!link_->request.IsValid() || link_->ended.load()) return false;
    link_->running = true;
    // The thread holds the link, and the filter's code, for as long as it runs.
    if (ov::os::StartDetachedThread([link = link_] { RetryLoop(link); }, &link_->thread)) return true;
    link_->running = false;
    return false;
}

void CCameraFeed::ScheduleRetry() {
    // A device arrived, or an instance that gave up a module with its camera may have left that camera to
    // take (this one's own tries give modules up without one, and never count).
    if (link_->ended.load()) return;
    InstanceShare& share = InstanceShare::Get();
    const std::uint32_t now = GetTickCount();
    const bool woken = link_->deviceChanged.load() || share.ModuleReleases() != releasesSeen_;
    if (!link_->running.load()) {
        // Initialize starts it; again here, should it have ended or failed to start, once a try could be
        // due, also beside another instance's camera, where no try may be due for long: it lives until the
        // feed goes, and its window must be there to hear a camera arrive.
        if (!schedule_.Due(now, woken, false)) return;
        if (!StartRetryThread()) {
            schedule_.Tried(now, {false, false, false});
            return;
        }
    }
    // Beside another instance's camera only such a change calls for a try of the modules. A try of this
    // instance's own kept module alone (the quick tries after its camera's lost link, and the one that lets
    // the module go after them) loads, opens and closes no other module: due at its pause there too.
    const bool modulesDue = schedule_.Due(now, woken, share.OtherHasCamera(Owner()));
    if (!modulesDue && !(kept_ && schedule_.Due(now, false, false))) return;
    keptAlone_ = !modulesDue;
    requestGeneration_ = generation_;
    link_->retrying = true;
    link_->request.Set();
}

void CCameraFeed::RetryLoop(const std::shared_ptr<RetryLink>& link) {
    {
        // Hears device changes on a thread of its own, also while a try here takes seconds.
        DeviceChangeWindow window(link->instance, link->deviceChanged);
        link->listening.Set();
        const HANDLE request = link->request.Get();
        while (!link->ended.load()) {
            // Windows a module made on this thread are served between the tries.
            const DWORD woke = MsgWaitForMultipleObjectsEx(1, &request, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            if (woke == WAIT_OBJECT_0) {
                RunTries(*link, window.IsOpen());
            } else if (woke == WAIT_OBJECT_0 + 1) {
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            } else {
                break;  // the next due retry starts the thread again
            }
        }
    }
    Guard guard(link->lock);
    link->retrying = false;
    link->running = false;
}

void CCameraFeed::RunTries(RetryLink& link, bool hearsDeviceChanges) {
    // A device change heard during a try may have come after the modules looked (the camera appeared
    // meanwhile): another try follows right after it, not after the pause.
    bool again = true;
    while (again) {
        again = false;
        TryPlan plan;
        std::unique_ptr<CameraModule> unwanted;
        {
            Guard guard(link.lock);
            if (link.feed) link.feed->BeginTry(plan, unwanted);
        }
        unwanted.reset();
        if (!plan.started) break;
        std::unique_ptr<CameraModule> camera;
        if (plan.modules) camera = FindCamera(plan.folder, plan.owner, plan.kept, plan.keptOnly);
        {
            Guard guard(link.lock);
            if (link.feed) again = link.feed->EndTry(plan, camera, hearsDeviceChanges);
            if (plan.mutexes) InstanceShare::Get().ReleaseMutexes(&link.tryHold);
        }
        // What the feed did not take (it was closed, or went, meanwhile): closed here, without the lock.
        camera.reset();
        plan.kept.reset();
    }
    link.retrying = false;
}

void CCameraFeed::BeginTry(TryPlan& plan, std::unique_ptr<CameraModule>& unwanted) {
    // A close since the request (the graph stopped) or the end of the retries: nothing to open; the
    // close made the next frame ask again.
    if (link_->ended.load() || requestGeneration_ != generation_ || camera_) return;
    plan.started = true;
    // A change heard from here on may come too late for this try: it calls for the next one.
    plan.changed = link_->deviceChanged.exchange(false);
    InstanceShare& share = InstanceShare::Get();
    // A change since the request calls for the modules after all.
    const bool keptAlone = keptAlone_ && !plan.changed && share.ModuleReleases() == releasesSeen_;
    keptAlone_ = false;
    releasesSeen_ = share.ModuleReleases();
    plan.generation = generation_;
    // Both run, in this order: the mutexes are taken even while another application is seen. The try
    // holds them too, until it ends, also should the feed let them go meanwhile.
    const bool absent = OtherApplicationsAbsent();
    plan.mutexes = share.TakeMutexes(Owner()) && share.TakeMutexes(&link_->tryHold);
    if (!absent || !plan.mutexes) return;
    plan.folder = folder_;
    plan.owner = Owner();
    // The quick tries after a lost link look for that camera alone, on its module kept loaded; a device
    // change heard since (the camera pulled: its return is announced) or their end lets it go.
    const bool quick = schedule_.Quick(GetTickCount()) && !plan.changed;
    if (kept_) (quick ? plan.kept : unwanted) = std::move(kept_);
    plan.keptOnly = quick && plan.kept;
    // A try due for the kept module alone only lets it go once the quick tries are over.
    plan.modules = plan.keptOnly || !keptAlone;
}

bool CCameraFeed::EndTry(TryPlan& plan, std::unique_ptr<CameraModule>& camera, bool hearsDeviceChanges) {
    if (link_->ended.load() || plan.generation != generation_) return false;
    const std::uint32_t now = GetTickCount();
    schedule_.Tried(now, {plan.modules && !camera, hearsDeviceChanges, plan.changed});
    requestGeneration_ = generation_;
    if (camera)
        camera_ = std::move(camera);
    else if (plan.kept && schedule_.Quick(now))
        kept_ = std::move(plan.kept);
    return link_->deviceChanged.load();
}

void CCameraFeed::StopRetries() {
    ov::os::Handle idle;
    {
        Guard guard(Lock());
        link_->ended = true;
        link_->feed = nullptr;
        // No try asked for nor under way: none will start, and the thread ends at once. Waited for, so that
        // the filter's code is let go of as the feed goes (the thread holds it while it runs).
        if (!link_->retrying.load()) idle = std::move(link_->thread);
    }
    link_->request.Set();
    if (idle) WaitForSingleObject(idle.Get(), INFINITE);
}

void CCameraFeed::CloseMutexes() {
    Guard guard(Lock());
    InstanceShare::Get().ReleaseMutexes(Owner());
}

}  // namespace ov::camfeed

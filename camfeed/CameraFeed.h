#pragma once
#include "camfeed/CameraModule.h"
#include "camfeed/FailedReads.h"
#include "camfeed/LiveViewPicture.h"
#include "camfeed/RetrySchedule.h"
#include "camfeed/client/ModuleClient.h"
#include "camfeed/client/ObjectNode.h"
#include "contracts/TarnRecords.h"
#include "os/CriticalSection.h"
#include "os/Event.h"
#include "os/Handle.h"
#include "os/Library.h"
#include <windows.h>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ov::camfeed {

// Turns a camera-control module in the filter's own folder into live frames: opens the module and
// its first camera, starts live view, reads one live-view picture per frame and decodes it.
// All state is touched, and every call on the open camera's module made, under the feed's own lock; only
// decoding, and a try's work on the modules it opens (CameraModule), run outside it. Feeds of one process
// do not wait for each other: two of them call different modules (a module serves one instance,
// InstanceShare), which the modules allow from different threads at once.
//
// While no camera is open, frames do not wait for one: the open is retried on a thread of its own, with
// a window that hears the system's device-change messages (on the window's own thread, so that none is
// missed during a try); when, see RetrySchedule, and a change heard during a try is followed by another
// try right after it. A try loads and opens the modules without the lock and hands a camera it opened to
// the feed under it, so neither the frames nor a graph's stop or release wait for a try: a try that
// ends after the feed was closed or went closes what it opened itself. A camera is closed, and opened
// again the same way, when the module reports it lost or its live-view reads have failed for longer than
// the module's own bound for that (FailedReads); through reads that fail for a while or answer busy its
// session stays: its last picture stays, for a while. A camera lost so stays this feed's to take back for
// a while (InstanceShare), and the tries after a failed link come quickly (RetrySchedule), on the lost
// camera's module alone, kept loaded meanwhile: also beside another instance's open camera.
//
// Each feed (each filter instance) has a module client of its own; what the instances of a process
// share (the named mutexes, which module serves which of them) is in InstanceShare.
//
// A frame shows the camera's picture from the first one decoded after live view started: until then
// the placeholder, and afterwards the last picture again whenever no new one came.
//
// The feed takes no pictures (ModuleClient::SetTakesPictures): it listens to its source only when the
// live view needs the camera's events, so elsewhere the module neither announces nor reads ahead a
// picture for it and they stay on the camera; where it listens, a picture announced is never opened: the
// module keeps it, unread and on the camera, as a child of the source, and only lets its read-ahead move
// on to the next.
class CCameraFeed {
public:
    CCameraFeed();
    ~CCameraFeed();
    CCameraFeed(const CCameraFeed&) = delete;
    CCameraFeed& operator=(const CCameraFeed&) = delete;

    // False only when the filter's own path cannot be read; true also without a camera.
    bool Initialize(HINSTANCE instance);
    // True while live view runs on the open camera and has shown a picture (the frame holds the new
    // picture, or the last one again when none came, also while the camera is busy or its reads fail for
    // a moment); false when the caller shows the placeholder.
    bool GetFrame(BYTE* frame, int width, int height, int stride);
    // The graph went: closes camera, objects and module, and waits no longer for a camera it lost; the
    // mutexes stay held. Called under Lock(). Never waits for a try under way: that try finds the feed
    // closed as it ends and closes what it opened itself; the next frame starts a new one.
    void Close();
    // Ends the retries for good. Waits for the retry thread's end only while it is idle (a moment); a try
    // under way ends on its own, on its thread, which touches the feed no more. Never under Lock().
    void StopRetries();

    ov::os::CriticalSection& Lock() { return link_->lock; }
    // Called by the holder when the feed goes away.
    void CloseMutexes();

private:
    // What the feed shares with its retry thread, which may outlive it (a try under way as the feed goes
    // ends on its own). The lock is the feed's; the thread touches the feed only under it, and only
    // until StopRetries. Its address is the instance's token in InstanceShare.
    struct RetryLink {
        ov::os::CriticalSection lock;
        CCameraFeed* feed = nullptr;  // null once the retries ended
        HINSTANCE instance = nullptr;
        // The system library the modules list devices with, which the filter does not import itself:
        // held while the feed or a try of it lives, so that the tries' loads and unloads of the modules
        // do not load and unload it each time (the platform's keeps some of the process's memory for good
        // at each load that lists a device).
        ov::os::Library deviceSetup;
        ov::os::AutoResetEvent request;
        ov::os::AutoResetEvent listening;  // set once the thread's window hears device changes (or cannot)
        ov::os::Handle thread;             // the retry thread's, once started
        std::atomic<bool> ended{false};
        std::atomic<bool> running{false};   // the retry thread lives (set before it starts, cleared at its end)
        std::atomic<bool> retrying{false};  // set under the lock with a request, cleared after the tries
        // Raised by the retry thread's window, also during a try and while a camera streams; lowered by a
        // try, and by each frame the camera answers.
        std::atomic<bool> deviceChanged{false};
        const char tryHold = 0;  // its address: the named mutexes held for a try under way
    };
    // One try as its thread runs it: decided under the lock, run without it, handed over under it.
    struct TryPlan;

    const void* Owner() const { return link_.get(); }
    // Hands a retry to the retry thread (started on the first) when one is due; under the lock.
    void ScheduleRetry();
    bool StartRetryThread();
    // The retry thread: waits for a request or a message, runs the requested tries.
    static void RetryLoop(const std::shared_ptr<RetryLink>& link);
    // One requested try, and another while a device change was heard during the one before. The modules
    // are loaded, opened and closed without the lock, the camera handed to the feed under it.
    static void RunTries(RetryLink& link, bool hearsDeviceChanges);
    // Under the lock: what the try will do (nothing, when no try is wanted). A kept module no longer
    // wanted is handed back in unwanted, to be unloaded outside the lock.
    void BeginTry(TryPlan& plan, std::unique_ptr<CameraModule>& unwanted);
    // Under the lock: the feed takes what the try found, unless it was closed since the try began (the
    // try's camera and kept module then stay in its hands, to be closed outside the lock). True when a
    // device change heard meanwhile calls for another try at once.
    bool EndTry(TryPlan& plan, std::unique_ptr<CameraModule>& camera, bool hearsDeviceChanges);
    // The camera was lost (pulled, or its link failed): closed, and kept this feed's to take back.
    void Lose();
    // Closes the camera, its objects and module.
    void CloseCamera();
    bool StartLiveView(std::uint32_t sourceId);
    // What the frame's read that just failed met: the camera busy or lost, or a failure.
    FrameRead FailedRead() const;
    bool PollLiveViewStatus(std::uint32_t sourceId, std::uint32_t& status);
    bool WriteLiveViewMode(ObjectNode* source, std::uint32_t value);
    bool ReadLiveViewImageStatus(ObjectNode* source, std::uint32_t& index);
    bool WriteLiveViewImageSize(ObjectNode* source, std::uint32_t index);
    // Reads the picture into pictureBlock_ (grown when too small).
    bool GetArrayCapability(ObjectNode* source, TARNArrayRecord& picture, std::size_t& allocated);
    ObjectNode* SourceNode() const;
    ObjectNode* FindSource(std::uint32_t sourceId) const;

    const std::shared_ptr<RetryLink> link_;
    bool initialized_ = false;  // Initialize ran: frames may open a camera
    std::wstring folder_;       // ends in a separator
    // The open camera: its module's calls are made under the lock.
    std::unique_ptr<CameraModule> camera_;
    // The module of a camera lost to its link, loaded and claimed through the quick tries (its objects
    // closed), and tried first by them; a try holds it meanwhile.
    std::unique_ptr<CameraModule> kept_;
    bool liveViewStarted_ = false;
    bool rearm_ = true;

    std::uint32_t generation_ = 0;            // counts the closes: a retry requested before one does nothing
    std::uint32_t requestGeneration_ = 0;
    std::uint32_t releasesSeen_ = 0;  // InstanceShare's count of cameras' modules given up, at the last try
    bool keptAlone_ = false;          // the try requested is due for the kept module alone
    RetrySchedule schedule_;
    ReadStreak failedReads_{kLostAfterFailedReads};
    ReadStreak unansweredReads_{kStaleWhileUnanswered};
    // Raised whenever the pictures decoded so far no longer count (a close, the placeholder shown for a
    // prohibition or a camera busy too long); a frame shows a picture only of the current one.
    std::uint32_t pictureEpoch_ = 1;

    // Touched only by the frames' caller (the streaming thread), also outside the lock: the picture's
    // block and its decoder, kept from one picture to the next, and the epoch of the picture it holds.
    std::vector<std::uint8_t> pictureBlock_;
    LiveViewDecoder decoder_;
    std::uint32_t decodedEpoch_ = 0;
};

// True when neither the viewer nor the utility of the maker is running.
bool OtherApplicationsAbsent();
// The system's text for an error code, as a debug line.
void OutputSystemErrorText(DWORD code);

}  // namespace ov::camfeed

#pragma once
#include "camfeed/FailedReads.h"
#include "camfeed/LiveViewPicture.h"
#include "camfeed/RetrySchedule.h"
#include "camfeed/client/ModuleClient.h"
#include "camfeed/client/ObjectNode.h"
#include "contracts/TarnRecords.h"
#include "os/CriticalSection.h"
#include "os/Event.h"
#include "os/Library.h"
#include "os/Thread.h"
#include <windows.h>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ov::camfeed {

// Turns a camera-control module in the filter's own folder into live frames: opens the module and
// its first camera, starts live view, reads one live-view picture per frame and decodes it.
// All state is touched, and every module call made, under the feed's own lock; only decoding runs
// outside it. Feeds of one process do not wait for each other: two of them call different modules (a
// module serves one instance, InstanceShare), which the modules allow from different threads at once.
//
// While no camera is open, frames do not wait for one: the open is retried on a thread of its own, with
// a window that hears the system's device-change messages (on the window's own thread, so that none is
// missed during a try); when, see RetrySchedule, and a change heard during a try is followed by another
// try right after it. A frame that meets a retry under way shows the placeholder without waiting for
// the lock. A camera is closed, and opened again the same way, when the module reports it lost or its
// live-view reads have failed for longer than the module's own bound for that (FailedReads); through
// reads that fail for a while or answer busy its session stays: its last picture stays, for a while.
// A camera lost so stays this feed's to take back for a while (InstanceShare), and the tries after a
// failed link come quickly (RetrySchedule).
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
    CCameraFeed() = default;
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
    // mutexes stay held. Called under Lock(). A retry still waiting for the lock then does nothing; the
    // next frame starts a new one.
    void Close();
    // Ends the retries for good and waits for one under way. Never under Lock().
    void StopRetries();

    ov::os::CriticalSection& Lock() { return lock_; }
    // Called by the holder when the feed goes away.
    void CloseMutexes();

private:
    enum class OpenResult { kOpened, kInUse, kNoCamera };
    // The whole open: other applications absent, mutexes held, a module with a camera loaded. kInUse
    // when it stopped before the modules.
    OpenResult OpenCamera();
    // Hands a retry to the retry thread (started on the first) when one is due; under the lock.
    void ScheduleRetry();
    // The retry thread: waits for a request or a message, runs the requested tries.
    void RetryLoop();
    // One requested try, and another while a device change was heard during the one before.
    void RetryOpen(bool hearsDeviceChanges);
    bool LoadCameraModule();
    // The camera was lost (pulled, or its link failed): closed, and kept this feed's to take back.
    void Lose();
    // Closes camera, objects and module.
    void CloseModule();
    bool OpenModuleObject();
    bool OpenFirstSource();
    void CloseSource();
    bool StartLiveView(std::uint32_t sourceId);
    // What the frame's read that just failed met: the camera busy or lost, or a failure.
    FrameRead FailedRead() const;
    bool PollLiveViewStatus(std::uint32_t sourceId, std::uint32_t& status);
    bool TakeMutexes();
    bool ReadSourceIds(TARNEnumRecord& ids);
    bool WriteLiveViewMode(ObjectNode* source, std::uint32_t value);
    bool ReadLiveViewImageStatus(ObjectNode* source, std::uint32_t& index);
    bool WriteLiveViewImageSize(ObjectNode* source, std::uint32_t index);
    // Reads the picture into pictureBlock_ (grown when too small).
    bool GetArrayCapability(ObjectNode* source, TARNArrayRecord& picture, std::size_t& allocated);
    ObjectNode* SourceNode() const;

    ov::os::CriticalSection lock_;
    bool initialized_ = false;  // Initialize ran: frames may open a camera
    // The system library the modules list devices with, which the filter does not import itself: held for
    // the feed's life, so that the tries' loads and unloads of the modules do not load and unload it each
    // time (the platform's keeps some of the process's memory for good at each load that lists a device).
    ov::os::Library deviceSetup_;
    ModuleClient client_;
    HINSTANCE instance_ = nullptr;
    std::wstring folder_;  // ends in a separator
    std::wstring modulePath_;  // the module claimed (InstanceShare), also before it is loaded
    HMODULE module_ = nullptr;
    ObjectNode* moduleNode_ = nullptr;
    std::uint32_t sourceId_ = 0;
    bool liveViewStarted_ = false;
    bool rearm_ = true;

    ov::os::Thread retry_;
    ov::os::AutoResetEvent retryRequest_;
    std::atomic<bool> retrying_{false};  // set under the lock with the request, cleared after the try
    std::atomic<bool> retriesEnded_{false};
    // Raised by the retry thread's window, also during a try and while a camera streams; lowered by a try,
    // and by each frame the camera answers.
    std::atomic<bool> deviceChanged_{false};
    std::uint32_t generation_ = 0;            // counts the closes: a retry requested before one does nothing
    std::uint32_t requestGeneration_ = 0;
    std::uint32_t releasesSeen_ = 0;  // InstanceShare's count of cameras' modules given up, at the last try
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

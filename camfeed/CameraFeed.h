#pragma once
#include "camfeed/client/ObjectNode.h"
#include "contracts/TarnRecords.h"
#include "os/CriticalSection.h"
#include "os/Thread.h"
#include <windows.h>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ov::camfeed {

// Turns a camera-control module in the filter's own folder into live frames: opens the module and
// its first camera, starts live view, reads one live-view picture per frame and decodes it.
// All state is touched under the DLL-wide lock; only decoding runs outside it.
//
// While no camera is open, frames do not wait for one: the open is retried on a thread of its own, at
// once when the camera went away or the graph started again, then about once a second. A frame that
// meets a retry under way shows the placeholder without waiting for the lock.
class CCameraFeed {
public:
    // Between the end of a failed open and the next try: a camera switched on shows within about a
    // second, and the open (folder scan, module load, device scan) costs little while none comes.
    static constexpr DWORD kRetryIntervalMs = 1000;

    CCameraFeed() = default;
    ~CCameraFeed() { StopRetries(); }
    CCameraFeed(const CCameraFeed&) = delete;
    CCameraFeed& operator=(const CCameraFeed&) = delete;

    // False only when the filter's own path cannot be read; true also without a camera.
    bool Initialize(HINSTANCE instance);
    // True while live view runs on the open camera (the frame holds the new picture, or is left as it
    // was when none came); false when the caller shows the placeholder.
    bool GetFrame(BYTE* frame, int width, int height, int stride);
    // Closes camera, objects and module; the mutexes stay held. Called under Lock(). A retry still
    // waiting for the lock then does nothing; the next frame starts a new one.
    void Close();
    // Ends the retries for good and waits for one under way. Never under Lock().
    void StopRetries();

    ov::os::CriticalSection* Lock() const { return lock_; }
    // Called by the holder when the feed goes away.
    void CloseMutexes();

private:
    // The whole open: other applications absent, mutexes held, a module with a camera loaded.
    bool OpenCamera();
    // Starts a retry on its own thread when one is due; under the lock.
    void ScheduleRetry();
    void RetryOpen(std::uint32_t generation);
    bool LoadCameraModule();
    bool OpenModuleObject();
    bool OpenFirstSource();
    void CloseSource();
    bool StartLiveView(std::uint32_t sourceId);
    bool PollLiveViewStatus(std::uint32_t sourceId, std::uint32_t& status);
    bool TakeMutexes();
    bool ReadSourceIds(TARNEnumRecord& ids);
    bool WriteLiveViewMode(ObjectNode* source, std::uint32_t value);
    bool ReadLiveViewImageStatus(ObjectNode* source, std::uint32_t& index);
    bool WriteLiveViewImageSize(ObjectNode* source, std::uint32_t index);
    bool GetArrayCapability(ObjectNode* source, TARNArrayRecord& picture, std::size_t& allocated);
    ObjectNode* SourceNode() const;

    ov::os::CriticalSection* lock_ = nullptr;
    std::wstring folder_;  // ends in a separator
    HMODULE module_ = nullptr;
    HANDLE ownMutex_ = nullptr;
    HANDLE transferMutex_ = nullptr;
    ObjectNode* moduleNode_ = nullptr;
    std::uint32_t sourceId_ = 0;
    bool liveViewStarted_ = false;
    bool rearm_ = true;

    ov::os::Thread retry_;
    std::atomic<bool> retrying_{false};  // set under the lock before the thread starts, cleared by it
    std::atomic<bool> retriesEnded_{false};
    std::uint32_t generation_ = 0;  // counts the closes: a retry started before one does nothing
    bool retryDue_ = true;
    DWORD lastRetryEnd_ = 0;
};

// True when neither the viewer nor the utility of the maker is running.
bool OtherApplicationsAbsent();
// The system's text for an error code, as a debug line.
void OutputSystemErrorText(DWORD code);

}  // namespace ov::camfeed

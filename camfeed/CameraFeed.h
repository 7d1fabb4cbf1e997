#pragma once
#include "camfeed/client/ObjectNode.h"
#include "contracts/TarnRecords.h"
#include "os/CriticalSection.h"
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ov::camfeed {

// Turns a camera-control module in the filter's own folder into live frames: opens the module and
// its first camera, starts live view, reads one live-view picture per frame and decodes it.
// All state is touched under the DLL-wide lock; only decoding runs outside it.
class CCameraFeed {
public:
    CCameraFeed() = default;
    ~CCameraFeed() = default;
    CCameraFeed(const CCameraFeed&) = delete;
    CCameraFeed& operator=(const CCameraFeed&) = delete;

    // False only when the filter's own path cannot be read; true also without a camera.
    bool Initialize(HINSTANCE instance);
    // True while live view runs on the open camera (the frame holds the new picture, or is left as it
    // was when none came); false when the caller shows the placeholder.
    bool GetFrame(BYTE* frame, int width, int height, int stride);
    // Closes camera, objects and module; the mutexes stay held. Called under Lock().
    void Close();

    ov::os::CriticalSection* Lock() const { return lock_; }
    // Called by the holder when the feed goes away.
    void CloseMutexes();

private:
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
};

// True when neither the viewer nor the utility of the maker is running.
bool OtherApplicationsAbsent();
// The system's text for an error code, as a debug line.
void OutputSystemErrorText(DWORD code);

}  // namespace ov::camfeed

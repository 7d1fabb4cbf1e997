/*
 * Fills one video frame per call from the open camera, and closes that camera when it is lost.
 * GetFrame holds the feed's lock while it checks the prohibition, starts live view if needed,
 * polls its status and fetches a picture; it then releases the lock and decodes. The picture
 * travels from the module into pictureBlock_, then through decoder_ into the caller's frame.
 * FailedRead sorts a failed start, poll or fetch into lost, busy or failed, and two streaks judge
 * how long that may last. An epoch number ties a decoded picture to its live view, so that a close
 * or a prohibition keeps the old one from being redrawn.
 */
#include "camfeed/CameraFeed.h"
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

// Values of the live-view status capability. StartLiveView tries 3 first and falls back to 1;
// PollLiveViewStatus lets a 0 arm the rewrite that a later 4 triggers.
constexpr std::uint32_t kLiveViewOff = 0;
constexpr std::uint32_t kLiveViewOnFirstFamily = 1;
constexpr std::uint32_t kLiveViewOn = 3;
constexpr std::uint32_t kLiveViewOther = 4;

void Debug(const char* text) { OutputDebugStringA(text); }

// Capability calls take their argument as a 64-bit integer, whether it is a plain value or an
// address. The object pointed to must stay alive until the call returns.
std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Looks for a mutex another application holds; closes it again at once.
bool MutexExists(const char* name) {
    // Opening, unlike creating, leaves no mutex behind when none exists, so this test cannot
    // itself make the other application seem present.
    HANDLE h = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name);
    if (!h) return false;
    CloseHandle(h);
    char line[160];
    std::snprintf(line, sizeof(line), "Mutex %s already exists: another application uses the camera.\n", name);
    Debug(line);
    return true;
}

}  // namespace

bool OtherApplicationsAbsent() { return !MutexExists(kUtilityMutexName) && !MutexExists(kViewerMutexName); }

void OutputSystemErrorText(DWORD code) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in the pointer
    // passed, hence the cast of &text and the LocalFree below. IGNORE_INSERTS leaves placeholders
    // such as %1 as they are, since no arguments are supplied for them.
    DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0, nullptr);
    if (n && text) Debug(text);
    if (text) LocalFree(text);
}

CCameraFeed::CCameraFeed() : link_(std::make_shared<RetryLink>()) { link_->feed = this; }

CCameraFeed::~CCameraFeed() {
    // The retry thread reaches the feed through link_, so it has to be cut off before the members
    // are destroyed. Owner() is the link's address and is still valid here, because link_ lives
    // until after this body.
    StopRetries();
    InstanceShare::Get().GiveUpLostCameras(Owner());
}

ObjectNode* CCameraFeed::SourceNode() const { return camera_ ? camera_->SourceNode() : nullptr; }

// Looks the node up by id under the open module at each call instead of keeping a pointer, which
// would dangle once the module closes the source.
ObjectNode* CCameraFeed::FindSource(std::uint32_t sourceId) const {
    return camera_ ? FindChildNode(camera_->ModuleNode(), static_cast<std::int32_t>(sourceId)) : nullptr;
}

// The && chain fixes the order: listed, read, settable, then written. The value read is not used,
// but a failed read stops the write.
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
    auto source = [&] { return FindSource(sourceId); };
    if (!source()) return false;
    // Mode 3 is tried first. If it is refused and the camera already reports 1, that counts as
    // started and nothing more is written; if it reports 0, for example, mode 1 is written, and a
    // refusal of that fails the start.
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
    // A mode was just accepted, so a status of 4 is taken as it is until a 0 has been polled.
    rearm_ = false;
    // The size is a preference: when it cannot be set, live view still counts as started at
    // whatever size the camera uses.
    if (!source() || !WriteLiveViewImageSize(source(), ReadImageSizeSetting()))
        Debug("Cannot set LiveViewImageSize.\n");
    return true;
}

// Works in three steps on one record: a first read gives the element count and type, a second
// fills the caller's block, and the record is then written back with another current index.
bool CCameraFeed::WriteLiveViewImageSize(ObjectNode* source, std::uint32_t index) {
    if (!IsListedAs(source, kOvCapId_LiveViewImageSize, kOvTARNCapType_Enum, kOvTARNCapOperation_Get)) return false;
    TARNEnumRecord sizes{};
    // The block below is made of 32-bit integers, so other element types are refused; 5 elements
    // need exactly 20 bytes.
    if (!IssueCapGet(source, kOvCapId_LiveViewImageSize, kOvTARNDataType_EnumPtr, Ptr(&sizes)) ||
        sizes.elementKind != kOvTARNEnumElement_Unsigned || sizes.elementSize != 4)
        return false;
    // An empty list offers nothing to choose, which is not treated as a failure.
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
    // The record points into this block through both the array read and the write, so it is freed
    // only after them, on success and failure alike.
    delete[] block;
    return ok;
}

// Reads the status and restores live view where needed. After a polled 0, a later 4 makes it write
// mode 3 and report 3; without that 0, the 4 is passed on unchanged. Use status only when the
// result is true.
bool CCameraFeed::PollLiveViewStatus(std::uint32_t sourceId, std::uint32_t& status) {
    ObjectNode* source = FindSource(sourceId);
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

// Leaves index untouched on failure; GetFrame relies on this by presetting it to 1.
bool CCameraFeed::ReadLiveViewImageStatus(ObjectNode* source, std::uint32_t& index) {
    TARNEnumRecord status{};
    if (!IsListedAs(source, kOvCapId_LiveViewImageStatus, kOvTARNCapType_Enum, kOvTARNCapOperation_Get) ||
        !IssueCapGet(source, kOvCapId_LiveViewImageStatus, kOvTARNDataType_EnumPtr, Ptr(&status)))
        return false;
    index = status.currentIndex;
    return true;
}

// Fetches a picture in two calls: the first tells its size, the second fills pictureBlock_, whose
// address is put in the record between them. On success allocated is the byte count asked for,
// which may be less than the block's size.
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
    // The cast comes before the multiplication, so the product is formed in 64 bits; the
    // comparison with SIZE_MAX then refuses what a 32-bit process could not address.
    const std::uint64_t bytes = static_cast<std::uint64_t>(picture.elementSize) * picture.elementCount;
    picture.data = nullptr;
    try {
        // The block grows but does not shrink: after a picture of 500,000 bytes, one of 300,000
        // reuses it. A size of zero leaves data null and ends in the failure below. A size beyond
        // the vector's limit throws length_error, which passes this handler and is caught in
        // GetFrame.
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

// Judges by the client's last result, so it has to be asked right after the failed step, before
// another module call.
FrameRead CCameraFeed::FailedRead() const {
    const std::int32_t result = camera_ ? camera_->Client().LastResult() : kNoTicket;
    if (result == kOvTARNResult_DeviceRemoved) return FrameRead::kLost;
    return result == kOvTARNResult_NotPossibleNow || result == kOvTARNResult_NotInLiveView ? FrameRead::kBusy
                                                                                           : FrameRead::kFailed;
}

bool CCameraFeed::GetFrame(BYTE* frame, int width, int height, int stride) {
    // A retry under way: no camera to read, nor another try to ask for.
    if (link_->retrying.load()) return false;
    // These outlive the locked block below: they carry what was fetched under the lock to the
    // decoding after it.
    TARNArrayRecord picture{};
    std::size_t allocated = 0;
    bool newPicture = false;
    std::uint32_t epoch = 0;
    {
        Guard guard(Lock());
        if (!initialized_) return false;
        if (!camera_) {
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
            // An unreadable prohibition counts as none, so the frame goes on and the later reads
            // decide.
            if (!IssueCapGet(SourceNode(), kOvCapId_LiveViewProhibit, kOvTARNDataType_UnsignedPtr,
                             Ptr(&prohibit)))
                prohibit = 0;
            if (sourceLost()) return false;
            if (prohibit) {
                char line[128];
                std::snprintf(line, sizeof(line),
                              "Cannot set LiveViewMode because LiveViewProhibit is not zero. [value=%x]\n", prohibit);
                Debug(line);
                // Drops the last picture. If it was decoded in epoch 5, the epoch is now 6, and
                // Redraw is not reached until a picture is decoded under 6.
                ++pictureEpoch_;
                return false;
            }
        }
        FrameRead read = FrameRead::kAnswered;
        if (!liveViewStarted_) {
            // A camera that cannot start it now keeps its session as through failed reads: live view
            // starts at a later frame.
            if (StartLiveView(camera_->SourceId()))
                liveViewStarted_ = true;
            else
                read = FailedRead();
            if (sourceLost()) return false;
        }
        // Not an else: a live view started just above is polled in this same frame.
        if (liveViewStarted_) {
            std::uint32_t status = 0;
            read = PollLiveViewStatus(camera_->SourceId(), status) ? FrameRead::kAnswered : FailedRead();
            if (sourceLost()) return false;
            if (read == FrameRead::kAnswered && status != kLiveViewOff) {
                try {
                    // Preset to 1, so a camera that does not offer this status, or fails to read
                    // it, is still asked for a picture. A status read as 0 skips the fetch, and
                    // the read still counts as answered.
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
                    // An exception counts as a failed read, so repeated ones feed the streak that
                    // closes the camera.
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
        if (read == FrameRead::kAnswered) link_->deviceChanged = false;
        const std::uint32_t now = GetTickCount();
        // A busy read is not passed to this streak at all, so being busy does not add to the
        // failures that close a camera.
        if (read != FrameRead::kBusy && failedReads_.Long(read == FrameRead::kFailed, now)) {
            Debug("The camera's live-view reads keep failing: the camera is closed.\n");
            Lose();
            return false;
        }
        // This streak counts busy and failed reads alike. When it lasts too long the camera stays
        // open, but its last picture is dropped and the placeholder shown.
        if (unansweredReads_.Long(read != FrameRead::kAnswered, now)) {
            ++pictureEpoch_;
            return false;
        }
        if (!liveViewStarted_) return false;
        // Copied under the lock because a close on another thread may raise the epoch during
        // decoding. The picture is then stamped with the old number, and the next frame does not
        // redraw it.
        epoch = pictureEpoch_;
    }
    if (newPicture) {
        // The element count is the picture's length in bytes; never more than the block holds.
        const std::size_t bytes = std::min<std::size_t>(picture.elementCount, allocated);
        // A picture that fails to decode falls through to the redraw of the last good one.
        if (decoder_.Decode(pictureBlock_.data(), bytes, frame, width, height, stride)) {
            decodedEpoch_ = epoch;
            return true;
        }
    }
    // No new picture: the last one of this live view again; none yet, the placeholder.
    return decodedEpoch_ == epoch && decoder_.Redraw(frame, width, height, stride);
}

void CCameraFeed::Close() {
    InstanceShare::Get().GiveUpLostCameras(Owner());
    schedule_.Closed();
    // Runs even without an open camera, since raising the generation is what makes a try requested
    // earlier void.
    CloseCamera();
    // Not held by a try under way (a try holds it meanwhile, and closes it as it ends).
    kept_.reset();
}

void CCameraFeed::Lose() {
    if (!camera_) return;
    // Comes first because it needs the camera's path, and camera_ is moved away or destroyed
    // below.
    InstanceShare::Get().CameraLost(camera_->Path(), Owner());
    schedule_.LinkLost(GetTickCount());
    // A camera lost to its link (no device change heard since it last answered: not pulled) may work
    // again any moment: its module stays loaded, and claimed, for the quick tries.
    if (!link_->deviceChanged.load()) {
        // The objects are closed before the module is set aside. The move leaves camera_ empty, so
        // CloseCamera then just resets the state; for a pulled camera it destroys the module as
        // well.
        camera_->CloseObjects();
        kept_ = std::move(camera_);
    }
    CloseCamera();
}

// Returns the live-view state to its starting values, so the next camera inherits no streak,
// started flag or picture. It leaves kept_ alone, which Lose may have just filled; Close empties
// that itself.
void CCameraFeed::CloseCamera() {
    ++generation_;
    ++pictureEpoch_;
    failedReads_.Reset();
    unansweredReads_.Reset();
    liveViewStarted_ = false;
    rearm_ = true;
    camera_.reset();
}

}  // namespace ov::camfeed

/*
 * Runs the transfer of an image or thumbnail as a task of the command queue. Initialize collects
 * what a transfer needs from the owner: device control, ids, and the progress and data procedures.
 * Operation builds a command object from these, hands its pointer out as the task and takes the
 * first step through Poll. Poll is then called until it reports done or failed, or AbortTask ends
 * the transfer early; each of these endings gives up the task's reference, so the task value must
 * not be used afterwards.
 */
#include "framework/objectcaps/acquire/COvCapImageAcquire.h"

#include <cstdint>

#include "contracts/CapabilityIds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvProcUsers.h"
#include "framework/interfaces/IOvTaskControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {
namespace {
constexpr u32 kAcquireText = 1019;
constexpr u32 kCLSID_CommandImageAcquire = 0x4005;
constexpr u32 kCLSID_CommandThumbnailAcquire = 0x4006;

// The task value is the command's pointer stored as an integer; no reference is added here. A task
// of 0 becomes null, which Poll and AbortTask refuse.
IOvTaskControl* TaskOf(OvTask task) { return reinterpret_cast<IOvTaskControl*>(static_cast<std::uintptr_t>(task)); }
}  // namespace

COvCapImageAcquire::~COvCapImageAcquire() {
    // device_ is left out because it is held without a reference; the other four each own one.
    ReleaseInterface(ids_);
    ReleaseInterface(manager_);
    ReleaseInterface(progress_);
    ReleaseInterface(data_);
}

i32 COvCapImageAcquire::QueryInterface(u32 iid, void** out) {
    static constexpr InterfaceRow<COvCapImageAcquire> kAnswers[] = {
        {kOvIID_RM5DeviceControl, Held<&COvCapImageAcquire::device_>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out, [&] { return COvCapProcess::QueryInterface(iid, out); });
}

// Records the error and returns the failed step in one go; callers that return bool use it with a
// comma and false.
u32 COvCapImageAcquire::Failed(u32 kind) {
    Error().Set(kind, OV_LOC(kOvUnit_ThumbnailCaps));
    return kOvStep_Failed;
}

bool COvCapImageAcquire::Initialize() {
    SetDescription(CapabilityDescription{kOvCapId_ImageAcquire, 1, kOvTARNCapOperation_Start, kAcquireText});
    device_ = LinkDeviceControl();
    if (device_ == nullptr) return false;
    // Each counted field is released before it is filled again, so a repeated Initialize does not
    // leak the earlier reference.
    ReleaseInterface(ids_);
    ids_ = QueryOwnerIds();
    if (ids_ == nullptr) return false;
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager) return false;
    ReleaseInterface(manager_);
    manager_ = manager.Detach();
    ReleaseInterface(progress_);
    progress_ = QueryAs<IOvProgressProc>(manager_->Find(kOvCapId_ProgressProc), kOvIID_ProgressProc);
    ReleaseInterface(data_);
    data_ = QueryAs<IOvDataProc>(manager_->Find(kOvCapId_DataProc), kOvIID_DataProc);
    // Both procedures are required. Whatever was collected up to a failure stays in the fields and
    // is released by the destructor.
    if (progress_ == nullptr || data_ == nullptr) return Failed(kOvErrorKind_Unexpected), false;
    return true;
}

u32 COvCapImageAcquire::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapStart) return Failed(kOvErrorKind_NotPermitted);
    if (ids_ == nullptr || device_ == nullptr) return Failed(kOvErrorKind_Unexpected);

    u32 classId = 0;
    switch (ids_->GetKind()) {
    case kOvObjectKind_Image:
        classId = kCLSID_CommandImageAcquire;
        break;
    case kOvObjectKind_Thumbnail:
        classId = kCLSID_CommandThumbnailAcquire;
        break;
    default:
        return Failed(kOvErrorKind_Unexpected);
    }
    void* made = nullptr;
    if (CreateInstance(classId, kOvIID_TaskControl, &made) != kOvS_OK || made == nullptr) {
        return Failed(kOvErrorKind_OutOfMemory);
    }
    // From here every early return drops the new command, until Detach passes the reference on.
    OvRef<IOvTaskControl> transfer(static_cast<IOvTaskControl*>(made));

    OvRef<IOvIDControl> commandIds = QueryRef<IOvIDControl>(transfer.get(), kOvIID_IDControl);
    OvRef<IOvProgressProcUser> progressUser = QueryRef<IOvProgressProcUser>(transfer.get(), kOvIID_ProgressProcUser);
    OvRef<IOvDataProcUser> dataUser = QueryRef<IOvDataProcUser>(transfer.get(), kOvIID_DataProcUser);
    OvRef<IOvParent> link = QueryRef<IOvParent>(transfer.get(), kOvIID_Parent);
    OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(transfer.get(), kOvIID_Initialize);
    // All five interfaces are checked before the first one is used, so a command that lacks one is
    // never partly set up.
    if (!commandIds || !progressUser || !dataUser || !link || !init) return Failed(kOvErrorKind_Unexpected);
    if (!commandIds->CopyFrom(ids_)) {
        // The command recorded the reason on itself, and it goes away on return; the error has to
        // be copied to the capability first.
        Error().CopyFrom(transfer.get());
        return kOvStep_Failed;
    }
    progressUser->SetProgressProc(kOvTARNCommand_CapStart, kOvCapId_ImageAcquire, progress_);
    dataUser->SetDataProc(data_);
    link->SetParent(Identity());

    // Ids, procedures and parent are set before this call, because the command reaches the device
    // control through its parent.
    if (!init->Initialize()) {
        Error().CopyFrom(transfer.get());
        init->Terminate();
        return kOvStep_Failed;
    }
    // The queue's task holds the command's one reference from here on.
    *task = static_cast<OvTask>(reinterpret_cast<std::uintptr_t>(transfer.Detach()));
    // The transfer may end in this first step. Poll has then released the command already, and
    // only the returned step tells the caller that *task is dead.
    return Poll(*task);
}

// Only the pending result keeps the task's reference; done and failed both terminate the command
// and release it.
u32 COvCapImageAcquire::Poll(OvTask task) {
    IOvTaskControl* command = TaskOf(task);
    if (command == nullptr) return Failed(kOvErrorKind_Unexpected);
    OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(command, kOvIID_Initialize);
    if (!init) {
        command->Release();
        return Failed(kOvErrorKind_Unexpected);
    }
    if (command->Step()) {
        if (!command->IsComplete()) return kOvStep_Pending;
        init->Terminate();
        // init is a second reference to the same object; it is dropped first so that the task's
        // own reference goes last.
        init.Reset();
        command->Release();
        return kOvStep_Done;
    }
    // Copied before Terminate and Release, after which the command's error may be gone.
    Error().CopyFrom(command);
    init->Terminate();
    init.Reset();
    command->Release();
    // A transfer that failed leaves the camera's object alone: it may be the only copy of the picture,
    // and the host can try again.
    return kOvStep_Failed;
}

bool COvCapImageAcquire::AbortTask(OvTask task) {
    IOvTaskControl* command = TaskOf(task);
    if (command == nullptr) return Failed(kOvErrorKind_Unexpected), false;
    command->Abort();
    OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(command, kOvIID_Initialize);
    // Remembered because init is reset before the answer is given. A command without the interface
    // is still released, and the abort is then reported as failed.
    const bool terminated = static_cast<bool>(init);
    if (init) init->Terminate();
    init.Reset();
    command->Release();
    if (!terminated) return Failed(kOvErrorKind_Unexpected), false;
    return true;
}

}  // namespace ov

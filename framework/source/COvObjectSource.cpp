/*
 * Runs one camera as a counted object made of parts. Initialize closes what was open, gets a
 * device control, links it to this source, opens the camera and creates the capabilities;
 * Terminate takes this down but keeps the device control. Async drives the queued commands and,
 * once these are done, the camera poll and the status checks. The child manager fills its list
 * with handles read through the same device control and makes an item object from an id on
 * request. The source id in ids_ must be set before Initialize, which opens the device by it.
 */
#include "framework/source/COvObjectSource.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {
namespace {

constexpr CapabilityClassPair kOwnSourceCapabilities[] = {
    {0x153CD, kOvCapId_LiveViewImageSize},    // live-view picture size
    {0x15457, kOvCapId_LiveViewImageStatus},  // live-view picture ready
};
// The 12 common rows come first and these 2 follow, 14 in all.
constexpr auto kSourceCapabilities = SourceCapabilitiesWith(kOwnSourceCapabilities);

}  // namespace

COvObjectSource::COvObjectSource() : COvObjectSource(kSourceCapabilities) {}

// Members are built in the order the class declares them, so error_ exists before the parts that
// are handed its address and outlives them.
COvObjectSource::COvObjectSource(std::span<const CapabilityClassPair> capabilities)
    : parent_(Identity()),
      error_(Identity()),
      ids_(Identity(), &error_),
      tarn_(Identity(), &error_),
      capabilities_(Identity(), &error_, capabilities),
      children_(Identity(), &error_),
      commands_(Identity(), &error_) {
    ids_.SetKind(kOvObjectKind_Source);
}

COvObjectSource::~COvObjectSource() { ReleaseInterface(deviceControl_); }

i32 COvObjectSource::QueryInterface(u32 iid, void** out) {
    using S = COvObjectSource;
    // IOvUnknown is reached through four bases, so the unknown row names the same base as
    // Identity() to keep one identity pointer. The Field rows answer the address of a plain member
    // and the Held row the device control itself: such a query counts the source, and the caller
    // gives that reference back to the source, not to the answer.
    static constexpr InterfaceRow<S> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvAsyncHandler>},
        {kOvIID_AsyncHandler, Self<IOvAsyncHandler>},
        {kOvIID_Error, Part<IOvError, &S::error_>},
        {kOvIID_Parent, Part<IOvParent, &S::parent_>},
        {kOvIID_Initialize, Self<IOvInitialize>},
        {kOvIID_CheckStatusSubject, CountedPart<IOvCheckStatusSubject, &S::checks_>},
        {kOvIID_TransBoolean, Self<IOvTransBoolean>},
        {kOvIID_CommandControl, Part<IOvCommandControl, &S::commands_>},
        {kOvIID_TARNObjectControl, Part<IOvTARNObjectControl, &S::tarn_>},
        {kOvIID_IDControl, Part<IOvIDControl, &S::ids_>},
        {kOvIID_SourceLastPollTime, Field<&S::lastPollTime_>},
        {kOvIID_SourceCallbackDepth, Field<&S::callbackDepth_>},
        {kOvIID_CapabilityManager, Part<IOvCapabilityManager, &S::capabilities_>},
        {kOvIID_ChildManager, Part<IOvChildManager, &S::children_>},
        {kOvIID_RM5DeviceControl, Held<&S::deviceControl_>},
        {kOvIID_MutexControl, Self<IOvMutexControl>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 COvObjectSource::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

bool COvObjectSource::Initialize() {
    // A repeated Initialize starts from a closed state; on a new source there is no device control
    // yet and the close is skipped.
    Terminate();
    if (deviceControl_ == nullptr) {
        void* made = nullptr;
        if (CreateInstance(kOvCLSID_RM5DeviceControl, kOvIID_RM5DeviceControl, &made) != kOvS_OK || made == nullptr) {
            error_.Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_SourceObject));
            return false;
        }
        deviceControl_ = static_cast<IOvRM5DeviceControl*>(made);
    }
    OvRef<IOvParent> link = QueryRef<IOvParent>(deviceControl_, kOvIID_Parent);
    if (!link) {
        error_.Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_SourceObject));
        return false;
    }
    // Terminate cuts this link, so every open has to set it again, even when the device control is
    // kept from an earlier one.
    link->SetParent(Identity());
    if (!deviceControl_->Initialize()) {
        error_.CopyFrom(deviceControl_);
        return false;
    }
    i32 sessionType = 0;
    if (!deviceControl_->OpenDevice(static_cast<i32>(ids_.GetSourceId()), &sessionType)) {
        error_.Set(kOvErrorKind_SessionNotOpened, OV_LOC(kOvUnit_SourceObject));
        return false;
    }
    // OpenDevice has filled in the session type; it must be in place as the mask before CreateAll
    // runs.
    capabilities_.SetMask(static_cast<u32>(sessionType));
    if (capabilities_.CreateAll()) return true;
    // The camera's session, which another source opened, proved dead as this one read the camera (the
    // transport lost it without a word): the next open closes it and opens the camera anew, so the host
    // may try again. There is no source yet whose camera could be reported gone.
    if (IsDeviceLostKind(error_.GetCode())) error_.Set(kOvErrorKind_NotPossibleNow, OV_LOC(kOvUnit_SourceObject));
    return false;
}

void COvObjectSource::Terminate() {
    checks_.ReleaseAll();
    if (deviceControl_ != nullptr) {
        deviceControl_->CloseDevice(static_cast<i32>(ids_.GetSourceId()));
        // The device control's parent link points back here: cut it.
        if (OvRef<IOvParent> link = QueryRef<IOvParent>(deviceControl_, kOvIID_Parent)) link->SetParent(nullptr);
        // It stays until the source goes: items the host has not closed yet (orphaned by this close) borrow
        // it and call it on their way out, and each of them holds the source.
    }
    capabilities_.TerminateAll();
    children_.ReleaseAllChildren();
}

bool COvObjectSource::Async(bool* done) {
    // SetLocked writes the same flag, so a holder outside the class also keeps the source from
    // stepping.
    if (stepLock_ != 0) {
        *done = false;  // called back from inside its own step
        return true;
    }
    stepLock_ = 1;
    const bool ok = StepOnce(done);
    // Reached on failure too; a way out that skipped it would leave each later Async answering
    // that work is pending.
    stepLock_ = 0;
    return ok;
}

// A queue with work left ends the step before the camera is touched. A queue failure goes straight
// up because commands_ was given error_ at construction; the device control and the status checks
// keep errors of their own, which are copied over.
bool COvObjectSource::StepOnce(bool* done) {
    if (!commands_.ProcessQueue(done)) return false;
    if (!*done) return true;
    if (deviceControl_ != nullptr && !deviceControl_->PollDevice(static_cast<i32>(ids_.GetSourceId()))) {
        error_.CopyFrom(deviceControl_);
        return false;
    }
    if (!checks_.CheckAll()) {
        error_.CopyFrom(&checks_);
        return false;
    }
    return true;
}

bool COvObjectSource::XOvCapabilityManager::DeclareCapabilities() {
    AddClasses(list_);
    return true;
}

bool COvObjectSource::XOvChildManager::Enumerate() {
    OvRef<IOvIDIterator> open(NewOpenIterator());
    if (!IsEmpty() || (open && open->Count() != 0)) return true;  // later changes arrive as events
    OvRef<IOvIDControl> ids = QueryRef<IOvIDControl>(Owner(), kOvIID_IDControl);
    void* control = nullptr;
    if (!ids || Owner()->QueryInterface(kOvIID_RM5DeviceControl, &control) != kOvS_OK || control == nullptr) {
        Error()->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SourceObject), 0);
        return false;
    }
    auto* device = static_cast<IOvRM5DeviceControl*>(control);
    Owner()->Release();  // the answer counted the source, which holds the device control
    const ObjectIdTriple triple{ids->GetSourceId(), ids->GetThirdId(), ids->GetItemId()};
    // A refusal is no error: the list stays empty and is not marked as enumerated, so a later call
    // can ask again.
    if (!device->CanEnumerateObjects(&triple)) return true;
    OvRef<IOvIDIterator> handles(device->CreateObjectIterator(static_cast<i32>(ids->GetSourceId())));
    if (!handles) {
        Error()->Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_SourceObject), 0);
        return false;
    }
    for (; !handles->AtEnd(); handles->Next()) {
        if (!AddId(handles->Current())) return false;
    }
    SetEnumerated(true);
    return true;
}

bool COvObjectSource::XOvChildManager::CreateChild(u32 id, u32 iid, void** out) {
    *out = nullptr;
    void* made = nullptr;
    const i32 status = CreateInstance(kOvCLSID_ObjectItem, kOvIID_IDControl, &made);
    if (status != kOvS_OK || made == nullptr) {
        // A success status with a null object also lands here and counts as unexpected.
        Error()->Set(status == kOvE_OutOfMemory ? kOvErrorKind_OutOfMemory : kOvErrorKind_Unexpected,
                     OV_LOC(kOvUnit_SourceObject), 0);
        return false;
    }
    // Drops the creation reference on every way out: after success the reference in out keeps the
    // child, after a failure the child goes.
    OvRef<IOvIDControl> childIds(static_cast<IOvIDControl*>(made));
    if (!childIds->CopyFrom(Owner())) {
        Error()->CopyFrom(childIds.get());
        return false;
    }
    // Item id and kind are set after the copy, so the source's own values cannot overwrite them:
    // for id 7 the child has the source's ids, but item id 7 and the item kind.
    childIds->SetItemId(id);
    childIds->SetKind(kOvObjectKind_Item);
    if (childIds->QueryInterface(iid, out) != kOvS_OK) {
        *out = nullptr;
        Error()->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SourceObject), 0);
        return false;
    }
    return true;
}

}  // namespace ov

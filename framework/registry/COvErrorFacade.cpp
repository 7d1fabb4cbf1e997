/*
 * Turns a lost-camera error into the removal of that camera, at once through Report or later when
 * FlushDeferred drains what QueueDeferred stored. Initialize creates the three helpers, and Report
 * does nothing without the object mediator, which finds the source. The error object is both input
 * and state: a failed attempt rewrites it, and its new kind decides whether Report tries again.
 */
#include "framework/registry/COvErrorFacade.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvMutexControl.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {
namespace {

// A device control that keeps failing with a lost-camera kind must not hold the host's thread.
constexpr int kMaxRemovalAttempts = 8;

// Answers null on failure, so Initialize can simply test its members. The cast from void* holds
// only if iid is the interface id of T.
template <class T>
T* Create(u32 classId, u32 iid) {
    void* made = nullptr;
    if (CreateInstance(classId, iid, &made) != kOvS_OK) return nullptr;
    return static_cast<T*>(made);
}

// An object without the state interface counts as open; null, or one that says it is closed, does
// not.
bool IsOpenObject(IOvUnknown* object) {
    if (object == nullptr) return false;
    OvRef<IOvTARNObjectControl> state = QueryRef<IOvTARNObjectControl>(object, kOvIID_TARNObjectControl);
    return !state || state->IsOpen();
}

}  // namespace

COvErrorFacade::~COvErrorFacade() {
    // Reports still queued are dropped unsent, but each entry's error reference must be given
    // back.
    for (DeferredReport& entry : deferred_) ReleaseInterface(entry.error);
    deferred_.clear();
    ReleaseInterface(objects_);
    ReleaseInterface(uiRequests_);
    ReleaseInterface(texts_);
}

i32 COvErrorFacade::QueryInterface(u32 iid, void** out) {
    using F = COvErrorFacade;
    // The facade is counted, also for its members (refused while not made yet).
    static constexpr InterfaceRow<F> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvErrorFacade>},      {kOvIID_ErrorFacade, Self<IOvErrorFacade>},
        {kOvIID_ResourceManager, Held<&F::texts_>},  {kOvIID_UIRequestMediator, Held<&F::uiRequests_>},
        {kOvIID_ObjectMediator, Held<&F::objects_>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 COvErrorFacade::Release() {
    // The result is kept in a local because refs_ is gone after the delete.
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

bool COvErrorFacade::Initialize() {
    // The null tests let a repeated call create only what is still missing; helpers made before a
    // failure are kept.
    if (texts_ == nullptr) texts_ = Create<IOvResourceManager>(kOvCLSID_ResourceManager, kOvIID_ResourceManager);
    if (uiRequests_ == nullptr) {
        uiRequests_ = Create<IOvUIRequestMediator>(kOvCLSID_UIRequestMediator, kOvIID_UIRequestMediator);
    }
    if (objects_ == nullptr) objects_ = Create<IOvObjectMediator>(kOvCLSID_ObjectMediator, kOvIID_ObjectMediator);
    return texts_ != nullptr && uiRequests_ != nullptr && objects_ != nullptr;
}

void COvErrorFacade::SetInstance(void* moduleInstance) {
    // Has no effect before Initialize has made the text resources.
    if (texts_ != nullptr) texts_->Build(moduleInstance);
}

void COvErrorFacade::Report(IOvError* error, u32 sourceId, u32, u32, u32) {
    if (error == nullptr || objects_ == nullptr) return;
    // The source's step lock is held for the whole report.
    OvRef<IOvMutexControl> stepLock = QueryRef<IOvMutexControl>(objects_->FindSource(sourceId), kOvIID_MutexControl);

    for (int attempt = 0; attempt < kMaxRemovalAttempts; ++attempt) {
        // Tested on each pass because the body rewrites the error. Unexpected is kind 5, not 8, 9
        // or 99, so a missing or closed source ends the loop here on the next pass.
        if (!IsDeviceLostKind(error->GetCode())) return;
        // Looked up afresh each time, as a failed attempt may have left the source closed or gone.
        IOvUnknown* source = objects_->FindSource(sourceId);
        if (!IsOpenObject(source)) {
            error->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
            continue;
        }
        // 0x1700 is not counted itself: the source's count is raised and given back.
        void* answer = nullptr;
        if (source->QueryInterface(kOvIID_RM5DeviceControl, &answer) != kOvS_OK || answer == nullptr) {
            error->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
            continue;
        }
        auto* deviceControl = static_cast<IOvRM5DeviceControl*>(answer);
        const bool removed = deviceControl->DeviceRemoved(static_cast<i32>(sourceId));
        // Copied while the source is still counted, since the control was reached through it. A
        // copied kind of 8, 9 or 99 leads to another attempt, up to 8 in all; other kinds stop the
        // loop.
        if (!removed) error->CopyFrom(deviceControl);
        source->Release();
        if (removed) return;
    }
}

bool COvErrorFacade::QueueDeferred(IOvError* error, u32 sourceId, u32 thirdId, u32 itemId, u32 dataObjectId) {
    if (error == nullptr) return false;
    // The queue takes its own reference, so the caller may release the error right away. Queuing
    // one error twice makes two entries with a reference each.
    error->AddRef();
    deferred_.push_back({sourceId, thirdId, itemId, dataObjectId, error});
    return true;
}

void COvErrorFacade::FlushDeferred() {
    while (!deferred_.empty()) {
        // The entry is copied and unlinked before Report runs, so a report queued meanwhile joins
        // the end and is handled by this same loop.
        DeferredReport entry = deferred_.front();
        deferred_.pop_front();
        Report(entry.error, entry.sourceId, entry.thirdId, entry.itemId, entry.dataObjectId);
        entry.error->Release();
    }
}

}  // namespace ov

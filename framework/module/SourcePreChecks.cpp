#include "framework/module/SourcePreChecks.h"

#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "contracts/TarnResults.h"
#include "framework/core/ErrorKindToResult.h"
#include "framework/core/ErrorRecord.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/module/EntryClock.h"
#include "framework/module/EntryReport.h"

namespace ov {
namespace {

// A raw field of the source (0x101D, 0x101E, 0x1700): the answer is not counted itself, the source
// is; the holder gives that reference back.
template <class T>
class RawField {
public:
    RawField(IOvUnknown* object, u32 iid) : object_(object) {
        void* answer = nullptr;
        if (object != nullptr && object->QueryInterface(iid, &answer) == kOvS_OK && answer != nullptr) {
            field_ = static_cast<T*>(answer);
        }
    }
    RawField(const RawField&) = delete;
    RawField& operator=(const RawField&) = delete;
    ~RawField() {
        if (field_ != nullptr) object_->Release();
    }
    T* get() const { return field_; }
    explicit operator bool() const { return field_ != nullptr; }

private:
    IOvUnknown* object_;
    T* field_ = nullptr;
};

bool IsQuietData(u32 dataType) { return dataType == kOvTARNDataType_Null || dataType == kOvTARNDataType_CallbackPtr; }

// The device control's reason onto the source's carrier, mapped and reported.
i32 FailFromDeviceControl(IOvUnknown* source, IOvRM5DeviceControl* control) {
    OvRef<IOvError> carrier = QueryRef<IOvError>(source, kOvIID_Error);
    if (!carrier) return kOvTARNResult_Unexpected;
    carrier->CopyFrom(control);
    return MapAndReport(source);
}

}  // namespace

i32 CheckSourceBusy(IOvUnknown* object, u32 command, u32 dataType) {
    if (IsQuietData(dataType) || command == kOvTARNCommand_Open || command == kOvTARNCommand_Close) return 0;
    return ReportIfCameraGone(object);
}

i32 ReportIfCameraGone(IOvUnknown* object) {
    RawField<i32> callbackDepth(object, kOvIID_SourceCallbackDepth);
    if (!callbackDepth) return 0;  // not a source

    OvRef<IOvIDControl> ids = QueryRef<IOvIDControl>(object, kOvIID_IDControl);
    RawField<IOvRM5DeviceControl> control(object, kOvIID_RM5DeviceControl);
    if (!ids || !control) return kOvTARNResult_Unexpected;

    u8 removed = 0;
    if (!control.get()->GetDeviceState(static_cast<i32>(ids->GetSourceId()), &removed)) {
        return FailFromDeviceControl(object, control.get());
    }
    if (removed == 0) return 0;
    // Reported, so that the host hears of the removal also when another host's camera list found the
    // camera gone before any call of this source did.
    OvRef<IOvError> carrier = QueryRef<IOvError>(object, kOvIID_Error);
    if (!carrier) return kOvTARNResult_DeviceRemoved;
    carrier->Set(kOvErrorKind_DeviceRemoved, OV_LOC(kOvUnit_SourceObject), 0);
    return MapAndReport(object);
}

i32 PollSourceEvents(IOvUnknown* object, u32 command, u32 param, u32 dataType) {
    if (command <= kOvTARNCommand_Close || command == kOvTARNCommand_CapGetArray || IsQuietData(dataType)) return 0;
    if (param == kOvCapId_RemainContinuousShooting || param == kOvCapId_CurrentItemID ||
        param == kOvCapId_LiveViewStatus || param == kOvCapId_GetLiveViewImage) {
        return 0;
    }
    RawField<i32> callbackDepth(object, kOvIID_SourceCallbackDepth);
    if (!callbackDepth) return 0;             // not a source
    if (*callbackDepth.get() != 0) return 0;  // inside the host's event procedure

    OvRef<IOvCapabilityManager> capabilities = QueryRef<IOvCapabilityManager>(object, kOvIID_CapabilityManager);
    OvRef<IOvEventProc> events =
        QueryRef<IOvEventProc>(capabilities ? capabilities->Find(kOvCapId_EventProc) : nullptr, kOvIID_EventProc);
    if (!events) return kOvTARNResult_Unexpected;
    if (events->IsInAddChildCallback()) return 0;

    const u32 now = EntryNow();
    RawField<u32> lastPoll(object, kOvIID_SourceLastPollTime);
    if (!lastPoll) return kOvTARNResult_Unexpected;
    const u32 last = *lastPoll.get();
    // Across a wrap of the counter this is one less than the true difference.
    const u32 elapsed = now >= last ? now - last : now - last - 1;
    if (elapsed < kOvEventPollInterval) return 0;
    *lastPoll.get() = now;

    OvRef<IOvIDControl> ids = QueryRef<IOvIDControl>(object, kOvIID_IDControl);
    RawField<IOvRM5DeviceControl> control(object, kOvIID_RM5DeviceControl);
    if (!ids || !control) return kOvTARNResult_Unexpected;
    if (!control.get()->CheckEvent(static_cast<i32>(ids->GetSourceId()))) {
        return FailFromDeviceControl(object, control.get());
    }
    return 0;
}

}  // namespace ov

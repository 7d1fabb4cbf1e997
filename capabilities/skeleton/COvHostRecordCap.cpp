/*
 * Keeps a copy of a small host record and moves it between the host's buffer, the observers and
 * the camera. Operation takes the record in through SetData, which also tells the observers, then
 * calls the class's ReadFromDevice or WriteToDevice, which work on the stored copy. A get ends by
 * copying that record back to the host, and a refused write puts the earlier record back.
 */
#include "capabilities/skeleton/COvHostRecordCap.h"

#include "framework/interfaces/InterfaceIds.h"

namespace ov {

i32 COvHostRecordCap::QueryInterface(u32 iid, void** out) {
    switch (iid) {
    case kOvIID_IDObserverSubject:
        return Answer(static_cast<IOvIDObserverSubject*>(&subject_), out);
    case kOvIID_TransGeneric:
        return Answer(static_cast<IOvTransGeneric*>(this), out);
    case kOvIID_DeviceValue:
        // Interface 12 is refused here rather than passed to the base when the class was built
        // without a device value.
        if (deviceValue_) return Answer(static_cast<IOvDeviceValue*>(this), out);
        *out = nullptr;
        return kOvE_NoInterface;
    default:
        return COvPropertyRecord::QueryInterface(iid, out);
    }
}

bool COvHostRecordCap::Initialize() {
    stored_.fill(0);
    DropCache();
    return COvPropertyRecord::Initialize();
}

void COvHostRecordCap::Terminate() {
    subject_.ReleaseAll();
    DropCache();
}

bool COvHostRecordCap::SetData(const void* data) {
    if (data == nullptr) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    // The copy precedes the notice, so an observer that reads the record back gets the new one.
    std::memcpy(stored_.data(), data, recordBytes_);
    if (subject_.Notify(CapabilityId(), 1)) return true;
    Error().CopyFrom(static_cast<IOvIDObserverSubject*>(&subject_));
    return false;
}

bool COvHostRecordCap::GetData(void* buffer, u32* length) {
    if (length == nullptr) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    // A null buffer asks for the size: the caller learns how many bytes to provide and calls
    // again.
    if (buffer == nullptr) {
        *length = recordBytes_;
        return true;
    }
    if (*length < recordBytes_) {
        Error().Set(kOvErrorKind_SizeMismatch, Links().Location(__LINE__));
        return false;
    }
    std::memcpy(buffer, stored_.data(), recordBytes_);
    return true;
}

void COvHostRecordCap::HandBack(TARNData data) const { std::memcpy(HostPointer(data), stored_.data(), recordBytes_); }

bool COvHostRecordCap::HostRecordMissing(TARNData data) {
    if (data != 0) return false;
    Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
    return true;
}

u32 COvHostRecordCap::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (dataType != kOvTARNDataType_GenericPtr) {
        Error().Set(kOvErrorKind_WrongDataType, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    const u32 operations = Operations();
    if (command == kOvTARNCommand_CapGet && (operations & kOvTARNCapOperation_Get) != 0) {
        // The host's record is stored before the read, so ReadFromDevice can consult what the host
        // filled in. A read error that ToleratedStep counts as done still hands the record back.
        if (!SetData(HostPointer(data))) return kOvStep_Failed;
        if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
        HandBack(data);
        return kOvStep_Done;
    }
    if (command == kOvTARNCommand_CapSet && (operations & kOvTARNCapOperation_Set) != 0) {
        // SetData overwrites the stored record, so the old one must be copied beforehand.
        const std::array<u8, kRecordBytes> kept = stored_;
        if (!SetData(HostPointer(data))) return kOvStep_Failed;
        if (WriteToDevice()) return kOvStep_Done;
        const u32 result = ToleratedStep();
        const ErrorRecord error = Error().Record();  // restoring the record must not hide the refusal
        // Going through SetData also tells the observers again, since they have already heard of
        // the refused record.
        SetData(kept.data());
        Error().Set(error.kind, error.location, error.extra);
        return result;
    }
    Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
    return kOvStep_Failed;
}

}  // namespace ov

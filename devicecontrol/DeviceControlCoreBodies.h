#pragma once
// The bodies of DeviceControlCore; only each module's traits file includes them, to instantiate the
// core once for its module.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <set>
#include <utility>

#include "contracts/DevCtrlCommon.h"
#include "contracts/ErrorKinds.h"
#include "contracts/PtpCodes.h"
#include "contracts/TarnTypes.h"
#include "devicecontrol/DeviceControlCore.h"
#include "devicecontrol/HostEvents.h"
#include "devicecontrol/ObjectSnapshotIterator.h"
#include "devicecontrol/OpenReport.h"
#include "devicecontrol/SourceLinks.h"
#include "framework/module/EntryClock.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/manager/COvIDIterator.h"
#include "framework/object/InterfaceTable.h"
#include "framework/registry/ModuleObjectLock.h"

namespace ov {

template <class Module>
DeviceControlCore<Module>::~DeviceControlCore() {
    // Released without Close: it no longer holds the layer open, which stays as it is.
    if (opened_) {
        os::LockGuard guard(ModuleObjectLock());
        --Module::State().openedInstances;
    }
    // Released with a session it opened and never closed: no one else can close that count, which would
    // keep the session on the layer for good.
    if (heldSession_ != kNoSession) {
        ControlLockScope scope(lock_);
        if (Device* device = Module::State().device) Module::CloseSession(*device, heldSession_, heldSerial_);
        heldSession_ = kNoSession;
    }
    cache_.clear();
    objects_.ClearPending();
    ReleaseInterface(mediator_);
}

template <class Module>
i32 DeviceControlCore<Module>::QueryInterface(u32 iid, void** out) {
    if (out == nullptr) return kOvE_Unexpected;
    using C = DeviceControlCore;
    static constexpr InterfaceRow<C> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvRM5DeviceControl>},         {kOvIID_RM5DeviceControl, Self<IOvRM5DeviceControl>},
        {kOvIID_Initialize, Part<IOvInitialize, &C::init_>}, {kOvIID_Error, Part<IOvError, &C::error_>},
        {kOvIID_Parent, Part<IOvParent, &C::parent_>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

template <class Module>
i32 DeviceControlCore<Module>::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

template <class Module>
bool DeviceControlCore<Module>::Fail(u32 kind, u32 line) {
    error_.Set(kind, OvErrorLocation(kOvUnit_DeviceControl, line), 0);
    return false;
}

template <class Module>
bool DeviceControlCore<Module>::ClearError() {
    error_.Set(kOvErrorKind_None, 0, 0);
    return true;
}

template <class Module>
typename DeviceControlCore<Module>::Standing DeviceControlCore<Module>::StandingOf(i32 deviceId) {
    auto& state = Module::State();
    os::LockGuard guard(ModuleObjectLock());
    if (removed_) return Standing::kGone;
    // A closed device layer has emptied the registry too; the pointer test keeps a source that outlived
    // its module away from the freed device object whatever the registry holds.
    if (state.device == nullptr) return Standing::kUnknown;
    if (heldSession_ == deviceId) {
        // By the session it holds, whatever the lists say: another host's list may drop a camera whose
        // session still works, or list it again plugged in anew, under the same id, with a new session
        // this source must never work through.
        return Module::SessionState(*state.device, deviceId, heldSerial_) == HeldSession::kLive ? Standing::kHeld
                                                                                                 : Standing::kGone;
    }
    if (state.registry.count(deviceId) != 0) return Standing::kListed;
    return state.removedRegistry.count(deviceId) != 0 ? Standing::kGone : Standing::kUnknown;
}

template <class Module>
typename Module::Device* DeviceControlCore<Module>::CheckedDevice(i32 deviceId, u32 line) {
    switch (StandingOf(deviceId)) {
    case Standing::kHeld:
    case Standing::kListed:
        return Module::State().device;
    case Standing::kGone:
        // The host hears that the camera is gone, not that it named no camera.
        Fail(kOvErrorKind_DeviceRemoved, line);
        return nullptr;
    case Standing::kUnknown:
        break;
    }
    Fail(kOvErrorKind_BadValue, line);
    return nullptr;
}

template <class Module>
bool DeviceControlCore<Module>::FetchDeviceError() {
    i32 kind = 0, location = 0, detail = 0;
    {
        ControlLockScope scope(lock_);
        Device* device = Module::State().device;
        if (device == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
        device->GetLastError(&kind, &location, &detail);
    }
    error_.Set(static_cast<u32>(kind), static_cast<u32>(location), static_cast<u32>(detail));
    return false;
}

template <class Module>
bool DeviceControlCore<Module>::Initialize() {
    // Instances without a parent have no mediator; a module that needs one stops here.
    if (!FindModuleObjectMediator(parent_, mediator_)) {
        Fail(kOvErrorKind_Unexpected, __LINE__);
        if (Module::kMediatorRequired) return false;
    }
    os::LockGuard guard(ModuleObjectLock());  // another module object's close may end the layer meanwhile
    auto& state = Module::State();
    if (state.device == nullptr) {
        opened_ = false;
        Device* made = nullptr;
        if (Module::MakeDevice(state.maker, &made) != 0 || made == nullptr)
            return Fail(kOvErrorKind_OutOfMemory, __LINE__);
        state.device = made;
    }
    if (!state.device->ClearError()) return FetchDeviceError();
    objects_.ClearPending();
    removed_ = false;
    return true;
}

template <class Module>
bool DeviceControlCore<Module>::Open() {
    os::LockGuard guard(ModuleObjectLock());
    auto& state = Module::State();
    if (state.device == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);  // not initialised
    if (!state.device->Initialize(state.moduleInstance)) return FetchDeviceError();
    if (!opened_) ++state.openedInstances;
    opened_ = true;
    return true;
}

template <class Module>
void DeviceControlCore<Module>::Close() {
    if (!opened_) return;
    os::LockGuard guard(ModuleObjectLock());
    opened_ = false;
    auto& state = Module::State();
    // Another module object of this file still uses the layer.
    if (--state.openedInstances > 0) return;
    if (state.device != nullptr) {
        Module::BeforeTerminate(*state.device);
        state.device->Terminate();
        state.device->Destroy();
    }
    ClearRegistries(state);
    state.device = nullptr;
}

template <class Module>
void DeviceControlCore<Module>::SetInstanceHandle(void* moduleInstance) {
    Module::State().moduleInstance = moduleInstance;
}

namespace detail {
template <class Control>
i32 EnumerationTrampoline(i32 deviceId, const char* name, void* context) {
    return static_cast<Control*>(context)->OnDeviceEnumerated(deviceId, name);
}
}  // namespace detail

template <class Module>
bool DeviceControlCore<Module>::EnumerateDevices() {
    auto& state = Module::State();
    os::LockGuard guard(ModuleObjectLock());  // another host may list or open cameras meanwhile
    ClearRegistries(state);
    Device* device = state.device;
    if (device == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    if (!device->EnumerateDevices(&detail::EnumerationTrampoline<DeviceControlCore>, this)) return FetchDeviceError();
    return true;
}

template <class Module>
i32 DeviceControlCore<Module>::OnDeviceEnumerated(i32 deviceId, const char* name) {
    if (RegisterDevice(Module::State().registry, deviceId, name)) return 0;
    Fail(kOvErrorKind_OutOfMemory, __LINE__);
    return static_cast<i32>(kOvErrorKind_OutOfMemory);
}

template <class Module>
IOvIDIterator* DeviceControlCore<Module>::CreateDeviceIterator() {
    // A copy: another host's enumeration may rebuild the list while this one walks it.
    std::set<u32> ids;
    {
        os::LockGuard guard(ModuleObjectLock());
        for (const auto& entry : Module::State().registry) ids.insert(static_cast<u32>(entry.first));
    }
    return ObjectSnapshotIterator::Make(std::move(ids));
}

template <class Module>
IOvIDIterator* DeviceControlCore<Module>::CreateObjectIterator(i32 deviceId) {
    if (CheckedDevice(deviceId, __LINE__) == nullptr) return nullptr;
    std::set<u32> handles;
    for (const auto& [handle, entry] : cache_) handles.insert(handle);
    return ObjectSnapshotIterator::Make(std::move(handles));
}

template <class Module>
bool DeviceControlCore<Module>::GetDeviceName(SourceNameRecord* record) {
    ControlLockScope scope(lock_);  // another host's enumeration may rebuild the device's list meanwhile
    Device* device = Module::State().device;
    if (device == nullptr || record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    return device->GetDeviceName(*record) || FetchDeviceError();
}

template <class Module>
bool DeviceControlCore<Module>::OpenDevice(i32 deviceId, i32* modelFlags) {
    // Under the lock: another host's source may open or close a session of the camera, or its enumeration
    // probe one, meanwhile.
    ControlLockScope scope(lock_);
    Device* device = CheckedDevice(deviceId, __LINE__);
    if (device == nullptr) {
        auto& state = Module::State();
        const bool gone = error_.GetCode() == kOvErrorKind_DeviceRemoved;
        const std::string records =
            state.device != nullptr ? Module::DescribeSessions(*state.device) : std::string(" no device");
        ReportOpenRefused(Module::kName, deviceId, gone ? "found it gone" : "found it neither listed nor open",
                          state.registry, state.removedRegistry, records);
        return false;
    }
    i32 flags = 0;
    if (!Module::OpenSession(*device, deviceId, &flags)) {
        FetchDeviceError();
        // An open that failed had no session of the camera to count: a session the device object keeps
        // now is one this open made (and kept, its status unread), this instance's to close.
        if (device->IsDeviceOpen(deviceId)) Hold(*device, deviceId);
        return false;
    }
    Hold(*device, deviceId);
    modelFlags_ = flags;
    if (modelFlags != nullptr) *modelFlags = flags;
    return true;
}

template <class Module>
void DeviceControlCore<Module>::CloseDevice(i32 deviceId) {
    ControlLockScope scope(lock_);
    auto& state = Module::State();
    const bool known = IsListed(state, deviceId);
    if (!known) Fail(kOvErrorKind_BadValue, __LINE__);
    // The session this instance opened is closed, even for an id no longer listed; one it did not open
    // (its open failed, or it closed it already) is another source's. With the device layer gone there is
    // no session left to close.
    const bool held = heldSession_ == deviceId;
    if (held) heldSession_ = kNoSession;
    // By its serial: a session the transport cut off may have given the camera's id to a new session,
    // another source's, meanwhile.
    if (held && state.device != nullptr && !Module::CloseSession(*state.device, deviceId, heldSerial_)) FetchDeviceError();
    if (known) {
        cache_.clear();
        objects_.ClearSource();
    } else
        Fail(kOvErrorKind_BadValue, __LINE__);
}

template <class Module>
bool DeviceControlCore<Module>::IsDeviceOpen(i32 deviceId) {
    return CallDevice(deviceId, __LINE__, [&](Device& d) { return d.IsDeviceOpen(deviceId); });
}

template <class Module>
bool DeviceControlCore<Module>::GetClockDateTime(i32 deviceId, ObjectDateTime* clock) {
    if (clock == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    // Held here rather than allocated: the read cannot fail for want of memory.
    typename Module::ClockRecord request{};
    if (!CallDevice(deviceId, __LINE__, [&](Device& d) { return d.GetDateTime(deviceId, request); })) return false;
    *clock = ObjectDateTime{request.year, request.month, request.day, request.hour, request.minute, request.second};
    return true;
}

template <class Module>
bool DeviceControlCore<Module>::SetClockDateTime(i32 deviceId, const ObjectDateTime* clock) {
    if (clock == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    typename Module::ClockRecord request{};
    request.year = clock->year;
    request.month = clock->month;
    request.day = clock->day;
    request.hour = clock->hour;
    request.minute = clock->minute;
    request.second = clock->second;
    return CallDevice(deviceId, __LINE__, [&](Device& d) { return d.SetDateTime(deviceId, request); });
}

template <class Module>
bool DeviceControlCore<Module>::GetDeviceState(i32 deviceId, u8* removed) {
    if (removed != nullptr) *removed = 0;
    switch (StandingOf(deviceId)) {
    case Standing::kHeld:
    case Standing::kListed:
        return true;
    case Standing::kGone:
        if (removed != nullptr) *removed = 1;
        return true;
    case Standing::kUnknown:
        break;
    }
    return Fail(kOvErrorKind_BadValue, __LINE__);
}

template <class Module>
bool DeviceControlCore<Module>::DeviceRemoved(i32 deviceId) {
    IOvUnknown* source = OwnSource(deviceId);
    if (source == nullptr) return Fail(kOvErrorKind_Unexpected, __LINE__);
    // Once: a later report (the source's calls answer that the camera is gone) only makes sure the host
    // heard of it, and leaves the registries alone, which may list the camera plugged in again.
    if (!removed_) {
        auto& state = Module::State();
        bool moved = true;
        {
            // One hold from the cut to the lists: another host listing and opening the camera anew in
            // between would otherwise find its id moved to the removed list all the same.
            ControlLockScope scope(lock_);
            const bool held = heldSession_ == deviceId && state.device != nullptr;
            // Whichever holder learns it first: every other source of the session meets it at its next call.
            if (held) Module::CutSession(*state.device, deviceId, heldSerial_);
            CloseDevice(deviceId);
            removed_ = true;
            // The camera, plugged in again, may have a session another host opened since: listed, it stays so.
            const u32 current = held && state.device != nullptr ? state.device->SessionSerial(deviceId) : 0;
            const bool anew = current != 0 && current != heldSerial_;
            if (!anew) moved = MoveToRemoved(state.registry, state.removedRegistry, deviceId);
        }
        if (!moved) return Fail(kOvErrorKind_OutOfMemory, __LINE__);
    }
    OvRef<IOvTARNObjectControl> control = QueryRef<IOvTARNObjectControl>(source, kOvIID_TARNObjectControl);
    if (!control || !control->AnnounceRemoval(static_cast<u32>(deviceId)))
        return Fail(kOvErrorKind_Unexpected, __LINE__);
    return true;
}

template <class Module>
IOvUnknown* DeviceControlCore<Module>::OwnSource(i32 deviceId) const {
    IOvUnknown* source = parent_.Parent();
    OvRef<IOvIDControl> ids = QueryRef<IOvIDControl>(source, kOvIID_IDControl);
    return ids && ids->GetSourceId() == static_cast<u32>(deviceId) ? source : nullptr;
}

template <class Module>
IOvUnknown* DeviceControlCore<Module>::EventSource(i32 deviceId) {
    IOvUnknown* source = OwnSource(deviceId);
    if (source == nullptr) Fail(kOvErrorKind_Unexpected, __LINE__);
    return source;
}

template <class Module>
IOvUnknown* DeviceControlCore<Module>::FindOpenItem(i32 deviceId, u32 handle) {
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return nullptr;
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(source, kOvIID_ChildManager);
    if (!children) {
        Fail(kOvErrorKind_NoEventProc, __LINE__);
        return nullptr;
    }
    return children->FindOpen(handle);
}

template <class Module>
void DeviceControlCore<Module>::MarkOpenItemRemoved(i32 deviceId, u32 handle) {
    IOvUnknown* item = FindOpenItem(deviceId, handle);
    if (item == nullptr) return;
    OvRef<IOvTARNObjectControl> control = QueryRef<IOvTARNObjectControl>(item, kOvIID_TARNObjectControl);
    if (!control) {
        Fail(kOvErrorKind_Unexpected, __LINE__);
        return;
    }
    control->SetRemoved();
}

template <class Module>
typename Module::CacheEntry* DeviceControlCore<Module>::FindEntry(u32 handle) {
    auto it = cache_.find(handle);
    return it == cache_.end() ? nullptr : it->second.get();
}

template <class Module>
void DeviceControlCore<Module>::ReleaseObject(i32 sourceId, u32 handle) {
    CacheEntry* entry = FindEntry(handle);
    if (entry == nullptr) {
        Fail(kOvErrorKind_BadValue, __LINE__);
        return;
    }
    const bool wasPending = objects_.IsPending(handle);
    // The host has let go of its item: the next picture may come.
    GiveUp(sourceId, handle);
    ClearError();
    if (!wasPending) Fail(kOvErrorKind_BadValue, __LINE__);
}

template <class Module>
bool DeviceControlCore<Module>::ObjectOpened(i32 sourceId, u32 handle) {
    if (objects_.KnownGone(handle)) return Fail(kOvErrorKind_ObjectDeleted, __LINE__);
    const CacheEntry* entry = FindEntry(handle);
    if (entry == nullptr) return DescribeAgain(sourceId, handle);
    if (entry->letGo) return StillOnCamera(sourceId, handle);
    // Nothing is read for an open: a picture the camera frees once read through is read only when the
    // host reads its data, so a host that only looks at the item leaves it in the camera.
    return true;
}

template <class Module>
bool DeviceControlCore<Module>::StillOnCamera(i32 deviceId, u32 handle) {
    {
        ControlLockScope scope(lock_);
        Device* device = CheckedDevice(deviceId, __LINE__);
        if (device == nullptr) return ClearError();  // the camera gone meanwhile: nothing to ask
        typename Module::ObjectRequest request{};
        request.deviceId = deviceId;
        request.objectHandle = handle;
        if (ReadObjectInfo(*device, request)) return true;
    }
    // Only the camera's own answer that it has no such object says so; a busy or failing camera does not.
    u32 kind = 0, location = 0, detail = 0;
    error_.Get(&kind, &location, &detail);
    if (detail != ptp::rc::kInvalidObjectHandle) return ClearError();
    ForgetObject(deviceId, handle, true);
    return Fail(kOvErrorKind_ObjectDeleted, __LINE__);
}

template <class Module>
bool DeviceControlCore<Module>::DescribeAgain(i32 deviceId, u32 handle) {
    if (CheckedDevice(deviceId, __LINE__) == nullptr) return false;
    if (!AsControl().CacheObjectInfo(ObjectIdTriple{static_cast<u32>(deviceId), 0, handle})) {
        u32 kind = 0, location = 0, detail = 0;
        error_.Get(&kind, &location, &detail);
        if (detail != ptp::rc::kInvalidObjectHandle) return false;
        objects_.NoteGone(handle);
        return Fail(kOvErrorKind_ObjectDeleted, __LINE__);
    }
    CacheEntry* entry = FindEntry(handle);
    if (entry == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    entry->announced = 1;
    entry->letGo = 1;
    Adopt(deviceId, handle);
    return ClearError();
}

template <class Module>
void DeviceControlCore<Module>::GiveUp(i32 deviceId, u32 handle) {
    const CacheEntry* entry = FindEntry(handle);
    if (entry == nullptr) return;
    if (entry->removed)
        ForgetObject(deviceId, handle, false);
    else
        LetGo(deviceId, handle);
}

template <class Module>
void DeviceControlCore<Module>::LetGo(i32 deviceId, u32 handle) {
    CacheEntry* entry = FindEntry(handle);
    if (entry == nullptr) return;
    // Its data come from the camera from now on: a thumbnail a host read stays no longer, or every
    // picture the camera takes would keep one until the source closes.
    entry->thumbnail.reset();
    if (entry->letGo) return;
    entry->letGo = 1;
    LetGoOfReadAhead(*this, deviceId, handle);
}

template <class Module>
void DeviceControlCore<Module>::ForgetObject(i32 deviceId, u32 handle, bool tellHost) {
    if (const CacheEntry* entry = FindEntry(handle); entry == nullptr || !entry->letGo)
        LetGoOfReadAhead(*this, deviceId, handle);
    IOvUnknown* source = OwnSource(deviceId);
    if (OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(source, kOvIID_ChildManager)) {
        children->RemoveId(handle);
    }
    objects_.Forget(handle, tellHost);
    cache_.erase(handle);
    if (tellHost) NotifySource(deviceId, kOvTARNEvent_RemoveChild, handle);
}

template <class Module>
bool DeviceControlCore<Module>::RemoveObject(const ObjectIdTriple* ids) {
    if (ids == nullptr || CheckedDevice(static_cast<i32>(ids->deviceId), __LINE__) == nullptr) return false;
    // Pending only once described: there is always an entry to mark.
    if (!objects_.IsPending(ids->handle)) return Fail(kOvErrorKind_BadValue, __LINE__);
    return MarkItemRemoved(ids);
}

template <class Module>
bool DeviceControlCore<Module>::MarkItemRemoved(const ObjectIdTriple* ids) {
    if (ids == nullptr || CheckedDevice(static_cast<i32>(ids->deviceId), __LINE__) == nullptr) return false;
    CacheEntry* entry = FindEntry(ids->handle);
    if (entry == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    entry->removed = 1;
    MarkOpenItemRemoved(static_cast<i32>(ids->deviceId), ids->handle);
    return true;
}

template <class Module>
bool DeviceControlCore<Module>::MarkTransferComplete(i32 deviceId, u32 handle) {
    if (CheckedDevice(deviceId, __LINE__) == nullptr) return false;
    Pending* pending = objects_.FindPending(handle);
    if (pending == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    pending->transferComplete = 1;
    return true;
}

template <class Module>
bool DeviceControlCore<Module>::IsObjectAvailable(DeviceValueRecord* record) {
    if (record == nullptr || CheckedDevice(record->deviceId, __LINE__) == nullptr) return false;
    const Pending* pending = objects_.FindPending(static_cast<u32>(record->param1));  // the handle: first parameter
    if (pending == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    if (pending->deleted) return Fail(kOvErrorKind_ObjectDeleted, __LINE__);
    return true;
}

template <class Module>
bool DeviceControlCore<Module>::IsThumbnailCached(i32 deviceId, u32 handle) {
    if (CheckedDevice(deviceId, __LINE__) == nullptr) return false;
    CacheEntry* entry = FindEntry(handle);
    if (entry == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    return entry->thumbnail != nullptr;
}

template <class Module>
bool DeviceControlCore<Module>::GetObjectInfo(DeviceValueRecord* record) {
    if (record == nullptr || CheckedDevice(record->deviceId, __LINE__) == nullptr) return false;
    CacheEntry* entry = FindEntry(record->objectHandle);
    typename Module::ObjectInfo info{};
    if (entry == nullptr || !CopyCachedObjectInfo(*entry, info)) return Fail(kOvErrorKind_BadValue, __LINE__);
    // The interface's object-information area, which the shared item objects read.
    ObjectInfoArea area{};
    const auto& types = Module::kFileDataTypes;  // by object kind; 0 for a kind outside the table
    area.fileDataType = info.kind >= 1 && info.kind < static_cast<i32>(std::size(types)) ? types[info.kind] : 0;
    Module::DescribeSize(info, area);
    area.blockSize = Module::kChunkBlockSize;
    area.thumbnailSize = static_cast<u32>(info.thumbnailSize);
    std::memcpy(&record->value, &area, sizeof area);
    return true;
}

template <class Module>
std::unique_ptr<typename Module::CacheEntry> DeviceControlCore<Module>::NewCacheEntry(
    const typename Module::ObjectInfo& info) {
    auto cached = std::unique_ptr<CacheEntry>(new (std::nothrow) CacheEntry());
    if (!cached || !StoreCachedObjectInfo(*cached, info)) {
        Fail(kOvErrorKind_OutOfMemory, __LINE__);
        return nullptr;
    }
    return cached;
}

template <class Module>
bool DeviceControlCore<Module>::StoreThumbnail(i32 deviceId, u32 handle, const u8* thumbnail) {
    if (CheckedDevice(deviceId, __LINE__) == nullptr) return false;
    CacheEntry* entry = FindEntry(handle);
    if (entry == nullptr || thumbnail == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    if (entry->thumbnail) return true;
    return AsControl().KeepThumbnail(*entry, thumbnail);
}

template <class Module>
bool DeviceControlCore<Module>::ReadData(DataReadRequest& request) {
    return CallDevice(static_cast<i32>(request.sourceId), __LINE__,
                      [&](Device& d) { return Module::ReadData(d, request); });
}

template <class Module>
bool DeviceControlCore<Module>::ReadDataChunk(DataReadRequest* request) {
    if (request == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    // The device reads with a copy; a size of 0 coming back leaves the caller's as it was.
    DataReadRequest copy = *request;
    const bool ok = ReadData(copy);
    if (copy.size != 0 && copy.size != request->size) request->size = copy.size;
    return ok;
}

template <class Module>
bool DeviceControlCore<Module>::ReadLiveViewImage(DataReadRequest* request) {
    return request != nullptr ? ReadData(*request) : Fail(kOvErrorKind_BadValue, __LINE__);
}

template <class Module>
bool DeviceControlCore<Module>::ReadVideoImage(DataReadRequest* request) {
    return ReadLiveViewImage(request);
}

template <class Module>
bool DeviceControlCore<Module>::HasEventProc(i32 deviceId) {
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return false;
    OvRef<IOvEventProc> proc = EventProcOf(source);
    if (!proc) return Fail(kOvErrorKind_NoEventProc, __LINE__);
    return proc->IsInstalled();
}

template <class Module>
bool DeviceControlCore<Module>::NotifySource(i32 deviceId, u32 event, u64 data) {
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return false;
    OvRef<IOvEventProc> proc = EventProcOf(source);
    if (!proc) return Fail(kOvErrorKind_NoEventProc, __LINE__);
    // The host's answer is its own business.
    proc->Fire(event, data);
    return true;
}

template <class Module>
bool DeviceControlCore<Module>::CheckEvent(i32 deviceId) {
    // A camera that has an event ready on every poll would keep one check busy for ever; what is left
    // stays queued for the next check.
    constexpr int kMaxEventsPerCheck = 256;
    if (CheckedDevice(deviceId, __LINE__) == nullptr) return false;
    if (polling_ || !HasEventProc(deviceId)) return true;
    PollScope polling(polling_);
    describedBusy_ = false;
    if (!AdvanceHeldPictures(deviceId)) return false;
    using EventRecord = typename Module::EventRecord;
    const u32 from = EntryNow();
    for (int taken = 0; taken < kMaxEventsPerCheck; ++taken) {
        // What one call takes and describes is bounded by the clock too: on a slow link the rest waits.
        if (taken != 0 && EntryNow() - from >= kDescribeForMsPerCall) return true;
        auto record = std::unique_ptr<EventRecord>(new (std::nothrow) EventRecord{});
        if (!record) return Fail(kOvErrorKind_OutOfMemory, __LINE__);
        {
            ControlLockScope scope(lock_);
            Device* device = CheckedDevice(deviceId, __LINE__);  // another host may have closed the layer meanwhile
            if (device == nullptr) return false;
            if (device->GetEvent(deviceId, *record)) return true;
            FetchDeviceError();
        }
        if (AsControl().HoldsPicture(Module::EventKind(*record), Module::EventHandle(*record))) continue;
        if (!AsControl().DispatchEventRecord(deviceId, *record)) return false;
    }
    return true;
}

template <class Module>
bool DeviceControlCore<Module>::PollDevice(i32 deviceId) {
    // A source whose camera is gone answers so at every step; one of a camera never known polls nothing.
    const Standing standing = StandingOf(deviceId);
    if (standing == Standing::kGone) return Fail(kOvErrorKind_DeviceRemoved, __LINE__);
    if (standing == Standing::kUnknown || polling_) return true;
    if (!HasEventProc(deviceId)) return true;
    PollScope polling(polling_);
    describedBusy_ = false;
    if (!AdvanceHeldPictures(deviceId)) return false;
    i32 kind = 0, p1 = 0, p2 = 0;
    {
        ControlLockScope scope(lock_);
        Device* device = CheckedDevice(deviceId, __LINE__);  // another host may have closed the layer meanwhile
        if (device == nullptr) return error_.GetCode() != kOvErrorKind_DeviceRemoved;
        device->PollEvents(deviceId, 0);
        // Taken whatever the poll answered: one camera change can queue several events, and those
        // behind the first would otherwise wait for the camera's next change.
        device->PopEvent(&kind, &p1, &p2);
    }
    if (kind == events::kEventNone) return AnnounceFirstCached(deviceId);
    if (AsControl().HoldsPicture(kind, Module::PolledHandle(p1, p2))) return ClearError();
    error_.Set(static_cast<u32>(kind), static_cast<u32>(p1), static_cast<u32>(p2));
    if (!AsControl().DispatchPolledEvent(deviceId, kind, p1, p2)) return false;
    return ClearError();
}

template <class Module>
bool DeviceControlCore<Module>::AnnounceFirstCached(i32 deviceId) {
    auto first = std::find_if(cache_.begin(), cache_.end(), [](const auto& e) { return !e.second->announced; });
    if (first == cache_.end() || std::any_of(cache_.begin(), cache_.end(), [](const auto& e) {
            return e.second->announced && !e.second->letGo;
        }))
        return true;
    first->second->announced = 1;
    const u32 handle = first->first;
    if (handle == 0 && !Module::kAnnouncesHandleZero) return true;
    objects_.Held().Told();
    return NotifySource(deviceId, events::kModuleEventAddChild, handle);
}

template <class Module>
bool DeviceControlCore<Module>::AdvanceHeldPictures(i32 deviceId) {
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return false;
    // The first movie the camera could not describe yet is tried once a poll: no poll waits on a busy camera
    // for more than one of them.
    if (const auto movie = objects_.FirstMovie(); movie && !OnVideoObjectAdded(deviceId, *movie)) return false;
    if (describedBusy_) return true;  // the held pictures wait their turn
    // Objects the host left unopened for a fair chance are given up for now: they stay its to take.
    return objects_.Held().Advance(
        source, cache_, [&](u32 handle) { GiveUp(deviceId, handle); },
        [&](u32 handle) { return OnObjectAdded(deviceId, handle); });
}

template <class Module>
bool DeviceControlCore<Module>::OnObjectAdded(i32 deviceId, u32 handle) {
    ClearError();
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return false;
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(source, kOvIID_ChildManager);
    if (!children) return Fail(kOvErrorKind_NoEventProc, __LINE__);
    // A camera that numbers its pictures gave the handle of one it no longer holds to this one: the earlier
    // picture, if still cached, is gone (the host hears so), and nothing of it refuses the new one.
    if (FindEntry(handle) != nullptr) ForgetObject(deviceId, handle, true);
    objects_.Renew(handle);
    const bool nothingInHand = !HasObjectInHand();
    // Described first: only a picture the camera described becomes pending and a child of the source.
    if (describedBusy_ || !AsControl().CacheObjectInfo(ObjectIdTriple{static_cast<u32>(deviceId), 0, handle}))
        return NotDescribed(deviceId, handle);
    if (!Adopt(deviceId, handle)) return false;
    // The host hears of one object at a time; this one waits in the cache unannounced.
    if (!nothingInHand) return true;
    CacheEntry* entry = FindEntry(handle);
    if (entry == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    entry->announced = 1;
    objects_.Held().Told();
    return NotifySource(deviceId, events::kModuleEventAddChild, handle);
}

template <class Module>
DescriptionFailure DeviceControlCore<Module>::DescriptionFailureOnCarrier() {
    u32 kind = 0, location = 0, detail = 0;
    error_.Get(&kind, &location, &detail);
    return ClassifyDescriptionFailure(kind == kOvErrorKind_NotPossibleNow, kind == kOvErrorKind_CameraRefused, detail);
}

template <class Module>
bool DeviceControlCore<Module>::NotDescribed(i32 deviceId, u32 handle) {
    // Asked nothing when another description of this call found the link busy: no call waits on two.
    HeldPictures& held = objects_.Held();
    if (describedBusy_) {
        held.HoldFirst(handle);
        return ClearError();
    }
    // Busy, or a passing failure, keeps it first in line, and later polls try again; the device layer's one
    // bound of its descriptions turns a passing failure that lasts into the module's refusal.
    const DescriptionFailure failure = DescriptionFailureOnCarrier();
    if (failure == DescriptionFailure::Busy || failure == DescriptionFailure::Passing) {
        if (failure == DescriptionFailure::Busy) describedBusy_ = true;
        held.HoldFirst(handle);
        return ClearError();
    }
    // Given up: it leaves the read-ahead, so that the pictures behind it go on, and the call answers why.
    u32 kind = 0, location = 0, detail = 0;
    error_.Get(&kind, &location, &detail);
    LetGoOfReadAhead(*this, deviceId, handle);
    if (Module::kKeepsUndescribedChild && failure == DescriptionFailure::Refused) {
        if (OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(EventSource(deviceId), kOvIID_ChildManager)) {
            children->RemoveId(handle);
            children->AddId(handle);
        }
    }
    error_.Set(kind, location, detail);
    return false;
}

template <class Module>
bool DeviceControlCore<Module>::Adopt(i32 deviceId, u32 handle) {
    AddPendingObject(handle);
    IOvUnknown* source = OwnSource(deviceId);
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(source, kOvIID_ChildManager);
    if (!children) return Fail(kOvErrorKind_NoEventProc, __LINE__);
    children->RemoveId(handle);
    if (!children->AddId(handle)) return Fail(kOvErrorKind_BadValue, __LINE__);
    return true;
}

template <class Module>
bool DeviceControlCore<Module>::OnVideoObjectAdded(i32 deviceId, u32 handle) {
    ClearError();
    if (FindEntry(handle) != nullptr) {  // the camera sent its event again
        objects_.MovieDone(handle);
        return true;
    }
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return false;
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(source, kOvIID_ChildManager);
    // A movie given up earlier stayed a child; the camera's new event of it adds it afresh.
    if (children) children->RemoveId(handle);
    if (!children || !children->AddId(handle)) {
        objects_.MovieDone(handle);  // not tried again: it would fail every poll
        return Fail(children ? kOvErrorKind_BadValue : kOvErrorKind_NoEventProc, __LINE__);
    }
    if (describedBusy_ || !AsControl().CacheObjectInfo(ObjectIdTriple{static_cast<u32>(deviceId), 0, handle})) {
        const DescriptionFailure failure = describedBusy_ ? DescriptionFailure::Busy : DescriptionFailureOnCarrier();
        if (failure == DescriptionFailure::NoSuchObject || failure == DescriptionFailure::Refused) {
            objects_.MovieDone(handle);
            return false;
        }
        if (failure == DescriptionFailure::Busy) describedBusy_ = true;
        // The camera cannot describe it now (busy, its link, a passing error): it waits, no child yet, in its
        // place in line.
        children->RemoveId(handle);
        objects_.MovieWaits(handle);
        return ClearError();
    }
    objects_.MovieDone(handle);
    // Told of as a video object, never again as a new child.
    if (CacheEntry* entry = FindEntry(handle)) entry->announced = 1;
    objects_.Held().Told();
    return NotifySource(deviceId, events::kModuleEventVideoObjectAdded, handle);
}

}  // namespace ov

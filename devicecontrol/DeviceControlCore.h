#pragma once
// What both modules' device controls (class 0x8302) do alike: lifecycle, device registries, sessions,
// removal, the object cache and pending objects as far as they need no device data. Each module's
// COvRM5DeviceControl derives from it with its traits `Module`, which give
//   Device, CacheEntry, Pending, Maker, kDefaultMaker     the types of the device object and the cache
//   State()                                               the module's DeviceControlState<Module>
//   MakeDevice(maker, &device)                            0 and the new device object, or a failure
//   kMediatorRequired                                     Initialize fails (kind 5) without a mediator
//   OpenSession(d, id, &flags), CloseSession(d, id)       the device object's session calls
//   BeforeTerminate(d)                                    what the module does before the device goes
//   Control                                               the module's class (derived from the core)
//   EventRecord, EventKind(r), EventHandle(r)             the device object's event record and its fields
//   ReadData(d, request)                                  one data read through the device object
//   ClockRecord                                           the device object's clock record
//   ObjectInfo, kFileDataTypes, kChunkBlockSize,          the object description, the file data type of
//   DescribeSize(info, area)                              each kind, the piece size and the size fields
//   ObjectRequest                                         the device object's record naming an object
// The bodies are in DeviceControlCoreBodies.h, instantiated once in each module's traits file.
#include <list>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include "contracts/DescriptionFailure.h"
#include "contracts/ErrorKinds.h"
#include "devicecontrol/COvControlLock.h"
#include "devicecontrol/DeviceControlState.h"
#include "devicecontrol/CameraObjects.h"
#include "devicecontrol/HeldPictures.h"
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvObjectMediator.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/object/COvParent.h"
#include "framework/registry/ModuleObjectLock.h"

namespace ov {

namespace events {
struct EventDispatch;
}

template <class Module>
class DeviceControlCore : public IOvRM5DeviceControl {
public:
    using Device = typename Module::Device;
    using CacheEntry = typename Module::CacheEntry;
    using Pending = typename Module::Pending;
    using Control = typename Module::Control;
    using Traits = Module;

    DeviceControlCore() = default;
    ~DeviceControlCore() override;
    DeviceControlCore(const DeviceControlCore&) = delete;
    DeviceControlCore& operator=(const DeviceControlCore&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    bool Initialize() override;
    bool Open() override;
    void Close() override;
    void SetInstanceHandle(void* moduleInstance) override;
    bool EnumerateDevices() override;
    IOvIDIterator* CreateDeviceIterator() override;
    IOvIDIterator* CreateObjectIterator(i32 deviceId) override;
    bool GetDeviceName(SourceNameRecord* record) override;
    bool OpenDevice(i32 deviceId, i32* modelFlags) override;
    bool OpenDataObject(u32, u32, u32, i32) override { return true; }
    void CloseDevice(i32 deviceId) override;
    void CloseDataObject() override {}
    bool IsDeviceOpen(i32 deviceId) override;
    bool GetDeviceState(i32 deviceId, u8* removed) override;
    // The camera's clock through the device object's clock record.
    bool GetClockDateTime(i32 deviceId, ObjectDateTime* clock) override;
    bool SetClockDateTime(i32 deviceId, const ObjectDateTime* clock) override;
    bool DeviceRemoved(i32 deviceId) override;
    bool CanEnumerateObjects(const ObjectIdTriple*) override { return true; }
    // A thumbnail for a cached object; one already kept stays, else the module's KeepThumbnail keeps it.
    bool StoreThumbnail(i32 deviceId, u32 handle, const u8* thumbnail) override;

    // Pending objects and the cache entries that need no device data.
    void ReleaseObject(i32 sourceId, u32 handle) override;
    bool ObjectOpened(i32 sourceId, u32 handle) override;
    bool RemoveObject(const ObjectIdTriple* ids) override;
    bool MarkItemRemoved(const ObjectIdTriple* ids) override;
    bool MarkTransferComplete(i32 deviceId, u32 handle) override;
    bool IsObjectAvailable(DeviceValueRecord* record) override;
    bool IsThumbnailCached(i32 deviceId, u32 handle) override;
    bool GetObjectInfo(DeviceValueRecord* record) override;

    // Data reads straight into the caller's buffer.
    bool ReadDataChunk(DataReadRequest* request) override;
    bool ReadLiveViewImage(DataReadRequest* request) override;
    bool ReadVideoImage(DataReadRequest* request) override;

    // Camera events: the check takes what the device object queued, each dispatched by the module.
    bool CheckEvent(i32 deviceId) override;
    // One event the device object queued: a new picture held, or handed to the module's dispatch.
    bool PollDevice(i32 deviceId) override;
    bool HasEventProc(i32 deviceId) override;
    bool NotifySource(i32 deviceId, u32 event, u64 data) override;
    // A new camera object: described in the cache, then pending and a child of the source, and announced
    // when the host has no other object in hand. One the camera cannot describe now waits first among the
    // held pictures, none of these yet, and is added again at a later poll.
    bool OnObjectAdded(i32 deviceId, u32 handle);
    // Whether a cached object still has the read-ahead: a new picture waits behind it.
    bool HasObjectInHand() const { return AnyInHand(cache_); }
    // A described object becomes pending (the facade's own path is Adopt, which makes it a child too).
    void AddPendingObject(u32 handle) { objects_.Adopt(Module::NewPending(handle)); }
    // A new movie: a child of the source, described in the cache, and announced as a video object at once.
    // One the camera cannot describe now waits, no child yet, and is tried again at the next polls.
    bool OnVideoObjectAdded(i32 deviceId, u32 handle);

    // The device layer's error onto this instance's carrier; always false.
    bool FetchDeviceError();

    COvError& Error() { return error_; }
    i32 ModelFlags() const { return modelFlags_; }
    // The enumeration callback: records one listed camera (0), or 7 when it cannot.
    i32 OnDeviceEnumerated(i32 deviceId, const char* name);

protected:
    // The IOvInitialize face (interface 3): its Initialize is the control's.
    struct InitPart final : IOvInitialize {
        explicit InitPart(DeviceControlCore& c) : control(c) {}
        i32 QueryInterface(u32 iid, void** out) override { return control.QueryInterface(iid, out); }
        i32 AddRef() override { return control.AddRef(); }
        i32 Release() override { return control.Release(); }
        bool Initialize() override { return control.Initialize(); }
        void Terminate() override {}
        DeviceControlCore& control;
    };

    bool Fail(u32 kind, u32 line);
    bool ClearError();
    // The device object for the camera of this instance's session while that session lives (listed or
    // not), else for a listed camera this instance holds no session of; otherwise null, and kind 99 for a
    // camera that is gone (its session cut off, the instance told removed, or reported removed), kind 3
    // for one never known. A camera this instance was told removed stays so, even listed again: its
    // source is the host's to close.
    Device* CheckedDevice(i32 deviceId, u32 line);
    // What this instance may do with the camera of the id. Takes the module-object lock.
    enum class Standing {
        kHeld,     // the session this instance opened lives
        kListed,   // listed, and this instance holds no session of it
        kGone,     // its session cut off, the instance told so, or reported removed by another
        kUnknown,  // never known, or the device layer closed
    };
    Standing StandingOf(i32 deviceId);
    // The device check, then one device call, under the lock; a failure fetches the device error.
    template <class Call>
    bool CallDevice(i32 deviceId, u32 line, Call&& call);
    IOvUnknown* EventSource(i32 deviceId);  // kind 5 when none
    // The source of the camera this control serves: its parent link, set by the source and cut at its
    // close; null when none, or for another camera. Never looked up by the camera's id: a source told its
    // camera is gone steps aside for a new source of the same id, whose children and events are not this
    // control's.
    IOvUnknown* OwnSource(i32 deviceId) const;
    IOvUnknown* FindOpenItem(i32 deviceId, u32 handle);
    void MarkOpenItemRemoved(i32 deviceId, u32 handle);
    CacheEntry* FindEntry(u32 handle);
    // The device's description of one object, read under the lock; null when it failed (kind 7, or the
    // device's error fetched). The caller holds the lock from the device check on.
    template <class Request>
    std::unique_ptr<typename Module::ObjectInfo> ReadObjectInfo(Device& device, const Request& request);
    // A new cache entry holding the description; null (kind 7) when it cannot be made.
    std::unique_ptr<CacheEntry> NewCacheEntry(const typename Module::ObjectInfo& info);
    // The host is done with the object for now (its item closed, or left unopened for a fair chance): one
    // taken or deleted is forgotten; any other stays the host's, its read-ahead let go of.
    void GiveUp(i32 deviceId, u32 handle);
    // The read-ahead lets go of an object the host did not take: it stays cached and a child of the source,
    // and its data are read straight from the camera. Each time, the thumbnail kept for it goes.
    void LetGo(i32 deviceId, u32 handle);
    // An object done with (taken, deleted, or gone from the camera): its read-ahead let go of, out of the
    // source's children and forgotten. tellHost: the host hears that it is gone (module event 1). One the
    // camera no longer holds (tellHost, or deleted) is remembered so that an open of it is refused.
    void ForgetObject(i32 deviceId, u32 handle, bool tellHost);
    // An object the read-ahead let go of, opened again: whether the camera still holds it. One it answers
    // it does not have is forgotten, and the host hears that it is gone.
    bool StillOnCamera(i32 deviceId, u32 handle);
    // An object opened that the module does not describe (taken, or never announced): described again from
    // the camera and kept as an object let go of, its data read straight from the camera; one the camera
    // answers it does not have is refused (kind 55) at this and every later open.
    bool DescribeAgain(i32 deviceId, u32 handle);
    // Who refused the description that failed, by the carrier's error (contracts/DescriptionFailure.h).
    DescriptionFailure DescriptionFailureOnCarrier();
    // A new picture the camera did not describe: held first for a later poll while the answer was busy
    // or passing; else given up (false, the answer's reason kept): out of the read-ahead, and a child of
    // the source where the module keeps one (kKeepsUndescribedChild) when it was refused.
    bool NotDescribed(i32 deviceId, u32 handle);
    // A described object becomes pending (its description loaded) and a child of the source.
    bool Adopt(i32 deviceId, u32 handle);
    // A data read with the caller's request through the device object.
    bool ReadData(DataReadRequest& request);
    // At the start of each event poll: the next held picture announced once nothing earlier is in hand
    // (after giving up earlier objects the host left unopened for a fair chance), and the first movie the
    // camera could not describe yet described and announced.
    bool AdvanceHeldPictures(i32 deviceId);
    // With nothing queued: an object cached unannounced by another call is announced, once the host
    // has none before it in hand.
    bool AnnounceFirstCached(i32 deviceId);
    Control& AsControl() { return static_cast<Control&>(*this); }
    // The camera-event dispatch both modules share (events/EventDispatch.h) works on the carrier, the
    // source and the held pictures.
    friend struct events::EventDispatch;

    i32 refs_ = 0;
    COvError error_{this};
    COvParent parent_{this};
    InitPart init_{*this};
    i32 modelFlags_ = 0;
    std::map<u32, std::unique_ptr<CacheEntry>> cache_;
    CameraObjects<Pending> objects_;  // what is known of each camera object, by handle
    // A description of this event poll found the link busy: no other is tried before the next poll.
    bool describedBusy_ = false;
    // How long one capability command's event poll takes events and describes new objects; the rest waits
    // for later polls.
    static constexpr u32 kDescribeForMsPerCall = 1000;
    // An event poll of this control is under way. Polls never nest: one asked for while another waits on
    // the host's event procedure (by that procedure, or by another host thread meanwhile) takes nothing,
    // and the one under way goes on with the events.
    bool polling_ = false;
    struct PollScope {
        explicit PollScope(bool& polling) : polling_(polling) { polling_ = true; }
        ~PollScope() { polling_ = false; }
        PollScope(const PollScope&) = delete;
        PollScope& operator=(const PollScope&) = delete;
        bool& polling_;
    };
    bool opened_ = false;
    // The camera of this instance's source was reported removed (DeviceRemoved): another host's lists may
    // drop it from the module file's registries meanwhile, or list it again, plugged in anew.
    bool removed_ = false;
    // The device id of the camera session this instance's OpenDevice counted (kNoSession: none): its
    // CloseDevice closes that one only, as another host's source of the camera holds a count of its own.
    static constexpr i32 kNoSession = 0;
    i32 heldSession_ = kNoSession;
    // And the serial of that session's record in the device object: the camera's id may name a new
    // session once the transport cut this one off.
    u32 heldSerial_ = 0;
    void Hold(Device& device, i32 deviceId) {
        heldSession_ = deviceId;
        heldSerial_ = device.SessionSerial(deviceId);
    }
    // Every call into the device object, with the fetch of the error it leaves, runs under this lock, taken
    // inside the module-object lock: the device object, its sessions and its error are the module file's
    // one set, whichever host's thread calls.
    COvControlLock lock_{&ModuleObjectLock()};
    IOvObjectMediator* mediator_ = nullptr;
};

template <class Module>
template <class Call>
bool DeviceControlCore<Module>::CallDevice(i32 deviceId, u32 line, Call&& call) {
    // One hold for the check, the call and its error: another host's thread may otherwise close the
    // device object, or leave its own error, in between.
    ControlLockScope scope(lock_);
    Device* device = CheckedDevice(deviceId, line);
    if (device == nullptr) return false;
    return call(*device) || FetchDeviceError();
}

template <class Module>
template <class Request>
std::unique_ptr<typename Module::ObjectInfo> DeviceControlCore<Module>::ReadObjectInfo(Device& device,
                                                                                       const Request& request) {
    using ObjectInfo = typename Module::ObjectInfo;
    auto info = std::unique_ptr<ObjectInfo>(new (std::nothrow) ObjectInfo{});
    if (!info) {
        Fail(kOvErrorKind_OutOfMemory, __LINE__);
        return nullptr;
    }
    ControlLockScope scope(lock_);
    if (!device.GetObjectInfo(request, *info)) {
        FetchDeviceError();
        return nullptr;
    }
    return info;
}

}  // namespace ov

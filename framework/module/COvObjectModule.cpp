/*
 * Runs the root object. Initialize creates the capabilities, then initialises and opens a device
 * control, which the module keeps until Terminate closes it. Enumerate fills the list of child ids
 * from a second, temporary device control, and CreateChild makes a source object for one id when
 * the base manager's OpenChild asks for it. The module's parts are all given the same error
 * object, so a failure is either set there directly or copied from the object that failed.
 */
#include "framework/module/COvObjectModule.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/module/SourcePreChecks.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

#include <vector>

namespace ov {
namespace {

constexpr CapabilityClassPair kModuleCapabilities[] = {
    {0x5101, 1},   // async rate
    {0x5003, 3},   // event procedure
    {0x5005, 5},   // UI-request procedure
    {0x5006, 6},   // is alive
    {0x5007, 7},   // children
    {0x5109, 9},   // name
    {0x5135, 54},  // module type
    {0x5139, 58},  // version
};

// T must be the interface that iid names, since the pointer arrives untyped and is cast. The
// result owns the new reference; it is empty on failure, with the reason in status.
template <class T>
OvRef<T> CreateAs(u32 classId, u32 iid, i32* status) {
    void* made = nullptr;
    *status = CreateInstance(classId, iid, &made);
    if (*status != kOvS_OK) return {};
    return OvRef<T>(static_cast<T*>(made));
}

}  // namespace

COvObjectModule::COvObjectModule()
    : error_(Identity()),
      ids_(Identity(), &error_),
      tarn_(Identity(), &error_),
      capabilities_(Identity(), &error_),
      children_(Identity(), &error_),
      commands_(Identity(), &error_) {
    ids_.SetKind(kOvObjectKind_Module);
}

// Gives back the device control of a module that is destroyed without Terminate.
COvObjectModule::~COvObjectModule() { ReleaseInterface(deviceControl_); }

i32 COvObjectModule::QueryInterface(u32 iid, void** out) {
    using M = COvObjectModule;
    // kOvIID_Unknown and kOvIID_AsyncHandler give the same base as Identity(), so identity
    // comparisons hold. There is no row for a parent link, as the module is the root.
    static constexpr InterfaceRow<M> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvAsyncHandler>},
        {kOvIID_AsyncHandler, Self<IOvAsyncHandler>},
        {kOvIID_Error, Part<IOvError, &M::error_>},
        {kOvIID_Initialize, Self<IOvInitialize>},
        {kOvIID_CommandControl, Part<IOvCommandControl, &M::commands_>},
        {kOvIID_TARNObjectControl, Part<IOvTARNObjectControl, &M::tarn_>},
        {kOvIID_IDControl, Part<IOvIDControl, &M::ids_>},
        {kOvIID_CapabilityManager, Part<IOvCapabilityManager, &M::capabilities_>},
        {kOvIID_ChildManager, Part<IOvChildManager, &M::children_>},
        {kOvIID_RM5DeviceControl, Held<&M::deviceControl_>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 COvObjectModule::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

bool COvObjectModule::Async(bool* done) { return commands_.ProcessQueue(done); }

bool COvObjectModule::Initialize() {
    if (!capabilities_.CreateAll()) return false;

    i32 status = kOvS_OK;
    OvRef<IOvRM5DeviceControl> control =
        CreateAs<IOvRM5DeviceControl>(kOvCLSID_RM5DeviceControl, kOvIID_RM5DeviceControl, &status);
    if (!control) {
        error_.Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ModuleObject));
        return false;
    }
    // Only a control that was both initialised and opened is kept, so Terminate has an open one to
    // close. Otherwise the local reference ends with this call, after its error has been copied.
    if (control->Initialize() && control->Open()) {
        ReleaseInterface(deviceControl_);
        deviceControl_ = control.Detach();
        return true;
    }
    error_.CopyFrom(control.get());
    return false;  // the capabilities stay until Terminate
}

// Also fits a module whose first Initialize failed: the control is then null, and just the
// capabilities and children are let go.
void COvObjectModule::Terminate() {
    if (deviceControl_ != nullptr) {
        deviceControl_->Close();
        ReleaseInterface(deviceControl_);
    }
    capabilities_.TerminateAll();
    children_.ReleaseAllChildren();
}

bool COvObjectModule::XOvCapabilityManager::DeclareCapabilities() {
    for (const CapabilityClassPair& pair : kModuleCapabilities) AddClass(pair.classId, pair.capabilityId, kAnyModel);
    return true;
}

// Replaces the base's mask test, under which a model mask of 0 would reject all eight pairs even
// though they are declared with kAnyModel.
void COvObjectModule::XOvCapabilityManager::AddClass(u32 classId, u32 capabilityId, u32) {
    AppendClass(classId, capabilityId);
}

bool COvObjectModule::XOvChildManager::Enumerate() {
    // A source whose camera another host's call found gone: this host hears of it now, as it would at
    // the source's own next call.
    // Held: the host's event procedure may close a source meanwhile.
    std::vector<OvRef<IOvUnknown>> sources;
    for (OvRef<IOvIDIterator> open(NewOpenIterator()); open && !open->AtEnd(); open->Next()) {
        IOvUnknown* source = FindOpen(open->Current());
        if (source == nullptr) continue;
        // FindOpen lends its pointer, so a reference is taken here for the OvRef to own.
        source->AddRef();
        sources.emplace_back(source);
    }
    // Comes before the count below, so that a source whose host is told of the loss here no longer
    // holds up the rescan.
    for (const OvRef<IOvUnknown>& source : sources) ReportIfCameraGone(source.get());
    // Cameras are not rescanned while a source is open, unless its host was told its camera is gone: it
    // may look for the camera plugged in again before it closes that source.
    if (LiveOpenCount() != 0) return true;

    // A short-lived device control of its own: neither opened nor closed.
    i32 status = kOvS_OK;
    OvRef<IOvRM5DeviceControl> control =
        CreateAs<IOvRM5DeviceControl>(kOvCLSID_RM5DeviceControl, kOvIID_RM5DeviceControl, &status);
    if (!control) {
        Error()->Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_ModuleObject), 0);
        return false;
    }
    OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(control.get(), kOvIID_Initialize);
    if (!init) {
        Error()->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ModuleObject), 0);
        return false;
    }
    if (!init->Initialize() || !control->EnumerateDevices()) {
        Error()->CopyFrom(control.get());
        return false;
    }
    OvRef<IOvIDIterator> devices(control->CreateDeviceIterator());
    if (!devices) {
        Error()->Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_ModuleObject), 0);
        return false;
    }

    // The old ids are dropped only once the new device list is at hand, so a failure above leaves
    // them intact.
    ClearIds();
    // No camera is a success too, but with an empty list and IsEnumerated answering false.
    if (devices->AtEnd()) {
        SetEnumerated(false);
        return true;
    }
    for (; !devices->AtEnd(); devices->Next()) {
        // AddId refuses duplicates, so a device id listed twice ends the enumeration with a
        // BadValue error.
        if (!AddId(devices->Current())) return false;
    }
    SetEnumerated(true);
    return true;
}

bool COvObjectModule::XOvChildManager::CreateChild(u32 id, u32 iid, void** out) {
    *out = nullptr;
    i32 status = kOvS_OK;
    // Created through its id control, because the ids must be in place before the caller gets the
    // source.
    OvRef<IOvIDControl> childIds = CreateAs<IOvIDControl>(kOvCLSID_ObjectSource, kOvIID_IDControl, &status);
    if (!childIds) {
        Error()->Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_ModuleObject), 0);
        return false;
    }
    // Starts from the module's ids, so it must run before the source's own id and kind are set.
    if (!childIds->CopyFrom(Owner())) {
        Error()->CopyFrom(childIds.get());
        return false;
    }
    childIds->SetSourceId(id);
    childIds->SetKind(kOvObjectKind_Source);
    // The reference in out keeps the source alive after childIds goes. If the query fails,
    // childIds held the sole one and the source goes with it.
    if (childIds->QueryInterface(iid, out) != kOvS_OK) {
        *out = nullptr;
        Error()->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ModuleObject), 0);
        return false;
    }
    return true;
}

}  // namespace ov

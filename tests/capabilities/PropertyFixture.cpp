/*
 * Builds one object with its capabilities for a test and takes it down again. The bench first
 * collects pairs of class id and capability id; Create then has the object's manager make and
 * initialise them, with the rows for the fakes supplied here. A fake learns its id from its class
 * id, or by searching the manager for itself during Initialize, and takes its start value from a
 * shared map that must be filled before the fake is made. On destruction the capabilities
 * terminate before the bench gives back its reference on the object.
 */
#include "PropertyFixture.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "contracts/CapabilityIds.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvResourceManager.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::proptest {

// Raised in the constructors and lowered in the destructors of the fakes and of the parent object,
// so a leaked reference shows as a count that does not return to where it began.
int g_live = 0;
// Entries outlast the test that wrote them, so a fixture that fills the map has to clear it before
// the next test makes its fakes.
std::map<u32, i32> g_siblingStartValues;

namespace {

// Capability ids that fakes stand for, ascending: the siblings the property classes bind (recording,
// spot white balance, the exposure mode and user modes, live view, movie white balance, HDR, lens,
// exposure, bracketing, locks) while their own classes are not built. Which interface a fake
// answers is chosen by the class id the test names.
constexpr u32 kFakeSiblingIds[] = {
    kOvCapId_BatteryLevel,
    kOvCapId_EVInterval,
    kOvCapId_CompressionLevel,
    kOvCapId_ExposureMode,
    kOvCapId_ShutterSpeed,
    kOvCapId_Aperture,
    kOvCapId_FlexibleProgram,
    kOvCapId_WBMode,
    kOvCapId_FocusMode,
    kOvCapId_FocusAreaMode,
    kOvCapId_BracketingVary,
    kOvCapId_LockCamera,
    kOvCapId_LensInfo,
    kOvCapId_WBPresetNumber,
    kOvCapId_IsoControl,
    kOvCapId_ShootingMode,
    kOvCapId_ISOAutoShutterTime,
    kOvCapId_FlashSyncTime,
    kOvCapId_BracketingFactor,
    kOvCapId_EnableBracketing,
    kOvCapId_ExternalFlashStatus,
    kOvCapId_ExternalFlashSort,
    kOvCapId_ExternalNewTypeFlashMode,
    kOvCapId_LiveViewStatus,
    kOvCapId_ManualSetLensNo,
    kOvCapId_LensType,
    kOvCapId_ShutterSpeedLockSetting,
    kOvCapId_ApertureLockSetting,
    kOvCapId_MovieScreenSize,
    kOvCapId_MovieRecMicrophone,
    kOvCapId_MovRecInCardStatus,
    kOvCapId_SaveMedia,
    kOvCapId_UserMode1,
    kOvCapId_UserMode2,
    kOvCapId_HDRMode,
    kOvCapId_WBPresetProtect1,
    kOvCapId_WBPresetProtect2,
    kOvCapId_WBPresetProtect3,
    kOvCapId_WBPresetProtect4,
    kOvCapId_LiveViewSelector,
    kOvCapId_LiveViewPhotoShootingMode,
    kOvCapId_MovieReleaseButton,
    kOvCapId_WBPresetProtect5,
    kOvCapId_WBPresetProtect6,
    kOvCapId_SpotWBMode,
    kOvCapId_RetractableLensWarningStatus,
    kOvCapId_RawImageSize,
    kOvCapId_RawJpegTransferStatus,
    kOvCapId_MovieWBMode,
    kOvCapId_MovieWBPresetProtect1,
    kOvCapId_MovieWBPresetProtect2,
    kOvCapId_MovieWBPresetProtect3,
    kOvCapId_MovieWBPresetProtect4,
    kOvCapId_MovieWBPresetProtect5,
    kOvCapId_MovieWBPresetProtect6,
    kOvCapId_QKWirelessMode,
    kOvCapId_MovieAfAreaMode,
    kOvCapId_UserMode3,
    kOvCapId_RecordTimeCodes,
    kOvCapId_MovieLogOutput,
    kOvCapId_StillCaptureModeSaveFrame,
    kOvCapId_ExposureDelayEx,
    kOvCapId_LockExposure,
};

// The cast picks the capability part as the way to IOvUnknown, the same part QueryInterface
// answers for kOvIID_Unknown, so both give one identity.
IOvUnknown* ConstructRecorder() { return static_cast<IOvCapability*>(new EventRecorder); }
IOvUnknown* ConstructFloatSibling() { return (new FakeFloatSibling)->Identity(); }

// Every kind of fake for every id above, then the event recorder.
constexpr auto kFakeRows = FakeSiblingRows<kFakeSiblingIds>();
constexpr ClassRow kRecorderRow{kEventRecorderClass, &ConstructRecorder};
// The fakes of any capability id.
constexpr ClassRow kAnyFakeRows[] = {
    {kFakeSiblingClass | kAnyCapability, &fake_rows::ConstructSibling<kAnyCapability, true>},
    {kFakeBooleanSiblingClass | kAnyCapability, &fake_rows::ConstructBooleanSibling<kAnyCapability>},
    {kFakeBooleanExSiblingClass | kAnyCapability, &fake_rows::ConstructBooleanExSibling<kAnyCapability>},
    {kFakeFloatSiblingClass | kAnyCapability, &ConstructFloatSibling},
};

}  // namespace

}  // namespace ov::proptest

namespace ov {

// The rows are gathered on the first call and kept in a static vector, so the returned span stays
// valid afterwards. What ExtraTestRows answers is copied at that moment.
std::span<const ClassRow> LinkedClassRows() {
    static const std::vector<ClassRow> rows = [] {
        std::vector<ClassRow> all(std::begin(proptest::kFakeRows), std::end(proptest::kFakeRows));
        all.insert(all.end(), std::begin(proptest::kAnyFakeRows), std::end(proptest::kAnyFakeRows));
        all.push_back(proptest::kRecorderRow);
        for (const ClassRow& row : proptest::ExtraTestRows()) all.push_back(row);
        return all;
    }();
    return rows;
}

}  // namespace ov

namespace ov::proptest {

// Release reports what is left once the extra reference is gone, which equals the count before the
// call. The object must already be held: a recorder at 0 would go to 1, back to 0 and delete
// itself.
i32 RefCount(IOvUnknown* object) {
    object->AddRef();
    return object->Release();
}

EventRecorder::EventRecorder() { ++g_live; }
EventRecorder::~EventRecorder() { --g_live; }

i32 EventRecorder::QueryInterface(u32 iid, void** out) {
    switch (iid) {
    case kOvIID_Unknown:
    case kOvIID_Capability:
        *out = static_cast<IOvCapability*>(this);
        break;
    case kOvIID_EventProc:
        *out = static_cast<IOvEventProc*>(this);
        break;
    // The error carrier is a member, so its address is handed out while the reference is counted
    // on the recorder that contains it.
    case kOvIID_Error:
        *out = static_cast<IOvError*>(&error);
        break;
    default:
        *out = nullptr;
        return kOvE_NoInterface;
    }
    AddRef();
    return kOvS_OK;
}

// A recorder starts at 0 references, so its first AddRef gives 1 and the matching Release deletes
// it. The count is copied first because the member is gone after the delete.
i32 EventRecorder::Release() {
    const i32 left = --refs;
    if (left == 0) delete this;
    return left;
}

namespace {
// The start value of a fake of that id, when the test gave one.
const i32* StartValue(u32 capabilityId) {
    // A find leaves the map as it is; indexing would add an entry of 0 and turn a missing start
    // value into a real one.
    auto start = g_siblingStartValues.find(capabilityId);
    return start != g_siblingStartValues.end() ? &start->second : nullptr;
}
}  // namespace

u32 PairedCapabilityId(COvCapBase& fake) {
    OvRef<IOvCapabilityManager> manager(QueryParentAs<IOvCapabilityManager>(&fake.ParentLink(), kOvIID_CapabilityManager));
    if (!manager) return kAnyCapability;
    OvRef<IOvIDIterator> ids(manager->NewIterator());
    if (!ids) return kAnyCapability;
    for (ids->Reset(); !ids->AtEnd(); ids->Next()) {
        // The match is by identity pointer, so it works only once the fake has its parent and is
        // registered in that manager. Without a manager, an iterator or a match the answer stays
        // kAnyCapability.
        if (manager->Find(ids->Current()) == fake.Identity()) return ids->Current();
    }
    return kAnyCapability;
}

FakeSibling::FakeSibling(u32 capabilityId, bool hasSubject) : capabilityId_(capabilityId), hasSubject_(hasSubject) {
    ++g_live;
    // For a fake made with kAnyCapability this looks up id 0; the lookup under its paired id
    // follows in Initialize.
    TakeStartValue();
}
FakeSibling::~FakeSibling() { --g_live; }

void FakeSibling::TakeStartValue() {
    // The camera's default is the start value too (a class may read a sibling's default).
    if (const i32* start = StartValue(capabilityId_)) {
        SetCurrent(static_cast<u32>(*start));
        SetDefault(static_cast<u32>(*start));
    }
}

i32 FakeSibling::QueryInterface(u32 iid, void** out) {
    // Hiding the subject lets a test see how a class treats a sibling it can read but cannot
    // attach to.
    if (iid == kOvIID_IDObserverSubject && !hasSubject_) {
        *out = nullptr;
        return kOvE_NoInterface;
    }
    return COvCapUnsignedInteger::QueryInterface(iid, out);
}

bool FakeSibling::Initialize() {
    // The paired id cannot be known in the constructor, because the parent link is set later. It
    // has to be settled before the description below is built from it.
    if (capabilityId_ == kAnyCapability) {
        capabilityId_ = PairedCapabilityId(*this);
        TakeStartValue();
    }
    SetDescription(CapabilityDescription{capabilityId_, 1, kOvTARNCapOperation_Get | kOvTARNCapOperation_Set, 0});
    return true;
}

template <class Family>
FakeBooleanOf<Family>::FakeBooleanOf(u32 capabilityId) : capabilityId_(capabilityId) {
    ++g_live;
    TakeStartValue();
}

template <class Family>
void FakeBooleanOf<Family>::TakeStartValue() {
    // Any start value other than 0 counts as true, so 2 and 1 have the same effect. The raw flag
    // exists only in the COvCapBooleanEx family, hence the compile-time branch.
    if (const i32* start = StartValue(capabilityId_)) {
        this->SetCurrent(*start != 0);
        if constexpr (std::is_same_v<Family, COvCapBooleanEx>) this->SetRawValue(*start != 0);
    }
}

template <class Family>
FakeBooleanOf<Family>::~FakeBooleanOf() {
    --g_live;
}

template <class Family>
bool FakeBooleanOf<Family>::Initialize() {
    if (capabilityId_ == kAnyCapability) {
        capabilityId_ = PairedCapabilityId(*this);
        TakeStartValue();
    }
    this->SetDescription(CapabilityDescription{capabilityId_, 1, kOvTARNCapOperation_Get | kOvTARNCapOperation_Set, 0});
    return true;
}

// The member bodies live in this source file while the row templates in the header construct both
// types, so without these two instantiations other test sources would not link.
template class FakeBooleanOf<COvCapBoolean>;
template class FakeBooleanOf<COvCapBooleanEx>;

FakeFloatSibling::FakeFloatSibling() { ++g_live; }
FakeFloatSibling::~FakeFloatSibling() { --g_live; }

// This fake always finds its id through the manager, takes nothing from g_siblingStartValues and
// grants Get without Set.
bool FakeFloatSibling::Initialize() {
    SetDescription(CapabilityDescription{PairedCapabilityId(*this), 1, kOvTARNCapOperation_Get, 0});
    return true;
}

// The control is kept as a plain pointer with no reference taken, so the test must keep it alive
// longer than the object.
PropertyTestObject::PropertyTestObject(IOvRM5DeviceControl* c) : control(c) { ++g_live; }
PropertyTestObject::~PropertyTestObject() { --g_live; }

i32 PropertyTestObject::QueryInterface(u32 iid, void** out) {
    *out = nullptr;
    // Withheld ids are checked first, so a test can refuse even an interface the object really
    // has.
    if (std::find(withheld.begin(), withheld.end(), iid) != withheld.end()) return kOvE_NoInterface;
    switch (iid) {
    case kOvIID_Unknown:
        *out = static_cast<IOvUnknown*>(this);
        break;
    case kOvIID_Error:
        *out = static_cast<IOvError*>(&error);
        break;
    case kOvIID_IDControl:
        *out = static_cast<IOvIDControl*>(&ids);
        break;
    case kOvIID_CapabilityManager:
        *out = static_cast<IOvCapabilityManager*>(&caps);
        break;
    // The reference taken below lands on this object and not on the control, so handing out the
    // control leaves the control's own count unchanged.
    case kOvIID_RM5DeviceControl:
        *out = control;
        break;
    default:
        break;
    }
    // This covers unknown ids and also an object made with a null control, which then answers
    // kOvIID_RM5DeviceControl with kOvE_NoInterface.
    if (*out == nullptr) return kOvE_NoInterface;
    AddRef();
    return kOvS_OK;
}

i32 PropertyTestObject::Release() {
    const i32 left = --refs;
    if (left == 0) delete this;
    return left;
}

// The new object already counts one reference, which the bench owns until its destructor.
PropertyBench::PropertyBench(IOvRM5DeviceControl* control, u32 sourceId) : object_(new PropertyTestObject(control)) {
    // The description texts, as the module builds them when it opens.
    void* texts = nullptr;
    if (CreateInstance(kOvCLSID_ResourceManager, kOvIID_ResourceManager, &texts) == kOvS_OK) {
        OvRef<IOvResourceManager> manager(static_cast<IOvResourceManager*>(texts));
        manager->Build(nullptr);
    }
    object_->ids.SetSourceId(sourceId);
    object_->caps.SetMask(1);
}

// Terminating comes first because siblings hold their observers, and capabilities hold references
// to the object; a Release alone could leave that ring alive.
PropertyBench::~PropertyBench() {
    object_->caps.TerminateAll();
    object_->Release();
}

PropertyBench& PropertyBench::WithEvents() { return With(kEventRecorderClass, kEventProcCapability); }

PropertyBench& PropertyBench::WithSiblings(std::initializer_list<u32> capabilityIds) {
    // The id becomes part of the class id, for example 0x7000000 with 0x8298 gives 0x7008298, so
    // it must be one of kFakeSiblingIds or a row the test adds.
    for (u32 id : capabilityIds) With(kFakeSiblingClass | id, id);
    return *this;
}

PropertyBench& PropertyBench::WithSiblingWithoutSubject(u32 capabilityId) {
    return With(kFakeSiblingNoSubjectClass | capabilityId, capabilityId);
}

PropertyBench& PropertyBench::WithBooleanSibling(u32 capabilityId) {
    return With(kFakeBooleanSiblingClass | capabilityId, capabilityId);
}

PropertyBench& PropertyBench::WithBooleanExSibling(u32 capabilityId) {
    return With(kFakeBooleanExSiblingClass | capabilityId, capabilityId);
}

// Only the pair is noted here; nothing is constructed until Create, and repeated ids are not
// filtered out.
PropertyBench& PropertyBench::With(u32 classId, u32 capabilityId) {
    object_->caps.pairs.push_back(CapabilityClassPair{classId, capabilityId});
    return *this;
}

// An id already on the bench keeps its first class, so a test can add its own sibling beforehand.
// The class id of the kind alone is used, which also serves ids outside kFakeSiblingIds.
PropertyBench& PropertyBench::WithSiblingsOf(const PropertyClassDescriptor& descriptor, u32 without) {
    auto add = [&](u32 id, u32 kind) {
        if (id == without) return;
        for (const CapabilityClassPair& pair : object_->caps.pairs) {
            if (pair.capabilityId == id) return;
        }
        With(kind | kAnyCapability, id);
    };
    for (const SiblingLink& link : descriptor.siblings) {
        // An entry with capability id 0 ends the used part of the sibling list.
        if (link.capabilityId == 0) break;
        switch (link.heldAs) {
        case sibling_interface::Boolean:
            add(link.capabilityId, kFakeBooleanSiblingClass);
            break;
        case sibling_interface::BooleanRaw:
            add(link.capabilityId, kFakeBooleanExSiblingClass);
            break;
        case sibling_interface::Float:
            add(link.capabilityId, kFakeFloatSiblingClass);
            break;
        default:  // integer, the capability slots, or only observed
            add(link.capabilityId, kFakeSiblingClass);
            break;
        }
    }
    // The modes come after the sibling links, so a mode the class also binds as a sibling keeps
    // the kind chosen there.
    if (descriptor.modeWatcher) {
        for (u32 id : {kOvCapId_ExposureMode, kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3}) {
            add(id, kFakeSiblingClass);
        }
    }
    return *this;
}

bool PropertyBench::Create() { return object_->caps.CreateAll(); }

// The cast crosses from the capability to an unrelated base and the result is dereferenced
// unchecked. The id must therefore name a fake with a SiblingControl part, which the float fake
// lacks.
SiblingControl& PropertyBench::Sibling(u32 capabilityId) {
    return *dynamic_cast<SiblingControl*>(static_cast<IOvCapability*>(Find(capabilityId)));
}

// Needs WithEvents and a successful Create, since the static cast takes whatever capability 3 is
// to be the recorder.
EventRecorder& PropertyBench::Events() {
    return *static_cast<EventRecorder*>(static_cast<IOvCapability*>(Find(kEventProcCapability)));
}

std::vector<std::pair<u32, u32>> PropertyBench::TakeEvents() {
    std::vector<std::pair<u32, u32>> events;
    // Swapping with an empty vector hands over the events and clears the recorder in one step.
    events.swap(Events().fired);
    return events;
}

}  // namespace ov::proptest

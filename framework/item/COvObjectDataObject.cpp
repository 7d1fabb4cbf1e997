/*
 * Implements the data objects below an item as one shared class whose behaviour varies only by a
 * constant kind record; image, thumbnail and video merely pick theirs. The item fills in the ids
 * first, then Initialize borrows the device control, opens the data object there, copies the
 * capability mask and creates the capabilities. Terminate closes at the device control where the
 * kind asks for it and then ends the capabilities.
 */
#include "framework/item/COvObjectDataObject.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/item/ParentLinks.h"
#include "framework/object/InterfaceTable.h"

namespace ov {
namespace {

u32 g_nextDataObjectId = 0;

// Image and thumbnail share some classes, such as 0x5413 for acquire, and differ in others:
// capability 4 is class 0x5404 here and 0x5504 for a thumbnail.
constexpr CapabilityClassPair kImageCapabilities[] = {
    {0x5002, 2},        // progress procedure
    {0x5003, 3},        // event procedure
    {0x5404, 4},        // data procedure
    {0x5006, 6},        // is alive
    {0x5409, 9},        // file name
    {0x540E, 14},       // stored bytes
    {0x5413, 20},       // acquire
    {0x5428, 44},       // pixels
    {0x1512B, 0x81B5},  // raw/JPEG status
};

constexpr CapabilityClassPair kThumbnailCapabilities[] = {
    {0x5002, 2},   // progress procedure
    {0x5003, 3},   // event procedure
    {0x5504, 4},   // data procedure
    {0x5006, 6},   // is alive
    {0x5509, 9},   // file name (.DAT)
    {0x550E, 14},  // stored bytes
    {0x5413, 20},  // acquire
    {0x5528, 44},  // pixels
};

// Unlike the other two lists, this one has no row for capability 4 or 20.
constexpr CapabilityClassPair kVideoCapabilities[] = {
    {0x5002, 2},        // progress procedure
    {0x5003, 3},        // event procedure
    {0x5006, 6},        // is alive
    {0x5529, 9},        // file name
    {0x5530, 14},       // stored bytes
    {0x5531, 44},       // pixels
    {0x15399, 0x8503},  // video picture
    {0x15438, 0x8500},  // recording information
};

// Objects keep a reference to these records, and the records a span over the lists, so both need
// static storage.
constexpr DataObjectKind kImage{kOvObjectKind_Image, kOvUnit_ImageObjects, true, kImageCapabilities};
constexpr DataObjectKind kThumbnail{kOvObjectKind_Thumbnail, kOvUnit_ImageObjects, false, kThumbnailCapabilities};
constexpr DataObjectKind kVideo = VideoKindWith(kVideoCapabilities);

}  // namespace

// The first caller gets 0, the next 1. An id taken for a child whose creation then fails is not
// given back, so gaps can occur.
u32 TakeDataObjectId() { return g_nextDataObjectId++; }

// The header declares error_ ahead of the parts that take its address, so it is constructed before
// them and destroyed after them; keep that order.
COvObjectDataObject::COvObjectDataObject(const DataObjectKind& kind)
    : kind_(kind),
      parent_(Identity()),
      error_(Identity()),
      ids_(Identity(), &error_),
      tarn_(Identity(), &error_),
      capabilities_(Identity(), &error_, kind.capabilities),
      commands_(Identity(), &error_) {
    ids_.SetKind(kind.kind);
}

COvObjectImage::COvObjectImage() : COvObjectDataObject(kImage) {}
COvObjectThumbnail::COvObjectThumbnail() : COvObjectDataObject(kThumbnail) {}
COvObjectVideo::COvObjectVideo() : COvObjectDataObject(kVideo) {}

i32 COvObjectDataObject::QueryInterface(u32 iid, void** out) {
    using D = COvObjectDataObject;
    // IOvUnknown is inherited twice, through IOvAsyncHandler and IOvInitialize. Id 0 answers with
    // the IOvAsyncHandler one, the same that Identity() gives, so that the object has a single
    // identity pointer.
    static constexpr InterfaceRow<D> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvAsyncHandler>},
        {kOvIID_AsyncHandler, Self<IOvAsyncHandler>},
        {kOvIID_Error, Part<IOvError, &D::error_>},
        {kOvIID_Parent, Part<IOvParent, &D::parent_>},
        {kOvIID_Initialize, Self<IOvInitialize>},
        {kOvIID_CommandControl, Part<IOvCommandControl, &D::commands_>},
        {kOvIID_TARNObjectControl, Part<IOvTARNObjectControl, &D::tarn_>},
        {kOvIID_IDControl, Part<IOvIDControl, &D::ids_>},
        {kOvIID_CapabilityManager, Part<IOvCapabilityManager, &D::capabilities_>},
        {kOvIID_RM5DeviceControl, Held<&D::deviceControl_>},  // borrowed from the item
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

// The count starts at 0 and the first AddRef makes it 1. The result is kept in a local because no
// member may be read after the delete.
i32 COvObjectDataObject::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

bool COvObjectDataObject::Initialize() {
    if (!BorrowDeviceControl(parent_, error_, kind_.errorUnit, &deviceControl_)) return false;
    if (!deviceControl_->OpenDataObject(ids_.GetSourceId(), ids_.GetItemId(), ids_.GetDataObjectId(),
                                        static_cast<i32>(ids_.GetKind()))) {
        // The reason lies on the device control's carrier, so it is copied to this object's own,
        // where callers ask for it.
        error_.CopyFrom(deviceControl_);
        return false;
    }
    if (!CopyGrandparentMask(parent_, capabilities_, error_, kind_.errorUnit)) return false;
    return capabilities_.CreateAll();
}

void COvObjectDataObject::Terminate() {
    // The pointer is still null if Initialize never obtained a device control. It is borrowed, so
    // it is not released here.
    if (kind_.closesAtDeviceControl && deviceControl_ != nullptr) deviceControl_->CloseDataObject();
    capabilities_.TerminateAll();
}

bool COvObjectDataObject::XOvCapabilityManager::DeclareCapabilities() {
    AddClasses(list_);
    return true;
}

}  // namespace ov

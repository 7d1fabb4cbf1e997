/*
 * Answers CapGet with bits that tell which kinds of data an object holds. Operation checks the
 * command, lets the derived class's ReadFromDevice fill the value and writes it to the host's
 * pointer. For items the bits come from the camera's object information and are kept after the
 * first read that finds any.
 */
#include "framework/objectcaps/item/COvCapDataTypes.h"

#include "contracts/CapabilityIds.h"
#include "framework/capability/HostData.h"
#include "framework/objectcaps/item/CameraObjectReads.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"
#include "framework/item/COvObjectItem.h"

namespace ov {
namespace {

constexpr CapCommandRule kDataTypesRules[] = {
    {kOvTARNCommand_CapGet, DataTypeBits(kOvTARNDataType_UnsignedPtr)},
};

constexpr u32 kMovieFileType = 0x103;
constexpr u32 kMovieFileType2 = 0x104;

}  // namespace

COvCapDataTypes::COvCapDataTypes() { SetDescription(CapabilityDescription{kOvCapId_DataTypes, 1, kOvTARNCapOperation_Get, 1012}); }

i32 COvCapDataTypes::QueryInterface(u32 iid, void** out) {
    static constexpr InterfaceRow<COvCapDataTypes> kAnswers[] = {
        {kOvIID_DeviceValue, Self<IOvDeviceValue>},
        {kOvIID_IDObserver, Self<IOvIDObserver>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out, [&] { return COvCapBase::QueryInterface(iid, out); });
}

u32 COvCapDataTypes::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kDataTypesRules, command, dataType, data)) return kOvStep_Failed;
    // A failed read does not always fail the command: when ToleratedStep answers done, the value
    // as it stands is written to the host.
    if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
    WriteHost<u32>(data, value_);
    return kOvStep_Done;
}

bool COvCapItemDataTypes::ReadFromDevice() {
    // An object with neither data nor thumbnail keeps the value 0, so its information is read
    // again on each CapGet.
    if (Value() != 0) return true;
    IOvRM5DeviceControl* control = LinkDeviceControl();
    if (control == nullptr) return false;
    OvRef<IOvIDControl> ids(QueryOwnerIds());
    if (!ids) return false;
    ObjectInfoArea info{};
    if (!ReadCameraObjectInfo(*control, *ids.get(), Error(), &info)) return false;
    u32 bits = 0;
    // The file type counts only when there is data. A movie with a thumbnail gives 4 + 8 = 12, a
    // picture with one 1 + 8 = 9, and a thumbnail alone 8.
    if (info.objectSize != 0) {
        const bool movie = info.fileDataType == kMovieFileType || info.fileDataType == kMovieFileType2;
        bits |= movie ? kOvDataType_Video : kOvDataType_Image;
    }
    if (info.thumbnailSize != 0) bits |= kOvDataType_Thumbnail;
    // Stored only after a successful read, so a failure leaves the 0 that makes the next CapGet
    // try again.
    SetValue(bits);
    return true;
}

}  // namespace ov

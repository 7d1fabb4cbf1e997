/*
 * Checks the commands of a chunked movie read against a small rule table and fetches the object's
 * size, which the derived class needs to work out what remains.
 */
#include "framework/objectcaps/source/COvMovieChunkCap.h"

#include <cstring>

#include "contracts/DeviceRequestRecords.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

constexpr CapCommandRule kRules[] = {
    {kOvTARNCommand_CapGet, DataTypeBits(kOvTARNDataType_GenericPtr)},
    {kOvTARNCommand_CapGetArray, DataTypeBits(kOvTARNDataType_GenericPtr)},
};

}  // namespace

i32 COvMovieChunkCap::QueryInterface(u32 iid, void** out) {
    // This interface sits in the second base, so the cast is needed to hand out the right
    // subobject pointer.
    if (iid == kOvIID_TransGeneric) return Answer(static_cast<IOvTransGeneric*>(this), out);
    return COvValueCap::QueryInterface(iid, out);
}

bool COvMovieChunkCap::CheckChunkCommand(u32 command, u32 dataType, TARNData data) {
    return CheckCommand(kRules, command, dataType, data);
}

bool COvMovieChunkCap::BindAndReadObjectSize(u32& size) {
    if (!binding_.Bind(*this)) return false;
    DeviceValueRecord info = binding_.Request();
    if (!binding_.Control()->GetObjectInfo(&info)) return binding_.CopyDeviceError(*this);
    ObjectInfoArea object{};
    // The record's value area holds the object description; copying its bytes avoids an aliasing
    // cast. On failure size stays untouched.
    std::memcpy(&object, &info.value, sizeof object);
    size = object.objectSize;
    return true;
}

}  // namespace ov

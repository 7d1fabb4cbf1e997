/*
 * Keeps the latest error as a kind, a location and an extra value. With an owner, interface lookup
 * and reference counting go to that object, so holding the carrier holds the owner; without one
 * the count reads as a constant 1 and nothing is deleted.
 */
#include "framework/core/COvError.h"

#include "contracts/ErrorKinds.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

i32 COvError::QueryInterface(u32 iid, void** out) {
    if (owner_ != nullptr) return owner_->QueryInterface(iid, out);
    if (iid == kOvIID_Unknown || iid == kOvIID_Error) {
        *out = static_cast<IOvError*>(this);
        return kOvS_OK;
    }
    *out = nullptr;
    return kOvE_NoInterface;
}

i32 COvError::AddRef() { return owner_ != nullptr ? owner_->AddRef() : 1; }

i32 COvError::Release() { return owner_ != nullptr ? owner_->Release() : 1; }

void COvError::CopyFrom(IOvUnknown* source) {
    IOvError* other = QueryAs<IOvError>(source, kOvIID_Error);
    if (other == nullptr) {
        record_.kind = kOvErrorKind_Unexpected;
        return;
    }
    ErrorRecord copy;
    other->Get(&copy.kind, &copy.location, &copy.extra);
    // Gives back the reference the query took.
    other->Release();
    record_ = copy;
}

void COvError::Set(u32 kind, u32 location, u32 extra) { record_ = ErrorRecord{kind, location, extra}; }

void COvError::Get(u32* kind, u32* location, u32* extra) {
    // A caller may pass null for each part it does not want.
    if (kind != nullptr) *kind = record_.kind;
    if (location != nullptr) *location = record_.location;
    if (extra != nullptr) *extra = record_.extra;
}

}  // namespace ov

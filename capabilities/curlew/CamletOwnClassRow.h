#pragma once
// The class-table row of a Camlet property class with behaviour of its own: as OwnClassRow, with the
// descriptor looked up in Camlet's rows.
#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/skeleton/OwnClassRows.h"

namespace ov::curlew {

template <class T, u32 CapabilityId>
ClassRow CamletOwnClassRow() {
    return OwnClassRowIn<T, CapabilityId, &FindCamletPropertyClassByCapability>();
}

}  // namespace ov::curlew

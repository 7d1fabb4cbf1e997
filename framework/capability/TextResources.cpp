/*
 * Asks the class factory for a resource manager and hands it to the caller in a holder that gives
 * it back; failure is reported on the carrier and leaves the holder empty.
 */
#include "framework/capability/TextResources.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

OvRef<IOvResourceManager> MakeTextResources(COvError& carrier) {
    void* out = nullptr;
    if (CreateInstance(kOvCLSID_ResourceManager, kOvIID_ResourceManager, &out) != kOvS_OK || out == nullptr) {
        carrier.Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_ValueCaps));
        return {};
    }
    return OvRef<IOvResourceManager>(static_cast<IOvResourceManager*>(out));
}

}  // namespace ov

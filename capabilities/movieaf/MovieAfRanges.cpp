// The movie AF speed (-5 to 5) and tracking sensitivity (1 to 7): ranges of whole numbers with
// fixed limits, which the skeleton's range body serves as their descriptors say (the camera's value
// and default on a get, the value truncated on a set, a camera change stored and told without an
// event, Set withdrawn while recording to the card or measuring spot white balance, reported as 4).
#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/COvPropertyCap.h"
#include "contracts/CapabilityIds.h"

namespace ov {

std::span<const ClassRow> MovieAfClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvPropertyCap<COvCapRange>, kOvCapId_MovieAfSpeed>(),
        OwnClassRow<COvPropertyCap<COvCapRange>, kOvCapId_MovieAfTrackingSensitivity>(),
    };
    return rows;
}

}  // namespace ov

/*
 * Binds each comment capability id to the class that serves it; the inclination takes the
 * read-only wrapper over an unsigned integer.
 */
#include "capabilities/comment/UserComment.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/CameraTextFields.h"
#include "capabilities/skeleton/ReadOnlyProperty.h"
#include "contracts/CapabilityIds.h"

namespace ov {

// --- Class rows ---

std::span<const ClassRow> UserCommentClassRows() {
    // Static, because the returned span only points at these rows.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapUserComment, kOvCapId_UserComment>(),
        OwnClassRow<COvCapEnableSwitch, kOvCapId_EnableComment>(),
        OwnClassRow<COvReadOnlyProperty<COvCapUnsignedInteger>, kOvCapId_CameraInclination>(),
    };
    return rows;
}

}  // namespace ov

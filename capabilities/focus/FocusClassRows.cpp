// The class rows of the focus settings with behaviour of their own.
#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/focus/FocusClasses.h"
#include "capabilities/skeleton/ReadOnlyProperty.h"
#include "contracts/CapabilityIds.h"

namespace ov {

// Both AF-area priorities share one class, and focus mode and focus lock need no class of their
// own beyond the read-only template. The array is static because the returned span points into it
// and must outlive the call.
std::span<const ClassRow> FocusClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapFocusAreaMode, kOvCapId_FocusAreaMode>(),
        OwnClassRow<COvCapFocalLength, kOvCapId_FocalLength>(),
        OwnClassRow<COvCapAFAreaPriority, kOvCapId_AFsPriority>(),
        OwnClassRow<COvCapAFAreaPriority, kOvCapId_AFcPriority>(),
        OwnClassRow<COvReadOnlyProperty<COvCapUnsignedInteger>, kOvCapId_FocusMode>(),
        OwnClassRow<COvReadOnlyProperty<COvCapBoolean>, kOvCapId_LockFocus>(),
    };
    return rows;
}

}  // namespace ov

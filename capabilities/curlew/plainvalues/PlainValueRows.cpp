// Camlet's camera values that behave as the first module's classes of the same names: read-only reads
// (focus lock, remaining burst, ISO sensitivity in use, retractable-lens warning), the attached flash
// unit's sort that follows the flash status, and the current item the host names. Their rows are the first
// module's; only the class ids (two differ) and the error unit are Camlet's.
#include <vector>

#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "capabilities/lens/LensAndFlashUnit.h"
#include "capabilities/memory/DramImage.h"
#include "capabilities/skeleton/ReadOnlyProperty.h"
#include "capabilities/storage/StorageSettings.h"

namespace ov::curlew {

namespace {

// Camlet's class id of each; everything else is the first module's row of the same capability.
struct PlainValue {
    u32 classId;
    u32 capabilityId;
};

constexpr PlainValue kPlainValues[] = {
    {0x15005, kOvCapId_LockFocus},
    {0x15106, kOvCapId_RemainContinuousShooting},
    {0x1512F, kOvCapId_ExternalFlashSort},
    {0x15320, kOvCapId_CurrentItemID},
    {0x15411, kOvCapId_RetractableLensWarningStatus},
    {0x15412, kOvCapId_ISOControlSensitivity},
};

std::vector<PropertyClassDescriptor> DeriveRows() {
    std::vector<PropertyClassDescriptor> rows;
    for (const PlainValue& plain : kPlainValues) {
        const PropertyClassDescriptor* first = FindPropertyClassByCapability(static_cast<u16>(plain.capabilityId));
        if (first == nullptr) continue;  // the descriptor test names a missing row
        PropertyClassDescriptor row = *first;
        row.classId = plain.classId;
        row.unit = kCamletPropertyUnit;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::span<const PropertyClassDescriptor> PlainValueDescriptors() {
    static const std::vector<PropertyClassDescriptor> rows = DeriveRows();
    return rows;
}

std::span<const ClassRow> PlainValueClassRows() {
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvReadOnlyProperty<COvCapBoolean>, kOvCapId_LockFocus>(),
        CamletOwnClassRow<COvCapRemainContinuousShooting, kOvCapId_RemainContinuousShooting>(),
        CamletOwnClassRow<COvCapExternalFlashSort, kOvCapId_ExternalFlashSort>(),
        CamletOwnClassRow<COvCapCurrentItemID, kOvCapId_CurrentItemID>(),
        CamletOwnClassRow<COvReadOnlyProperty<COvCapBoolean>, kOvCapId_RetractableLensWarningStatus>(),
        CamletOwnClassRow<COvReadOnlyProperty<COvCapUnsignedInteger>, kOvCapId_ISOControlSensitivity>(),
    };
    return rows;
}

}  // namespace ov::curlew

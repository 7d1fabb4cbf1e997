// The class rows of the labelled exposure values.
#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/exposure/COvCapAperture.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "contracts/CapabilityIds.h"

namespace ov {

std::span<const ClassRow> ExposureValueClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapShutterSpeed, kOvCapId_ShutterSpeed>(),
        OwnClassRow<COvCapAperture, kOvCapId_Aperture>(),
    };
    return rows;
}

}  // namespace ov

// The class rows of the exposure program: mode, program shift, compensation and the indicator.
#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/exposure/COvCapExposureMode.h"
#include "capabilities/exposure/COvCapFlexibleProgram.h"
#include "capabilities/exposure/ExposureCompensation.h"
#include "contracts/CapabilityIds.h"

namespace ov {

std::span<const ClassRow> ExposureProgramClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapExposureStatus, kOvCapId_ExposureStatus>(),
        OwnClassRow<COvCapExposureMode, kOvCapId_ExposureMode>(),
        OwnClassRow<COvCapFlexibleProgram, kOvCapId_FlexibleProgram>(),
        OwnClassRow<COvCapExposureComp, kOvCapId_ExposureComp>(),
    };
    return rows;
}

}  // namespace ov

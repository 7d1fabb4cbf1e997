/*
 * Binds each picture-text capability id to the class that implements it: one class serves the
 * three texts and another the two switches.
 */
#include "capabilities/curlew/texts/CameraTexts.h"

#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/skeleton/CameraTextFields.h"
#include "contracts/CapabilityIds.h"

namespace ov::curlew {

std::span<const ClassRow> CameraTextClassRows() {
    // Static, because the returned span only points at these rows.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapCameraText, kOvCapId_UserComment>(),
        CamletOwnClassRow<COvCapEnableSwitch, kOvCapId_EnableComment>(),
        CamletOwnClassRow<COvCapEnableSwitch, kOvCapId_EnableCopyright>(),
        CamletOwnClassRow<COvCapCameraText, kOvCapId_ArtistName>(),
        CamletOwnClassRow<COvCapCameraText, kOvCapId_CopyrightInfo>(),
    };
    return rows;
}

}  // namespace ov::curlew

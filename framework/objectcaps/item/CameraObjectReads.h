#pragma once
// The reads that describe one camera object, as the item and data-object capabilities make them:
// a record named by the owner's ids (source id, third id, item id = object handle, data-object id,
// kind) and the device control's cached answers. None reaches the camera.
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"

namespace ov {

DeviceValueRecord CameraObjectRecord(IOvIDControl& ids);

// GetObjectInfo into *info; false with the device control's error copied onto `error`.
bool ReadCameraObjectInfo(IOvRM5DeviceControl& control, IOvIDControl& ids, COvError& error, ObjectInfoArea* info);

}  // namespace ov

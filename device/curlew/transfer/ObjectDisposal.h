#pragma once
// What becomes of an object the host will not take from the camera's memory: a picture with a long
// file name is read through (the camera frees it only then), anything else is deleted with 0x90C3.
// Shared by the event poll (objects whose transfer was cancelled before it began) and the deletion
// camera command.
#include "device/curlew/session/CameraSession.h"
#include "device/curlew/session/ObjectTransferHooks.h"
#include <cstdint>

namespace ov::curlew {

// Names longer than this are read through rather than deleted.
inline constexpr std::uint32_t kDeleteableNameLength = 12;

struct ObjectToDispose {
    std::uint32_t handle = 0;
    std::uint32_t size = 0;
    std::uint32_t bytesRead = 0;
    std::uint32_t fileNameLength = 0;
};

// Whether the object is read through (else deleted).
constexpr bool ReadsThrough(const ObjectToDispose& o) { return o.fileNameLength > kDeleteableNameLength && o.size != 0; }

// Operation 0x90C3 with the handle.
DeviceControlResult DeleteFromCamera(CameraSession& session, std::uint32_t handle);

// Size and file name of the object from its information; false when it cannot be read.
bool DescribeObject(ObjectTransferHooks& hooks, ObjectToDispose& o);

}  // namespace ov::curlew

#pragma once
// The descriptor rows of the scene and storage settings family, by the groups the catalogue tells together; the
// family's spans merge them.
#include <span>

#include "capabilities/descriptor/PropertyClassDescriptor.h"

namespace ov::curlew {

// Capture termination, the flash-mode texts, AF mode in live view and the simple movie and scene
// settings.
std::span<const PropertyClassDescriptor> SceneSettingRows();
// Clock, compression level, save media, remaining count, recording to the card and its prohibition,
// automatic distortion, bracketing kind.
std::span<const PropertyClassDescriptor> StorageSettingRows();

}  // namespace ov::curlew

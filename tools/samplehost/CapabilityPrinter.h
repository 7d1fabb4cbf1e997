#pragma once
#include "camfeed/client/ObjectNode.h"
#include <string>

namespace ov::samplehost {

// One line per capability of the node's list: id, type, operations, description and, for those
// that can be read, the current value. Reads never change the camera.
void PrintCapabilities(const camfeed::ObjectNode* node);

// The value of one capability as text, or why it could not be read.
std::string CapabilityValueText(const camfeed::ObjectNode* node, const TARNCapInfoRecord& info);

}  // namespace ov::samplehost

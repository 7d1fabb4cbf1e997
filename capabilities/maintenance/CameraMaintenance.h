#pragma once
// Two camera maintenance commands: mapping the sensor's pixels and saving the camera's settings.
// Each starts only while the camera can take it (Start with the unavailable bit cleared), neither
// while a movie is recorded to the card.
#include "capabilities/skeleton/COvPropertyCommand.h"

namespace ov {

// Pixel mapping: refused while the camera's status check fails with status bit 0 or 1. The status is
// asked again whenever the camera announces a change of it (as a flexible-program change).
class COvCapInitiatePixelMapping final : public COvPropertyCommand {
public:
    using COvPropertyCommand::COvPropertyCommand;

    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    bool blocked_ = false;
};

// Saving the settings: only while the camera is locked for the host.
class COvCapSaveCameraSetting final : public COvPropertyCommand {
public:
    using COvPropertyCommand::COvPropertyCommand;

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov

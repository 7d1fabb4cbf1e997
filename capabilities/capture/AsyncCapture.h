#pragma once
// Commands that hand the camera one job and return at once: a capture, a focus-then-capture and the
// readiness question. The pictures arrive later as the camera's new-object events. The two captures
// keep themselves unavailable while a remote capture cannot work (time exposure, the retractable-lens
// warning, spot white balance, movie log output, a large movie live view on the models that have one).
#include "capabilities/skeleton/COvPropertyCommand.h"

namespace ov {

// The plain capture (AutoFocus false) and the focus-then-capture (true); one body, the Bulb refusal
// and the availability event are the only differences.
class COvCapAsyncCapture : public COvPropertyCommand {
public:
    COvCapAsyncCapture(const PropertyClassDescriptor& descriptor, bool autoFocus)
        : COvPropertyCommand(descriptor), autoFocus_(autoFocus) {}

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    // After the camera took the command: the flash status is read again when it read 0 (a flash may
    // have come up for the picture).
    u32 RefreshFlashStatus();

    bool autoFocus_;
};

class COvCapCaptureAsync final : public COvCapAsyncCapture {
public:
    explicit COvCapCaptureAsync(const PropertyClassDescriptor& descriptor) : COvCapAsyncCapture(descriptor, false) {}
};

class COvCapAFCaptureAsync final : public COvCapAsyncCapture {
public:
    explicit COvCapAFCaptureAsync(const PropertyClassDescriptor& descriptor) : COvCapAsyncCapture(descriptor, true) {}
};

// Asks the camera whether it is ready; always available, no events.
class COvCapDeviceReady final : public COvPropertyCommand {
public:
    using COvPropertyCommand::COvPropertyCommand;

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
};

}  // namespace ov

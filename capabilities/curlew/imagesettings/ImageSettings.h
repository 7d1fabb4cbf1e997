#pragma once
// Camlet's image, camera and movie settings: picture size (its three sizes), noise reductions, ISO
// control, Active Tonalift and the camera lock give Set by their rows of conditions (SetConditions.h);
// the menu-bank reset writes 1 to the camera's menu-bank property;
// the inclination mode is the camera's flag inverted and the inclination follows it; the movie screen
// size is never written; the DRAM picture deletion names its object as Camlet's device control reads it.
// The RAW bit mode, the microphone and the display error status are built from their rows alone.
#include "capabilities/camera/CameraActions.h"
#include "capabilities/curlew/SetConditions.h"
#include "capabilities/memory/DramImage.h"
#include "capabilities/skeleton/COvInverseFlagProperty.h"
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"

namespace ov::curlew {

// Reads nothing at compression level 4; a camera code outside the three sizes selects the first.
class COvCapImageSize final : public COvCamletGatedSetting<COvCapEnumPackedString> {
public:
    using COvCamletGated::COvCamletGated;
    bool ReadFromDevice() override;
};

// Reads and writes as CamletB's lock; Set only while live view is off.
class COvCapLockCamera final : public COvCamletGated<ov::COvCapLockCamera> {
public:
    using COvCamletGated::COvCamletGated;
};

// Start writes 1 to the camera's menu-bank property; the shared reset rule.
class COvCapResetMenuBank final : public COvPropertyCommand {
public:
    using COvPropertyCommand::COvPropertyCommand;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
};

// Read again when the inclination mode changes; a new value is told to observers, with event 6.
class COvCapCameraInclination final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// True while the camera's flag is 0: the shared inverse flag.
class COvCapCameraInclinationMode final : public COvInverseFlagProperty {
public:
    using COvInverseFlagProperty::COvInverseFlagProperty;
};

// The camera takes no write: every set fails with kind 1 and the value stays.
class COvCapMovieScreenSize final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;
    bool WriteToDevice() override;
};

// CamletB's deletion; the handle also goes where Camlet's device control looks for it.
class COvCapDeleteDramImage final : public ov::COvCapDeleteDramImage {
public:
    using ov::COvCapDeleteDramImage::COvCapDeleteDramImage;

protected:
    void FillStart(DeviceValueRecord& record) override;
};

}  // namespace ov::curlew

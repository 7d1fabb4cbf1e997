#pragma once
// The enumerated camera settings of the third group: camera lists of plain codes (one class for all
// but five, its rows' descriptors saying the rest) and the members with something of their own: the
// monitor-off switch (a camera command instead of a write), the two stabilisation settings (Set by
// the camera's flag alone, also after a get), the live-view zoom area (areas left out while
// recording or measuring white balance), the movie AF area mode (labelled, default "Auto(people)")
// and the movie distortion control (not for every lens).
#include <vector>

#include "capabilities/enumerated/CameraListEnum.h"

namespace ov {

// The plain member: its shared rule, and for a few a sibling condition of its own (kAddedRefusals).
class COvCapEnumeratedSetting : public COvCapCameraListEnum {
public:
    using COvCapCameraListEnum::COvCapCameraListEnum;

protected:
    bool AlsoRefused() override;
};

class COvCapChangeMonitorOffStatus final : public COvCapCameraListEnum {
public:
    using COvCapCameraListEnum::COvCapCameraListEnum;

    // A set sends the chosen index to the camera as a command; the current entry stays until the
    // camera reports its change. Get and get array are the family's.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

private:
    u32 pending_ = 0;  // the index last sent
};

// COvCapShakeGuard and COvCapMovieShakeGuard.
class COvCapShakeGuard final : public COvCapCameraListEnum {
public:
    using COvCapCameraListEnum::COvCapCameraListEnum;

    // Also Set by the camera's flag.
    bool RefreshEnumFromDevice() override;
    // A get also re-derives Set from the flag and reports a change as event 4.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

protected:
    // Settable until the camera says otherwise; a camera that cannot be read leaves it so.
    bool FirstEvaluation() override;
};
using COvCapMovieShakeGuard = COvCapShakeGuard;

class COvCapLiveViewZoomArea final : public COvCapCameraListEnum {
public:
    using COvCapCameraListEnum::COvCapCameraListEnum;

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
    // The areas left out: four while recording to the card, two while measuring white balance;
    // answers whether they changed.
    bool BuildValueList();

protected:
    std::span<const u32> Skipped() const override { return excluded_; }

private:
    std::vector<u32> excluded_;
};

class COvCapMovieAfAreaMode final : public COvCapCameraList<COvCapEnumPackedString> {
public:
    using COvCapCameraList::COvCapCameraList;

    bool RefreshEnumFromDevice() override { return RebuildValueList(); }
    // The camera's list as labelled entries; a code without a label ends it with kind 3.
    bool RebuildValueList();

protected:
    bool InitialRefresh() override;
};

class COvCapMovieAutoDistortion final : public COvCapCameraListEnum {
public:
    using COvCapCameraListEnum::COvCapCameraListEnum;

    // A lens change reads the lens-type word first; a failed read fails with its error.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool AlsoRefused() override;

private:
    u32 lensType_ = 0;
};

}  // namespace ov

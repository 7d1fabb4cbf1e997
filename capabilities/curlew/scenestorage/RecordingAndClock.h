#pragma once
// Camlet's forms of two CamletB classes (its clock is CamletB's class on Camlet's row). Recording to the card
// (0x8298) is derived, not asked: 1 while live view runs and the camera's prohibition word has bit
// 0x400 set; it can be set (start and end of a recording, as CamletB's) only while live view runs.
// The prohibition (0x8299) is CamletB's, shown only while the live-view status is 1.
#include "capabilities/recording/MovieRecInCard.h"

namespace ov::curlew {

class COvCapMovRecInCardStatus final : public ov::COvCapMovRecInCardStatus {
public:
    using ov::COvCapMovRecInCardStatus::COvCapMovRecInCardStatus;

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

class COvCapMovRecInCardProhibit final : public ov::COvCapMovRecInCardProhibit {
public:
    using ov::COvCapMovRecInCardProhibit::COvCapMovRecInCardProhibit;

protected:
    bool LiveViewRuns(i32 status) const override;
};

}  // namespace ov::curlew

#pragma once
// The lens's "Fmm Manual" setting and the attached flash unit: the setting (capability 0x8192) is
// the camera's list for the manual lens number chosen in ManualSetLensNo, which a refresh brings in
// line with the camera's and a write sends first; the unit's kind (0x81B9, 3 without a unit) and
// the modes it offers (0x81BB, {8} without a unit) are read again whenever the unit changes.
#include "capabilities/lens/SiblingFollowers.h"

namespace ov {

class COvCapFmmManual final : public COvCapRefreshedList {
public:
    using COvCapRefreshedList::COvCapRefreshedList;

    // Every get reads the camera.
    bool ReadFromDevice() override { return Refresh(); }
    // The manual lens number first, then the entry at the current index.
    bool WriteToDevice() override;

protected:
    // The camera's lens number, pushed into ManualSetLensNo when it differs, then the list.
    bool Refresh() override;
};

class COvCapExternalFlashSort final : public COvCapFollowsSibling {
public:
    using COvCapFollowsSibling::COvCapFollowsSibling;
    bool WriteToDevice() override { return true; }  // read only: nothing to write
};

class COvCapExternalNewTypeFlashMode final : public COvCapRefreshedList {
public:
    using COvCapRefreshedList::COvCapRefreshedList;

    // The list follows the unit (OnIDChanged); a get hands out what it holds.
    bool ReadFromDevice() override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
};

}  // namespace ov

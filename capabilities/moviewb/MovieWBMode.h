#pragma once
// The movie white balance's own classes. The mode (capability 0x8460) reads and writes as the still
// mode does (presets 1 to 6 as modes 7 to 12, the preset number by its own wrappers); what it adds:
// "Same as photo settings" (15) is offered while recording only as long as it is the mode in force,
// Set follows its own rule, and it reports changes whatever the notice's flag. The automatic type
// refuses to write 0.
#include "capabilities/whitebalance/COvCapWBMode.h"

namespace ov {

class COvCapMovieWBMode final : public COvCapWBMode {
public:
    using COvCapWBMode::COvCapWBMode;

    // Spot white balance, the user modes and the exposure mode recompute Set (267); the recording
    // status also rebuilds the list (4 when it changed).
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
    // The fourteen fixed modes, and 15 unless a movie is being recorded with another mode in force;
    // the default is 15 when offered, else Auto. Answers whether the values changed.
    bool BuildValueList();
    // Set off with spot white balance or a read-only exposure mode, and while recording with 15 in
    // force; answers whether the operations changed.
    bool UpdateAvailability();

protected:
    // Last mode 15, the list, the camera's mode, Set, then the observers.
    bool FirstEvaluation() override;
    // The camera reported a change: both properties are read again, the observers told of a new
    // mode, and one event for what changed.
    bool TakePushed(i32 value) override;
};

class COvCapMovieWBAutoType final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    // 0 is no automatic type: refused with kind 3 before any request.
    bool WriteToDevice() override;
};

}  // namespace ov

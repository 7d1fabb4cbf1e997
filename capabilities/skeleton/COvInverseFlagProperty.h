#pragma once
// A Boolean the camera keeps as an inverse word: true while the word is 0, written as 0 for true and 1
// for false. A pushed flag tells only whether the word is 1, not whether it is 0 (the true of this
// word): its rows take a push by reading the word again (PushVariant::ReadAgain), so that a report and
// a read agree on every word.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

class COvInverseFlagProperty : public COvPropertyCap<COvCapBoolean> {
public:
    using COvPropertyCap::COvPropertyCap;

    bool ReadFromDevice() override;
    bool WriteToDevice() override;
};

}  // namespace ov

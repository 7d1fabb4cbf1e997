#pragma once
// Two settings whose camera reports Camlet handles in its own way. The movie wind-noise reduction is
// settable exactly while the camera's read says so (each read checks, and a change is reported as 267
// whatever the notify flag); its report reads the camera again. The blinking status only takes the
// report 0x11111111, which makes it read the camera again; any other is ignored.
#include "capabilities/skeleton/ReadOnlyProperty.h"

namespace ov::curlew {

class COvCapMovieWindNoiseReduction final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    bool ReadFromDevice() override;

protected:
    bool TakePushed(i32 value) override;
};

class COvCapBlinkingStatus final : public COvReadOnlyProperty<COvCapUnsignedInteger> {
public:
    using COvReadOnlyProperty::COvReadOnlyProperty;

    // The camera's word asking for a new read.
    static constexpr u32 kReadAgain = 0x11111111;

protected:
    bool TakePushed(i32 value) override;
};

}  // namespace ov::curlew

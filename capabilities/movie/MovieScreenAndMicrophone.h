#pragma once
// The movie frame size and rate (0x8272) and the movie microphone setting (0x8285).
// - The screen size is settable only while no movie is recorded to the card and spot white balance
//   is off; after a write the camera is given 150 ms to switch before the next request.
// - The microphone takes 0, 4 and 5 only; not settable while spot white balance measures, at the
//   screen sizes 15 to 17, or during card recording while it is 4.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// Screen sizes at which the camera records no sound setting of its own.
constexpr bool IsSoundlessMovieScreenSize(i32 size) { return size >= 15 && size <= 17; }

class COvCapMovieScreenSize final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapMovieScreenSize(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

class COvCapMovieRecMicrophone final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapMovieRecMicrophone(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // Values other than 0, 4 and 5 are kind 3 and nothing is sent.
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // The camera's new setting: observers, availability (event 4 when it changed), then event 6, or
    // 4 again when the operations changed.
    bool TakePushed(i32 value) override;
};

}  // namespace ov

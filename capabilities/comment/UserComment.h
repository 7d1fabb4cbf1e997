#pragma once
// The comment the camera stores with its pictures (capability 0x8148) and whether it adds it
// (0x8176). The camera keeps the comment in a field of 36 characters: a write sends the first 36
// characters of the text, printable ones only, padded with spaces; a read takes the camera's count
// of characters, which must fit the text (0 to 255). Both withdraw Set while a movie is recorded to
// the card or spot white balance measures. The camera's inclination, specified with them, is a plain
// read (COvReadOnlyProperty).
#include "capabilities/skeleton/CameraTextFields.h"

namespace ov {

// Stores the camera's text as sent and tells the observers, changed or not. A count outside 0 to 255
// is kind 3 and the held text stays. A character that is not printable among the 36 sent is kind 3 and
// nothing is sent.
class COvCapUserComment final : public COvCameraTextCap<TrailingSpaces::Kept, &COvCapString::IsPrintableChar> {
public:
    using COvCameraTextCap::COvCameraTextCap;
};

}  // namespace ov

#pragma once
// The texts a Camlet camera writes into its pictures (user comment and artist name in fields of 36
// characters, copyright in 54) and the switches of the comment and the copyright. A text write takes
// at most the field's characters, each of the accepted set, padded with spaces; a read drops the
// trailing spaces. A camera text that does not fit the 255 characters a text holds is refused.
#include "capabilities/skeleton/CameraTextFields.h"

namespace ov::curlew {

// A length outside 0 to 255 is kind 3, nothing is taken and the held text stays; a character outside
// the accepted set is kind 3 and nothing is sent.
class COvCapCameraText final : public COvCameraTextCap<TrailingSpaces::Dropped, &COvCapString::IsValidChar> {
public:
    using COvCameraTextCap::COvCameraTextCap;
};

}  // namespace ov::curlew

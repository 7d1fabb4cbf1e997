#pragma once
// The owner data the camera writes into its pictures: the artist name and the copyright text (fixed
// camera fields of 36 and 54 single-byte characters, space padded) and whether the camera adds them.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// COvCapArtistName and COvCapCopyrightInfo: printable characters only; a text is cut to its field
// and padded with spaces for the camera, and loses its trailing spaces when read back.
class COvCapOwnerText final : public COvPropertyCap<COvCapString> {
public:
    explicit COvCapOwnerText(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool ReadFromDevice() override;
    bool WriteToDevice() override;
};

}  // namespace ov

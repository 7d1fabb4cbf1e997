#pragma once
// Name (9) of an item or data object: the camera's file name, read from the device control's
// cache on the first CapGet and kept (an empty text counts as not yet read).
#include <string>

#include "framework/syscaps/COvCapModuleValues.h"

namespace ov {

// Classes 0x5309 (item), 0x5409 (image), 0x5529 (video).
class COvCapFileName : public COvCapName {
public:
    bool Initialize() override;
    bool ReadFromDevice() override;

protected:
    ~COvCapFileName() override = default;
    // The name as the object shows it.
    virtual void Adjust(std::string&) {}
};

// Class 0x5509: the thumbnail's name ends in DAT: everything after the first '.' is replaced
// (ABCD0001.JPG gives ABCD0001.DAT); a name without '.' stays as it is.
class COvCapThumbnailFileName final : public COvCapFileName {
protected:
    void Adjust(std::string& name) override;

private:
    ~COvCapThumbnailFileName() override = default;
};

}  // namespace ov

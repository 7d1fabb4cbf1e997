#pragma once
// The source's name (read from the camera on every CapGet) and its interface (always "USB").
#include "framework/capability/COvCapInteger.h"
#include "framework/capability/COvCapString.h"
#include "framework/syscaps/COvCapModuleValues.h"

namespace ov {

class COvCapSourceName : public COvCapName {
public:
    bool ReadFromDevice() override;

protected:
    ~COvCapSourceName() override = default;
};

class COvCapSourceInterface : public COvCapString {
public:
    bool Initialize() override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }

protected:
    ~COvCapSourceInterface() override = default;
};

// The kinds of data a source's objects give: image, video and thumbnail (13).
class COvCapSourceDataTypes : public COvCapUnsignedInteger {
public:
    static constexpr u32 kSourceDataTypes = 1 | 4 | 8;

    bool Initialize() override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }

protected:
    ~COvCapSourceDataTypes() override = default;
};

}  // namespace ov

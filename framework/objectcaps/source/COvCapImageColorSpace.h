#pragma once
// Class 0x5422, capability 0x81DB: the camera's colour space for pictures, not settable while a movie
// is recorded to the card (0x8298) or spot white balance runs (0x8358). No object list of this module
// registers it; the factory can create it.
#include "contracts/CapabilityIds.h"
#include "framework/capability/COvCapInteger.h"
#include "framework/objectcaps/source/CapSiblings.h"

namespace ov {

class COvCapImageColorSpace : public COvCapUnsignedInteger {
public:
    COvCapImageColorSpace();
    // A module whose cameras lock it on fewer siblings hands in its rows (integers, watched; they
    // outlive the capability).
    explicit COvCapImageColorSpace(std::span<const SiblingRow> siblings) : rows_(siblings) {}

    bool Initialize() override;
    void Terminate() override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 flag) override;

protected:
    ~COvCapImageColorSpace() override;

private:
    IOvRM5DeviceControl* control_ = nullptr;  // not counted: the owner outlives its capabilities
    IOvIDControl* ids_ = nullptr;
    std::span<const SiblingRow> rows_;
    CapSiblings siblings_;
};

}  // namespace ov

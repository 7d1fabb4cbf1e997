#pragma once
// 0x81D7: a fixed camera-type number chosen by the source's model mask (its session type), by the
// module's table; a session type the table lacks gives the table's other type.
#include <span>

#include "contracts/CapabilityIds.h"
#include "framework/capability/COvCapInteger.h"

namespace ov {

struct SessionCameraType {
    u32 sessionType;
    u32 cameraType;
};

struct CameraTypeTable {
    std::span<const SessionCameraType> rows;
    u32 otherType;
};

class COvCapCameraType : public COvCapUnsignedInteger {
public:
    // CamletB's table: session type 2 is 87, any other 257.
    COvCapCameraType();
    // A module with a table of its own hands it in (it outlives the capability).
    explicit COvCapCameraType(const CameraTypeTable& table) : table_(table) {}

    bool Initialize() override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return false; }  // no Set bit

    u32 TypeOfSession(u32 sessionType) const;

private:
    const CameraTypeTable& table_;
};

}  // namespace ov

#pragma once
// Class 0x5238, capability 57: the folder that disk acquisition writes into (empty: off). The host
// sets and reads it as a NUL-terminated text (data type 19); the acquire command reads it through
// IOvTransGeneric. No object list of this module registers it; the factory can create it.
#include "contracts/CapabilityIds.h"
#include <string>

#include "framework/capability/COvValueCap.h"
#include "framework/interfaces/IOvTransGeneric.h"

namespace ov {

class COvCapAcceptDiskAcquisition : public COvValueCap, public IOvTransGeneric {
public:
    // The acquire command joins folder and file name in 512 bytes: longer folders are refused.
    static constexpr u32 kMaxFolderLength = 255;

    COvCapAcceptDiskAcquisition() : COvValueCap(true) {}
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_Generic; }
    bool Initialize() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }

    // Null buffer: *length := the text's length without its NUL. Otherwise the text and its NUL go
    // into buffer, which holds *length + 1 bytes (kind 4 when the text is longer than *length).
    bool GetData(void* buffer, u32* length) override;
    // Takes a NUL-terminated text (kind 4 beyond kMaxFolderLength) and tells the observers.
    bool SetData(const void* data) override;

    const std::string& Folder() const { return folder_; }

protected:
    ~COvCapAcceptDiskAcquisition() override = default;

private:
    std::string folder_;
};

}  // namespace ov

#pragma once
// Class 0x4006: reads the object's thumbnail, decoded to 160 x 120 RGB, and hands it to the host's
// data procedure in one block.
#include "framework/command/COvCommandAcquire.h"

namespace ov {

class COvCommandThumbnailAcquire final : public COvCommandAcquire {
public:
    COvCommandThumbnailAcquire() = default;

    bool Initialize() override;
    bool Step() override;
    bool IsComplete() override { return complete_ != 0; }
    void Abort() override { complete_ = 0; }

private:
    ~COvCommandThumbnailAcquire() override = default;

    bool QueueThumbnailRead();

    u32 sizeToRequest_ = 0;
    u32 requested_ = 0;
    u32 delivered_ = 0;
    u32 total_ = 0;
    u8 complete_ = 0;
};

}  // namespace ov

#pragma once
// 0x8247: the camera's live-view data block as a byte array. CapGet gives the header (the block
// size learned at Initialize), CapGetArray copies the current block; the latter is permitted only
// while 0x823E is 3 (on) and 0x8517 is 1 (a picture is ready).
#include <memory>

#include "framework/capability/COvCapArray.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

class COvCapGetLiveViewImage : public COvCapArray {
public:
    // The largest live-view block taken from the camera; a larger size is refused, not allocated.
    static constexpr u32 kMaxPictureBytes = 16u * 1024u * 1024u;

    ~COvCapGetLiveViewImage() override;

    bool Initialize() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 flag) override;

    // Asks the camera for its live-view block size (at the largest picture size) and sizes the
    // buffer; the camera's picture mode and size are put back. A size beyond kMaxPictureBytes
    // fails with kind 4, an allocation that fails with kind 7; both leave no buffer and size 0.
    bool SizePictureBuffer();
    u32 BufferSize() const { return bufferSize_; }

private:
    bool TakeSibling(IOvCapabilityManager& manager, u32 capabilityId, IOvTransInteger** out);
    void ResizeBuffer(u32 size);

    LiveViewBinding binding_;
    std::unique_ptr<u8[]> buffer_;
    u32 bufferSize_ = 0;
    IOvTransInteger* status_ = nullptr;       // 0x823E
    IOvTransInteger* imageStatus_ = nullptr;  // 0x8517
};

}  // namespace ov

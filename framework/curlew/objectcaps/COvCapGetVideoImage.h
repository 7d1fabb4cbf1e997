#pragma once
// Camlet's 0x8317 on a video object: the movie's bytes in pieces of the host's choosing into the
// host's memory (TARNVideoChunkRecord, data type 19). CapGet tells how many bytes remain; each
// CapGetArray is one read of min(wanted, remaining) bytes; the camera goes on where the last read of
// the object stopped. A wanted size of 0 sends the closing read (size 0, last-chunk flag).
#include "framework/objectcaps/source/COvMovieChunkCap.h"

namespace ov::curlew {

class COvCapGetVideoImage final : public COvMovieChunkCap {
public:
    bool Initialize() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override;

private:
    ~COvCapGetVideoImage() override = default;

    u32 remaining_ = 0;
    u32 wanted_ = 0;
    void* buffer_ = nullptr;  // the host's
    u32 delivered_ = 0;       // by the last read
};

}  // namespace ov::curlew

#pragma once
// 0x8503 on a video object: the movie file itself, read in pieces of the host's choosing straight into
// the host's memory (TARNVideoDataRecord, data type 19). CapGet tells how many bytes remain; each
// CapGetArray reads min(wanted, remaining) bytes and moves on by what it delivered.
#include "contracts/CapabilityIds.h"
#include "framework/objectcaps/source/COvMovieChunkCap.h"

namespace ov {

class COvCapGetVideoImageEx : public COvMovieChunkCap {
public:
    bool Initialize() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    // The piecewise read of the current request into the host's buffer.
    bool ReadFromDevice() override;

    u64 Remaining() const { return remaining_; }

protected:
    ~COvCapGetVideoImageEx() override = default;

private:
    u64 remaining_ = 0;
    u64 wanted_ = 0;        // of the current request, counting down
    u8* buffer_ = nullptr;  // the host's, advancing
    u64 lastPosition_ = 0;
    u64 delivered_ = 0;  // by the current request
};

}  // namespace ov

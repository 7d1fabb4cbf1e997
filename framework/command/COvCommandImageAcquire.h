#pragma once
// Class 0x4005: reads an image object block by block (at most one block of up to 8 MiB per step) and
// hands each block to the host's data procedure, or, when the source names a folder for disk
// acquisition, writes it to a file there and tells the host the file's full name at the end.
#include <string>

#include "framework/objectcaps/acquire/AcquireFile.h"
#include "framework/command/COvCommandAcquire.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

// Whether a chunk read that the device control answers with the short-read kind still counts as
// requested: its block is delivered as the read left it and the transfer ends after the last one.
enum class ShortChunkRead : u8 { Fails, CountsAsRequested };

class COvCommandImageAcquire final : public COvCommandAcquire {
public:
    COvCommandImageAcquire() = default;
    explicit COvCommandImageAcquire(ShortChunkRead shortRead) : shortRead_(shortRead) {}

    bool Initialize() override;
    bool Step() override;
    bool IsComplete() override { return complete_ != 0; }
    void Abort() override;

private:
    // One block taken from the queue; the buffer is owned here until delivered.
    struct DataChunk {
        i32 lastFlag = 0;
        u32 offset = 0;
        u32 length = 0;
        std::unique_ptr<u8[]> data;
    };
    static constexpr u32 kStatusBlock = 2;
    static constexpr u32 kStatusLast = 4;

    ~COvCommandImageAcquire() override;

    bool FindSource(OvRef<IOvCapabilityManager>* sourceCaps);
    bool ReadFolder(IOvCapabilityManager* sourceCaps);
    bool QueueNextChunk();
    // Taking a completed block: the oldest entry, then the status (2 a block, 4 the last one, which
    // completes the transfer; the device control hears of it once the host has the block).
    void TakeOldestChunk(DataChunk* chunk);
    bool IsLastChunk() const { return queue_.empty() && nextOffset_ >= totalLength_; }
    u32 ChunkStatus();
    bool FinishTransfer();
    bool SaveChunkToFile(const DataChunk& chunk, bool last);
    bool FileFailed(u32 win32Error, u32 location);
    void CancelTransfer();
    bool NotifyFile();
    void SetTransfer(bool value) {
        if (transfer_ != nullptr) transfer_->SetValue(value);
    }

    u32 totalLength_ = 0;
    u32 progressTotal_ = 0;
    u32 nextOffset_ = 0;
    u32 delivered_ = 0;
    u32 blockSize_ = 0;
    u8 complete_ = 0;
    std::string folder_;    // empty: disk acquisition is off
    std::string fileName_;  // the camera's, then the one the file got
    acquire::AcquireFile file_;
    IOvTransBoolean* transfer_ = nullptr;  // the source's transfer flag, one reference
    ShortChunkRead shortRead_ = ShortChunkRead::Fails;
};

}  // namespace ov

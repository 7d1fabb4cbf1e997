#pragma once
// Capability 4 of the image (class 0x5404) and thumbnail (class 0x5504) objects: the host's data
// procedure. Installing a procedure fixes the data kind that every delivery carries: 17 for image
// data, 8 for thumbnails.
#include "framework/interfaces/IOvDataProc.h"
#include "framework/syscaps/COvCapCallback.h"

namespace ov {

class COvCapDataProc : public COvCapCallback, public IOvDataProc {
public:
    OV_CAP_FORWARD_UNKNOWN(COvCapCallback)

    bool IsInstalled() override { return HasProcedure(); }
    i32 Deliver(TARNDataInfoRecord* info, void* data) override;

    u32 DataKind() const { return dataKind_; }

protected:
    explicit COvCapDataProc(const SystemCapSpec& spec) : COvCapCallback(spec) {}
    ~COvCapDataProc() override = default;
    void SetDataKind(u32 kind) { dataKind_ = kind; }

private:
    u32 dataKind_ = 0;
};

class COvCapImageDataProc final : public COvCapDataProc {
public:
    COvCapImageDataProc() : COvCapDataProc(kSpecImageDataProc) {}

protected:
    bool PrepareSet() override;

private:
    ~COvCapImageDataProc() override = default;
};

class COvCapThumbnailDataProc final : public COvCapDataProc {
public:
    COvCapThumbnailDataProc() : COvCapDataProc(kSpecThumbnailDataProc) {}

protected:
    // The owner must have its ids and a device control.
    bool PrepareSet() override;

private:
    ~COvCapThumbnailDataProc() override = default;
};

}  // namespace ov

#pragma once
// Pixels (44) of a data object, a size (type 6), CapGet with a size pointer (9) only. Images and
// videos look the object information's picture-size index up in their table on every CapGet;
// the thumbnail is always 160 x 120.
#include <span>

#include "framework/capability/COvCapBase.h"
#include "framework/interfaces/IOvIDObserver.h"

namespace ov {

struct PictureSizeRow {
    u32 index;
    TARNSizeRecord size;
};

class COvCapPixels : public COvCapBase {
public:
    u32 CapType() const override { return kOvTARNCapType_Size; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool Initialize() override;

    const TARNSizeRecord& Size() const { return size_; }

protected:
    // An empty table: a fixed size (the thumbnail's).
    COvCapPixels(std::span<const PictureSizeRow> table, u32 unit) : table_(table), unit_(unit) {}
    ~COvCapPixels() override = default;

private:
    bool LookUp();

    std::span<const PictureSizeRow> table_;
    u32 unit_;
    IOvRM5DeviceControl* control_ = nullptr;  // not counted: the owner outlives its capabilities
    TARNSizeRecord size_{};
};

// 0x5428; a module whose cameras number their picture sizes otherwise hands in its table (it
// outlives every capability).
class COvCapImagePixels final : public COvCapPixels {
public:
    COvCapImagePixels();
    explicit COvCapImagePixels(std::span<const PictureSizeRow> sizes);
};

// 0x5531
class COvCapVideoPixels final : public COvCapPixels {
public:
    COvCapVideoPixels();
    explicit COvCapVideoPixels(std::span<const PictureSizeRow> sizes);
};

// 0x5528; also answers 9 (IOvIDObserver) with nothing to do on a change.
class COvCapThumbnailPixels final : public COvCapPixels, public IOvIDObserver {
public:
    COvCapThumbnailPixels();
    OV_CAP_FORWARD_UNKNOWN(COvCapPixels)
    bool OnIDChanged(u32, u32) override { return true; }
};

}  // namespace ov

#pragma once
// Stored Bytes (14) of an item and its data objects, from the device control's object
// information: read on the first CapGet and kept (0 counts as not yet read); the thumbnail's is
// read once when it opens.
#include "framework/capability/COvCapInteger.h"

namespace ov {

enum class StoredBytesOf : u8 {
    ItemTotal,  // the object's data and its decoded thumbnail
    Data,       // the object's data (image or video)
    Thumbnail,  // the decoded thumbnail, read at Initialize
};

class COvCapStoredBytes : public COvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }

protected:
    explicit COvCapStoredBytes(StoredBytesOf what, u32 unit) : what_(what), unit_(unit) {}
    ~COvCapStoredBytes() override = default;

private:
    bool ReadInfo(u32* value);

    StoredBytesOf what_;
    u32 unit_;
    IOvRM5DeviceControl* control_ = nullptr;  // not counted: the owner outlives its capabilities
};

// 0x530E
class COvCapItemStoredBytes final : public COvCapStoredBytes {
public:
    COvCapItemStoredBytes();
};

// 0x540E
class COvCapImageStoredBytes final : public COvCapStoredBytes {
public:
    COvCapImageStoredBytes();
};

// 0x550E
class COvCapThumbnailStoredBytes final : public COvCapStoredBytes {
public:
    COvCapThumbnailStoredBytes();
};

// 0x5530
class COvCapVideoStoredBytes final : public COvCapStoredBytes {
public:
    COvCapVideoStoredBytes();
};

}  // namespace ov

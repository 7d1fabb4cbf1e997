#pragma once
// Records of Camlet's OvDevCtrlEntry commands 6 (camera commands) and 12 to 14
// (white-balance preset and picture-style data blocks). The caller owns each record and every buffer a
// record points to. Fields follow one another without padding, hence pack(4).
#include "contracts/DevCtrlCommon.h"
#include <cstddef>
#include <cstdint>

namespace ov::curlew {

// Command 9 takes the shared clock record.
using ov::DateTimeRecord;

#pragma pack(push, 4)

// Command 6.
struct CameraCommandRecord {
    std::int32_t session;  // in: must be kOvDevCtrlSessionHandle
    std::int32_t subCode;  // in: 0 to 13
    std::int32_t p1;
    std::int32_t p2;
};
static_assert(sizeof(CameraCommandRecord) == 16);
static_assert(offsetof(CameraCommandRecord, p2) == 12);

// Command 12: a white-balance preset's data to the camera.
struct WBPresetDataRecord {
    std::int32_t session;
    std::int32_t handled;     // out: 1 once the handler ran
    std::uint32_t parameter;  // at most 0x07FF07FF
    std::uint32_t length;     // at most 13,440
    const void* data;
};
static_assert(sizeof(WBPresetDataRecord) == 24);
static_assert(offsetof(WBPresetDataRecord, data) == 16);

// Command 13: a picture style's data block, read (mode 0) or written.
struct ImagetoneDataRecord {
    std::int32_t session;
    std::int32_t mode;
    std::int32_t p1;
    std::int32_t p2;        // 0 or 1
    std::uint32_t length;   // at most 610; a read takes exactly 610
    std::int32_t p3;
    void* data;
};
static_assert(sizeof(ImagetoneDataRecord) == 32);
static_assert(offsetof(ImagetoneDataRecord, length) == 16);
static_assert(offsetof(ImagetoneDataRecord, data) == 24);

// Command 14: a picture style's information block (39 bytes).
struct ImgToneInfoRecord {
    std::int32_t session;
    std::int32_t item;
    std::int32_t length;  // must be 39
    void* data;
};
static_assert(sizeof(ImgToneInfoRecord) == 20);
static_assert(offsetof(ImgToneInfoRecord, data) == 12);

#pragma pack(pop)

}  // namespace ov::curlew

/*
 * Moves picture-style data between the host's buffers and the camera, and keeps the list of
 * changed styles. For the data and information blocks the host first stores a record with style
 * entry, size and buffer address; the methods check it, copy it into a device request and let the
 * camera call work directly on that buffer. One class serves both forms of the data block, led by
 * the form it looked up from its capability id when it was built. The changed-style list is filled
 * only by a read; a camera report merely prompts the host.
 */
#include "capabilities/curlew/picturestyle/PictureStyles.h"

#include <algorithm>

#include "base/ByteReader.h"
#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/curlew/SetConditions.h"
#include "capabilities/picture/PictureClasses.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

// What sets the plain and the extended data block apart.
struct ImagetoneBlockForm {
    // The key FormOf searches by; it must match the capability id of a descriptor row.
    u16 capabilityId;
    u32 completeByte;   // 1 there: the whole block holds
    u32 shortestWrite;  // bytes
    i32 writeForm;      // the camera's third parameter of a write
};

namespace {

constexpr u32 kBlockSize = 610;
constexpr u32 kHeadSize = 32;  // what a block that is not complete holds
constexpr u32 kInfoSize = 39;

// The shortest write is one more than the offset of the complete byte (30 and 31, 31 and 32), so a
// block accepted for writing always includes that byte.
constexpr ImagetoneBlockForm kBlockForms[] = {
    {kOvCapId_ImagetoneData, 30, 31, 0},
    {kOvCapId_ImagetoneDataEx, 31, 32, 1},
};

// Returns a reference into the constant table, which form_ can hold for the object's whole life.
// An id that is not in the table gets the plain form.
const ImagetoneBlockForm& FormOf(u16 capabilityId) {
    for (const ImagetoneBlockForm& form : kBlockForms) {
        if (form.capabilityId == capabilityId) return form;
    }
    return kBlockForms[0];
}

}  // namespace

// --- data blocks ---

COvCapImagetoneData::COvCapImagetoneData(const PropertyClassDescriptor& descriptor)
    : COvImagetoneBlockCap(descriptor), form_(FormOf(descriptor.capabilityId)) {}

bool COvCapImagetoneData::ReadBlock(bool styleDefault) {
    TARNImagetoneDataRecord record = StoredAs<TARNImagetoneDataRecord>();
    // The camera is told 610 bytes whatever the host's size says, so a buffer of 609 must be
    // refused before the call.
    if (record.size < kBlockSize || record.buffer == 0) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord request = Links().Request();
    request.param1 = static_cast<i32>(record.entry);
    request.param2 = styleDefault ? 1 : 0;
    // The camera's block is 610 bytes and it takes no other length; a larger buffer keeps its tail.
    request.data.length = static_cast<i32>(kBlockSize);
    request.data.data = HostPointer(record.buffer);
    if (!Links().CallDevice(*this, Descriptor().getSlot, request)) return false;
    // The length the camera returns is held to 0 to 610, so the reader never goes beyond the size
    // checked above.
    const auto delivered = static_cast<u32>(std::clamp<i32>(request.data.length, 0, static_cast<i32>(kBlockSize)));
    codec::ByteReader block(request.data.data, delivered);
    u8 complete = 0;
    const bool known = block.Seek(form_.completeByte) && block.U8(complete);
    // Only a readable byte equal to 1 gives 610. If the plain form delivers 20 bytes, byte 30
    // cannot be read and the size becomes 32.
    record.size = known && complete == 1 ? kBlockSize : kHeadSize;
    Store(record);
    return true;
}

bool COvCapImagetoneData::WriteToDevice() {
    const TARNImagetoneDataRecord record = StoredAs<TARNImagetoneDataRecord>();
    // A head of 32 bytes, as an incomplete read reports it, passes in both forms, whose limits are
    // 31 and 32.
    if (record.size < form_.shortestWrite || record.buffer == 0) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord request = Links().Request();
    request.param1 = static_cast<i32>(record.entry);
    // Only the low byte of the flag counts: 0x01 gives 1, but 0x100 gives 0.
    request.param2 = (record.writeFlag & 0xFF) != 0 ? 1 : 0;
    request.pictureStyleParam = form_.writeForm;
    // The camera layer judges the length (at most 609 bytes in the plain form, 610 in the extended).
    request.data.length = static_cast<i32>(std::min<u32>(record.size, 0x7FFFFFFF));
    // The length above is capped at 0x7FFFFFFF because a larger unsigned size would turn negative
    // in the signed field.
    request.data.data = HostPointer(record.buffer);
    return Links().CallDevice(*this, Descriptor().setSlot, request);
}

// --- information block ---

COvCapGetImgToneInfo::COvCapGetImgToneInfo(const PropertyClassDescriptor& descriptor)
    : COvHostRecordCap(descriptor, sizeof(TARNImgToneInfoRecord)) {}

bool COvCapGetImgToneInfo::ReadFromDevice() {
    const TARNImgToneInfoRecord record = StoredAs<TARNImgToneInfoRecord>();
    // The size must match exactly: 38 and 40 are both refused, and the camera is not asked.
    if (record.size != kInfoSize || record.buffer == 0) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord request = Links().Request();
    request.param1 = static_cast<i32>(record.entry);
    request.data.length = static_cast<i32>(kInfoSize);
    request.data.data = HostPointer(record.buffer);
    return Links().CallDevice(*this, Descriptor().getSlot, request);
}

// --- changed styles ---

bool COvCapChangedImagetone::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // Cleared only after the call has succeeded, so a failed read keeps the earlier list. A report
    // of 201 then 3 gives value 3 at index 1; an empty report gives value 0.
    Values().clear();
    for (i32 value : ListedValues(record)) Values().push_back(static_cast<u32>(value));
    const u32 last = Values().empty() ? 0 : Values().back();
    SetCachedValue(last);
    SetCurrentIndex(IndexOf(last));
    return true;
}

// The pushed number is dropped, and list and value stay old until ReadFromDevice runs again.
bool COvCapChangedImagetone::TakePushed(i32) {
    FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- class rows ---

std::span<const ClassRow> PictureStyleClassRows() {
    // Both data blocks name the same class; its constructor tells them apart by the descriptor's
    // capability id.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCamletGatedSetting<COvCapEnumUnsignedLong>, kOvCapId_Imagetone>(),
        CamletOwnClassRow<COvCapImagetoneData, kOvCapId_ImagetoneData>(),
        CamletOwnClassRow<COvCapGetImgToneInfo, kOvCapId_GetImgToneInfo>(),
        CamletOwnClassRow<ov::COvCapDeleteCustomImagetone, kOvCapId_DeleteCustomImagetone>(),
        CamletOwnClassRow<COvCapChangedImagetone, kOvCapId_ChangedImagetone>(),
        CamletOwnClassRow<COvCapImagetoneData, kOvCapId_ImagetoneDataEx>(),
    };
    return rows;
}

}  // namespace ov::curlew

#pragma once
// Card slots, live-view selection and camera status: the slot-2 save mode, the live-view selector
// (still or movie live view, set only while the camera is locked to the host), the RAW+JPEG transfer
// switch (only written, shown while a RAW + JPEG setting saves to the host), and the status values
// the camera only reports (blinking, retractable-lens warning, the ISO sensitivity in use). The
// active slot is a generic class; the live-view still shooting mode reads its default with its value.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// Not settable while recording to the card, in spot white balance or with HDR on.
class COvCapSlot2ImageSaveMode final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapSlot2ImageSaveMode(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// The list {0, 1}; Set only while the camera is locked, with no recording and no spot white balance.
class COvCapLiveViewSelector final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    explicit COvCapLiveViewSelector(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// Written as 1 or 0, never read (a get answers the value last set). Shown as settable only while
// the host is the save medium and the compression level is a RAW + JPEG one; its operations stay.
class COvCapRawJpegTransferStatus final : public COvPropertyCap<COvCapBoolean> {
public:
    explicit COvCapRawJpegTransferStatus(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov

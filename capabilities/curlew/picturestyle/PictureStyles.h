#pragma once
// Camlet's picture styles: the selected style (a gated row: a style the list lacks leaves no current
// entry; Set only in exposure modes 0 to 3, without an information-display error and while no movie
// is recorded to the card), the styles changed so far, a style's 610-byte data block in its plain and
// extended form, its 39-byte information block; deleting a custom style is CamletB's class on Camlet's
// row (no bounds: the camera judges the number).
// The factory builds each by class id; no object lists them.
#include "capabilities/imagetone/ImagetoneBlock.h"
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

struct ImagetoneBlockForm;

// A style's data block, plain or extended (by capability id): the form decides which byte tells a
// complete block, the shortest block a write takes and the form the camera is told. Nothing is
// written while a movie is recorded to the card.
class COvCapImagetoneData final : public COvImagetoneBlockCap {
public:
    explicit COvCapImagetoneData(const PropertyClassDescriptor& descriptor);

    bool WriteToDevice() override;

protected:
    // The whole block into a buffer of at least 610 bytes; the record's size then says 610 when the
    // block is complete, else 32 (only its head holds).
    bool ReadBlock(bool styleDefault) override;

private:
    const ImagetoneBlockForm& form_;
};

// A style's information block: only read, into a buffer of exactly 39 bytes.
class COvCapGetImgToneInfo final : public COvHostRecordCap {
public:
    explicit COvCapGetImgToneInfo(const PropertyClassDescriptor& descriptor);

    bool ReadFromDevice() override;
};

// The styles the camera reports as changed, in its order; the current entry and the value are the
// last of them (0 for none). A camera report only tells the host that the list changed.
class COvCapChangedImagetone final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    using COvPropertyCap::COvPropertyCap;

    bool ReadFromDevice() override;

protected:
    bool TakePushed(i32 value) override;
    bool ReportsCachedValue() const override { return true; }
};

}  // namespace ov::curlew

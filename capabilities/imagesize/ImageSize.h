#pragma once
// The sizes of the pictures the camera records: JPEG (capability 0x8157) and RAW (0x8453). Both list
// the camera's size codes, labelled from one table whose RAW column names fewer sizes, and follow the
// camera only when it reports a change: a get reads nothing. The JPEG size is settable while there is
// a choice and no spot white-balance measurement runs; the RAW size while neither a card recording
// nor spot white balance runs.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

class COvCapImageSizeList : public COvPropertyCap<COvCapEnumPackedString> {
public:
    bool ReadFromDevice() override { return true; }
    // The code of the current entry, which becomes the held one.
    bool WriteToDevice() override;

    // The list, the code and the default from the camera; a refused read leaves all as it was.
    bool RebuildValueList();
    // Set by the class's own conditions; the visibility stays.
    virtual void UpdateAvailability() = 0;

protected:
    enum class Column : u8 { Jpeg, Raw };
    COvCapImageSizeList(const PropertyClassDescriptor& descriptor, Column column)
        : COvPropertyCap(descriptor), column_(column) {}

    // The camera reported a change: rebuild, the availability, one event by what changed.
    bool TakePushed(i32 value) override;

private:
    Column column_;
    u32 value_ = 0;  // the camera's code, last read or written
};

class COvCapImageSize final : public COvCapImageSizeList {
public:
    explicit COvCapImageSize(const PropertyClassDescriptor& descriptor) : COvCapImageSizeList(descriptor, Column::Jpeg) {}

    void UpdateAvailability() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;

private:
    bool spotLock_ = false;  // spot white balance measures
};

class COvCapRawImageSize final : public COvCapImageSizeList {
public:
    explicit COvCapRawImageSize(const PropertyClassDescriptor& descriptor) : COvCapImageSizeList(descriptor, Column::Raw) {}

    void UpdateAvailability() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;

private:
    bool recording_ = false;  // a movie is recorded to the card
    bool spot_ = false;       // spot white balance measures
};

}  // namespace ov

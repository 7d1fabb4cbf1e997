#pragma once
// The focus settings with behaviour of their own. The single- and continuous-servo AF-area
// priorities (0x812A, 0x812B) list what the camera offers, labelled value + their text base, and
// follow the camera only when it reports a change: a get reads nothing. The focus-area mode (0x8121)
// labels the camera's modes 0 to 9 from its table, prefers "Auto(people)" as default and is settable
// only while the camera allows it. The focal length (0x8123) reads the lens in hundredths of a
// millimetre and tells its observers when the whole millimetres change. Focus mode and focus lock
// are plain reads (COvReadOnlyProperty, their descriptors say the rest).
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

class COvCapAFAreaPriority final : public COvPropertyCap<COvCapEnumPackedString> {
public:
    explicit COvCapAFAreaPriority(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // The list and value of the last refresh (Initialize or the camera's change report) stand.
    bool ReadFromDevice() override { return true; }
};

class COvCapFocusAreaMode final : public COvPropertyCap<COvCapEnumPackedString> {
public:
    explicit COvCapFocusAreaMode(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // The list from the camera. A mode outside the table stops it (false, no error kind of its
    // own); the entries taken before stay.
    bool RebuildValueList();

protected:
    bool FirstEvaluation() override;
    // The camera reported a change: rebuild, then one event by what changed.
    bool TakePushed(i32 value) override;

private:
    // Set while the camera allows it and neither a card recording nor spot white balance runs.
    void UpdateSetOperation();

    u32 value_ = 0;         // the camera's mode, last read or written
    u32 defaultValue_ = 0;  // the preferred default, or the first entry without it
    u8 settable_ = 0;       // the camera's permission of the last list
};

// Camlet's focal length reads the lens its own way and keeps the rest.
class COvCapFocalLength : public COvPropertyCap<COvCapFloat> {
public:
    explicit COvCapFocalLength(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // 0.0 when the lens reports no data, else hundredths of a millimetre as millimetres.
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }
    // A new lens or aperture: read again; a new value is told (and reported as 6 when notified).
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override { return true; }
    // The camera's change report: read again, tell the observers of new whole millimetres.
    bool TakePushed(i32 value) override;
    // The lens's focal length in hundredths of a millimetre becomes the value.
    void TakeHundredths(i32 hundredths);

private:
    i32 millimetres_ = 0;
};

}  // namespace ov

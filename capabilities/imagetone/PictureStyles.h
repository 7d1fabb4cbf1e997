#pragma once
// The camera's picture styles: the data block of one style for stills or movies (read, written, or
// its default read), and deleting a custom movie style. None writes while a movie is recorded to
// the card.
#include "capabilities/imagetone/ImagetoneBlock.h"
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// The data block of a style, for stills (movie flag 0) or movies (1); the camera fills the host's
// buffer directly.
class COvCapImagetoneData final : public COvImagetoneBlockCap {
public:
    explicit COvCapImagetoneData(const PropertyClassDescriptor& descriptor);

    bool WriteToDevice() override { return Access(Descriptor().setSlot, kWrite); }

protected:
    bool ReadBlock(bool styleDefault) override {
        return Access(Descriptor().getSlot, styleDefault ? kReadDefault : kRead);
    }

private:
    enum Kind { kRead, kReadDefault, kWrite };
    bool Access(WrapperPosition position, Kind kind);

    i32 movieFlag_;
};

using COvCapImagetoneDataEx2 = COvCapImagetoneData;
using COvCapMovieImagetoneDataEx2 = COvCapImagetoneData;

// The style movies are recorded with, from a fixed list of 38; Set only while the camera allows it,
// nothing records to the card, spot white balance and movie log output are off and the exposure mode
// leaves picture settings to the host.
class COvCapMovieImagetone final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    using COvPropertyCap::COvPropertyCap;

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // The camera reported a change: read again, one event for what changed.
    bool TakePushed(i32 value) override;

private:
    // Answers whether the Set bit changed.
    bool UpdateSet();
};

// Deletes one custom movie style (201-209); the command goes every time, also for the same entry.
class COvCapDeleteMovieCustomImagetone final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override;
};

}  // namespace ov

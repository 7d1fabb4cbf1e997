/*
 * Binds to one image object, reads its raw flag once in Initialize and then notifies observers;
 * each later read asks the device control again.
 */
#include "framework/objectcaps/source/COvCapRawJpegImageStatus.h"

namespace ov {

bool COvCapRawJpegImageStatus::Initialize() {
    if (!binding_.Bind(*this)) return false;
    SetDefault(0);
    if (!ReadFromDevice()) return false;
    SetDescription(CapabilityDescription{kOvCapId_RawJpegImageStatus, 4, kOvTARNCapOperation_Get, 22300});
    if (Subject().Notify(kOvCapId_RawJpegImageStatus, 0)) return true;
    Error().CopyFrom(&Subject());
    return false;
}

bool COvCapRawJpegImageStatus::ReadFromDevice() {
    DeviceValueRecord request = binding_.Request();
    if (!binding_.Control()->GetObjectInfo(&request)) return binding_.CopyDeviceError(*this);
    // Exactly 1 counts as raw; a flag byte of 2, for example, gives 0.
    SetCurrent(request.value.flag == 1 ? 1 : 0);
    return true;
}

}  // namespace ov

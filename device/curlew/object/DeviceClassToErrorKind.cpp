#include "device/curlew/object/DeviceClassToErrorKind.h"
#include "contracts/ErrorKinds.h"
#include <iterator>

namespace ov::curlew {

namespace {
// Classes 0 to 22 in order; index = class.
constexpr std::int32_t kKindOfClass[] = {0,   7,   3,   3,   9,   9,   21,  70, 114, 119, 32, 32,
                                         11,  77,  121, 120, 122, 25,  1,  22,  123, 124, 126};
constexpr std::uint32_t kOutOfMemoryWord = 0x10000001;

constexpr bool ClassGives(std::uint32_t resultClass, std::uint32_t kind) {
    return static_cast<std::uint32_t>(kKindOfClass[resultClass]) == kind;
}
static_assert(ClassGives(1, kOvErrorKind_OutOfMemory) && ClassGives(2, kOvErrorKind_BadValue) &&
              ClassGives(3, kOvErrorKind_BadValue) && ClassGives(4, kOvErrorKind_DeviceLost2) &&
              ClassGives(5, kOvErrorKind_DeviceLost2) && ClassGives(6, kOvErrorKind_CaptureRefused) &&
              ClassGives(7, kOvErrorKind_ContrastAFBusy) && ClassGives(10, kOvErrorKind_NotPossibleNow) &&
              ClassGives(11, kOvErrorKind_NotPossibleNow) && ClassGives(12, kOvErrorKind_CameraRefused) &&
              ClassGives(18, kOvErrorKind_NotPermitted));
}  // namespace

std::int32_t DeviceClassToErrorKind(std::uint32_t resultClass) {
    if (resultClass < std::size(kKindOfClass)) return kKindOfClass[resultClass];
    return resultClass == kOutOfMemoryWord ? static_cast<std::int32_t>(kOvErrorKind_OutOfMemory)
                                         : static_cast<std::int32_t>(kOvErrorKind_Unexpected);
}

}  // namespace ov::curlew

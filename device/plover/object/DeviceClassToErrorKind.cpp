#include "device/plover/object/DeviceClassToErrorKind.h"

#include "device/object/ClassKindTable.h"

namespace ov {

namespace {
// Classes 0 to 27 in order; index = class.
constexpr std::int32_t kKindOfClass[] = {
    0,    // 0 success
    7,    // 1 out of memory
    3,    // 2 bad request
    3,    // 3 layer not open
    9,    // 4 transport missing
    9,    // 5 communication failure
    21,   // 6 store full
    70,   // 7
    114,  // 8 capture preparation refused
    119,  // 9
    32,   // 10 not possible now
    11,   // 11 object not recognised
    77,   // 12
    121,  // 13
    120,  // 14
    122,  // 15
    25,   // 16 store not available
    1,    // 17 nothing to hand out
    22,   // 18
    123,  // 19
    124,  // 20 store read-only
    126,  // 21 camera still working
    131,  // 22
    132,  // 23
    145,  // 24
    150,  // 25 movie start, answer 0
    151,  // 26 answer 1
    152,  // 27 answer 2
};
static_assert(GivesCommonKinds(kKindOfClass) && ClassGives(kKindOfClass, 11, kOvErrorKind_CameraRefused) &&
              ClassGives(kKindOfClass, 17, kOvErrorKind_NotPermitted));
}  // namespace

std::int32_t DeviceClassToErrorKind(std::uint32_t resultClass) { return KindOfClassIn(kKindOfClass, resultClass); }

}  // namespace ov

/*
 * Maps a device control result's class to an error kind by its position in a constant table.
 */
#include "device/curlew/object/DeviceClassToErrorKind.h"
#include "device/object/ClassKindTable.h"

namespace ov::curlew {

namespace {
// Classes 0 to 22 in order; index = class.
constexpr std::int32_t kKindOfClass[] = {0,  7,  3,   3,   9,   9,  21, 70, 114, 119, 32, 32,
                                         11, 77, 121, 120, 122, 25, 1,  22, 123, 124, 126};
// An entry inserted or dropped before class 18 shifts the later ones, so these pinned positions
// stop the build.
static_assert(GivesCommonKinds(kKindOfClass) && ClassGives(kKindOfClass, 11, kOvErrorKind_NotPossibleNow) &&
              ClassGives(kKindOfClass, 12, kOvErrorKind_CameraRefused) &&
              ClassGives(kKindOfClass, 18, kOvErrorKind_NotPermitted));
}  // namespace

std::int32_t DeviceClassToErrorKind(std::uint32_t resultClass) { return KindOfClassIn(kKindOfClass, resultClass); }

}  // namespace ov::curlew

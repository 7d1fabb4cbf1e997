/*
 * Turns a device result class into an error kind: by table for the low classes, by one special
 * word, and by a catch-all for the rest.
 */
#include "camlet/device/object/DeviceClassToErrorKind.h"
#include <iterator>

namespace ov::camlet {

namespace {
// Classes 0 to 22 in order; index = class.
constexpr std::int32_t kKindOfClass[] = {0,   7,   3,   3,   9,   9,   21,  70, 114, 119, 32, 32,
                                         11,  77,  121, 120, 122, 25,  1,  22,  123, 124, 126};
constexpr std::uint32_t kOutOfMemoryWord = 0x10000001;
constexpr std::int32_t kOutOfMemory = 7, kOther = 5;
}  // namespace

std::int32_t DeviceClassToErrorKind(std::uint32_t resultClass) {
    // Class 22 gives 126; class 23 is past the table and ends as 5.
    if (resultClass < std::size(kKindOfClass)) return kKindOfClass[resultClass];
    return resultClass == kOutOfMemoryWord ? kOutOfMemory : kOther;
}

}  // namespace ov::camlet

/*
 * Converts exposure compensation between thousandths and sixths, where a third, a half and two
 * thirds are 2, 3 and 4 sixths.
 */
#include "device/property/ExposureCompCodec.h"
#include <limits>

namespace ov::device {

std::int32_t ExposureSixthsFromCamera(std::int32_t thousandths) {
    const std::int32_t q = thousandths / 1000;
    std::int32_t f = 0;
    // Division truncates toward zero, so the rest carries the value's sign: -1333 splits into -1
    // and -333 and gives -8. Any other rest is dropped, so 1250 gives 6.
    switch (thousandths - 1000 * q) {
    case 333:
        f = 2;
        break;
    case 500:
        f = 3;
        break;
    case 666:
        f = 4;
        break;
    case -333:
        f = -2;
        break;
    case -500:
        f = -3;
        break;
    case -666:
        f = -4;
        break;
    default:
        break;
    }
    return 6 * q + f;
}

bool ExposureCameraFromSixths(std::int32_t sixths, std::int16_t& thousandths) {
    const std::int32_t q = sixths / 6;
    const std::int32_t r = sixths - 6 * q;
    std::int32_t f = 0;
    if (r != 0) {
        const std::int32_t sign = sixths >= 1 ? 1 : -1;
        // Matching the magnitude covers both signs: -8 leaves -2, giving -1333. One or five sixths
        // are refused.
        switch (r * sign) {
        case 2:
            f = 333;
            break;
        case 3:
            f = 500;
            break;
        case 4:
            f = 666;
            break;
        default:
            return false;
        }
        f *= sign;
    }
    // Computed in 64 bits so the range check sees the true value.
    const std::int64_t value = 1000LL * q + f;
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return false;
    thousandths = static_cast<std::int16_t>(value);
    return true;
}

}  // namespace ov::device

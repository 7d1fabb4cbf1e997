// CamletB's property and accessor tables checked against the plain-property list: a plain row of CamletB
// whose property, PTP code or accessor is missing or differs does not compile.
#include "contracts/PlainProperties.h"
#include "contracts/PtpCodes.h"
#include "device/object/PlainAccessorCheck.h"
#include "device/plover/object/PropertyAccessorTable.h"

namespace ov::device {
namespace {

namespace dpc = ptp::dpc;

constexpr std::uint16_t kCodes[] = {
#define OV_PLAIN_CODE(name, code, form, defaultValue, minimum, maximum, settable) code,
    OV_DEVICE_PROPERTY_TABLE(OV_PLAIN_CODE)
#undef OV_PLAIN_CODE
};

constexpr NamedAccessor kAccessors[] = {
#define OV_PLAIN_ACCESSOR(slot, name, body, property, modes)                                  \
    {#name, prop::k##property, PropertyBody::body != PropertyBody::Array,                    \
     AccessorModes::modes == AccessorModes::GetSet},
    OV_DEVICE_PROPERTY_ACCESSORS(OV_PLAIN_ACCESSOR)
#undef OV_PLAIN_ACCESSOR
};

#define OV_PLAIN_CHECK(property, wrapper, capability, access, modules) \
    OV_PLAIN_DEVICE_CHECKS(Plover, kCodes, kAccessors, property, access, modules)
OV_PLAIN_PROPERTIES(OV_PLAIN_CHECK)
#undef OV_PLAIN_CHECK

}  // namespace
}  // namespace ov::device

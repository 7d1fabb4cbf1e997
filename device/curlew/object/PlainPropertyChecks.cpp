// Camlet's property and accessor tables checked against the plain-property list: a plain row of Camlet
// whose property, PTP code or accessor is missing or differs does not compile.
#include "contracts/PlainProperties.h"
#include "contracts/PtpCodes.h"
#include "device/object/PlainAccessorCheck.h"
#include "device/curlew/object/PropertyAccessorTable.h"
#include "device/curlew/property/PropertyTable.h"

namespace ov::curlew {
namespace {

namespace dpc = ptp::dpc;
using device::NamedAccessor;

constexpr std::uint16_t kCodes[] = {
#define OV_PLAIN_CODE(name, code, type, form, defaultValue, minimum, maximum, settable) code,
    OV_CAMLET_PROPERTY_TABLE(OV_PLAIN_CODE)
#undef OV_PLAIN_CODE
};

constexpr NamedAccessor kAccessors[] = {
#define OV_PLAIN_ACCESSOR(name, property, body, mode) \
    {#name, prop::k##property, std::string_view(#body) != "Composite", std::string_view(#mode) == "Caller"},
    OV_CAMLET_DEVICE_ACCESSORS(OV_PLAIN_ACCESSOR)
#undef OV_PLAIN_ACCESSOR
};

#define OV_PLAIN_CHECK(property, wrapper, capability, access, modules) \
    OV_PLAIN_DEVICE_CHECKS(Curlew, kCodes, kAccessors, property, access, modules)
OV_PLAIN_PROPERTIES(OV_PLAIN_CHECK)
#undef OV_PLAIN_CHECK

}  // namespace
}  // namespace ov::curlew

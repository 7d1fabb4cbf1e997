// clang-format off
// (data tables: one row per line)
#include "devicecontrol/curlew/convert/ValueFields.h"
#include "contracts/CapabilityIds.h"
#include "devicecontrol/convert/ConversionRows.h"
#include <algorithm>

namespace ov::curlew::convert {

namespace {

std::int32_t ToModule(ConversionId id, std::int32_t value) { return Convert(id, value, Direction::ToModule); }

using CapabilityConversion = ov::convert::CapabilityConversion<ConversionId>;

// The camera layer reports both bracket counts under the bracketing type; both take the AE map.
constexpr CapabilityConversion kCapabilityConversions[] = {
    {kOvCapId_FlashMode, ConversionId::FlashMode},
    {kOvCapId_ExposureMode, ConversionId::ExposureMode},
    {kOvCapId_ShutterSpeed, ConversionId::ExposureTime},
    {kOvCapId_Sensitivity, ConversionId::Sensitivity},
    {kOvCapId_ShootingMode, ConversionId::ShootingMode},
    {kOvCapId_BracketingType, ConversionId::AEBracketNum},
    {kOvCapId_WBBracketingStep, ConversionId::WBBracketingStep},
    {kOvCapId_ExternalNewTypeFlashMode, ConversionId::FlashValue},
    {kOvCapId_ISOAutoShutterTime, ConversionId::ISOAutoShutterTime},
    {kOvCapId_NoiseReductionHighISO, ConversionId::NoiseReductionHighISO},
    {kOvCapId_ImageColorSpace, ConversionId::ImageColorSpace},
    {kOvCapId_ISOAutoHiLimit, ConversionId::ISOAutoHiLimit},
    {kOvCapId_Active_Tonalift, ConversionId::ActiveTonalift},
    {kOvCapId_AFAreaPoint, ConversionId::AFAreaPoint},
    {kOvCapId_HDRMode, ConversionId::HDRMode},
};

}  // namespace

// The sign is tested before the cast, since a negative count would turn into a huge size_t and
// come out as 64. So -1 gives 0 and 100 gives 64.
std::size_t ListedCount(const DeviceValueFields& fields) {
    if (fields.maximumOrCount <= 0) return 0;
    return std::min(static_cast<std::size_t>(fields.maximumOrCount), kValueListCapacity);
}

// Works in place and must run once per get, because a second pass would take module values for
// camera values: HDRMode 2 becomes 1, then 5.
void ConvertAfterGet(ConversionId id, DeviceValueFields& fields) {
    fields.current = ToModule(id, fields.current);
    fields.defaultValue = ToModule(id, fields.defaultValue);
    const GetShape shape = ShapeAfterGet(id);
    if (shape == GetShape::Range) {
        fields.minimum = ToModule(id, fields.minimum);
        // Under Range this field is a maximum and is converted; the list shapes leave it alone
        // because there it is a count.
        fields.maximumOrCount = ToModule(id, fields.maximumOrCount);
        return;
    }
    const std::size_t count = ListedCount(fields);
    for (std::size_t i = 0; i < count; ++i) fields.values[i] = ToModule(id, fields.values[i]);
    // Only the listed values change places. Camera times 1/60, 1/30 convert to 37, 33 and end as
    // 33, 37; current and default are values, not positions, so they still match.
    if (shape == GetShape::ReversedList) std::reverse(fields.values, fields.values + count);
}

// PushCameraValue passes the result straight to Convert, so None for an unlisted capability leaves
// the reported value as it is.
ConversionId ConversionForCapability(std::uint32_t capabilityId) {
    return ov::convert::ConversionOfCapability(kCapabilityConversions, capabilityId);
}

}  // namespace ov::curlew::convert

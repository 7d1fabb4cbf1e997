// clang-format off
// (data tables: one row per line)
#pragma once
// The capability that a change of each property announces. A plain property of Camlet's
// (contracts/PlainProperties.h) announces its own capability; the rows here are the other properties and
// the plain ones that announce another or none: X(property, capability), None where a change announces
// nothing, in index order. Every index has one of the two.
#include "device/curlew/property/PropertyTable.h"
#include "contracts/CapabilityIds.h"
#include <cstdint>
#include <optional>

#define OV_CAMLET_OWN_CHANGE_IDS(X) \
    X(ResetMenuBank, None) \
    X(WBPresetNumber, WBMode) \
    X(ImageColorSpace, ImageColorSpace) \
    X(SensitivityAuto, Sensitivity) \
    X(FocusAreaMode, LiveViewAF) \
    X(EVInterval, EVInterval) \
    X(VideoMode, None) \
    X(FlashMode, FlashMode) \
    X(AEBracketNum, BracketingType) \
    X(WBBracketNum, BracketingType) \
    X(LiveViewImageZoomRate, LiveViewImageZoomRate) \
    X(LiveViewImageSize, LiveViewImageSize) \
    X(RawJpegTransferStatus, None) \
    X(WBGainD025, WBGainRed) \
    X(WBGainD026, WBGainRed) \
    X(LiveViewStatus, LiveViewStatus) \
    X(DeviceStatus, LensInfo) \
    X(FocalLength, FocalLength) \
    X(PowerSource, BatteryLevel) \
    X(BatteryLevel, BatteryLevel) \
    X(ExposureStatusFlag, ExposureStatus) \
    X(LiveViewProhibit, LiveViewProhibit) \
    X(ExternalFlashStatusD120, ExternalFlashStatus) \
    X(ExternalFlashStatusD121, ExternalFlashStatus) \
    X(ExternalFlashStatusD122, ExternalFlashStatus) \
    X(ExternalNewTypeFlashMode, ExternalNewTypeFlashMode) \
    X(InternalFlashStatusD1C0, InternalFlashStatus) \
    X(InternalFlashStatusD1C1, InternalFlashStatus) \
    X(PropertyD12D, InternalFlxMode) \
    X(LensInfoD0E0, LensInfo) \
    X(LensInfoD0E1, LensInfo) \
    X(LensType, LensInfo) \
    X(FocalLengthMin, FocalLength) \
    X(FocalLengthMax, FocalLength) \
    X(LensMaxApertureMin, LensInfo) \
    X(LensMaxApertureMax, LensInfo)

namespace ov::curlew {

// The capability id that a change of the property announces; none for an index without one (or 112 on).
std::optional<std::uint32_t> PropertyIndexToCapabilityId(std::uint16_t index);

}  // namespace ov::curlew

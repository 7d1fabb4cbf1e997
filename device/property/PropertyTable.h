#pragma once
// The camera properties the module knows, addressed by a property index from 0 to 251: PTP code,
// how the value is read (form), default, limits and whether it can be set. The live table starts as
// the built-in one and is adjusted for the connected model when a session opens.
#include "device/property/PtpDataType.h"
#include <array>
#include <cstdint>

namespace ov::device {

enum PropertyForm : std::uint16_t {
    kFormValue = 0,        // bare value, kept within minimum and maximum
    kFormEnumeration = 1,  // read with its description; allowed values listed and cached
    kFormString = 2,
    kFormArray = 3,
    kFormUnknown = 0xFFFF,
};

struct PropertyEntry {
    std::uint16_t index;
    std::uint16_t code;
    std::uint16_t form;
    std::int32_t defaultValue;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t settable;
};

inline constexpr std::uint16_t kPropertyCount = 252;

// Indices the codec treats by name.
namespace prop {
inline constexpr std::uint16_t kImageSize = 0;
inline constexpr std::uint16_t kRawImageSize = 1;
inline constexpr std::uint16_t kMovieScreenSize = 40;
inline constexpr std::uint16_t kTimeCodeOrigin = 117;
inline constexpr std::uint16_t kElectronicFrontCurtainShutterEx = 146;
inline constexpr std::uint16_t kFlexibleProgram = 169;
inline constexpr std::uint16_t kFNumber = 170;
inline constexpr std::uint16_t kExposureBiasCompensation = 174;
inline constexpr std::uint16_t kBurstNumber = 176;
inline constexpr std::uint16_t kSaveMedia = 184;
inline constexpr std::uint16_t kMovieAperture = 187;
inline constexpr std::uint16_t kMovieExposureComp = 188;
inline constexpr std::uint16_t kRawJpegTransferStatus = 190;
inline constexpr std::uint16_t kRemainCountInMedia = 204;
}  // namespace prop

extern const std::array<PropertyEntry, kPropertyCount> kBuiltInPropertyTable;

// The live, process-wide table.
std::array<PropertyEntry, kPropertyCount>& PropertyTable();

// Entry of an index, or null above 251.
const PropertyEntry* FindPropertyEntry(std::uint16_t index);

// Form of the entry whose index field equals `index`; kFormUnknown when none does.
std::uint16_t GetPropertyForm(std::uint16_t index);

// PTP data type of an index's code; kNone for an unknown index or code (index 190 has none).
PtpType GetPropertyDataType(std::uint16_t index);

// Adjusts the live table for the connected model (flags as the session reports them).
void PatchPropertyTable(std::int32_t modelFlags);

}  // namespace ov::device

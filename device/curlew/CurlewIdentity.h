#pragma once
// What marks a camera as one of Camlet's family: the four bodies' model texts (which also give a
// session its model flags), the USB product ids the system's scans look for, and the texts of the
// removal query. All are kept scrambled in the module file and rebuilt at each use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ov::curlew {

inline constexpr std::size_t kModelCount = 4;

// The model flags of a model text (a DeviceInfo model, or a transport's identity text, compared up to
// its first blank): 1, 2, 2 and 3 for the four bodies in order, 0 for any other.
std::int32_t ModelFlagsOf(std::string_view model);
// True when the text up to its first blank is one of the four model texts.
bool IsFamilyModel(std::string_view text);
// The model text of body i (0 to 3), rebuilt (for tests and tools that must present it).
std::string ModelText(std::size_t i);

// A device's first hardware id, upper-cased, names a camera of the family: the maker's USB vendor id
// with one of the four product ids, or a camera reached over the network.
bool IsSupportedHardwareId(const std::string& upperHardwareId);
// The upper-cased hardware key of a device the system asks to remove names one of the four bodies.
bool IsRemovalKey(const std::string& upperHardwareKey);

}  // namespace ov::curlew

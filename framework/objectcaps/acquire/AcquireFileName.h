#pragma once
// Names of acquired files. The camera's file name is outside data: before it names a file on the
// host's disk it is reduced to one plain name that cannot leave the folder or name a device.
// Pure text work, no Windows headers.
#include <string>
#include <string_view>

namespace ov::acquire {

inline constexpr std::size_t kMaxFileNameLength = 255;  // without the NUL
inline constexpr std::size_t kMaxFullPathLength = 511;  // folder, separator and name, without the NUL
inline constexpr char kDefaultFileName[] = "IMAGE";

// A camera name with no '.' and more than 4 characters gets one before its last three (ABCD0001JPG
// becomes ABCD0001.JPG).
std::string WithExtensionDot(std::string_view cameraName);

// The part after the last '\\', '/' or ':', with control and reserved characters replaced by '_',
// trailing dots and spaces dropped, a reserved device name (CON, NUL, COM1, LPT1, ... with or
// without an extension) prefixed with '_', cut to kMaxFileNameLength; an empty result becomes
// kDefaultFileName.
std::string SafeBaseName(std::string_view cameraName);

// True for names that Windows maps to a device whatever the folder.
bool IsReservedDeviceName(std::string_view name);

// The next name of the counter rule for a name that exists: with a '.', the character before the
// last '.' gives way to n ("%s%d%s"); without one, n is appended. False when the result would be
// longer than kMaxFileNameLength (name unchanged).
bool ApplyCounter(std::string& name, unsigned n);

// folder + name, with a '\\' between them unless the folder ends with one; false when the folder is
// empty or the result is longer than kMaxFullPathLength.
bool JoinFolder(std::string_view folder, std::string_view name, std::string& fullPath);

}  // namespace ov::acquire

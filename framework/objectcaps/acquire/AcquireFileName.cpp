/*
 * Turns a camera's file name into a name and a full path that Windows can create. SafeBaseName
 * cleans the name, ApplyCounter steps to another one when it is taken, and JoinFolder puts the
 * folder in front. The functions keep no state, and the last two report a result that is too long
 * by returning false with their output argument untouched.
 */
#include "framework/objectcaps/acquire/AcquireFileName.h"

#include <array>

namespace ov::acquire {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

// Bytes from 0x80 up pass unchanged, so names in a national code page keep their letters.
bool IsUnsafeChar(unsigned char c) {
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
    case '<':
    case '>':
    case '"':
    case '|':
    case '?':
    case '*':
    case '\\':
    case '/':
    case ':':
        return true;
    default:
        return false;
    }
}

bool IsTrimmedAtEnd(char c) { return c == '.' || c == ' '; }

}  // namespace

std::string WithExtensionDot(std::string_view cameraName) {
    std::string name(cameraName);
    if (name.find('.') == std::string::npos && name.size() > 4) name.insert(name.size() - 3, 1, '.');
    return name;
}

// The case of letters does not count: "con .txt" has the stem "con " and is reserved, while COM10
// is not, because only a single digit after COM or LPT matches.
bool IsReservedDeviceName(std::string_view name) {
    // Windows looks at the part before the first '.', ignoring trailing spaces.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view reserved : kPlain) {
        if (EqualsNoCase(stem, reserved)) return true;
    }
    if (stem.size() == 4 && stem[3] >= '0' && stem[3] <= '9') {
        const std::string_view prefix = stem.substr(0, 3);
        if (EqualsNoCase(prefix, "COM") || EqualsNoCase(prefix, "LPT")) return true;
    }
    return false;
}

std::string SafeBaseName(std::string_view cameraName) {
    // Cutting at the last separator drops drive and folders together: A:\DCIM\X.JPG leaves X.JPG.
    const std::size_t cut = cameraName.find_last_of("\\/:");
    if (cut != std::string_view::npos) cameraName.remove_prefix(cut + 1);
    // Anything after a NUL is not part of the name.
    cameraName = cameraName.substr(0, cameraName.find('\0'));

    std::string name;
    name.reserve(cameraName.size());
    for (char c : cameraName) name.push_back(IsUnsafeChar(static_cast<unsigned char>(c)) ? '_' : c);

    // Done before the cut below, so that the added '_' counts towards the length limit.
    if (IsReservedDeviceName(name)) name.insert(name.begin(), '_');
    if (name.size() > kMaxFileNameLength) {
        // Keep a short extension: it tells the host what the file holds.
        const std::size_t dot = name.rfind('.');
        // The extension's length includes its dot. For 300 characters ending in .JPG it is 4, so
        // 45 characters are erased from position 251 on and 251 + 4 = 255 remain. With no dot, or
        // with more than 16 characters from the dot on, the end of the name is cut off instead.
        const std::size_t extension = (dot != std::string::npos && name.size() - dot <= 16) ? name.size() - dot : 0;
        name.erase(kMaxFileNameLength - extension, name.size() - kMaxFileNameLength);
    }
    // Windows drops trailing dots and spaces, so "..", "." and "x." would name something else.
    while (!name.empty() && IsTrimmedAtEnd(name.back())) name.pop_back();
    if (name.empty() || name.find_first_not_of('.') == std::string::npos) name = kDefaultFileName;
    return name;
}

bool ApplyCounter(std::string& name, unsigned n) {
    const std::string digits = std::to_string(n);
    // The work is done on a copy, so a name that gets too long leaves the caller's string as it
    // was.
    std::string next = name;
    const std::size_t dot = next.rfind('.');
    if (dot == std::string::npos) {
        // IMAGE becomes IMAGE0; when the caller passes that back with n = 1 it becomes IMAGE01.
        next += digits;
    } else if (dot == 0) {
        next.insert(0, digits);  // nothing stands before the only '.'
    } else {
        // Only the last '.' matters: A.B.JPG with n = 0 gives A.0.JPG. A larger n makes the name
        // longer, since one character gives way to all its digits.
        next.replace(dot - 1, 1, digits);
    }
    if (next.size() > kMaxFileNameLength) return false;
    name = std::move(next);
    return true;
}

bool JoinFolder(std::string_view folder, std::string_view name, std::string& fullPath) {
    if (folder.empty()) return false;
    const bool separated = folder.back() == '\\' || folder.back() == '/';
    // Measured before fullPath is touched. A folder of 255 characters without a separator and a
    // name of 255 give 255 + 1 + 255 = 511, which just fits.
    const std::size_t length = folder.size() + (separated ? 0 : 1) + name.size();
    if (length > kMaxFullPathLength) return false;
    fullPath.assign(folder);
    if (!separated) fullPath.push_back('\\');
    fullPath.append(name);
    return true;
}

}  // namespace ov::acquire

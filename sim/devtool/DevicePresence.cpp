/*
 * Lists simulated cameras as root-enumerated devices through SetupAPI, and finds them again to
 * count or remove them. Adding first makes sure that the setup class is registered, then creates
 * the device, gives it its hardware ids and registers it. Counting and removing never register a
 * class; they walk the devices of the class and compare each one's first hardware id with the
 * spec. The ids written when adding and the ones matched later come from the same formatting, so
 * the two must change together.
 */
#include "sim/devtool/DevicePresence.h"

#include <windows.h>
#include <setupapi.h>
#include <dbt.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ov::sim {

namespace {

// guidText keeps its braces because it becomes the name of the class's registry key, and name is
// the text written into that key.
struct KnownClass {
    const char* name;
    const char* guidText;
    GUID guid;
};

// Setup classes as Windows defines them.
const KnownClass kKnownClasses[] = {
    {"Image",
     "{6BDD1FC6-810F-11D0-BEC7-08002BE2092F}",
     {0x6BDD1FC6, 0x810F, 0x11D0, {0xBE, 0xC7, 0x08, 0x00, 0x2B, 0xE2, 0x09, 0x2F}}},
    {"WPD",
     "{EEC5AD98-8080-425F-922A-DABF3DE3F69A}",
     {0xEEC5AD98, 0x8080, 0x425F, {0x92, 0x2A, 0xDA, 0xBF, 0x3D, 0xE3, 0xF6, 0x9A}}},
};

// Case does not matter, so \"wpd\" finds the WPD entry. The pointer refers to the static table and
// stays valid.
const KnownClass* FindKnown(const std::string& name) {
    for (const auto& k : kKnownClasses)
        if (_stricmp(k.name, name.c_str()) == 0) return &k;
    return nullptr;
}

bool ClassGuid(const std::string& name, GUID& guid) {
    DWORD n = 0;
    // The call can succeed without finding a class, so the count is checked as well.
    return SetupDiClassGuidsFromNameA(name.c_str(), &guid, 1, &n) && n >= 1;
}

std::string Upper(std::string s) {
    // The unsigned char parameter matters: toupper is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Pads to four digits, so 0x0A51 becomes \"0A51\" as hardware ids spell it.
std::string Hex4(std::uint16_t v) {
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v);
    return b;
}

// Must be called straight after the failing call, before another system call replaces the error
// code.
std::string LastError(const char* what) {
    char b[128];
    std::snprintf(b, sizeof b, "%s failed (error %lu)", what, GetLastError());
    return b;
}

bool FirstHardwareId(HDEVINFO set, SP_DEVINFO_DATA& dev, std::string& out) {
    DWORD size = 0;
    SetupDiGetDeviceRegistryPropertyA(set, &dev, SPDRP_HARDWAREID, nullptr, nullptr, 0, &size);
    if (size == 0) return false;
    // The property is a list of null-terminated strings. The two spare zero bytes guarantee a
    // terminator, and reading the buffer as a C string takes just the first id.
    std::vector<char> buf(size + 2, 0);
    if (!SetupDiGetDeviceRegistryPropertyA(set, &dev, SPDRP_HARDWAREID, nullptr, reinterpret_cast<BYTE*>(buf.data()),
                                           size, nullptr))
        return false;
    out = Upper(buf.data());
    return true;
}

// Expects an upper-case id. A network camera must match in full, and the spec's vendor id plays no
// part; a USB one needs only its VID and PID parts, so the revision is ignored. A PTPIP id has no
// VID part and so does not match a USB spec.
bool Matches(const std::string& upperId, const SimDeviceSpec& spec) {
    if (spec.ptpip) return upperId == SimPtpIpHardwareId(spec.productId);
    return upperId.find("VID_" + Hex4(spec.vendorId)) != std::string::npos &&
           upperId.find("PID_" + Hex4(spec.productId)) != std::string::npos;
}

}  // namespace

std::string SimHardwareId(std::uint16_t vendorId, std::uint16_t productId) {
    return "USB\\VID_" + Hex4(vendorId) + "&PID_" + Hex4(productId) + "&REV_0100";
}

std::string SimPtpIpHardwareId(std::uint16_t productId) { return "PTPIP\\ORVEL&PID_" + Hex4(productId); }

bool EnsureSetupClass(const std::string& setupClass, std::string& error) {
    GUID guid;
    // A class that the system already knows is left untouched in the registry.
    if (ClassGuid(setupClass, guid)) return true;
    const KnownClass* k = FindKnown(setupClass);
    if (!k) {
        error = "unknown setup class " + setupClass;
        return false;
    }
    std::string key = std::string("System\\CurrentControlSet\\Control\\Class\\") + k->guidText;
    HKEY h = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
        ERROR_SUCCESS) {
        error = "cannot create the class key of " + setupClass;
        return false;
    }
    RegSetValueExA(h, "Class", 0, REG_SZ, reinterpret_cast<const BYTE*>(k->name),
                   static_cast<DWORD>(std::strlen(k->name) + 1));
    // A null value name writes the key's default value. The length counts the terminating null, as
    // REG_SZ data should.
    RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(k->name),
                   static_cast<DWORD>(std::strlen(k->name) + 1));
    RegCloseKey(h);
    // Asking SetupAPI again decides the result, since the device is created under the GUID this
    // lookup returns.
    if (!ClassGuid(setupClass, guid)) {
        error = "the system does not find the registered class " + setupClass;
        return false;
    }
    return true;
}

bool AddSimDevice(const SimDeviceSpec& spec, std::string& error) {
    if (!EnsureSetupClass(spec.setupClass, error)) return false;
    GUID guid;
    ClassGuid(spec.setupClass, guid);
    HDEVINFO set = SetupDiCreateDeviceInfoList(&guid, nullptr);
    if (set == INVALID_HANDLE_VALUE) {
        error = LastError("SetupDiCreateDeviceInfoList");
        return false;
    }
    SP_DEVINFO_DATA dev{};
    // SetupAPI rejects the structure unless cbSize is filled in first.
    dev.cbSize = sizeof dev;
    // With DICD_GENERATE_ID this is only the stem of the instance id; the system adds a number, as
    // in ROOT\\OVSIMWPD\\0000.
    std::string name = "OVSIM" + Upper(spec.setupClass);
    bool ok =
        SetupDiCreateDeviceInfoA(set, name.c_str(), &guid, spec.friendlyName.c_str(), nullptr, DICD_GENERATE_ID, &dev);
    if (!ok) error = LastError("SetupDiCreateDeviceInfo");
    if (ok) {
        // Multi-string: the full id, then (USB) the id without revision.
        std::string multi;
        if (spec.ptpip) {
            multi = SimPtpIpHardwareId(spec.productId) + '\0';
        } else {
            std::string full = SimHardwareId(spec.vendorId, spec.productId);
            // Cutting at the last '&' drops the revision: USB\\VID_3C7A&PID_0A51&REV_0100 is
            // followed by USB\\VID_3C7A&PID_0A51.
            multi = full + '\0' + full.substr(0, full.rfind('&')) + '\0';
        }
        // The extra null ends the list. The string's size counts the embedded nulls, so the whole
        // list is passed on.
        multi += '\0';
        ok = SetupDiSetDeviceRegistryPropertyA(set, &dev, SPDRP_HARDWAREID, reinterpret_cast<const BYTE*>(multi.data()),
                                               static_cast<DWORD>(multi.size()));
        if (!ok) error = LastError("SetupDiSetDeviceRegistryProperty");
    }
    // The friendly name is optional: a failure to set it does not change ok, and the device is
    // still registered.
    if (ok && !spec.friendlyName.empty())
        SetupDiSetDeviceRegistryPropertyA(set, &dev, SPDRP_FRIENDLYNAME,
                                          reinterpret_cast<const BYTE*>(spec.friendlyName.c_str()),
                                          static_cast<DWORD>(spec.friendlyName.size() + 1));
    // Registration comes last, so a device that could not be given its hardware id is not
    // registered.
    if (ok) {
        ok = SetupDiRegisterDeviceInfo(set, &dev, 0, nullptr, nullptr, nullptr);
        if (!ok) error = LastError("SetupDiRegisterDeviceInfo");
    }
    SetupDiDestroyDeviceInfoList(set);
    return ok;
}

void AnnounceDeviceChange() {
    // A window that does not answer within the time is skipped, as the system skips a hung one.
    constexpr UINT kPerWindowMs = 2000;
    // The call waits for the windows one after another, and the limit applies to each, so the
    // whole broadcast can take longer than two seconds.
    SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, kPerWindowMs,
                        nullptr);
}

// Returns how many devices were removed, 0 when the class is not registered and -1 when its
// devices cannot be listed. A refused removal sets error but keeps the count, so a caller must
// look at both.
int RemoveSimDevices(const SimDeviceSpec& spec, std::string& error) {
    GUID guid;
    if (!ClassGuid(spec.setupClass, guid)) return 0;
    // Without DIGCF_PRESENT the set also holds devices that are registered but not present, so
    // leftovers are removed too.
    HDEVINFO set = SetupDiGetClassDevsA(&guid, nullptr, nullptr, 0);
    if (set == INVALID_HANDLE_VALUE) {
        error = LastError("SetupDiGetClassDevs");
        return -1;
    }
    int removed = 0;
    SP_DEVINFO_DATA dev{};
    dev.cbSize = sizeof dev;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &dev); ++i) {
        std::string id;
        if (!FirstHardwareId(set, dev, id) || !Matches(id, spec)) continue;
        // A refusal does not end the loop; the remaining matches are still tried, and error keeps
        // the last failure.
        if (SetupDiRemoveDevice(set, &dev))
            ++removed;
        else
            error = LastError("SetupDiRemoveDevice");
    }
    SetupDiDestroyDeviceInfoList(set);
    return removed;
}

int CountSimDevices(const SimDeviceSpec& spec) {
    GUID guid;
    // An unregistered class gives -1 here, unlike the 0 of RemoveSimDevices.
    if (!ClassGuid(spec.setupClass, guid)) return -1;
    // DIGCF_PRESENT limits the count to devices that are there now, so it can be lower than what a
    // removal finds.
    HDEVINFO set = SetupDiGetClassDevsA(&guid, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE) return -1;
    int n = 0;
    SP_DEVINFO_DATA dev{};
    dev.cbSize = sizeof dev;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &dev); ++i) {
        std::string id;
        if (FirstHardwareId(set, dev, id) && Matches(id, spec)) ++n;
    }
    SetupDiDestroyDeviceInfoList(set);
    return n;
}

}  // namespace ov::sim

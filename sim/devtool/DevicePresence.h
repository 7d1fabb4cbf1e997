#pragma once
// Makes the system see a present camera device: a root-enumerated device of a setup class ("Image" or
// "WPD") whose hardware id carries a USB vendor and product id, as a connected camera shows up to the
// system's device scan, or names a camera reached over the network (PTP-IP). Registers the "WPD" setup
// class where the system lacks it (Wine's prefix).
#include <cstdint>
#include <string>

namespace ov::sim {

struct SimDeviceSpec {
    std::string setupClass = "WPD";  // "Image" or "WPD"
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string friendlyName;
    bool ptpip = false;  // reached over the network: no USB ids in the hardware id
};

// The hardware id the device gets: USB\VID_xxxx&PID_xxxx&REV_0100 (and USB\VID_xxxx&PID_xxxx after it).
std::string SimHardwareId(std::uint16_t vendorId, std::uint16_t productId);
// The hardware id of a camera reached over the network: PTPIP\ORVEL&PID_xxxx (the body's product id
// only tells the simulated bodies apart; there is no vendor id).
std::string SimPtpIpHardwareId(std::uint16_t productId);

// Finds the class, registering it when it is one this tool knows and the system lacks it.
bool EnsureSetupClass(const std::string& setupClass, std::string& error);
// Adds one present device; false with a reason on failure.
bool AddSimDevice(const SimDeviceSpec& spec, std::string& error);
// Removes every device of the class whose first hardware id carries these ids (for PTP-IP: that is the
// PTP-IP id of the product id); answers how many.
int RemoveSimDevices(const SimDeviceSpec& spec, std::string& error);
// Tells every top-level window that the set of devices changed (WM_DEVICECHANGE, DBT_DEVNODES_CHANGED), as
// the system does once a device comes or goes; returns after each window has handled it.
void AnnounceDeviceChange();
// Counts the present devices of the class whose first hardware id carries these ids (-1: class unknown).
int CountSimDevices(const SimDeviceSpec& spec);

}  // namespace ov::sim

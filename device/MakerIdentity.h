#pragma once
// What marks a device as the maker's, whichever module's family it belongs to: the USB vendor id as it
// stands in a hardware id, and the transport name of a camera reached over the network.
namespace ov::device {

inline constexpr char kMakerUsbVendorId[] = "3C7A";
inline constexpr char kPtpIpTransportName[] = "PTPIP";

}  // namespace ov::device

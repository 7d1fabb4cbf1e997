#pragma once
// Names the camera feed shares with the maker's other applications and with the user's settings.

namespace ov::camfeed {

// Held by the filter while it may use a camera: one filter instance at a time.
inline constexpr char kOwnMutexName[] = "Orvel.Livefeed.SingleInstance";
// Held by whoever talks to the camera: the transfer application or the filter.
inline constexpr char kTransferMutexName[] = "Orvel.Transfer.CameraInUse";
// Held by the viewer and by the utility while they run; the filter only looks for them.
inline constexpr char kViewerMutexName[] = "Orvel.Viewer.Running";
inline constexpr char kUtilityMutexName[] = "Orvel.Utility.Running";

// HKEY_CURRENT_USER: the live-view picture size the camera is asked for (1, 2 or 3).
inline constexpr char kSettingsKey[] = "Software\\Orvel\\Webcam";
inline constexpr char kImageSizeValue[] = "LiveViewImageSize";

}  // namespace ov::camfeed

#pragma once
// Vendor operations that the camera families answer alike (readiness, camera lock, deletion from the
// camera's memory, release, live view on and off, the piecewise object read), and the table walk that
// each family's operation table goes through. A family lists these beside its own rows.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/camera/SimCamera.h"

namespace ov::sim::vendor {

using Handler = PtpAnswer (*)(SimCamera&, const PtpRequest&);
struct Row {
    std::uint16_t code;
    Handler handler;
};

// The answer of the table's row for the operation; nullopt when the table has none.
std::optional<PtpAnswer> Answer(std::span<const Row> table, SimCamera& camera, const PtpRequest& request);

// Handle classes (top five bits of a handle) of what a release and a recording make.
inline constexpr std::uint32_t kHandleClassStill = 5;
inline constexpr std::uint32_t kHandleClassMovie = 11;

PtpAnswer Ok();
PtpAnswer Data(std::vector<std::uint8_t> data);

PtpAnswer Accept(SimCamera&, const PtpRequest&);
// Busy (0x2019) while the camera still has busy polls to answer, then OK.
PtpAnswer DeviceReady(SimCamera& camera, const PtpRequest&);
PtpAnswer ChangeCameraMode(SimCamera& camera, const PtpRequest& request);
// Deletes the object (parameter 1): 0x2009 for an unknown one, 0x200F for a protected one.
PtpAnswer DeleteImage(SimCamera& camera, const PtpRequest& request);
// A release (0xFFFFFFFF, 0xFFFFFFFE or 16 as parameter 1; anything else only prepares): one still, in
// the camera's memory (0xC001, 0xC102) or on the card (0xC101, 0x400D) by the save-media setting.
PtpAnswer Release(SimCamera& camera, const PtpRequest& request);
PtpAnswer StartLiveView(SimCamera& camera, const PtpRequest&);
PtpAnswer EndLiveView(SimCamera& camera, const PtpRequest&);
PtpAnswer NeedsLiveView(SimCamera& camera, const PtpRequest&);
// The family's next live-view block; 0xA00B while live view is off.
PtpAnswer LiveViewImage(SimCamera& camera, const PtpRequest&);
PtpAnswer StorageIds(SimCamera&, const PtpRequest&);
// Piecewise read (handle, length, last-piece flag) from the camera's own read position.
PtpAnswer ReadPiece(SimCamera& camera, const PtpRequest& request);
PtpAnswer AfDrive(SimCamera& camera, const PtpRequest&);

// Ends a recording: the movie goes onto the card and its handle is answered (announcing it is the
// family's); nothing while the camera does not record.
std::optional<std::uint32_t> FinishRecording(SimCamera& camera);

}  // namespace ov::sim::vendor

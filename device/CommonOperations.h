#pragma once
// The PTP operations both camera families take alike (the same parameter count and data phase): the
// standard ones a session reads objects and properties with, and the maker's own that both families
// answer the same way. Each module's operation table is these rows followed by its own
// (WithCommonOperations); a code is never listed twice, so the order decides nothing.
// clang-format off
#include "base/JoinRows.h"
#include "contracts/PtpCodes.h"
#include "device/PtpTables.h"
#include <array>
#include <cstddef>

namespace ov::device {

// Short names of the data phases for the rows of operation tables.
namespace phase_rows {
inline constexpr DataPhase N = DataPhase::None;
inline constexpr DataPhase I = DataPhase::FromCamera;
inline constexpr DataPhase O = DataPhase::ToCamera;
}  // namespace phase_rows

inline constexpr OperationSpec kCommonOperations[] = {
    // standard
    {ptp::op::kGetDeviceInfo, 0, phase_rows::I},
    {ptp::op::kGetObjectInfo, 1, phase_rows::I},
    {ptp::op::kGetObject, 1, phase_rows::I},
    {ptp::op::kGetThumb, 1, phase_rows::I},
    {ptp::op::kGetDevicePropDesc, 1, phase_rows::I},
    {ptp::op::kGetDevicePropValue, 1, phase_rows::I},
    {ptp::op::kSetDevicePropValue, 1, phase_rows::O},
    {ptp::op::kGetPartialObject, 3, phase_rows::I},
    // the maker's
    {ptp::op::kAfDrive, 0, phase_rows::N},
    {ptp::op::kSetCameraLock, 1, phase_rows::N},
    {ptp::op::kDeleteImage, 1, phase_rows::N},
    {ptp::op::kDeviceReady, 0, phase_rows::N},
    {ptp::op::kStartLiveView, 0, phase_rows::N},
    {ptp::op::kEndLiveView, 0, phase_rows::N},
    {ptp::op::kGetLiveViewImageOld, 0, phase_rows::I},
    {ptp::op::kMfDrive, 2, phase_rows::N},
    {ptp::op::kChangeAfArea, 2, phase_rows::N},
    {ptp::op::kAfDriveCancel, 0, phase_rows::N},
    {ptp::op::kInitiateCaptureRecInMedia, 2, phase_rows::N},
    {ptp::op::kGetVendorStorageIds, 0, phase_rows::I},
    {ptp::op::kStartMovieRecInCard, 0, phase_rows::N},
    {ptp::op::kEndMovieRecInCard, 0, phase_rows::N},
    {ptp::op::kTerminateCapture, 2, phase_rows::N},
    {ptp::op::kGetPartialObjectHighSpeed, 3, phase_rows::I},
    {ptp::op::kTransferRawCompanion, 1, phase_rows::N},
};
// clang-format on

// A module's operation table: the common rows, then the module's own.
template <std::size_t N>
constexpr std::array<OperationSpec, std::size(kCommonOperations) + N> WithCommonOperations(
    const OperationSpec (&own)[N]) {
    return JoinRows(kCommonOperations, own);
}

// No operation code listed twice (FindOperation takes the first).
template <std::size_t N>
constexpr bool EachCodeOnce(const std::array<OperationSpec, N>& table) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (table[i].code == table[j].code) return false;
    return true;
}

}  // namespace ov::device

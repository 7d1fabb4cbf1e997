#pragma once
// What property access needs of the camera session: PTP transactions with one parameter, and the
// session's property flag, save-media flag, model flags and description cache. The camera session
// implements it; tests drive the property command through a fake camera behind it.
#include "device/plover/records/DevCtrlRecords.h"
#include <cstdint>
#include <span>

namespace ov::device {

class PropertySession {
public:
    virtual ~PropertySession() = default;

    // One transaction with the single parameter `parameter`. Data from the camera lands in `data` and
    // `transferred` receives the number of bytes received; data to the camera is all of `data`.
    // The result word of the transaction, 0 on success.
    virtual DeviceControlResult Transact(std::uint16_t operation, std::uint32_t parameter, std::span<std::uint8_t> data,
                                         std::uint32_t& transferred) = 0;

    virtual std::int32_t ModelFlags() const = 0;
    // The RawJpegTransferStatus flag (index 190), kept by the session instead of the camera.
    virtual bool PropertyFlag() const = 0;
    virtual void SetPropertyFlag(bool on) = 0;
    // The save-media flag becomes (value == 2).
    virtual void SetSaveMediaFlag(std::int32_t value) = 0;
    // Keeps an enumerated description that was just read (only the slots the session owns).
    virtual void CachePropertyDesc(const PropertyDescription& desc) = 0;
};

}  // namespace ov::device

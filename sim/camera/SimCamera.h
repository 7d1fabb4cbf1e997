#pragma once
// One simulated camera: its properties, objects, pending events and live view, answering PTP
// transactions. Standard operations are answered here; the vendor operations by the camera's family.
// Not thread-safe: the transport serialises all access.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/camera/CameraObject.h"
#include "sim/camera/PtpExchange.h"
#include "sim/model/CameraModel.h"
#include "sim/ptp/PtpDatasets.h"

namespace ov::sim {

class SimCamera;

// The vendor behaviour of one camera family.
class CameraFamily {
public:
    virtual ~CameraFamily() = default;
    // Answers a vendor operation; nullopt when the family does not know it.
    virtual std::optional<PtpAnswer> Vendor(SimCamera& camera, const PtpRequest& request) = 0;
    // The family's live-view data block around the camera's next frame, and the largest such block.
    virtual std::vector<std::uint8_t> LiveViewBlock(SimCamera& camera) = 0;
    virtual std::uint32_t LiveViewBlockCapacity(const SimCamera& camera) const = 0;
};

// The next live-view frame: its picture size and a JPEG of at most `room` bytes.
struct LiveViewFrame {
    std::uint32_t number = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> jpeg;
};

std::unique_ptr<CameraFamily> MakeCameraFamily(CameraFamilyKind kind);

class SimCamera {
public:
    explicit SimCamera(const CameraModel& model, std::uint32_t serial = 1);

    const CameraModel& Model() const { return model_; }
    PtpAnswer Transact(const PtpRequest& request);

    // PTP session (opened by the transport when a host opens the device).
    bool SessionOpen() const { return sessionOpen_; }
    // The cable is pulled: the camera's PTP session ends with the connection, and with it live view,
    // remote control and the events it had gathered for that host.
    void Disconnect();

    // Properties.
    bool HasProperty(std::uint16_t code) const { return props_.count(code) != 0; }
    std::optional<PropValue> Property(std::uint16_t code) const;
    std::int64_t PropertyNumber(std::uint16_t code, std::int64_t fallback = 0) const;
    // Changes a value as the camera itself would, announcing it with a 0x4006 event when it changed
    // (or always, with `announceAlways`). False for an unknown property.
    bool ChangeProperty(std::uint16_t code, const PropValue& value, bool announceAlways = false);
    // Sets a value without an event (the state the camera starts in).
    bool SetInitialProperty(std::uint16_t code, const PropValue& value);
    // Replaces the enumeration (or range limits when `values` has three entries and the form is a range).
    bool ChangePropertyForm(std::uint16_t code, const std::vector<PropValue>& values);
    PropDescData Describe(std::uint16_t code) const;

    // Events.
    void QueueEvent(EventRecord e) { events_.push_back(std::move(e)); }
    std::vector<EventRecord> TakeEvents(std::size_t max);
    std::size_t PendingEvents() const { return events_.size(); }

    // Objects.
    std::uint32_t NextHandle(std::uint32_t handleClass);
    std::uint32_t AddObject(CameraObject object);  // fills what is missing; returns the handle, 0 when taken
    bool RemoveObject(std::uint32_t handle);
    CameraObject* FindObject(std::uint32_t handle);
    // Sends bytes [offset, offset + n) of an object, clipped to its size. A picture held in the camera's
    // memory is freed once its last byte has been sent: `object` is then gone.
    std::vector<std::uint8_t> SendObjectData(CameraObject& object, std::uint64_t offset, std::uint64_t n);
    std::size_t ObjectCount() const { return objects_.size(); }
    // A still the camera produces by a release: handle of the class, its picture and thumbnail.
    CameraObject MakeStill(std::uint32_t handleClass);

    // Live view.
    bool LiveViewOn() const { return liveView_; }
    void SetLiveView(bool on);
    std::uint32_t LiveViewFrames() const { return frames_; }
    // Wall time spent making the live-view pictures (painting and encoding), in microseconds.
    std::uint64_t LiveViewMakingMicros() const { return makingMicros_; }
    std::vector<std::uint8_t> NextLiveViewBlock() { return family_->LiveViewBlock(*this); }
    std::uint32_t LiveViewBlockCapacity() const { return family_->LiveViewBlockCapacity(*this); }
    // Paints and encodes the next frame at the size the camera is set to.
    LiveViewFrame NextLiveViewFrame(std::size_t room);
    // The largest live-view picture in pixels.
    int LargestLiveViewPixels() const;

    // Readiness: how many more readiness polls answer busy.
    int busyPolls = 0;
    // A host's SetDevicePropValue that changes a value is reported with a 0x4006 event.
    bool announceHostWrites = false;
    // Vendor state kept for the family.
    std::uint32_t controlMode = 0;
    std::uint32_t cameraLock = 0;
    bool movieRecording = false;
    // Vendor data blocks the host has written (picture styles and the like), by the family's own key.
    std::map<std::uint32_t, std::vector<std::uint8_t>> dataBlocks;

private:
    struct PropertyState {
        PropertySpec spec;
        PropValue current;
    };
    PtpAnswer Standard(const PtpRequest& r, bool& handled);
    PtpAnswer SetProperty(const PtpRequest& r);
    bool ValueAllowed(const PropertyState& p, const PropValue& v) const;
    std::string Stamp() const;

    const CameraModel& model_;
    std::unique_ptr<CameraFamily> family_;
    std::uint32_t serial_;
    bool sessionOpen_ = false;
    std::map<std::uint16_t, PropertyState> props_;
    std::deque<EventRecord> events_;
    std::map<std::uint32_t, CameraObject> objects_;
    std::uint32_t nextObject_ = 1;
    bool liveView_ = false;
    std::uint32_t frames_ = 0;
    std::uint64_t makingMicros_ = 0;
};

}  // namespace ov::sim

#pragma once
// The simulated transport: the OvDriverEntry commands over a set of simulated cameras, with the
// test controls that add cameras, change them, inject faults and read the transaction log.
// One instance per process; every member takes the one lock.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "contracts/DriverRecords.h"
#include "sim/SimControl.h"
#include "sim/camera/SimCamera.h"
#include "sim/driver/FaultPlan.h"

namespace ov::sim {

class SimTransport {
public:
    static SimTransport& Instance();

    std::uint32_t Entry(std::uint32_t command, void* record, std::uint64_t context);

    // Controls.
    void Reset();
    void SetMaxTransferSize(std::uint32_t bytes);
    std::uint32_t AddCamera(const std::string& model);
    // notice: the camera's sessions hear of it (and answer "not open" from then on); without it they
    // answer "unknown device", as a transport that lost the device without a word.
    bool RemoveCamera(std::uint32_t deviceId, bool notice = true);
    std::uint32_t PlugInCamera(std::uint32_t pulledDeviceId);
    bool Notify(std::uint32_t deviceId, std::uint32_t notification);
    std::vector<std::uint32_t> CameraIds();
    bool State(std::uint32_t deviceId, OvSimCameraState& out);
    void AddFault(FaultRule rule);
    void ClearFaults();
    // Positions count every call since the log was last cleared; the oldest entries of a long run are
    // dropped, and a position stays the same call for as long as its entry is kept.
    std::uint32_t LogCount();
    bool LogEntry(std::uint32_t position, OvSimLogEntry& out);
    void ClearLog();
    std::uint32_t Opens();

    // Runs f on the camera under the lock; false when there is no such camera.
    template <class F>
    bool WithCamera(std::uint32_t deviceId, F&& f) {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = devices_.find(deviceId);
        if (it == devices_.end()) return false;
        return f(*it->second.camera);
    }

private:
    struct Device {
        std::shared_ptr<SimCamera> camera;
        std::uint32_t serial = 0;
    };
    struct Session {
        std::uint64_t context = 0;  // of the open (command 1) it belongs to
        std::uint32_t deviceId = 0;
        std::shared_ptr<SimCamera> camera;
        OvDriverNotificationProc notify = nullptr;
        bool gone = false;
        std::uint32_t goneStatus = 0;  // what a gone session answers every transaction
    };

    std::uint32_t Open(DriverOpenRecord* r);
    std::uint32_t DeviceList(DriverDeviceListRecord* r);
    std::uint32_t DeviceInfo(DriverDeviceInfoRecord* r);
    std::uint32_t OpenDevice(DriverOpenDeviceRecord* r, std::uint64_t context);
    std::uint32_t Transaction(DriverCallBlock* b, std::uint64_t context);
    std::uint32_t CloseDevice(DriverOpenDeviceRecord* r, std::uint64_t context);
    std::uint32_t Close(std::uint64_t context);
    std::uint32_t CommandFault(std::uint32_t deviceId, std::uint32_t command);
    PtpAnswer Internal(std::uint32_t deviceId, std::uint32_t handle, SimCamera& cam, std::uint16_t code,
                       std::uint32_t param);
    void Record(const OvSimLogEntry& e);
    // Calls the callbacks outside the lock, on a thread of the transport, and waits for them; a session
    // closed meanwhile hears nothing.
    void Fire(const std::vector<std::pair<OvDriverNotificationProc, std::uint32_t>>& calls,
              std::uint32_t notification);
    // After a close: waits for a notice in flight, so that none reaches a session once its close has
    // returned (the module may be unloaded then). Called without mu_.
    void WaitForNotices();

    std::mutex mu_;
    // Held while notices are handed out; taken before mu_, never the other way round.
    std::recursive_mutex noticeMu_;
    std::map<std::uint32_t, Device> devices_;
    std::map<std::uint32_t, Device> pulled_;  // by the device id they had when plugged in
    std::map<std::uint32_t, Session> sessions_;
    // Every module in the process opens the transport for itself; each open has its own context.
    std::vector<std::uint64_t> contexts_;
    std::uint32_t maxTransfer_ = 0;
    std::uint32_t nextDeviceId_ = 0x2001;
    std::uint32_t nextSession_ = 0x101;
    std::uint32_t nextSerial_ = 1;
    std::uint32_t opens_ = 0;
    FaultPlan faults_;
    std::vector<OvSimLogEntry> log_;
    std::uint32_t logDropped_ = 0;
};

}  // namespace ov::sim

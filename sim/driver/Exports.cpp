// The exports of OvtPTP.dll: OvDriverEntry and the test controls of SimControl.h.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/SimControl.h"
#include "sim/driver/Scenario.h"
#include "sim/driver/SimTransport.h"

using ov::sim::FaultKind;
using ov::sim::FaultRule;
using ov::sim::PropValue;
using ov::sim::SimCamera;
using ov::sim::SimTransport;

namespace {

// Goes to SimTransport::Instance() directly, because Transport() is still initialising its static
// while this runs and must not be entered again. A failing scenario is reported only through the
// debugger output, and the lines before the failing one stay applied. The result says that a
// scenario was named, not that it succeeded.
bool ApplyScenario() {
    const char* path = std::getenv("OV_SIM_SCENARIO");
    if (!path || !*path) return false;
    std::string error;
    if (!ov::sim::RunScenarioFile(SimTransport::Instance(), path, error))
        OutputDebugStringA(("OvtPTP scenario: " + error + "\n").c_str());
    return true;
}

// The scenario named by OV_SIM_SCENARIO is applied once, at the first call into the library (a
// function-local static: std::call_once would leave a record of the calling thread in the threads
// runtime, lost when the library is unloaded).
SimTransport& Transport() {
    // Later calls find the static already set, so the scenario is not applied a second time after
    // OvSimReset has cleared its cameras.
    static const bool applied = ApplyScenario();
    (void)applied;
    return SimTransport::Instance();
}

// Builds one rule and stores it in the transport's fault plan; nothing happens until a matching
// call arrives and takes it. The count becomes `remaining`, where 0 keeps the rule until the
// faults are cleared. Rules of the same kind are tried in the order they were added.
int AddFault(FaultKind kind, std::uint32_t deviceId, std::uint32_t target, std::uint32_t value, std::uint32_t count,
             std::uint8_t byte = 0, std::vector<std::uint32_t> params = {}, std::uint32_t skip = 0) {
    FaultRule r;
    r.kind = kind;
    r.deviceId = deviceId;
    r.target = target;
    r.value = value;
    r.remaining = count;
    r.byte = byte;
    r.params = std::move(params);
    r.skip = skip;
    Transport().AddFault(std::move(r));
    return 1;
}

}  // namespace

extern "C" {

// A client that calls nothing but this still gets the scenario's cameras, because Transport()
// applies the scenario before the first command is handled.
std::uint32_t OvDriverEntry(std::uint32_t command, void* record, std::uint64_t context) {
    return Transport().Entry(command, record, context);
}

// As the first call into the library, this applies the scenario and then clears it at once. To
// have cameras after a reset, add them or load a scenario again.
int OvSimReset(void) {
    Transport().Reset();
    return 1;
}

// Adds to whatever is already simulated; call OvSimReset first for a fresh start. A null path and
// a failing scenario both answer 0, the latter with its reason in the debugger output.
int OvSimLoadScenario(const char* path) {
    if (!path) return 0;
    std::string error;
    bool ok = ov::sim::RunScenarioFile(Transport(), path, error);
    if (!ok) OutputDebugStringA(("OvtPTP scenario: " + error + "\n").c_str());
    return ok ? 1 : 0;
}

// A client is told this size when it opens the driver, so a context opened earlier keeps the
// number it was given. OvSimReset puts the size back to 0.
int OvSimSetMaxTransferSize(uint32_t bytes) {
    Transport().SetMaxTransferSize(bytes);
    return 1;
}

// Answers the new device id, or 0 when no model matches; a null model is looked up as the empty
// name.
uint32_t OvSimAddCamera(const char* model) { return Transport().AddCamera(model ? model : ""); }

int OvSimRemoveCamera(uint32_t deviceId) { return Transport().RemoveCamera(deviceId) ? 1 : 0; }

// Unlike OvSimRemoveCamera, sends the open sessions no notification, and their transactions then
// fail with OV_SIM_STATUS_UNKNOWN_DEVICE instead of OV_SIM_STATUS_NOT_OPEN.
int OvSimLoseCamera(uint32_t deviceId) { return Transport().RemoveCamera(deviceId, false) ? 1 : 0; }

// Takes the id the camera had before it was pulled and answers a new one; 0 when no pulled camera
// has that id.
uint32_t OvSimPlugInCamera(uint32_t pulledDeviceId) { return Transport().PlugInCamera(pulledDeviceId); }

int OvSimNotify(uint32_t deviceId, uint32_t notification) { return Transport().Notify(deviceId, notification) ? 1 : 0; }

// Answers the full number even when fewer ids fit: with three cameras and a capacity of 2, two ids
// are written and the answer is 3. Null `ids` just asks for the number.
uint32_t OvSimCameraIds(uint32_t* ids, uint32_t capacity) {
    auto all = Transport().CameraIds();
    for (uint32_t i = 0; ids && i < capacity && i < all.size(); ++i) ids[i] = all[i];
    return static_cast<uint32_t>(all.size());
}

int OvSimGetCameraState(uint32_t deviceId, OvSimCameraState* state) {
    if (!state) return 0;
    return Transport().State(deviceId, *state) ? 1 : 0;
}

int OvSimSetProperty(uint32_t deviceId, uint16_t code, int64_t value) {
    return Transport().WithCamera(deviceId, [&](SimCamera& c) { return c.ChangeProperty(code, PropValue::Num(value)); })
               ? 1
               : 0;
}

int OvSimSetPropertyText(uint32_t deviceId, uint16_t code, const char* text) {
    if (!text) return 0;
    return Transport().WithCamera(deviceId, [&](SimCamera& c) { return c.ChangeProperty(code, PropValue::Text(text)); })
               ? 1
               : 0;
}

// Null `values` is accepted only with a count of 0, which passes an empty list on to the camera.
int OvSimSetPropertyValues(uint32_t deviceId, uint16_t code, const int64_t* values, uint32_t count) {
    if (!values && count) return 0;
    std::vector<PropValue> list;
    for (uint32_t i = 0; i < count; ++i) list.push_back(PropValue::Num(values[i]));
    return Transport().WithCamera(deviceId, [&](SimCamera& c) { return c.ChangePropertyForm(code, list); }) ? 1 : 0;
}

int OvSimGetProperty(uint32_t deviceId, uint16_t code, int64_t* value) {
    if (!value) return 0;
    return Transport().WithCamera(deviceId,
                                  [&](SimCamera& c) {
                                      auto v = c.Property(code);
                                      if (!v) return false;
                                      *value = v->number;
                                      return true;
                                  })
               ? 1
               : 0;
}

// The text is copied whole or not at all: a text of 5 bytes needs a size of at least 6 for its
// terminating zero. On failure the caller's buffer is left untouched.
int OvSimGetPropertyText(uint32_t deviceId, uint16_t code, char* text, uint32_t size) {
    if (!text || size == 0) return 0;
    return Transport().WithCamera(deviceId,
                                  [&](SimCamera& c) {
                                      auto v = c.Property(code);
                                      if (!v || v->text.size() >= size) return false;
                                      std::memcpy(text, v->text.c_str(), v->text.size() + 1);
                                      return true;
                                  })
               ? 1
               : 0;
}

// An event carries at most five parameters, the same limit the scenario's event line keeps.
int OvSimQueueEvent(uint32_t deviceId, uint16_t code, uint32_t paramCount, const uint32_t* params) {
    if (paramCount > 5 || (paramCount && !params)) return 0;
    ov::sim::EventRecord e{code, std::vector<std::uint32_t>(params, params + paramCount)};
    return Transport().WithCamera(deviceId,
                                  [&](SimCamera& c) {
                                      c.QueueEvent(e);
                                      return true;
                                  })
               ? 1
               : 0;
}

// Copies names and bytes out of `spec`, so the caller may free its buffers afterwards. Null names
// and null data leave the object's defaults in place. Answers the object's handle, or 0 when it
// was not added.
uint32_t OvSimAddObject(uint32_t deviceId, const OvSimObject* spec, uint16_t announceEvent) {
    if (!spec) return 0;
    ov::sim::CameraObject o;
    o.handle = spec->handle;
    o.format = spec->format;
    o.width = spec->width;
    o.height = spec->height;
    if (spec->fileName) o.fileName = spec->fileName;
    if (spec->captureDate) o.captureDate = spec->captureDate;
    if (spec->data) o.data.assign(spec->data, spec->data + spec->dataSize);
    // Separates a picture that really has no bytes from one whose bytes were not given: only a
    // non-null `data` with both sizes 0 counts as empty. Null data with a size leaves `empty`
    // false.
    o.empty = spec->data && spec->dataSize == 0 && spec->size == 0;
    if (spec->thumb) o.thumb.assign(spec->thumb, spec->thumb + spec->thumbSize);
    o.deleteRefused = spec->deleteRefused != 0;
    o.noThumbnail = spec->noThumbnail != 0;
    o.size = spec->size;
    o.storageId = spec->storageId;
    uint32_t handle = 0;
    Transport().WithCamera(deviceId, [&](SimCamera& c) {
        // Handle 0 asks the camera for the next free number of the handle class, with class 5 as
        // the default. The event is queued only after the object was stored, so it names the
        // handle actually used.
        if (o.handle == 0) o.handle = c.NextHandle(spec->handleClass ? spec->handleClass : 5);
        handle = c.AddObject(std::move(o));
        if (handle && announceEvent) c.QueueEvent({announceEvent, {handle}});
        return handle != 0;
    });
    return handle;
}

int OvSimRemoveObject(uint32_t deviceId, uint32_t handle) {
    return Transport().WithCamera(deviceId, [&](SimCamera& c) { return c.RemoveObject(handle); }) ? 1 : 0;
}

int OvSimObjectExists(uint32_t deviceId, uint32_t handle) {
    return Transport().WithCamera(deviceId, [&](SimCamera& c) { return c.FindObject(handle) != nullptr; }) ? 1 : 0;
}

// While the rule lasts, the camera is not asked at all: the given code and parameters become the
// answer, and the camera's state stays as it was.
int OvSimFailResponse(uint32_t deviceId, uint16_t operation, uint16_t responseCode, uint32_t paramCount,
                      const uint32_t* params, uint32_t count) {
    if (paramCount > 5 || (paramCount && !params)) return 0;
    return AddFault(FaultKind::Response, deviceId, operation, responseCode, count, 0,
                    std::vector<std::uint32_t>(params, params + paramCount));
}

// With skip 2 and count 1, the first two matching calls are answered as usual, the third fails and
// the rule is then gone.
int OvSimFailResponseAfter(uint32_t deviceId, uint16_t operation, uint16_t responseCode, uint32_t skip,
                           uint32_t count) {
    return AddFault(FaultKind::Response, deviceId, operation, responseCode, count, 0, {}, skip);
}

// Status 0 is refused because the transport reads 0 as no fault.
int OvSimFailTransport(uint32_t deviceId, uint16_t operation, uint32_t status, uint32_t count) {
    if (status == 0) return 0;
    return AddFault(FaultKind::TransportStatus, deviceId, operation, status, count);
}

// A device id other than 0 has no effect on opening the driver or listing devices, since those ask
// for faults with device 0. Command 0 matches any command that asks for faults.
int OvSimFailCommand(uint32_t deviceId, uint32_t command, uint32_t status, uint32_t count) {
    if (status == 0 || command == 5 || command > 7) return 0;
    return AddFault(FaultKind::CommandStatus, deviceId, command, status, count);
}

int OvSimTruncateData(uint32_t deviceId, uint16_t operation, uint32_t length, uint32_t count) {
    return AddFault(FaultKind::Truncate, deviceId, operation, length, count);
}

// The offset counts in the data left after any replacing and truncating; one beyond its end
// changes nothing, yet still uses up a call.
int OvSimCorruptData(uint32_t deviceId, uint16_t operation, uint32_t offset, uint8_t value, uint32_t count) {
    return AddFault(FaultKind::Corrupt, deviceId, operation, offset, count, value);
}

int OvSimDelay(uint32_t deviceId, uint16_t operation, uint32_t milliseconds, uint32_t count) {
    return AddFault(FaultKind::Delay, deviceId, operation, milliseconds, count);
}

// Fills the rule by hand because the AddFault helper carries no data bytes. A size of 0 makes the
// camera's answer arrive without data.
int OvSimReplaceData(uint32_t deviceId, uint16_t operation, const uint8_t* data, uint32_t size, uint32_t count) {
    if (!data && size) return 0;
    FaultRule r;
    r.kind = FaultKind::Replace;
    r.deviceId = deviceId;
    r.target = operation;
    r.remaining = count;
    r.data.assign(data, data + size);
    Transport().AddFault(std::move(r));
    return 1;
}

int OvSimSetBusyPolls(uint32_t deviceId, uint32_t polls) {
    return Transport().WithCamera(deviceId,
                                  [&](SimCamera& c) {
                                      c.busyPolls = static_cast<int>(polls);
                                      return true;
                                  })
               ? 1
               : 0;
}

int OvSimAnnounceHostWrites(uint32_t deviceId, int on) {
    return Transport().WithCamera(deviceId,
                                  [&](SimCamera& c) {
                                      c.announceHostWrites = on != 0;
                                      return true;
                                  })
               ? 1
               : 0;
}

int OvSimClearFaults(void) {
    Transport().ClearFaults();
    return 1;
}

// Includes entries already dropped from a long log, so the lowest indexes may no longer be
// readable through OvSimLogRead.
uint32_t OvSimLogCount(void) { return Transport().LogCount(); }

uint32_t OvSimTransportOpens(void) { return Transport().Opens(); }

int OvSimLogRead(uint32_t index, OvSimLogEntry* entry) {
    return entry && Transport().LogEntry(index, *entry) ? 1 : 0;
}

int OvSimLogClear(void) {
    Transport().ClearLog();
    return 1;
}

}  // extern "C"

/*
 * Keeps the state of one simulated camera (properties, objects, queued events, session and live
 * view) and answers PTP requests against it. Transact offers a request to Standard first; what
 * that does not handle goes to the model's family, provided the model lists the operation. Family
 * handlers come back into the public methods here to change properties, add or read objects and
 * queue events, so both paths share the same state. Events wait in a queue until TakeEvents hands
 * them over.
 */
#include "sim/camera/SimCamera.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "sim/jpeg/TestPicture.h"
#include "sim/ptp/PtpCodes.h"
#include "sim/ptp/PtpWriter.h"

namespace ov::sim {

namespace {

PtpAnswer WithData(std::vector<std::uint8_t> data) {
    PtpAnswer a = PtpAnswer::Code(ptp::kOk);
    a.data = std::move(data);
    return a;
}

std::int64_t AsSigned(const PropValue& v) { return v.number; }

// Sets order to -1, 0 or 1 for a below, equal to or above b. A type without a scalar size, such as
// a string, gives false and leaves order alone; ValueAllowed then applies no range.
bool Compare(std::uint16_t type, const PropValue& a, const PropValue& b, int& order) {
    if (!ptp::ScalarSize(type)) return false;
    if (ptp::IsSigned(type) || type == ptp::kUInt64) {
        order = AsSigned(a) < AsSigned(b) ? -1 : AsSigned(a) > AsSigned(b) ? 1 : 0;
    } else {
        auto ua = static_cast<std::uint64_t>(a.number), ub = static_cast<std::uint64_t>(b.number);
        order = ua < ub ? -1 : ua > ub ? 1 : 0;
    }
    return true;
}

}  // namespace

SimCamera::SimCamera(const CameraModel& model, std::uint32_t serial)
    : model_(model), family_(MakeCameraFamily(model.family)), serial_(serial) {
    for (const auto& spec : model.properties) props_[spec.code] = PropertyState{spec, spec.initial};
}

std::optional<PropValue> SimCamera::Property(std::uint16_t code) const {
    auto it = props_.find(code);
    if (it == props_.end()) return std::nullopt;
    return it->second.current;
}

std::int64_t SimCamera::PropertyNumber(std::uint16_t code, std::int64_t fallback) const {
    auto it = props_.find(code);
    return it == props_.end() ? fallback : it->second.current.number;
}

// A change made by the camera itself: neither the settable flag nor the allowed values are checked
// here, as SetProperty does for the host. An equal value queues no event unless announceAlways is
// set.
bool SimCamera::ChangeProperty(std::uint16_t code, const PropValue& value, bool announceAlways) {
    auto it = props_.find(code);
    if (it == props_.end()) return false;
    bool changed = !(it->second.current == value);
    it->second.current = value;
    if (changed || announceAlways) QueueEvent({ptp::ev::kDevicePropChanged, {code}});
    return true;
}

// Sets the value without queueing an event.
bool SimCamera::SetInitialProperty(std::uint16_t code, const PropValue& value) {
    auto it = props_.find(code);
    if (it == props_.end()) return false;
    it->second.current = value;
    return true;
}

// A range property needs exactly three values: minimum, maximum, step. Any other property becomes
// an enumeration of the given values. The current value is left as it is, and the event is queued
// even when the form stays the same.
bool SimCamera::ChangePropertyForm(std::uint16_t code, const std::vector<PropValue>& values) {
    auto it = props_.find(code);
    if (it == props_.end()) return false;
    auto& spec = it->second.spec;
    if (spec.form == ptp::kFormRange) {
        if (values.size() != 3) return false;
        spec.minimum = values[0];
        spec.maximum = values[1];
        spec.step = values[2];
    } else {
        spec.form = ptp::kFormEnum;
        spec.values = values;
    }
    QueueEvent({ptp::ev::kDevicePropChanged, {code}});
    return true;
}

PropDescData SimCamera::Describe(std::uint16_t code) const {
    PropDescData d;
    auto it = props_.find(code);
    if (it == props_.end()) return d;
    const auto& s = it->second.spec;
    d.code = s.code;
    d.dataType = s.dataType;
    d.getSet = s.settable ? 1 : 0;
    d.factoryDefault = s.factoryDefault;
    d.current = it->second.current;
    d.form = s.form;
    d.minimum = s.minimum;
    d.maximum = s.maximum;
    d.step = s.step;
    d.values = s.values;
    return d;
}

// Oldest events first. Those beyond max stay queued for the next call: with 300 waiting and a
// limit of 256, the second call gets 44.
std::vector<EventRecord> SimCamera::TakeEvents(std::size_t max) {
    std::vector<EventRecord> out;
    while (!events_.empty() && out.size() < max) {
        out.push_back(std::move(events_.front()));
        events_.pop_front();
    }
    return out;
}

// The class fills the top five bits and a running counter the low 24, so class 5 with counter 1
// gives 0x28000001. Bits 24 to 26 stay zero. Handles in use are skipped, and so is 0, which
// AddObject reads as "no handle yet".
std::uint32_t SimCamera::NextHandle(std::uint32_t handleClass) {
    for (;;) {
        std::uint32_t h = ((handleClass & 0x1F) << 27) | (nextObject_++ & 0x00FFFFFF);
        if (!objects_.count(h) && h != 0) return h;
    }
}

std::string SimCamera::Stamp() const {
    auto clock = Property(ptp::dpc::kDateTime);
    if (clock && clock->text.size() >= 15) return clock->text.substr(0, 15);
    return "20250301T101500";
}

// The object is not stored yet: the caller can still change its handle or storage before passing
// it to AddObject.
CameraObject SimCamera::MakeStill(std::uint32_t handleClass) {
    CameraObject o;
    o.handle = NextHandle(handleClass);
    o.format = ptp::kFormatExifJpeg;
    return o;
}

// Fills in what the caller left zero or empty, then stores the object. Returns its handle, or 0
// when that handle is already taken, in which case nothing is stored.
std::uint32_t SimCamera::AddObject(CameraObject o) {
    if (o.handle == 0) o.handle = NextHandle(5);
    if (objects_.count(o.handle)) return 0;
    // The low 24 bits seed the painted picture and the file name. A RAW companion shares them with
    // its JPEG, since the two handles differ only in higher bits.
    std::uint32_t seed = o.handle & 0x00FFFFFF;
    if (o.format == 0) o.format = ptp::kFormatExifJpeg;
    if (o.storageId == 0) o.storageId = kStorageCameraMemory;
    if (o.width == 0 || o.height == 0) {
        // The picture size the camera is set to.
        auto size = Property(ptp::dpc::kImageSize);
        unsigned w = 0, h = 0;
        // A text such as "6000x4000" gives 6000 and 4000; anything that does not yield two numbers
        // falls back to the model's still size.
        if (size && std::sscanf(size->text.c_str(), "%ux%u", &w, &h) == 2) {
            o.width = w;
            o.height = h;
        } else {
            o.width = static_cast<std::uint32_t>(model_.stillWidth);
            o.height = static_cast<std::uint32_t>(model_.stillHeight);
        }
    }
    // An object with a size but no data is not painted: its bytes are made up as they are read.
    if (o.data.empty() && o.size == 0 && !o.empty)
        o.data = EncodeJpeg(PaintStill(model_.stillWidth, model_.stillHeight, seed), {85, JpegSampling::H2V1, true});
    if (o.thumb.empty() && !o.noThumbnail)  // movies too: the camera shows their first frame
        o.thumb = EncodeJpeg(PaintStill(160, 120, seed), {75, JpegSampling::H2V1, false});
    if (o.fileName.empty()) {
        char name[32];
        // The number wraps at four digits: seed 12345 gives DSC_2345.JPG.
        std::snprintf(name, sizeof name, o.format == ptp::kFormatMov ? "DSC_%04u.MOV" : "DSC_%04u.JPG", seed % 10000);
        o.fileName = name;
    }
    if (o.captureDate.empty()) o.captureDate = Stamp();
    std::uint32_t h = o.handle;
    objects_.emplace(h, std::move(o));
    return h;
}

bool SimCamera::RemoveObject(std::uint32_t handle) { return objects_.erase(handle) != 0; }

CameraObject* SimCamera::FindObject(std::uint32_t handle) {
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : &it->second;
}

// Reading up to the last byte removes a picture held in camera memory, whether or not the earlier
// bytes were read. For a 1000-byte picture, offset 900 and n 200 return 100 bytes, and 900 + 100
// reaches the end. The object reference may be dangling after this call, so callers must not use
// it again.
std::vector<std::uint8_t> SimCamera::SendObjectData(CameraObject& object, std::uint64_t offset, std::uint64_t n) {
    std::vector<std::uint8_t> out = object.Read(offset, n);
    // The camera's memory holds a picture only until the host has taken it.
    bool lastByteSent = !out.empty() && offset + out.size() == object.Size();
    if (lastByteSent && object.InCameraMemory()) RemoveObject(object.handle);
    return out;
}

void SimCamera::SetLiveView(bool on) {
    // Without this return a repeated start or stop would go through the three property changes
    // again.
    if (liveView_ == on) return;
    liveView_ = on;
    ChangeProperty(ptp::dpc::kLiveViewStatus, PropValue::Num(on ? 1 : 0));
    ChangeProperty(ptp::dpc::kLiveViewOn, PropValue::Num(on ? 1 : 0));
    ChangeProperty(ptp::dpc::kLiveViewImageStatus, PropValue::Num(on ? 1 : 0));
}

// The queue is cleared after live view is switched off, because SetLiveView queues events of its
// own. Objects and other property values outlive the connection.
void SimCamera::Disconnect() {
    sessionOpen_ = false;
    if (liveView_) SetLiveView(false);
    events_.clear();
    controlMode = 0;
    cameraLock = 0;
}

int SimCamera::LargestLiveViewPixels() const {
    int maxPixels = 0;
    for (const auto& s : model_.liveViewSizes) maxPixels = std::max(maxPixels, s.width * s.height);
    return maxPixels;
}

// Tries falling JPEG qualities until the frame fits room. If even quality 10 is too large, that
// last JPEG is still returned, so a caller with a fixed block must check the size. A size setting
// the model does not know falls back to its first size; a model with no sizes gives an empty
// frame.
LiveViewFrame SimCamera::NextLiveViewFrame(std::size_t room) {
    LiveViewFrame f;
    const LiveViewSize* size = model_.FindLiveViewSize(PropertyNumber(model_.liveViewSizeProperty, 0));
    if (!size && !model_.liveViewSizes.empty()) size = &model_.liveViewSizes.front();
    if (!size) return f;
    const auto started = std::chrono::steady_clock::now();
    f.number = ++frames_;
    f.width = size->width;
    f.height = size->height;
    RgbImage picture = PaintLiveViewFrame(size->width, size->height, f.number);
    for (int quality : {75, 50, 25, 10}) {
        f.jpeg = EncodeJpeg(picture, {quality, JpegSampling::H2V1, true});
        if (f.jpeg.size() <= room) break;
    }
    // Adds up the time spent painting and encoding over all frames.
    makingMicros_ += static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
    return f;
}

bool SimCamera::ValueAllowed(const PropertyState& p, const PropValue& v) const {
    const auto& s = p.spec;
    if (s.form == ptp::kFormEnum) return std::find(s.values.begin(), s.values.end(), v) != s.values.end();
    if (s.form == ptp::kFormRange) {
        int lo = 0, hi = 0;
        if (!Compare(s.dataType, v, s.minimum, lo) || !Compare(s.dataType, v, s.maximum, hi)) return true;
        if (lo < 0 || hi > 0) return false;
        // Steps count from the minimum: with minimum 100 and step 50, 150 passes and 125 is
        // refused. A step of 0 never reaches the division.
        if (s.step.number > 1 && (v.number - s.minimum.number) % s.step.number != 0) return false;
    }
    return true;
}

// The order of the checks decides the answer when several apply: unknown property, read-only,
// undecodable bytes, then value not allowed. The stored value changes only after all of them pass.
PtpAnswer SimCamera::SetProperty(const PtpRequest& r) {
    auto it = props_.find(static_cast<std::uint16_t>(r.Param(0)));
    if (it == props_.end()) return PtpAnswer::Code(ptp::kDevicePropNotSupported);
    auto& p = it->second;
    if (!p.spec.settable) return PtpAnswer::Code(ptp::kAccessDenied);
    PropValue v;
    if (!DecodePropValue(p.spec.dataType, r.dataOut.data(), r.dataOut.size(), v))
        return PtpAnswer::Code(ptp::kInvalidDevicePropFormat);
    if (!ValueAllowed(p, v)) return PtpAnswer::Code(ptp::kInvalidDevicePropValue);
    const bool changed = !(p.current == v);
    p.current = v;
    if (changed && announceHostWrites) QueueEvent({ptp::ev::kDevicePropChanged, {p.spec.code}});
    return PtpAnswer::Code(ptp::kOk);
}

// The first switch holds the operations that work without an open session. Handled stays true for
// refusals too, so a vendor operation sent before OpenSession is answered with "session not open"
// and never reaches the family.
PtpAnswer SimCamera::Standard(const PtpRequest& r, bool& handled) {
    handled = true;
    switch (r.code) {
    case ptp::kGetDeviceInfo: {
        DeviceInfoData d = model_.deviceInfo;
        // The list comes from the properties the camera really holds, replacing the one in the
        // model's device info.
        d.properties.clear();
        for (const auto& [code, p] : props_) d.properties.push_back(code);
        return WithData(EncodeDeviceInfo(d));
    }
    case ptp::kOpenSession:
        if (sessionOpen_) return PtpAnswer::Code(ptp::kSessionAlreadyOpen);
        if (r.Param(0) == 0) return PtpAnswer::Code(ptp::kInvalidParameter);
        sessionOpen_ = true;
        return PtpAnswer::Code(ptp::kOk);
    case ptp::kCloseSession:
        sessionOpen_ = false;
        // Unlike Disconnect, this keeps the queued events, including those from switching live
        // view off.
        if (liveView_) SetLiveView(false);
        return PtpAnswer::Code(ptp::kOk);
    default:
        break;
    }
    if (!sessionOpen_) return PtpAnswer::Code(ptp::kSessionNotOpen);
    switch (r.code) {
    case ptp::kGetStorageIds: {
        PtpWriter w;
        w.ArrayU32({kStorageCard});
        return WithData(w.Take());
    }
    case ptp::kGetObjectHandles: {
        std::vector<std::uint32_t> hs;
        for (const auto& [h, o] : objects_)
            if (r.Param(0) == 0xFFFFFFFF || r.Param(0) == 0 || r.Param(0) == o.storageId) hs.push_back(h);
        PtpWriter w;
        w.ArrayU32(hs);
        return WithData(w.Take());
    }
    case ptp::kGetObjectInfo: {
        const CameraObject* o = FindObject(r.Param(0));
        if (!o) return PtpAnswer::Code(ptp::kInvalidObjectHandle);
        ObjectInfoData d;
        d.storageId = o->storageId;
        d.format = o->format;
        // The field has 32 bits: a 5,000,000,000-byte movie is reported as 0xFFFFFFFF, meaning too
        // large to state here.
        d.compressedSize = o->Size() > 0xFFFFFFFEull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(o->Size());
        d.thumbFormat = o->thumb.empty() ? 0 : ptp::kFormatJfif;
        d.thumbCompressedSize = static_cast<std::uint32_t>(o->thumb.size());
        d.thumbWidth = o->thumb.empty() ? 0 : 160;
        d.thumbHeight = o->thumb.empty() ? 0 : 120;
        d.width = o->width;
        d.height = o->height;
        d.bitDepth = o->format == ptp::kFormatMov ? 0 : 24;
        d.fileName = o->fileName;
        d.captureDate = o->captureDate;
        d.modificationDate = o->captureDate;
        return WithData(EncodeObjectInfo(d));
    }
    case ptp::kGetObject: {
        CameraObject* o = FindObject(r.Param(0));
        if (!o) return PtpAnswer::Code(ptp::kInvalidObjectHandle);
        return WithData(SendObjectData(*o, 0, o->Size()));
    }
    case ptp::kGetThumb: {
        const CameraObject* o = FindObject(r.Param(0));
        if (!o) return PtpAnswer::Code(ptp::kInvalidObjectHandle);
        if (o->thumb.empty()) return PtpAnswer::Code(ptp::kNoThumbnailPresent);
        return WithData(o->thumb);
    }
    case ptp::kDeleteObject: {
        CameraObject* o = FindObject(r.Param(0));
        if (!o) return PtpAnswer::Code(ptp::kInvalidObjectHandle);
        if (o->deleteRefused) return PtpAnswer::Code(ptp::kObjectWriteProtected);
        RemoveObject(r.Param(0));
        return PtpAnswer::Code(ptp::kOk);
    }
    case ptp::kGetPartialObject: {
        CameraObject* o = FindObject(r.Param(0));
        if (!o) return PtpAnswer::Code(ptp::kInvalidObjectHandle);
        // An offset equal to the size passes and returns no bytes; one beyond it is refused.
        if (r.Param(1) > o->Size()) return PtpAnswer::Code(ptp::kInvalidParameter);
        PtpAnswer a = WithData(SendObjectData(*o, r.Param(1), r.Param(2)));
        // The count comes from the bytes sent, not from the object, which SendObjectData may just
        // have removed. It is lower than asked when the read was clipped at the end.
        a.AddParam(static_cast<std::uint32_t>(a.data.size()));
        return a;
    }
    case ptp::kGetDevicePropDesc: {
        if (!HasProperty(static_cast<std::uint16_t>(r.Param(0)))) return PtpAnswer::Code(ptp::kDevicePropNotSupported);
        return WithData(EncodePropDesc(Describe(static_cast<std::uint16_t>(r.Param(0)))));
    }
    case ptp::kGetDevicePropValue: {
        auto it = props_.find(static_cast<std::uint16_t>(r.Param(0)));
        if (it == props_.end()) return PtpAnswer::Code(ptp::kDevicePropNotSupported);
        PtpAnswer a = PtpAnswer::Code(ptp::kOk);
        EncodePropValue(it->second.spec.dataType, it->second.current, a.data);
        return a;
    }
    case ptp::kSetDevicePropValue:
        return SetProperty(r);
    default:
        handled = false;
        return {};
    }
}

PtpAnswer SimCamera::Transact(const PtpRequest& request) {
    bool handled = false;
    PtpAnswer a = Standard(request, handled);
    if (handled) return a;
    // An operation the family's table knows is still refused when the model does not list it, so
    // models of one family can differ in what they support.
    bool supported = std::find(model_.deviceInfo.operations.begin(), model_.deviceInfo.operations.end(),
                               request.code) != model_.deviceInfo.operations.end();
    if (supported && family_) {
        if (auto v = family_->Vendor(*this, request)) return *v;
    }
    return PtpAnswer::Code(ptp::kOperationNotSupported);
}

}  // namespace ov::sim

// The property wrappers of the device control: interface positions 74 to 519. Table rows run the one
// wrapper body over this instance's registry, lock, device object and error carrier; the few
// operations of the range that are no plain property access are a second, smaller table.
#include "contracts/ErrorKinds.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "devicecontrol/plover/wrappers/CompositeWrappers.h"
#include "devicecontrol/plover/wrappers/PropertyWrapper.h"

namespace ov {

// Turns a numeric interface position into a device operation. CallWrapper tries the property table
// first and the special table second, while CallWrapperForDevice and CallPresetWrapper serve the
// positions that need a device id or a preset number as an extra argument. Property rows,
// composite reads and preset names reach the device through WrapperPort, the other special rows
// through the control's own methods. The device object belongs to the shared state, but errors set
// through the port land in the carrier of the control that was called. A position used with the
// wrong entry point fails with a bad-value error.
bool COvRM5DeviceControl::WrapperPort::AccessProperty(DeviceAccessor accessor, DeviceValueRecord& record, i32 mode) {
    // Only reached after CheckDevice under the same hold of the lock: the device object is there.
    return SharedDeviceControlState().device->AccessProperty(accessor, record, mode);
}

// The shared device pointer is used without a null test, so the same precondition holds as for
// AccessProperty: the device check must have passed under the same hold of the lock.
bool COvRM5DeviceControl::WrapperPort::GetDeviceStatus(DeviceValueRecord& record) {
    return SharedDeviceControlState().device->GetDeviceStatus(record);
}

// The signed values are stored as u32, so a negative one wraps: an extra of -1 is kept as
// 0xFFFFFFFF.
void COvRM5DeviceControl::WrapperPort::SetError(i32 kind, i32 location, i32 extra) {
    control.error_.Set(static_cast<u32>(kind), static_cast<u32>(location), static_cast<u32>(extra));
}

// Brings operations of different shapes under one function signature. What varies, such as the
// command or the member function, is a template argument, so a row needs just a position and a
// plain function pointer.
struct COvRM5DeviceControl::SpecialWrappers {
    using Call = bool (*)(COvRM5DeviceControl& control, DeviceValueRecord& record);
    struct Row {
        WrapperPosition position;
        Call call;
    };

    // For reads written against the port: they get this control's wrapperPort_, so their errors
    // end up in its carrier.
    template <bool (*Read)(WrapperDevicePort&, DeviceValueRecord&)>
    static bool Composite(COvRM5DeviceControl& c, DeviceValueRecord& r) {
        return Read(c.wrapperPort_, r);
    }
    // For operations that are a single IOvDevice method. CallDevice supplies the device for the
    // record's device id. The location passed on is this one line for every row that uses the
    // adapter, so it does not tell which operation failed.
    template <bool (IOvDevice::*Operation)(DeviceValueRecord&)>
    static bool Device(COvRM5DeviceControl& c, DeviceValueRecord& r) {
        return c.CallDevice(r.deviceId, __LINE__, [&](IOvDevice& d) { return (d.*Operation)(r); });
    }
    // Which is fixed at compile time, so each data read in the table gets a function of its own
    // that leads to the same ReadDeviceData.
    template <DeviceDataRead Which>
    static bool Data(COvRM5DeviceControl& c, DeviceValueRecord& r) {
        return c.ReadDeviceData(Which, &r);
    }
    template <CameraCommand Command>
    static bool Cmd(COvRM5DeviceControl& c, DeviceValueRecord& r) {
        return c.RunCameraCommand(Command, &r);
    }
    static bool Status(COvRM5DeviceControl& c, DeviceValueRecord& r) { return c.CheckDeviceStatus(&r); }
    static bool BufferSize(COvRM5DeviceControl& c, DeviceValueRecord& r) { return c.GetLiveViewBufferSize(&r); }

    // In position order.
    static constexpr Row kRows[] = {
        {WrapperPosition::GetExternalFlashStatus, &Composite<&GetExternalFlashStatus>},
        {WrapperPosition::GetLensStatus, &Composite<&GetLensStatus>},
        {WrapperPosition::GetLensType, &Device<&IOvDevice::GetLensType>},
        {WrapperPosition::GetFocalLength, &Composite<&GetFocalLength>},
        {WrapperPosition::GetLensMaxAperture, &Composite<&GetLensMaxAperture>},
        {WrapperPosition::CheckDeviceStatus, &Status},
        {WrapperPosition::GetExternalFlashSort, &Composite<&GetExternalFlashSort>},
        {WrapperPosition::GetExternalNewTypeFlashMode, &Composite<&GetExternalNewTypeFlashMode>},
        {WrapperPosition::GetImagetoneDataEx2, &Data<DeviceDataRead::ImagetoneDataEx2>},
        {WrapperPosition::SetImagetoneDataEx2, &Device<&IOvDevice::SetImagetoneDataEx2>},
        {WrapperPosition::GetQKHandles, &Data<DeviceDataRead::QKHandles>},
        {WrapperPosition::GetQKAttrDesc, &Data<DeviceDataRead::QKAttrDesc>},
        {WrapperPosition::GetQKAttrValue, &Data<DeviceDataRead::QKAttrValue>},
        {WrapperPosition::SetQKAttrValue, &Device<&IOvDevice::SetQKAttrValue>},
        {WrapperPosition::GetQKGroupAttrDesc, &Data<DeviceDataRead::QKGroupAttrDesc>},
        {WrapperPosition::GetQKGroupAttrValue, &Data<DeviceDataRead::QKGroupAttrValue>},
        {WrapperPosition::SetQKGroupAttrValue, &Device<&IOvDevice::SetQKGroupAttrValue>},
        {WrapperPosition::TestFlash, &Cmd<CameraCommand::TestFlash>},
        {WrapperPosition::DeleteMovieCustomImagetone, &Cmd<CameraCommand::DeleteMovieCustomImagetone>},
        {WrapperPosition::GetLiveViewBufferSize, &BufferSize},
        {WrapperPosition::GetManualSettingLensData, &Data<DeviceDataRead::ManualSettingLensData>},
        {WrapperPosition::ChangeMonitorOffStatus, &Cmd<CameraCommand::ChangeMonitorOffStatus>},
    };

    // A row inserted out of position order stops the build, so new rows have to go in at their
    // place.
    static_assert(RowsAscend<Row>(kRows));
    // Gives null for a position without a row, which CallWrapper tests before it makes the call.
    static const Row* Find(u16 position) { return FindWrapperRow<Row>(kRows, static_cast<WrapperPosition>(position)); }
};

bool COvRM5DeviceControl::CallWrapper(u16 position, DeviceValueRecord* record) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    if (const PropertyWrapperRow* row = FindPropertyWrapper(position)) {
        // A position found in the property table is settled here. If its kind is not Template it
        // is refused, and the special table is not tried.
        if (row->kind != WrapperKind::Template) return Fail(kOvErrorKind_BadValue, __LINE__);
        return RunPropertyWrapper(wrapperPort_, *row, *record);
    }
    // Null was ruled out at the top, so the adapters can take the record by reference.
    if (const SpecialWrappers::Row* special = SpecialWrappers::Find(position)) return special->call(*this, *record);
    return Fail(kOvErrorKind_BadValue, __LINE__);
}

// Runs the rows whose device id comes as an argument of its own. CallWrapper refuses these rows
// and this method refuses Template rows, so no row of the property table works through both.
bool COvRM5DeviceControl::CallWrapperForDevice(u16 position, i32 deviceId, DeviceValueRecord* record) {
    const PropertyWrapperRow* row = FindPropertyWrapper(position);
    // The row has to be tested for null before its kind is read, as an unknown position has no
    // row.
    if (record == nullptr || row == nullptr || row->kind != WrapperKind::IdArgument)
        return Fail(kOvErrorKind_BadValue, __LINE__);
    return RunPropertyWrapper(wrapperPort_, *row, deviceId, *record);
}

// Serves the four white balance preset name positions, which take a preset number besides the
// record. The number is handed on to AccessPresetName unchanged.
bool COvRM5DeviceControl::CallPresetWrapper(u16 position, DeviceValueRecord* record, u32 preset) {
    struct Selector {
        WrapperPosition position;
        PresetFamily family;
        WrapperDirection direction;
    };
    // Each position stands for one pair of family and direction. GetMovieWBPresetName, for
    // example, matches the last row and so becomes a Get on the Movie family.
    static constexpr Selector kSelectors[] = {
        {WrapperPosition::SetWBPresetName, PresetFamily::Still, WrapperDirection::Set},
        {WrapperPosition::GetWBPresetName, PresetFamily::Still, WrapperDirection::Get},
        {WrapperPosition::SetMovieWBPresetName, PresetFamily::Movie, WrapperDirection::Set},
        {WrapperPosition::GetMovieWBPresetName, PresetFamily::Movie, WrapperDirection::Get},
    };
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    for (const Selector& s : kSelectors) {
        if (static_cast<u16>(s.position) == position)
            return AccessPresetName(wrapperPort_, s.family, s.direction, *record, preset);
    }
    // An unknown position gives the same error kind as a null record; only the location tells the
    // two apart.
    return Fail(kOvErrorKind_BadValue, __LINE__);
}

}  // namespace ov

/*
 * Holds one date-time record and exchanges it whole with the host, going to the device on each
 * accepted get or set. GetDate, GetTime, SetDate and SetTime work on the stored record alone and
 * never reach the device. They count months from 1, while the record counts from 0.
 */
#include "framework/capability/COvCapDateTimeBasic.h"

#include "framework/capability/HostData.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

namespace {

constexpr u32 kDateTime = DataTypeBits(kOvTARNDataType_DateTimePtr);
constexpr CapCommandRule kDateTimeRules[] = {
    {kOvTARNCommand_CapSet, kDateTime},
    {kOvTARNCommand_CapGet, kDateTime},
};

// The day limit is 31 whatever the month, and the year is not tested. Month 12 is refused because
// December is 11 here.
bool FieldsInRange(const TARNDateTimeRecord& r) {
    return r.month <= 11 && r.day >= 1 && r.day <= 31 && r.hour <= 23 && r.minute <= 59 && r.second <= 59;
}

}  // namespace

i32 COvCapDateTimeBasic::QueryInterface(u32 iid, void** out) {
    static constexpr InterfaceRow<COvCapDateTimeBasic> kAnswers[] = {
        {kOvIID_TransDateTime, Self<IOvTransDateTime>},
        {kOvIID_DeviceValue, Self<IOvDeviceValue>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out, [&] { return COvCapBase::QueryInterface(iid, out); });
}

u32 COvCapDateTimeBasic::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kDateTimeRules, command, dataType, data, /*dataTypeFirst=*/true)) return kOvStep_Failed;
    if (command == kOvTARNCommand_CapGet) {
        // When the read fails but ToleratedStep answers done, the host still gets the record as it
        // is stored.
        if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
        WriteHost(data, value_);
        return kOvStep_Done;
    }
    const TARNDateTimeRecord wanted = ReadHost<TARNDateTimeRecord>(data);
    if (!FieldsInRange(wanted)) return Fail(kOvErrorKind_BadValue);
    const TARNDateTimeRecord old = value_;
    // WriteToDevice takes no argument, so the wanted record must be in value_ before the call. The
    // old one is put back on failure, even when the failure is then tolerated.
    value_ = wanted;
    if (WriteToDevice()) return kOvStep_Done;
    value_ = old;
    return ToleratedStep();
}

void COvCapDateTimeBasic::GetDate(u16* year, u16* month, u16* day) {
    if (year != nullptr) *year = value_.year;
    // A stored 0 comes out as 1. Callers may pass null for parts they don't want.
    if (month != nullptr) *month = static_cast<u16>(value_.month + 1);
    if (day != nullptr) *day = value_.day;
}

void COvCapDateTimeBasic::GetTime(u16* hour, u16* minute, u16* second) {
    if (hour != nullptr) *hour = value_.hour;
    if (minute != nullptr) *minute = value_.minute;
    if (second != nullptr) *second = value_.second;
}

void COvCapDateTimeBasic::SetDate(u16 year, u16 month, u16 day) {
    value_.year = year;
    // Zero is tested first because month - 1 would be -1 and turn into 65535 as a u16. So 1 gives
    // 0, and 12 and 13 both give 11.
    value_.month = static_cast<u16>(month == 0 ? 0 : (month > 12 ? 11 : month - 1));
    value_.day = static_cast<u16>(day == 0 ? 1 : (day > 31 ? 31 : day));
}

void COvCapDateTimeBasic::SetTime(u16 hour, u16 minute, u16 second) {
    value_.hour = hour > 23 ? 23 : hour;
    value_.minute = minute > 59 ? 59 : minute;
    value_.second = second > 59 ? 59 : second;
}

}  // namespace ov

/*
 * Answers set, get and default commands for a double, checking each against the rule table first.
 * Sets and gets go through the inherited device helpers; the default comes straight from memory.
 */
#include "framework/capability/COvCapFloat.h"

#include "framework/capability/HostData.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

// With no by-value type in the table, data can be read as a pointer in every branch below.
constexpr u32 kFloat = DataTypeBits(kOvTARNDataType_FloatPtr);
constexpr CapCommandRule kFloatRules[] = {
    {kOvTARNCommand_CapSet, kFloat},
    {kOvTARNCommand_CapGet, kFloat},
    {kOvTARNCommand_CapGetDefault, kFloat},
};

}  // namespace

i32 COvCapFloat::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_TransFloat) return Answer(static_cast<IOvTransFloat*>(this), out);
    return COvValueCap::QueryInterface(iid, out);
}

u32 COvCapFloat::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kFloatRules, command, dataType, data)) return kOvStep_Failed;
    switch (command) {
    case kOvTARNCommand_CapSet:
        // No range is applied to the number here.
        return SetThroughDevice(current_, ReadHost<double>(data));
    case kOvTARNCommand_CapGet:
        return GetThroughDevice(current_, [&] { WriteHost<double>(data, current_); });
    default:
        WriteHost<double>(data, default_);
        return kOvStep_Done;
    }
}

}  // namespace ov

/*
 * Serves a one-byte boolean to the host and stores it in serialized records. Operation first
 * checks the command and data type against the rule table, then passes current_ to the inherited
 * device helpers, with either the wanted value or a lambda that writes the answer. Load and Save
 * move the same current_ through a record. The template bodies live here and are instantiated at
 * the end for the two interfaces.
 */
#include "framework/capability/COvCapBoolean.h"

#include "framework/capability/HostData.h"
#include "framework/capability/SerializedValue.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

namespace {

// A set takes the byte itself or a pointer to it; both gets need a pointer because they write
// through it.
constexpr CapCommandRule kBooleanRules[] = {
    {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Boolean, kOvTARNDataType_BooleanPtr)},
    {kOvTARNCommand_CapGet, DataTypeBits(kOvTARNDataType_BooleanPtr)},
    {kOvTARNCommand_CapGetDefault, DataTypeBits(kOvTARNDataType_BooleanPtr)},
};

}  // namespace

// The header spells these ids as literals in its template arguments, so the build stops here if
// the named constants ever differ from them.
static_assert(kOvIID_TransBoolean == 0x1A && kOvIID_TransBooleanEx == 0x82);

template <class Trans, u32 TransIid>
i32 COvCapBooleanBase<Trans, TransIid>::QueryInterface(u32 iid, void** out) {
    static constexpr InterfaceRow<COvCapBooleanBase> kAnswers[] = {
        {TransIid, Self<Trans>},
        {kOvIID_Serialize, Self<IOvSerialize>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out, [&] { return COvValueCap::QueryInterface(iid, out); });
}

template <class Trans, u32 TransIid>
u32 COvCapBooleanBase<Trans, TransIid>::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kBooleanRules, command, dataType, data)) return kOvStep_Failed;
    switch (command) {
    case kOvTARNCommand_CapSet: {
        // The byte is reduced to 0 or 1 before it is stored, so a host byte of 255 is kept as 0.
        const u8 byte = dataType == kOvTARNDataType_Boolean ? HostByte(data) : ReadHost<u8>(data);
        return SetThroughDevice(current_, static_cast<u8>(byte == 1 ? 1 : 0));
    }
    case kOvTARNCommand_CapGet:
        return GetThroughDevice(current_, [&] { WriteHost<u8>(data, current_); });
    default:
        // Only CapGetDefault is left once the table has passed the command; it answers from
        // default_ without a device read.
        WriteHost<u8>(data, default_);
        return kOvStep_Done;
    }
}

template <class Trans, u32 TransIid>
bool COvCapBooleanBase<Trans, TransIid>::Load(const SerializedValueRecord* record, u32 size) {
    SerialValue value;
    if (!DecodeSerialized(record, size, kOvSerializedSize_U32, kOvSerializeKind_Boolean, &value)) {
        Fail(kOvErrorKind_BadValue);
        return false;
    }
    // The record's own value is compared, so 2 over false stores false again and writes.
    if (value.u == current_) return true;
    // Only 1 loads as true: a record holding 2 over a current 1 differs from it and stores 0.
    return CommitLoaded([&] { current_ = value.u == 1 ? 1 : 0; });
}

template <class Trans, u32 TransIid>
bool COvCapBooleanBase<Trans, TransIid>::Save(SerializedValueRecord* out, u32 size) {
    if (!EncodeSerialized(out, size, kOvSerializedSize_U32, kOvSerializeKind_Boolean, SerialValue{current_, 0.0})) {
        Fail(kOvErrorKind_BadValue);
        return false;
    }
    return true;
}

// These match the extern template lines in the header; a further interface needs a line in both
// places.
template class COvCapBooleanBase<IOvTransBoolean, 0x1A>;
template class COvCapBooleanBase<IOvTransBooleanEx, 0x82>;

}  // namespace ov

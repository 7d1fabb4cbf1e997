/*
 * Gives signed and unsigned 32-bit capabilities one shared body, with a small traits type choosing
 * the host data types for each. Operation checks the rules, then sets or gets through the device
 * helpers, or answers the stored default. Only the unsigned class adds Load and Save, which reach
 * the value through Current and SetCurrent.
 */
#include "framework/capability/COvCapInteger.h"

#include "framework/capability/HostData.h"
#include "framework/capability/SerializedValue.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

// Left undefined, so a value type other than the two below does not compile.
template <class T>
struct IntegerTypes;
template <>
struct IntegerTypes<i32> {
    static constexpr u32 kValue = kOvTARNDataType_Integer;
    static constexpr u32 kPointer = kOvTARNDataType_IntegerPtr;
};
template <>
struct IntegerTypes<u32> {
    static constexpr u32 kValue = kOvTARNDataType_Unsigned;
    static constexpr u32 kPointer = kOvTARNDataType_UnsignedPtr;
};

// One table per value type: a signed capability refuses the unsigned data types, and the reverse.
template <class T>
constexpr CapCommandRule kIntegerRules[] = {
    {kOvTARNCommand_CapSet, DataTypeBits(IntegerTypes<T>::kValue, IntegerTypes<T>::kPointer)},
    {kOvTARNCommand_CapGet, DataTypeBits(IntegerTypes<T>::kPointer)},
    {kOvTARNCommand_CapGetDefault, DataTypeBits(IntegerTypes<T>::kPointer)},
};

}  // namespace

template <class T>
i32 COvCapIntegerFamily<T>::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_TransInteger) return Answer(static_cast<IOvTransInteger*>(this), out);
    return COvValueCap::QueryInterface(iid, out);
}

template <class T>
u32 COvCapIntegerFamily<T>::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kIntegerRules<T>, command, dataType, data)) return kOvStep_Failed;
    switch (command) {
    case kOvTARNCommand_CapSet: {
        // A value passed directly arrives as 32 unsigned bits, and the cast restores the sign:
        // 0xFFFFFFFB becomes -5 for i32.
        const T value = dataType == IntegerTypes<T>::kValue ? static_cast<T>(HostU32(data)) : ReadHost<T>(data);
        return SetThroughDevice(current_, value);
    }
    case kOvTARNCommand_CapGet:
        return GetThroughDevice(current_, [&] { WriteHost<T>(data, current_); });
    default:
        WriteHost<T>(data, default_);
        return kOvStep_Done;
    }
}

// The header declares both as extern templates, so their code has to be produced here.
template class COvCapIntegerFamily<i32>;
template class COvCapIntegerFamily<u32>;

i32 COvCapUnsignedInteger::QueryInterface(u32 iid, void** out) {
    return COvCapIntegerFamily<u32>::QueryInterface(iid, out);
}

bool COvCapUnsignedInteger::Load(const SerializedValueRecord* record, u32 size) {
    SerialValue value;
    if (!DecodeSerialized(record, size, kOvSerializedSize_U32, kOvSerializeKind_Unsigned, &value)) {
        Fail(kOvErrorKind_BadValue);
        return false;
    }
    // An equal value ends here as a success, without going through CommitLoaded.
    if (value.u == Current()) return true;
    return CommitLoaded([&] { SetCurrent(value.u); });
}

bool COvCapUnsignedInteger::Save(SerializedValueRecord* out, u32 size) {
    // The whole u32 range is passed on unchanged; the 0.0 only fills the other member of
    // SerialValue.
    if (!EncodeSerialized(out, size, kOvSerializedSize_U32, kOvSerializeKind_Unsigned, SerialValue{Current(), 0.0})) {
        Fail(kOvErrorKind_BadValue);
        return false;
    }
    return true;
}

}  // namespace ov

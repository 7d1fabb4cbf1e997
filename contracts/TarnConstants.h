#pragma once
// Numbers that a host and the module share at TARNEntryPoint: object types, commands, data types,
// capability types and operation bits, and the small families that go with the host records.
#include <cstdint>

namespace ov {

// TARNObjectRecord::objectType
inline constexpr std::uint32_t kOvTARNObjectType_Module = 1;
inline constexpr std::uint32_t kOvTARNObjectType_Source = 2;
inline constexpr std::uint32_t kOvTARNObjectType_Item = 3;
inline constexpr std::uint32_t kOvTARNObjectType_DataObject = 4;

// The command argument of TARNEntryPoint.
inline constexpr std::uint32_t kOvTARNCommand_Async = 0;
inline constexpr std::uint32_t kOvTARNCommand_Open = 1;
inline constexpr std::uint32_t kOvTARNCommand_Close = 2;
inline constexpr std::uint32_t kOvTARNCommand_GetCapCount = 3;
inline constexpr std::uint32_t kOvTARNCommand_GetCapInfo = 4;
inline constexpr std::uint32_t kOvTARNCommand_CapStart = 5;
inline constexpr std::uint32_t kOvTARNCommand_CapSet = 6;
inline constexpr std::uint32_t kOvTARNCommand_CapGet = 7;
inline constexpr std::uint32_t kOvTARNCommand_CapGetDefault = 8;
inline constexpr std::uint32_t kOvTARNCommand_CapGetArray = 9;
inline constexpr std::uint32_t kOvTARNCommand_Mark = 10;
inline constexpr std::uint32_t kOvTARNCommand_AbortToMark = 11;
inline constexpr std::uint32_t kOvTARNCommand_Abort = 12;
inline constexpr std::uint32_t kOvTARNCommand_EnumChildren = 13;
inline constexpr std::uint32_t kOvTARNCommand_GetParent = 14;
inline constexpr std::uint32_t kOvTARNCommand_Last = kOvTARNCommand_GetParent;

// The data-type argument: what the 8-byte data argument holds. 10 is accepted by no capability.
inline constexpr std::uint32_t kOvTARNDataType_Null = 0;
inline constexpr std::uint32_t kOvTARNDataType_Boolean = 1;
inline constexpr std::uint32_t kOvTARNDataType_Integer = 2;
inline constexpr std::uint32_t kOvTARNDataType_Unsigned = 3;
inline constexpr std::uint32_t kOvTARNDataType_BooleanPtr = 4;
inline constexpr std::uint32_t kOvTARNDataType_IntegerPtr = 5;
inline constexpr std::uint32_t kOvTARNDataType_UnsignedPtr = 6;
inline constexpr std::uint32_t kOvTARNDataType_FloatPtr = 7;
inline constexpr std::uint32_t kOvTARNDataType_PointPtr = 8;
inline constexpr std::uint32_t kOvTARNDataType_SizePtr = 9;
inline constexpr std::uint32_t kOvTARNDataType_StringPtr = 11;
inline constexpr std::uint32_t kOvTARNDataType_DateTimePtr = 12;
inline constexpr std::uint32_t kOvTARNDataType_CallbackPtr = 13;
inline constexpr std::uint32_t kOvTARNDataType_RangePtr = 14;
inline constexpr std::uint32_t kOvTARNDataType_ArrayPtr = 15;
inline constexpr std::uint32_t kOvTARNDataType_EnumPtr = 16;
inline constexpr std::uint32_t kOvTARNDataType_ObjectPtr = 17;
inline constexpr std::uint32_t kOvTARNDataType_CapInfoPtr = 18;
inline constexpr std::uint32_t kOvTARNDataType_GenericPtr = 19;

// TARNCapInfoRecord::capType. No capability answers 7.
inline constexpr std::uint32_t kOvTARNCapType_Process = 0;
inline constexpr std::uint32_t kOvTARNCapType_Boolean = 1;
inline constexpr std::uint32_t kOvTARNCapType_Integer = 2;
inline constexpr std::uint32_t kOvTARNCapType_Unsigned = 3;
inline constexpr std::uint32_t kOvTARNCapType_Float = 4;
inline constexpr std::uint32_t kOvTARNCapType_Point = 5;
inline constexpr std::uint32_t kOvTARNCapType_Size = 6;
inline constexpr std::uint32_t kOvTARNCapType_String = 8;
inline constexpr std::uint32_t kOvTARNCapType_DateTime = 9;
inline constexpr std::uint32_t kOvTARNCapType_Callback = 10;
inline constexpr std::uint32_t kOvTARNCapType_Array = 11;
inline constexpr std::uint32_t kOvTARNCapType_Enum = 12;
inline constexpr std::uint32_t kOvTARNCapType_Range = 13;
inline constexpr std::uint32_t kOvTARNCapType_Generic = 14;

// The data type a host passes with a capability of each type, by type: the pointer to its value record
// (none for a process capability, whose commands carry no value, and for 7, which is no type).
inline constexpr std::uint32_t kOvTARNCapTypeDataTypes[] = {
    kOvTARNDataType_Null,         // Process
    kOvTARNDataType_BooleanPtr,   // Boolean
    kOvTARNDataType_IntegerPtr,   // Integer
    kOvTARNDataType_UnsignedPtr,  // Unsigned
    kOvTARNDataType_FloatPtr,     // Float
    kOvTARNDataType_PointPtr,     // Point
    kOvTARNDataType_SizePtr,      // Size
    kOvTARNDataType_Null,         // 7: no type
    kOvTARNDataType_StringPtr,    // String
    kOvTARNDataType_DateTimePtr,  // DateTime
    kOvTARNDataType_CallbackPtr,  // Callback
    kOvTARNDataType_ArrayPtr,     // Array
    kOvTARNDataType_EnumPtr,      // Enum
    kOvTARNDataType_RangePtr,     // Range
    kOvTARNDataType_GenericPtr,   // Generic
};
inline constexpr std::uint32_t DataTypeOfCapType(std::uint32_t capType) {
    return capType < sizeof kOvTARNCapTypeDataTypes / sizeof kOvTARNCapTypeDataTypes[0]
               ? kOvTARNCapTypeDataTypes[capType]
               : kOvTARNDataType_Null;
}
static_assert(DataTypeOfCapType(kOvTARNCapType_Generic) == kOvTARNDataType_GenericPtr);
static_assert(DataTypeOfCapType(kOvTARNCapType_String) == kOvTARNDataType_StringPtr);

// Bits of TARNCapInfoRecord::operations, each permitting one capability command.
inline constexpr std::uint32_t kOvTARNCapOperation_Start = 0x01;       // CapStart
inline constexpr std::uint32_t kOvTARNCapOperation_Get = 0x02;         // CapGet
inline constexpr std::uint32_t kOvTARNCapOperation_Set = 0x04;         // CapSet
inline constexpr std::uint32_t kOvTARNCapOperation_GetArray = 0x08;    // CapGetArray
inline constexpr std::uint32_t kOvTARNCapOperation_GetDefault = 0x10;  // CapGetDefault

// TARNEnumRecord::elementKind
inline constexpr std::uint32_t kOvTARNEnumElement_Unsigned = 2;    // u32 values, element size 4
inline constexpr std::uint32_t kOvTARNEnumElement_PackedText = 7;  // NUL-terminated texts, element size 1

// TARNArrayRecord::elementKind as the module fills it.
inline constexpr std::uint32_t kOvTARNArrayElement_Byte = 2;
inline constexpr std::uint32_t kOvTARNArrayElement_Text = 8;  // fixed-size text entries

// TARNUIRequestRecord::kind
inline constexpr std::uint32_t kOvTARNUIRequestKind_OK = 0;
inline constexpr std::uint32_t kOvTARNUIRequestKind_OKCancel = 1;
inline constexpr std::uint32_t kOvTARNUIRequestKind_YesNo = 2;
inline constexpr std::uint32_t kOvTARNUIRequestKind_YesNoCancel = 3;

// TARNUIRequestRecord::defaultAnswer and the answer of a TARNUIRequestProc.
inline constexpr std::uint32_t kOvTARNUIRequestAnswer_None = 0;
inline constexpr std::uint32_t kOvTARNUIRequestAnswer_OK = 1;
inline constexpr std::uint32_t kOvTARNUIRequestAnswer_Cancel = 2;
inline constexpr std::uint32_t kOvTARNUIRequestAnswer_Yes = 3;
inline constexpr std::uint32_t kOvTARNUIRequestAnswer_No = 4;

// TARNDataInfoRecord::dataKind. The acquire commands put 1 (image) or 8 (thumbnail) there; the data
// procedure of an image object then writes its own kind, 17.
inline constexpr std::uint32_t kOvTARNDataKind_AcquiredImage = 1;
inline constexpr std::uint32_t kOvTARNDataKind_Thumbnail = 8;
inline constexpr std::uint32_t kOvTARNDataKind_ImageData = 17;

}  // namespace ov

#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Object kinds held by IOvIDControl.
constexpr u32 kOvObjectKind_Module = 0;
constexpr u32 kOvObjectKind_Source = 1;
constexpr u32 kOvObjectKind_Item = 2;
constexpr u32 kOvObjectKind_Image = 3;
constexpr u32 kOvObjectKind_Thumbnail = 4;
constexpr u32 kOvObjectKind_Video = 6;

// Interface 0x1015: the identity of an object.
struct IOvIDControl : IOvUnknown {
    virtual u32 GetModuleId() = 0;
    virtual u32 GetSourceId() = 0;
    virtual u32 GetThirdId() = 0;
    virtual u32 GetItemId() = 0;
    virtual u32 GetDataObjectId() = 0;
    virtual u32 GetKind() = 0;
    virtual void SetModuleId(u32 id) = 0;
    virtual void SetSourceId(u32 id) = 0;
    virtual void SetThirdId(u32 id) = 0;
    virtual void SetItemId(u32 id) = 0;
    virtual void SetDataObjectId(u32 id) = 0;
    virtual void SetKind(u32 kind) = 0;
    // Copies all six values from the other object's IOvIDControl; kind 5 and false when it has none.
    virtual bool CopyFrom(IOvUnknown* other) = 0;
};

}  // namespace ov

#pragma once
// The value interfaces: a capability's value in memory, for sibling capabilities and derived classes.
// None of them touches the camera; the setters notify the capability's observers.
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 0x10 (integers, unsigned integers and enumerations).
struct IOvTransInteger : IOvUnknown {
    virtual i32 GetValue() = 0;
    virtual bool SetValue(i32 value) = 0;
    virtual i32 GetDefault() = 0;
};

// Interface 0x11.
struct IOvTransPoint : IOvUnknown {
    virtual void GetValue(i32* x, i32* y) = 0;
    virtual void SetValue(i32 x, i32 y) = 0;
};

// Interface 0x13 (floats and ranges).
struct IOvTransFloat : IOvUnknown {
    virtual double GetValue() = 0;
    // Takes a value in the camera's own unit; the base answers true and does nothing.
    virtual bool UpdateFromDevice(i32 raw) = 0;
    virtual bool SetValue(double value) = 0;
};

// Interface 0x19. Lengths count characters without the NUL.
struct IOvTransString : IOvUnknown {
    virtual bool SetValue(const char* text) = 0;
    // Null buffer: writes the length. Else *length below the text's length fails with kind 4;
    // otherwise the text and its NUL are copied (the buffer holds *length + 1 bytes).
    virtual bool GetValue(char* buffer, u32* length) = 0;
};

// Interface 0x1A.
struct IOvTransBoolean : IOvUnknown {
    virtual bool GetValue() = 0;
    virtual bool SetValue(bool value) = 0;
};

// Interface 0x82: also answers as IOvTransBoolean.
struct IOvTransBooleanEx : IOvTransBoolean {
    // The camera's own flag kept beside the effective value.
    virtual bool GetRawValue() = 0;
};

// Interface 0x24. Months are 1-based here, 0-based in the stored record.
struct IOvTransDateTime : IOvUnknown {
    virtual void GetDate(u16* year, u16* month, u16* day) = 0;
    virtual void GetTime(u16* hour, u16* minute, u16* second) = 0;
    virtual void SetDate(u16 year, u16 month, u16 day) = 0;
    virtual void SetTime(u16 hour, u16 minute, u16 second) = 0;
};

}  // namespace ov

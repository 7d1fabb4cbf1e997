#pragma once
// The pushed-value entry of each value family, routed to one hook (TakePushed) that the property
// class implements: IOvTransInteger::SetValue for integers and enumerations, IOvTransBoolean::SetValue
// for booleans, IOvTransFloat::UpdateFromDevice for ranges and floats. Families without one (texts)
// keep theirs. The integer entry also carries the cached-value getter.
#include <concepts>

#include "framework/capability/COvCapBoolean.h"
#include "framework/capability/COvCapEnum.h"
#include "framework/capability/COvCapFloat.h"
#include "framework/capability/COvCapInteger.h"
#include "framework/capability/COvCapPoint.h"
#include "framework/capability/COvCapRange.h"
#include "framework/capability/COvCapString.h"

namespace ov {

template <class Family>
class PushedEntry : public Family {
protected:
    virtual bool TakePushed(i32) { return true; }
    virtual bool ReportsCachedValue() const { return false; }
    virtual u32 CachedValue() const { return 0; }
};

template <class Family>
requires std::derived_from<Family, IOvTransInteger>
class PushedEntry<Family> : public Family {
public:
    bool SetValue(i32 value) override { return TakePushed(value); }
    i32 GetValue() override { return ReportsCachedValue() ? static_cast<i32>(CachedValue()) : Family::GetValue(); }

protected:
    virtual bool TakePushed(i32 value) = 0;
    // The family's own store-and-notify.
    bool StorePushed(i32 value) { return Family::SetValue(value); }
    virtual bool ReportsCachedValue() const = 0;
    virtual u32 CachedValue() const = 0;
};

template <class Family>
requires std::derived_from<Family, IOvTransBoolean>
class PushedEntry<Family> : public Family {
public:
    bool SetValue(bool value) override { return TakePushed(value ? 1 : 0); }

protected:
    virtual bool TakePushed(i32 value) = 0;
    bool StorePushed(i32 value) { return Family::SetValue(value == 1); }
    virtual bool ReportsCachedValue() const { return false; }
    virtual u32 CachedValue() const { return 0; }
};

template <class Family>
requires std::derived_from<Family, IOvTransFloat>
class PushedEntry<Family> : public Family {
public:
    bool UpdateFromDevice(i32 raw) override { return TakePushed(raw); }

protected:
    virtual bool TakePushed(i32 raw) = 0;
    virtual bool ReportsCachedValue() const { return false; }
    virtual u32 CachedValue() const { return 0; }
};

}  // namespace ov

// Each family made concrete for the tests, with its protected setters opened up.
#pragma once

#include "CapabilityTestKit.h"
#include "framework/capability/COvCapArray.h"
#include "framework/capability/COvCapBoolean.h"
#include "framework/capability/COvCapDateTimeBasic.h"
#include "framework/capability/COvCapEnum.h"
#include "framework/capability/COvCapFloat.h"
#include "framework/capability/COvCapInteger.h"
#include "framework/capability/COvCapPoint.h"
#include "framework/capability/COvCapProcess.h"
#include "framework/capability/COvCapRange.h"
#include "framework/capability/COvCapString.h"

namespace ov::captest {

// A start-only class has no device hooks and no observers.
class FakeProcess : public COvCapProcess {
public:
    // Does its own live counting because it derives straight from the capability class and not
    // from Faked.
    FakeProcess() { ++g_live; }
    ~FakeProcess() override { --g_live; }
    bool Initialize() override { return true; }
    // Finishes at once, so a command on this class never waits for a later Poll.
    u32 Operation(u32, u32, TARNData, OvTask*) override { return kOvStep_Done; }
};

class FakeBoolean : public Faked<COvCapBoolean> {
public:
    using COvCapBooleanBase::SetCurrent;
    using COvCapBooleanBase::SetDefault;
};

// SetCurrent comes from the base shared with FakeBoolean, while SetRawValue belongs to the
// extended class.
class FakeBooleanEx : public Faked<COvCapBooleanEx> {
public:
    using COvCapBooleanBase::SetCurrent;
    using COvCapBooleanEx::SetRawValue;
};

class FakeInteger : public Faked<COvCapInteger> {
public:
    using COvCapIntegerFamily::SetCurrent;
    using COvCapIntegerFamily::SetDefault;
};

class FakeUnsigned : public Faked<COvCapUnsignedInteger> {
public:
    using COvCapIntegerFamily::SetCurrent;
    using COvCapIntegerFamily::SetDefault;
};

class FakeFloat : public Faked<COvCapFloat> {
public:
    using COvCapFloat::SetCurrent;
    using COvCapFloat::SetDefault;
};

class FakePoint : public Faked<COvCapPoint> {
public:
    using COvCapPoint::SetCurrent;
};

class FakeString : public Faked<COvCapString> {
public:
    using COvCapString::StoreText;
};

class FakeDateTime : public Faked<COvCapDateTimeBasic> {
public:
    using COvCapDateTimeBasic::Value;
};

// Values hands out the list itself, so tests assign to it directly; indexes are set separately and
// must suit the new list.
class FakeEnumU32 : public Faked<COvCapEnumUnsignedLong> {
public:
    using COvCapEnumBase::SetCurrentIndex;
    using COvCapEnumBase::SetDefaultIndex;
    using COvCapEnumUnsignedLong::Values;
};

// An entry pairs a value with a text id, as in {1, 19803} for "On".
class FakeEnumText : public Faked<COvCapEnumPackedStringEx> {
public:
    using COvCapEnumBase::SetCurrentIndex;
    using COvCapEnumBase::SetDefaultIndex;
    using COvCapEnumPackedString::Entries;
};

// TransferBuffer is null outside a running operation, so tests look at it from the device's read
// and write hooks.
class FakeArray : public Faked<COvCapArray> {
public:
    using COvCapArray::SetHeader;
    using COvCapArray::TransferBuffer;
};

// SetCurrent and SetDefault take values outside the limits unchanged, which lets tests check how a
// get reports them. A step count of 0 in SetLimits makes the range continuous.
class FakeRange : public Faked<COvCapRange> {
public:
    using COvCapRange::SetCurrent;
    using COvCapRange::SetDefault;
    using COvCapRange::SetLimits;
};

}  // namespace ov::captest

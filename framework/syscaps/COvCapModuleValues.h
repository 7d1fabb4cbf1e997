#pragma once
// The module's fixed values: Name (9), ModuleType (54) and Version (58). Initialize sets the
// description and the value; the value classes answer CapGet, and their device hooks read nothing.
#include "framework/capability/COvCapInteger.h"
#include "framework/capability/COvCapString.h"
#include "framework/syscaps/SystemCapTable.h"

namespace ov {

// Class 0x5009: a Name capability with no text of its own (creatable only).
class COvCapName : public COvCapString {
public:
    COvCapName() = default;
    bool Initialize() override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }

protected:
    ~COvCapName() override = default;
};

// Class 0x5109: the module's name; a module other than the first hands in its own (a constant).
class COvCapModuleName final : public COvCapName {
public:
    COvCapModuleName() = default;
    explicit COvCapModuleName(const char* name) : name_(name) {}
    bool Initialize() override;

private:
    ~COvCapModuleName() override = default;

    const char* name_ = kOvModuleName;
};

// An unsigned capability with a constant value, described by one row of SystemCapTable.
class COvCapFixedUnsigned : public COvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }

protected:
    COvCapFixedUnsigned(const SystemCapSpec& spec, u32 value) : spec_(spec), value_(value) {}
    ~COvCapFixedUnsigned() override = default;

private:
    const SystemCapSpec& spec_;
    u32 value_;
};

// Class 0x5135.
class COvCapModuleType final : public COvCapFixedUnsigned {
public:
    COvCapModuleType() : COvCapFixedUnsigned(kSpecModuleType, kOvModuleType) {}

private:
    ~COvCapModuleType() override = default;
};

// Class 0x5139.
class COvCapVersion final : public COvCapFixedUnsigned {
public:
    COvCapVersion() : COvCapFixedUnsigned(kSpecVersion, kOvModuleVersion) {}

private:
    ~COvCapVersion() override = default;
};

}  // namespace ov

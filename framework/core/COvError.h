#pragma once
// Error carrier. Embedded in an object it forwards QueryInterface, AddRef and Release to its owner,
// so interface 1 of any interface of the object is this carrier. Made on its own (no owner) it
// answers 0 and 1 itself, does not count, and belongs to whoever made it.
#include "framework/core/ErrorRecord.h"
#include "framework/interfaces/IOvError.h"

namespace ov {

class COvError final : public IOvError {
public:
    explicit COvError(IOvUnknown* owner = nullptr) : owner_(owner) {}
    COvError(const COvError&) = delete;
    COvError& operator=(const COvError&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override;
    i32 Release() override;

    void CopyFrom(IOvUnknown* source) override;
    void Set(u32 kind, u32 location, u32 extra) override;
    void Get(u32* kind, u32* location, u32* extra) override;
    u32 GetCode() override { return record_.kind; }

    void Set(u32 kind, u32 location) { Set(kind, location, 0); }
    const ErrorRecord& Record() const { return record_; }

private:
    IOvUnknown* owner_;
    ErrorRecord record_;
};

}  // namespace ov

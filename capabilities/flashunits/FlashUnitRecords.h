#pragma once
// The wireless flash units as records: the handles of a group, the attribute descriptors and values
// of a unit or a group, and the test firing. Variable data travels in two calls: a query that the
// camera answers (its bytes kept here) and a data call that hands the kept bytes to the host.
#include <vector>

#include "capabilities/skeleton/COvHostRecordCap.h"

namespace ov {

// The unit handles of one group (or all).
class COvCapGetQKHandles final : public COvHostRecordCap {
public:
    using COvHostRecordCap::COvHostRecordCap;

    bool ReadFromDevice() override;

private:
    bool QueryHandles(TARNQKHandlesRecord& record);
    void DropCache() override { handles_.clear(); }

    u32 group_ = 0;
    std::vector<u32> handles_;
};

// How an attribute record class sizes the camera's answer and which targets and attributes it takes.
struct QKAttrShape {
    u32 capabilityId;
    bool groups;           // targets are group bits, attributes the group ones
    u32 entries;           // one target
    u32 allEntries;        // target 0
    u32 entrySize;         // one attribute
    u32 allEntrySize;      // attribute 0
};

// Descriptors and values of units and of groups: one body, the shapes above.
class COvCapQKAttrRecord final : public COvHostRecordCap {
public:
    explicit COvCapQKAttrRecord(const PropertyClassDescriptor& descriptor);

    bool ReadFromDevice() override;
    bool WriteToDevice() override;

private:
    bool QueryData(TARNQKAttrRecord& record);
    void DropCache() override;

    const QKAttrShape* shape_;
    u32 target_ = 0;
    u32 attribute_ = 0;
    bool cached_ = false;  // a query answered since the last Initialize
    std::vector<u8> cache_;
};

// Fires the flash units for a test: Start with the host's two parameters; not while spot white
// balance is measured.
class COvCapTestFlash final : public COvHostRecordCap {
public:
    explicit COvCapTestFlash(const PropertyClassDescriptor& descriptor)
        : COvHostRecordCap(descriptor, sizeof(TARNTestFlashRecord), false) {}

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool GetData(void*, u32*) override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov

#pragma once
// A record class that trades a small host-owned record (data type 19) pointing to a host buffer:
// the host's record is stored and its observers told (SetData), a get reads the camera into the
// host's buffer and hands the record back, a set writes it and restores the old record when the
// camera refuses. Classes supply ReadFromDevice and WriteToDevice and read the stored record.
#include <array>
#include <cstring>

#include "capabilities/skeleton/COvPropertyRecord.h"
#include "framework/capability/COvIDObserverSubject.h"
#include "framework/interfaces/IOvDeviceValue.h"
#include "framework/interfaces/IOvTransGeneric.h"

namespace ov {

class COvHostRecordCap : public COvPropertyRecord, public IOvTransGeneric, public IOvDeviceValue {
public:
    static constexpr u32 kRecordBytes = 24;

    // A class without a camera read of its own (the test firing) answers no interface 12.
    COvHostRecordCap(const PropertyClassDescriptor& descriptor, u32 recordBytes = kRecordBytes,
                     bool deviceValue = true)
        : COvPropertyRecord(descriptor), recordBytes_(recordBytes), deviceValue_(deviceValue) {}

    // 8 the observer subject, 12 the device value, 128 the record; then the record base.
    OV_CAP_FORWARD_UNKNOWN(COvPropertyRecord)

    bool Initialize() override;
    void Terminate() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    bool SetData(const void* data) override;
    bool GetData(void* buffer, u32* length) override;

    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }

protected:
    template <class Record>
    Record StoredAs() const {
        static_assert(sizeof(Record) <= sizeof(stored_));
        Record record;
        std::memcpy(&record, stored_.data(), sizeof(Record));
        return record;
    }
    template <class Record>
    void Store(const Record& record) {
        static_assert(sizeof(Record) <= sizeof(stored_));
        std::memcpy(stored_.data(), &record, sizeof(Record));
    }
    // Copies the stored record back into the host's.
    void HandBack(TARNData data) const;
    // True, with kind 3 set, when the host gave no record (a null pointer), as SetData refuses it.
    bool HostRecordMissing(TARNData data);
    COvIDObserverSubject& Subject() { return subject_; }
    // What a class empties at Initialize and Terminate besides the stored record.
    virtual void DropCache() {}

    // A host address of a record or buffer.
    static void* HostPointer(u64 address) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)); }

private:
    std::array<u8, kRecordBytes> stored_{};
    u32 recordBytes_;
    bool deviceValue_;
    COvIDObserverSubject subject_{Identity()};
};

}  // namespace ov

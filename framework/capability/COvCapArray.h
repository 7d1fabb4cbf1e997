#pragma once
// Array capabilities (type 11): a block of elements that the host reads or writes whole. The block
// passes through a transfer buffer that exists only during CapSet (WriteToDevice reads it) and
// CapGetArray (ReadFromDevice fills it).
#include "framework/capability/COvValueCap.h"
#include "framework/interfaces/IOvSerialize.h"
#include "framework/interfaces/IOvTransGeneric.h"

namespace ov {

class COvCapArray : public COvValueCap, public IOvSerialize, public IOvTransGeneric {
public:
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_Array; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    // Copies the header (the first 24 bytes) and leaves the record's data pointer alone. Derived
    // classes may refresh the header from the camera first.
    virtual bool GetArrayHeader(TARNArrayRecord* record);

    u32 GetSerializedSize() override { return 0; }
    bool Load(const SerializedValueRecord*, u32) override { return true; }
    bool Save(SerializedValueRecord*, u32) override { return true; }

    bool SetData(const void*) override { return true; }
    bool GetData(void*, u32*) override { return true; }

    const TARNArrayRecord& Header() const { return header_; }
    // element size x element count of the header.
    u64 ByteSize() const { return static_cast<u64>(header_.elementSize) * header_.elementCount; }

protected:
    COvCapArray() : COvValueCap(true) {}
    void SetHeader(const TARNArrayRecord& header);
    // The header of a block of `count` bytes in one dimension.
    void SetByteHeader(u32 count);

    // The block of the operation in progress (ByteSize() bytes), null outside CapSet/CapGetArray.
    u8* TransferBuffer() const { return transfer_; }

private:
    u32 Transfer(bool toDevice, const TARNArrayRecord& record);

    TARNArrayRecord header_{};
    u8* transfer_ = nullptr;
};

}  // namespace ov

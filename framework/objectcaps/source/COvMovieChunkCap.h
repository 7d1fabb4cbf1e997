#pragma once
// The part both movie reads of a video object share (Camlet's 0x8317, the framework's 0x8503): a
// generic capability trading a host record (data type 19) through CapGet (how many bytes remain) and
// CapGetArray (one chunk, read straight into the host's memory); the object's size from its
// information. What a chunk is, and the record, are the derived class's.
#include "framework/capability/COvValueCap.h"
#include "framework/capability/HostData.h"
#include "framework/interfaces/IOvTransGeneric.h"
#include "framework/objectcaps/source/ObjectCapBinding.h"

namespace ov {

class COvMovieChunkCap : public COvValueCap, public IOvTransGeneric {
public:
    COvMovieChunkCap() : COvValueCap(false) {}
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_Generic; }
    bool WriteToDevice() override { return true; }
    bool SetData(const void*) override { return true; }
    bool GetData(void*, u32*) override { return true; }

protected:
    ~COvMovieChunkCap() override = default;

    // CapGet or CapGetArray with a record pointer; false with the error set.
    bool CheckChunkCommand(u32 command, u32 dataType, TARNData data);
    // Binds, then reads the object's size as its information gives it; false with the error set.
    bool BindAndReadObjectSize(u32& size);
    const ObjectCapBinding& Binding() const { return binding_; }
    // Both chunk commands are the description's operations.
    void DescribeChunks(u32 capabilityId, u32 catalogueIndex) {
        SetDescription(CapabilityDescription{capabilityId, 5, kOvTARNCapOperation_Get | kOvTARNCapOperation_GetArray,
                                             catalogueIndex});
    }
    // One host request on the host's Record (its length and buffer): CapGet answers the bytes that
    // remain; CapGetArray refuses with nothing left or a length without a buffer, else hands the record
    // to take (the wanted size and the buffer), reads (a refused read still answers) and lets fill put
    // in what the read delivered.
    template <class Record, class TakeRequest, class FillAnswer>
    u32 ServeChunk(u32 command, u32 dataType, TARNData data, u64 remaining, TakeRequest take, FillAnswer fill) {
        if (!CheckChunkCommand(command, dataType, data)) return kOvStep_Failed;
        Record record = ReadHost<Record>(data);
        if (command == kOvTARNCommand_CapGet) {
            record.length = static_cast<decltype(record.length)>(remaining);
            WriteHost(data, record);
            return kOvStep_Done;
        }
        if (remaining == 0 || (record.length != 0 && record.buffer == nullptr)) return Fail(kOvErrorKind_BadValue);
        take(record);
        if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
        fill(record);
        WriteHost(data, record);
        return kOvStep_Done;
    }

private:
    ObjectCapBinding binding_;
};

}  // namespace ov

#pragma once
// The part both movie reads of a video object share (Camlet's 0x8317, the framework's 0x8503): a
// generic capability trading a host record (data type 19) through CapGet (how many bytes remain) and
// CapGetArray (one piece, read straight into the host's memory); the object's size from its
// information. What a piece is, and the record, are the derived class's.
#include "framework/capability/COvValueCap.h"
#include "framework/interfaces/IOvTransGeneric.h"
#include "framework/objectcaps/source/ObjectCapBinding.h"

namespace ov {

class COvMoviePieceCap : public COvValueCap, public IOvTransGeneric {
public:
    COvMoviePieceCap() : COvValueCap(false) {}
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_Generic; }
    bool WriteToDevice() override { return true; }
    bool SetData(const void*) override { return true; }
    bool GetData(void*, u32*) override { return true; }

protected:
    ~COvMoviePieceCap() override = default;

    // CapGet or CapGetArray with a record pointer; false with the error set.
    bool CheckPieceCommand(u32 command, u32 dataType, TARNData data);
    // Binds, then reads the object's size as its information gives it; false with the error set.
    bool BindAndReadObjectSize(u32& size);
    const ObjectCapBinding& Binding() const { return binding_; }

private:
    ObjectCapBinding binding_;
};

}  // namespace ov

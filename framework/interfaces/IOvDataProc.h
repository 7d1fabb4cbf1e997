#pragma once
#include "contracts/TarnRecords.h"
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 0x8005: the host's data procedure, held by capability 4 of an image or thumbnail.
struct IOvDataProc : IOvUnknown {
    virtual bool IsInstalled() = 0;
    // Writes the procedure's data kind into the record and hands it the block; the procedure's
    // answer (non-zero ends the transfer). 0 without a procedure.
    virtual i32 Deliver(TARNDataInfoRecord* info, void* data) = 0;
};

}  // namespace ov

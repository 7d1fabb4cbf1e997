#pragma once
// Class 0x5003, capability 3 of every object: the host's event procedure. Fire tells the host;
// while it runs, a source's count of event callbacks in progress is raised, and the module's
// AddChild events raise the add-child flag of the calling thread, so that the entry point's event poll does
// not nest inside the host's procedure.
#include "framework/interfaces/IOvEventProc.h"
#include "framework/syscaps/COvCapCallback.h"

namespace ov {

class COvCapEventProc final : public COvCapCallback, public IOvEventProc {
public:
    COvCapEventProc() : COvCapCallback(kSpecEventProc) {}

    OV_CAP_FORWARD_UNKNOWN(COvCapCallback)

    // The owner must have a capability manager.
    bool Initialize() override;

    bool IsInstalled() override { return HasProcedure(); }
    void Fire(u32 event, u64 data) override;
    void Enable(bool on) override { enabled_ = on; }
    bool IsInAddChildCallback() override;

private:
    ~COvCapEventProc() override = default;
    bool enabled_ = true;
};

}  // namespace ov

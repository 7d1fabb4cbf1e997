#pragma once
// Class 0x5005, capability 5 of the module: the host's UI-request procedure. Initialize registers it
// with the module's UI-request mediator (one per module); Terminate unregisters it.
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvUIRequestMediator.h"
#include "framework/interfaces/IOvUIRequestProc.h"
#include "framework/syscaps/COvCapCallback.h"

namespace ov {

class COvCapUIRequestProc final : public COvCapCallback, public IOvUIRequestProc {
public:
    COvCapUIRequestProc() : COvCapCallback(kSpecUIRequestProc) {}

    OV_CAP_FORWARD_UNKNOWN(COvCapCallback)

    bool Initialize() override;
    void Terminate() override;

    // Null texts reach the host as empty texts. None (0) without a procedure.
    u32 Request(const char* text, const char* detail, u32 kind, u32 defaultAnswer, u8 flag) override;

private:
    ~COvCapUIRequestProc() override;

    IOvIDControl* ids_ = nullptr;               // one reference, Initialize to destruction
    IOvUIRequestMediator* mediator_ = nullptr;  // one reference of its own
};

}  // namespace ov

/*
 * Declares a reference-counted object with room for one procedure, whose reference is given up on
 * Unregister, on replacement or at destruction.
 */
#pragma once
// Class 0x8200: the module's road to the host's UI-request procedure (one registered procedure).
#include "framework/interfaces/IOvUIRequestMediator.h"

namespace ov {

class COvUIRequestMediator final : public IOvUIRequestMediator {
public:
    static constexpr u32 kClassId = 0x8200;

    COvUIRequestMediator() = default;  // count 0
    COvUIRequestMediator(const COvUIRequestMediator&) = delete;
    COvUIRequestMediator& operator=(const COvUIRequestMediator&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    u32 Request(const char* text, const char* detail, u32 mode, u32 defaultAnswer) override;
    void Register(IOvUIRequestProc* proc) override;
    void Unregister() override { ReleaseInterface(proc_); }
    bool IsRegistered() override { return proc_ != nullptr; }

private:
    // Private, so the object ends through Release and cannot live on the stack; a procedure still
    // registered is given back here.
    ~COvUIRequestMediator() override { ReleaseInterface(proc_); }
    i32 refs_ = 0;
    IOvUIRequestProc* proc_ = nullptr;
};

}  // namespace ov

#pragma once
// Boolean capabilities (type 1). A host boolean is true only when its byte is exactly 1; through
// IOvTransBoolean any non-zero value is true. COvCapBooleanEx keeps the camera's own flag beside
// the effective value and answers 0x82 instead of 0x1A.
#include "framework/capability/COvValueCap.h"
#include "framework/interfaces/IOvSerialize.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

template <class Trans, u32 TransIid>
class COvCapBooleanBase : public COvValueCap, public IOvSerialize, public Trans {
public:
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_Boolean; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    bool GetValue() override { return current_ != 0; }
    bool SetValue(bool value) override { return StoreAndNotify(current_, static_cast<u8>(value ? 1 : 0)); }

    u32 GetSerializedSize() override { return kOvSerializedSize_U32; }
    bool Load(const SerializedValueRecord* record, u32 size) override;
    bool Save(SerializedValueRecord* out, u32 size) override;

    bool Current() const { return current_ != 0; }
    bool Default() const { return default_ != 0; }

protected:
    COvCapBooleanBase() : COvValueCap(false) {}
    void SetCurrent(bool value) { current_ = value ? 1 : 0; }
    void SetDefault(bool value) { default_ = value ? 1 : 0; }

private:
    u8 default_ = 0;
    u8 current_ = 0;
};

class COvCapBoolean : public COvCapBooleanBase<IOvTransBoolean, 0x1A> {};

class COvCapBooleanEx : public COvCapBooleanBase<IOvTransBooleanEx, 0x82> {
public:
    bool GetRawValue() override { return raw_ != 0; }

protected:
    void SetRawValue(bool raw) { raw_ = raw ? 1 : 0; }

private:
    u8 raw_ = 0;
};

extern template class COvCapBooleanBase<IOvTransBoolean, 0x1A>;
extern template class COvCapBooleanBase<IOvTransBooleanEx, 0x82>;

}  // namespace ov

#pragma once
// Integer (type 2) and unsigned integer (type 3) capabilities: one body, two value types. Limits
// are the derived class's business (in WriteToDevice); the generic classes take any value.
#include <type_traits>

#include "framework/capability/COvValueCap.h"
#include "framework/interfaces/IOvSerialize.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

template <class T>
class COvCapIntegerFamily : public COvValueCap, public IOvTransInteger {
    static_assert(std::is_same_v<T, i32> || std::is_same_v<T, u32>);

public:
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return std::is_same_v<T, i32> ? kOvTARNCapType_Integer : kOvTARNCapType_Unsigned; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    i32 GetValue() override { return static_cast<i32>(current_); }
    bool SetValue(i32 value) override { return StoreAndNotify(current_, static_cast<T>(value)); }
    i32 GetDefault() override { return static_cast<i32>(default_); }

    T Current() const { return current_; }
    T Default() const { return default_; }

protected:
    COvCapIntegerFamily() : COvValueCap(true) {}
    void SetCurrent(T value) { current_ = value; }
    void SetDefault(T value) { default_ = value; }

private:
    T current_{};
    T default_{};
};

extern template class COvCapIntegerFamily<i32>;
extern template class COvCapIntegerFamily<u32>;

class COvCapInteger : public COvCapIntegerFamily<i32> {};

// Implements IOvSerialize (kind 0x82) but does not answer 0x1018: a derived class that offers it
// answers it in its own QueryInterface.
class COvCapUnsignedInteger : public COvCapIntegerFamily<u32>, public IOvSerialize {
public:
    OV_CAP_FORWARD_UNKNOWN(COvCapIntegerFamily<u32>)

    u32 GetSerializedSize() override { return kOvSerializedSize_U32; }
    bool Load(const SerializedValueRecord* record, u32 size) override;
    bool Save(SerializedValueRecord* out, u32 size) override;
};

}  // namespace ov

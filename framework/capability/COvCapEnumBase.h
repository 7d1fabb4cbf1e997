#pragma once
// What the enumeration capabilities (type 12) share: a current and a default index into a list of
// u32 values, set by index (data type 3, or the current index of a TARNEnumRecord), the record
// header on CapGet, IOvTransInteger by value and IOvSerialize (kind 0x82). The list and how its
// elements reach the host (CapGetArray) are the concrete family's.
#include "framework/capability/COvValueCap.h"
#include "framework/interfaces/IOvSerialize.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

class COvCapEnumBase : public COvValueCap, public IOvSerialize, public IOvTransInteger {
public:
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_Enum; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    // The value at the current (default) index; -1 when the list is empty.
    i32 GetValue() override;
    i32 GetDefault() override;
    // A value that is not in the list, or is at the current index, changes nothing.
    bool SetValue(i32 value) override;

    u32 GetSerializedSize() override { return kOvSerializedSize_U32; }
    bool Load(const SerializedValueRecord* record, u32 size) override;
    bool Save(SerializedValueRecord* out, u32 size) override;

    // Index of the first entry holding the value; the list size when none does.
    virtual u32 IndexOf(u32 value);

    virtual u32 ListSize() const = 0;
    virtual u32 ValueAt(u32 index) const = 0;

    u32 CurrentIndex() const { return current_; }
    u32 DefaultIndex() const { return default_; }

protected:
    COvCapEnumBase() : COvValueCap(true) {}
    // The derived class keeps both below the list size while the list is not empty.
    void SetCurrentIndex(u32 index) { current_ = index; }
    void SetDefaultIndex(u32 index) { default_ = index; }
    // After a list from the camera: the current and the default entry by the camera's values. A
    // value the list lacks gives way to the fallback; when the list lacks that too, the index is the
    // list size (no current or default entry). Answers the value the current entry stands for: the
    // camera's, or the fallback.
    u32 SelectByValue(u32 current, u32 defaultValue, u32 fallback);

    // CapGet's header: element kind, count and element size.
    virtual void DescribeElements(u32* kind, u32* count, u16* elementSize) = 0;
    // CapGetArray: the elements into the host's buffer; the record's count is checked here.
    virtual u32 CopyElements(const TARNEnumRecord& record) = 0;

    // The host's element buffer, or kind 3 when a non-empty copy has no buffer.
    void* HostElements(const TARNEnumRecord& record);

private:
    u32 ValueOrMinusOne(u32 index) const;

    u32 current_ = 0;
    u32 default_ = 0;
};

}  // namespace ov

#pragma once
// The starting value of the movie time code: an 8-byte record (mode and four fields) that the camera
// keeps as its one array property. Only mode 1 carries the fields; any other mode travels alone.
// Set follows the camera's settable flag and the time-code chain: no spot white balance, no card
// recording, time codes recorded.
#include "capabilities/skeleton/COvHostRecordCap.h"

namespace ov {

class COvCapTimeCodeOrigin final : public COvHostRecordCap, public IOvTransGenericEx {
public:
    explicit COvCapTimeCodeOrigin(const PropertyClassDescriptor& descriptor);

    // 128 and 129 the record (with the camera's re-read); then the record base.
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return COvHostRecordCap::AddRef(); }
    i32 Release() override { return COvHostRecordCap::Release(); }

    // The binding, the camera's record and flag (a refused read fails), then the chain.
    bool Initialize() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool SetData(const void* data) override { return COvHostRecordCap::SetData(data); }
    bool GetData(void* buffer, u32* length) override { return COvHostRecordCap::GetData(buffer, length); }
    // The camera reported a change: read again; a new record is told (event 4), else new
    // operations (267).
    bool UpdateFromDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    bool ReadFromDevice() override;
    bool WriteToDevice() override;

private:
    // Set by the chain; answers whether the operations changed.
    bool UpdateAvailability();

    u8 settable_ = 0;
};

}  // namespace ov

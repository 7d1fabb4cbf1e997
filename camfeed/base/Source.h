#pragma once
#include "camfeed/base/BaseFilter.h"
#include <vector>

namespace ov::camfeed {

class CSourceStream;

// A source filter: a filter whose pins are source streams. Owns its pins and its state lock.
class CSource : public CBaseFilter {
public:
    CSource(IUnknown* outer, REFCLSID clsid);
    ~CSource() override;

    int GetPinCount() override;
    CBasePin* GetPin(int n) override;

    // Called by a stream's constructor and destructor.
    HRESULT AddPin(CSourceStream* pin);
    void RemovePin(CSourceStream* pin);

protected:
    CSourceStream* Stream(int n);

private:
    ov::os::CriticalSection stateLock_;
    std::vector<CSourceStream*> pins_;
};

}  // namespace ov::camfeed

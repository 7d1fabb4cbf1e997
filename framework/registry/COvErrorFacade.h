#pragma once
// Class 0x8201: the module's error facade. A report of a lost camera (kinds 8, 9, 99) has the
// source's device control remove the camera and announce the source's removal; every other report
// has no effect. It holds the module's text resources (4), UI-request mediator (0x1601) and object
// mediator (0x1603); its answers for those three count the facade, so the caller gives such a
// reference back with the facade's Release.
#include <list>

#include "framework/interfaces/IOvErrorFacade.h"
#include "framework/interfaces/IOvObjectMediator.h"
#include "framework/interfaces/IOvResourceManager.h"
#include "framework/interfaces/IOvUIRequestMediator.h"

namespace ov {

class COvErrorFacade final : public IOvErrorFacade {
public:
    static constexpr u32 kClassId = 0x8201;

    COvErrorFacade() = default;  // count 0
    COvErrorFacade(const COvErrorFacade&) = delete;
    COvErrorFacade& operator=(const COvErrorFacade&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    bool Initialize() override;
    void Terminate() override {}
    void FlushDeferred() override;
    void Report(IOvError* error, u32 sourceId, u32 thirdId, u32 itemId, u32 dataObjectId) override;
    bool QueueDeferred(IOvError* error, u32 sourceId, u32 thirdId, u32 itemId, u32 dataObjectId) override;
    void SetInstance(void* moduleInstance) override;
    bool HasDeferred() override { return !deferred_.empty(); }

private:
    struct DeferredReport {
        u32 sourceId;
        u32 thirdId;
        u32 itemId;
        u32 dataObjectId;
        IOvError* error;  // one reference
    };

    ~COvErrorFacade() override;

    i32 refs_ = 0;
    std::list<DeferredReport> deferred_;
    IOvResourceManager* texts_ = nullptr;
    IOvUIRequestMediator* uiRequests_ = nullptr;
    IOvObjectMediator* objects_ = nullptr;
};

}  // namespace ov

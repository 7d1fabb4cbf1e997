#pragma once
// Asks an object for every interface id the system knows (and one it does not) and answers the set
// it answered. An answer must raise the object's count by one, except for the ids in `countedApart`,
// whose answer counts itself; a refusal must write null and count nothing.
#include <gtest/gtest.h>

#include <set>

#include "framework/interfaces/IOvUnknown.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::testsupport {

inline constexpr u32 kProbedIds[] = {
    kOvIID_Unknown,
    kOvIID_Error,
    kOvIID_Parent,
    kOvIID_Initialize,
    kOvIID_ResourceManager,
    kOvIID_AsyncHandler,
    kOvIID_IDIterator,
    kOvIID_IDObserverSubject,
    kOvIID_IDObserver,
    kOvIID_CheckStatusSubject,
    kOvIID_DeviceValue,
    kOvIID_TransInteger,
    kOvIID_TransBoolean,
    kOvIID_TransGeneric,
    kOvIID_CommandControl,
    kOvIID_TARNObjectControl,
    kOvIID_IDControl,
    kOvIID_Serialize,
    kOvIID_SourceLastPollTime,
    kOvIID_SourceCallbackDepth,
    kOvIID_CapabilityManager,
    kOvIID_ChildManager,
    kOvIID_UIRequestMediator,
    kOvIID_ErrorFacade,
    kOvIID_ObjectMediator,
    kOvIID_MainObjectMediator,
    kOvIID_RM5DeviceControl,
    kOvIID_MutexControl,
    kOvIID_Capability,
    kOvIID_UIRequestProc,
    kOvIID_DataProc,
    kOvIID_EventProc,
    kOvIID_ProgressProc,
    kOvIID_TaskControl,
    kOvIID_DataProcUser,
    kOvIID_ProgressProcUser,
    0x7777,
};

inline std::set<u32> AnsweredBy(IOvUnknown* object, const std::set<u32>& countedApart = {}) {
    const i32 start = object->AddRef() - 1;
    object->Release();
    std::set<u32> ids;
    for (u32 iid : kProbedIds) {
        SCOPED_TRACE(testing::Message() << "iid " << std::hex << iid);
        void* out = reinterpret_cast<void*>(0x1);
        const i32 status = object->QueryInterface(iid, &out);
        const i32 raised = object->AddRef() - 1 - start;
        object->Release();
        if (status != kOvS_OK) {
            EXPECT_EQ(status, kOvE_NoInterface);
            EXPECT_EQ(out, nullptr);
            EXPECT_EQ(raised, 0);
            continue;
        }
        ids.insert(iid);
        EXPECT_NE(out, nullptr);
        if (out == nullptr) continue;
        if (countedApart.count(iid) != 0) {
            EXPECT_EQ(raised, 0);
            EXPECT_EQ(static_cast<IOvUnknown*>(out)->Release(), 0) << "a fresh part counts only this answer";
        } else {
            EXPECT_EQ(raised, 1);
            object->Release();  // also for raw fields and held pointers, which are not counted themselves
        }
    }
    return ids;
}

}  // namespace ov::testsupport

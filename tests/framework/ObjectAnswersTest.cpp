// The interfaces each object of the tree answers when made by the class factory, and what each
// answer counts.
#include <gtest/gtest.h>

#include <set>

#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {
namespace {

constexpr u32 kProbes[] = {
    kOvIID_Unknown, kOvIID_Error, kOvIID_Parent, kOvIID_Initialize, kOvIID_ResourceManager, kOvIID_AsyncHandler,
    kOvIID_IDIterator, kOvIID_IDObserverSubject, kOvIID_IDObserver, kOvIID_CheckStatusSubject, kOvIID_DeviceValue,
    kOvIID_TransInteger, kOvIID_TransBoolean, kOvIID_TransGeneric, kOvIID_CommandControl, kOvIID_TARNObjectControl,
    kOvIID_IDControl, kOvIID_Serialize, kOvIID_SourceLastPollTime, kOvIID_SourceCallbackDepth,
    kOvIID_CapabilityManager, kOvIID_ChildManager, kOvIID_ErrorFacade, kOvIID_RM5DeviceControl,
    kOvIID_MutexControl, kOvIID_Capability, kOvIID_EventProc, kOvIID_TaskControl, 0x7777,
};

// Probes every id on a fresh object. An answer must raise the object's count by one (the source's
// status subject alone counts itself); a refusal writes null and counts nothing.
std::set<u32> Answered(u32 classId) {
    void* made = nullptr;
    EXPECT_EQ(CreateInstance(classId, kOvIID_Unknown, &made), kOvS_OK);
    auto* object = static_cast<IOvUnknown*>(made);
    if (object == nullptr) return {};
    std::set<u32> ids;
    for (u32 iid : kProbes) {
        SCOPED_TRACE(testing::Message() << "class " << std::hex << classId << " iid " << iid);
        void* out = reinterpret_cast<void*>(0x1);
        const i32 status = object->QueryInterface(iid, &out);
        const i32 refs = object->AddRef();
        object->Release();
        if (status != kOvS_OK) {
            EXPECT_EQ(status, kOvE_NoInterface);
            EXPECT_EQ(out, nullptr);
            EXPECT_EQ(refs, 2);
            continue;
        }
        ids.insert(iid);
        EXPECT_NE(out, nullptr);
        if (out == nullptr) continue;
        if (iid == kOvIID_CheckStatusSubject) {
            EXPECT_EQ(refs, 2);
            EXPECT_EQ(static_cast<IOvUnknown*>(out)->Release(), 0);
        } else {
            EXPECT_EQ(refs, 3);
            object->Release();  // also for the raw fields, which are not counted themselves
        }
    }
    EXPECT_EQ(object->Release(), 0);
    return ids;
}

TEST(ObjectAnswers, EachObjectOfTheTreeAnswersItsListAndCountsItself) {
    using S = std::set<u32>;
    // The device control (0x1700) is answered only while the object holds one: none yet here.
    const S objectCommon{0, 1, 3, 6, 0x1007, 0x1009, 0x1015, 0x1501};
    S module = objectCommon;
    module.insert(0x1502);
    S source = objectCommon;
    source.insert({2, 0xA, 0x1A, 0x101D, 0x101E, 0x1502, 0x1702});
    S item = objectCommon;
    item.insert({2, 0x1502});
    S dataObject = objectCommon;
    dataObject.insert(2);
    EXPECT_EQ(Answered(kOvCLSID_ObjectModule), module);
    EXPECT_EQ(Answered(kOvCLSID_ObjectSource), source);
    EXPECT_EQ(Answered(kOvCLSID_ObjectItem), item);
    EXPECT_EQ(Answered(kOvCLSID_ObjectImage), dataObject);
    EXPECT_EQ(Answered(kOvCLSID_ObjectThumbnail), dataObject);
    EXPECT_EQ(Answered(kOvCLSID_ObjectVideo), dataObject);
    EXPECT_EQ(Answered(kOvCLSID_CapEnumChildren), (S{0, 1, 2, 0x8001}));
}

}  // namespace
}  // namespace ov

// CreateInstance over CamletB's class table (and the fakes linked beside it).
#include <gtest/gtest.h>

#include "framework/factory/ClassTable.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/InterfaceIds.h"
#include "tests/framework/ModuleFakes.h"

namespace ov::modtest {
namespace {

// An unlisted class id must fail at the lookup with its own code and still write the result
// pointer, so that a caller never reads a stale one.
TEST(ClassFactoryTest, UnknownClassIdsAreRefusedWithANullResult) {
    for (u32 classId : {0u, 0x1101u, 0x5008u, 0x15466u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(classId);
        // The pointer starts as its own address, which is not null, so the null check below proves
        // that CreateInstance wrote it.
        void* out = &out;
        EXPECT_EQ(CreateInstance(classId, kOvIID_Unknown, &out), kOvE_ClassNotRegistered);
        EXPECT_EQ(out, nullptr);
    }
}

TEST(ClassFactoryTest, EveryRowGivesAnObjectWithOneReference) {
    for (const ClassRow& row : ModuleClassRows()) {
        SCOPED_TRACE(row.classId);
        void* out = nullptr;
        ASSERT_EQ(CreateInstance(row.classId, kOvIID_Unknown, &out), kOvS_OK);
        auto* object = static_cast<IOvUnknown*>(out);
        ASSERT_NE(object, nullptr);
        // AddRef answers the new count: 2 shows that the factory handed over exactly one
        // reference, and the two releases bring it to 0.
        EXPECT_EQ(object->AddRef(), 2);
        EXPECT_EQ(object->Release(), 1);
        EXPECT_EQ(object->Release(), 0);
    }
}

TEST(ClassFactoryTest, ARefusedInterfaceDestroysTheNewObject) {
    // The count is taken as a difference, so probes that are already alive do not matter.
    const int live = g_liveProbes;
    void* out = &out;
    // NoInterface, not ClassNotRegistered: the class was found, and the request failed at its
    // interface.
    EXPECT_EQ(CreateInstance(kProbeClass, kOvIID_Initialize, &out), kOvE_NoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(g_liveProbes, live) << "the refused object was left alive";
    out = &out;
    EXPECT_EQ(CreateInstance(0x1100, kOvIID_Parent, &out), kOvE_NoInterface) << "a module has no parent link";
    EXPECT_EQ(out, nullptr);
}

// Which optional interfaces the module and callback capabilities answer.
struct InterfaceRow {
    u32 classId;
    bool parent;
    bool initialize;
    u32 extra;  // their own interface, 0 for none
};
// The first row reads: 0x5002 answers ProgressProc but neither Parent nor Initialize. A class that
// gains or loses an interface needs its row changed.
constexpr InterfaceRow kInterfaces[] = {
    {0x5002, false, false, kOvIID_ProgressProc},
    {0x5003, true, true, kOvIID_EventProc},
    {0x5005, true, true, kOvIID_UIRequestProc},
    {0x5006, true, true, 0},
    {0x5007, true, false, 0},
    {0x5101, false, false, 0},
    {0x5404, true, false, kOvIID_DataProc},
    {0x5504, true, false, kOvIID_DataProc},
    {0x5109, true, true, kOvIID_TransString},
    {0x5135, true, true, kOvIID_TransInteger},
    {0x5139, true, true, kOvIID_TransInteger},
    {0x5009, true, true, kOvIID_TransString},
};

TEST(ClassFactoryTest, CapabilitiesAnswerTheirInterfaces) {
    for (const InterfaceRow& row : kInterfaces) {
        SCOPED_TRACE(row.classId);
        void* out = nullptr;
        ASSERT_EQ(CreateInstance(row.classId, kOvIID_Capability, &out), kOvS_OK);
        OvRef<IOvUnknown> cap(static_cast<IOvUnknown*>(out));
        // The reference that QueryRef returns ends with the statement, so a check leaves the
        // object's count as it was.
        auto answers = [&](u32 iid) { return static_cast<bool>(QueryRef<IOvUnknown>(cap.get(), iid)); };
        EXPECT_TRUE(answers(kOvIID_Unknown));
        EXPECT_TRUE(answers(kOvIID_Error));
        EXPECT_EQ(answers(kOvIID_Parent), row.parent);
        EXPECT_EQ(answers(kOvIID_Initialize), row.initialize);
        if (row.extra != 0) {
            EXPECT_TRUE(answers(row.extra));
        }
        // A class that said yes to every interface would pass the extra check above; this refusal
        // catches it.
        EXPECT_FALSE(answers(kOvIID_ChildManager));
    }
}

}  // namespace
}  // namespace ov::modtest

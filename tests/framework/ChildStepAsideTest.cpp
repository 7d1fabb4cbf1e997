// The child managers of the tree's own classes: a child whose host was told it was removed steps aside for a
// new open of its id only where the class says so (the module object's sources: the host opens the camera
// anew before it closes the old source); a failed open leaves it in place; its close leaves the id to the new
// child; the owner's release of its children releases both.
#include <gtest/gtest.h>

#include "contracts/ErrorKinds.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvError.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/item/COvObjectItem.h"

namespace ov {
namespace {

struct StepAsideCase {
    const char* name;
    u32 ownerClass;
    u32 childId;
    bool stepsAside;
    bool oldClosesFirst;  // else the owner releases its children while the old one is still the host's
};
const StepAsideCase kCases[] = {
    {"module object, old source closed first", kOvCLSID_ObjectModule, 3, true, true},
    {"module object, both held at its release", kOvCLSID_ObjectModule, 3, true, false},
    {"source", kOvCLSID_ObjectSource, 0x10, false, true},
    {"item", kOvCLSID_ObjectItem, kOvDataType_Image, false, true},
};
constexpr u32 kUnanswered = 0x4242;  // no child answers it: the open fails once the child is made

// References the manager holds on the child besides the caller's one.
i32 HeldBesides(IOvUnknown* child) {
    child->AddRef();
    return child->Release() - 1;
}

TEST(ChildStepAside, OnlyWhereTheClassSaysSoAndEachChildIsReleasedOnce) {
    for (const StepAsideCase& c : kCases) {
        SCOPED_TRACE(c.name);
        void* made = nullptr;
        ASSERT_EQ(CreateInstance(c.ownerClass, kOvIID_Unknown, &made), kOvS_OK);
        auto* owner = static_cast<IOvUnknown*>(made);
        OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(owner, kOvIID_ChildManager);
        OvRef<IOvError> error = QueryRef<IOvError>(owner, kOvIID_Error);
        ASSERT_TRUE(children && error);
        ASSERT_TRUE(children->AddId(c.childId));  // listed, as the class's enumeration would
        void* out = nullptr;
        ASSERT_TRUE(children->OpenChild(c.childId, kOvIID_Unknown, &out));
        auto* old = static_cast<IOvUnknown*>(out);
        QueryRef<IOvTARNObjectControl>(old, kOvIID_TARNObjectControl)->SetRemoved();

        EXPECT_FALSE(children->OpenChild(c.childId, kUnanswered, &out));
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(children->FindOpen(c.childId), old) << "a failed open moved the removed child";

        error->Set(kOvErrorKind_None, 0, 0);
        EXPECT_EQ(children->OpenChild(c.childId, kOvIID_Unknown, &out), c.stepsAside);
        auto* anew = static_cast<IOvUnknown*>(out);
        EXPECT_EQ(anew != nullptr, c.stepsAside);
        EXPECT_NE(anew, old);
        EXPECT_EQ(error->GetCode(), c.stepsAside ? kOvErrorKind_None : kOvErrorKind_BadValue);
        EXPECT_EQ(children->FindOpen(c.childId), c.stepsAside ? anew : old);

        if (c.oldClosesFirst) {
            children->OnChildClosed(old);
            EXPECT_EQ(HeldBesides(old), 0) << "the old child's close kept it";
            EXPECT_EQ(children->FindOpen(c.childId), anew);
            EXPECT_EQ(!children->AddId(c.childId), c.stepsAside) << "the id is the new child's, else forgotten";
        }
        // The owner's end (Terminate) releases every child it still holds, the old one too.
        QueryRef<IOvInitialize>(owner, kOvIID_Initialize)->Terminate();
        children.Reset();
        error.Reset();
        if (anew != nullptr) {
            EXPECT_EQ(anew->Release(), 0);
        }
        EXPECT_EQ(old->Release(), 0);
        EXPECT_EQ(owner->Release(), 0);
    }
}

}  // namespace
}  // namespace ov

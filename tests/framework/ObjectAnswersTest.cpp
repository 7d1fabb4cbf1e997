// The interfaces each class answers when made by the class factory, and what each answer counts.
#include <gtest/gtest.h>

#include <set>

#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvErrorFacade.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/manager/COvIDIterator.h"
#include "tests/framework/AnswerProbe.h"

namespace ov {
namespace {

using S = std::set<u32>;
using testsupport::AnsweredBy;

// Probes every id on a fresh object (the source's status subject alone counts itself).
S Answered(u32 classId) {
    void* made = nullptr;
    // Not an ASSERT, since the function returns a value. If creation fails, the empty set returned
    // below makes the caller's comparison fail instead of crashing here.
    EXPECT_EQ(CreateInstance(classId, kOvIID_Unknown, &made), kOvS_OK);
    auto* object = static_cast<IOvUnknown*>(made);
    if (object == nullptr) return {};
    SCOPED_TRACE(testing::Message() << "class " << std::hex << classId);
    const S ids = AnsweredBy(object, {kOvIID_CheckStatusSubject});
    // A count of 0 proves that every probe gave its reference back to this object. An interface
    // that counted on something else would leave a remainder or release too early.
    EXPECT_EQ(object->Release(), 0);
    return ids;
}

TEST(ObjectAnswers, EachObjectOfTheTreeAnswersItsListAndCountsItself) {
    // The device control (0x1700) is answered only while the object holds one: none yet here.
    const S objectCommon{0, 1, 3, 6, 0x1007, 0x1009, 0x1015, 0x1501};
    // Each class is written as the common set plus its additions, so an id added to all objects of
    // the tree belongs in objectCommon alone.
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
    // The list of children stands apart from the tree objects: it shares only the lowest ids and
    // is compared with a set of its own.
    EXPECT_EQ(Answered(kOvCLSID_CapEnumChildren), (S{0, 1, 2, 0x8001}));
}

TEST(ObjectAnswers, CommandsFrameworkObjectsAndModuleCapabilitiesAnswerTheirLists) {
    const struct {
        u32 classId;
        S ids;
    } cases[] = {
        {0x4005, {0, 1, 2, 3, 0x1015, 0x8011, 0x8100, 0x8101}},  // image acquire command
        {0x4006, {0, 1, 2, 3, 0x1015, 0x8011, 0x8100, 0x8101}},  // thumbnail acquire command
        {kOvCLSID_ResourceManager, {0, 1, 4}},
        {kOvCLSID_UIRequestMediator, {0, 0x1601}},
        {kOvCLSID_ErrorFacade, {0, 0x1602}},  // its members are not made yet
        {kOvCLSID_ObjectMediator, {0, 0x1603}},
        {kOvCLSID_MainObjectMediator, {0, 0x16FF}},
        {kOvCLSID_RM5DeviceControl, {0, 1, 2, 3, 0x1700}},
        // The module and callback capabilities: parent link and IOvInitialize only where named.
        {0x5002, {0, 1, 0x8001, 0x800E}},
        {0x5003, {0, 1, 2, 3, 0x8001, 0x800D}},
        {0x5005, {0, 1, 2, 3, 0x8001, 0x8003}},
        {0x5006, {0, 1, 2, 3, 0x8001}},
        {0x5007, {0, 1, 2, 0x8001}},
        {0x5101, {0, 1, 0x8001}},
        {0x5404, {0, 1, 2, 0x8001, 0x8005}},
        {0x5504, {0, 1, 2, 0x8001, 0x8005}},
    };
    // The class id is printed in hex to match the table, because a failing comparison of sets does
    // not say which row it came from.
    for (const auto& c : cases) EXPECT_EQ(Answered(c.classId), c.ids) << std::hex << c.classId;
}

TEST(ObjectAnswers, TheErrorFacadeHandsOutItsMembersOnceMadeAndCountsItselfForThem) {
    void* made = nullptr;
    ASSERT_EQ(CreateInstance(kOvCLSID_ErrorFacade, kOvIID_ErrorFacade, &made), kOvS_OK);
    auto* facade = static_cast<IOvErrorFacade*>(made);
    ASSERT_TRUE(facade->Initialize());
    // Before Initialize the facade answered only 0 and 0x1602. The ids 4, 0x1601 and 0x1603 belong
    // to the members that Initialize makes.
    EXPECT_EQ(AnsweredBy(facade), (S{0, 4, 0x1601, 0x1602, 0x1603}));
    for (u32 iid : {kOvIID_ResourceManager, kOvIID_UIRequestMediator, kOvIID_ObjectMediator}) {
        SCOPED_TRACE(iid);
        void* out = nullptr;
        ASSERT_EQ(facade->QueryInterface(iid, &out), kOvS_OK);
        auto* member = static_cast<IOvUnknown*>(out);
        EXPECT_NE(out, static_cast<void*>(facade));
        // QueryInterface hands out the member but counts the reference on the facade. The member
        // thus stands at 1, and AddRef makes it 2. The two releases below undo one count on each,
        // so the facade still reaches 0 at the end.
        EXPECT_EQ(member->AddRef(), 2) << "the member keeps the facade's one reference only";
        member->Release();
        facade->Release();
    }
    EXPECT_EQ(facade->Release(), 0);
}

TEST(ObjectAnswers, IdIteratorsAnswerThemselvesOnly) {
    std::set<u32> ids{1, 2};
    std::map<u32, IOvUnknown*> map;
    // One iterator over a filled set and one over an empty map. Both containers are locals
    // declared before the loop, so they outlive the iterators that point at them.
    for (IOvIDIterator* it : {NewIDIterator(&ids), NewIDIterator(&map)}) {
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(AnsweredBy(it), (S{0, 7}));
        EXPECT_EQ(it->Release(), 0);
    }
}

}  // namespace
}  // namespace ov

// Capability base: interfaces answered per class, counting, description query, observer subject.
#include <gtest/gtest.h>

#include <set>

#include "CapabilityFakes.h"

namespace ov::captest {
namespace {

// Checks what the capability classes share: which interface ids QueryInterface answers, how
// references are counted, how the description record is filled and how observers hear of a change.
// Fakes and observers add themselves to the global g_live. The fixture notes that counter before a
// test and compares it afterwards, so a test has to give back its references and terminate a
// capability that still holds observers. The global g_noResourceManager is cleared before and
// after a test, because a test that sets it does not reset it.
class CapabilityBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        live_ = g_live;
        g_noResourceManager = false;
    }
    void TearDown() override {
        g_noResourceManager = false;
        EXPECT_EQ(g_live, live_);
    }
    int live_ = 0;
};

// Asks for the candidate ids one by one and collects those answered. An id missing from the list
// goes unnoticed, so a new interface must be added here as well as to the expected sets.
std::set<u32> Answered(IOvUnknown* cap) {
    static const u32 kCandidates[] = {0,    1,    2,    3,    4,    8,    9,    0xC,    0x10,  0x11,
                                      0x13, 0x19, 0x1A, 0x24, 0x80, 0x81, 0x82, 0x1018, 0x8001};
    std::set<u32> ids;
    for (u32 iid : kCandidates) {
        void* out = nullptr;
        if (cap->QueryInterface(iid, &out) == kOvS_OK) {
            EXPECT_NE(out, nullptr);
            ids.insert(iid);
            // A successful query hands over a reference. Without this Release the capability would
            // outlive the caller's OvRef and the count in TearDown would not match.
            static_cast<IOvUnknown*>(out)->Release();
        } else {
            EXPECT_EQ(out, nullptr) << "iid " << iid;
        }
    }
    return ids;
}

template <class T>
std::set<u32> AnsweredBy() {
    OvRef<T> cap = MakeCap<T>(kAllOperations);
    std::set<u32> ids = Answered(static_cast<IOvCapability*>(cap.get()));
    cap->Terminate();
    return ids;
}

// The sets are compared exactly, so an extra id fails as surely as a missing one. The candidates 4
// and 0x81 are expected from no class.
TEST_F(CapabilityBaseTest, EachClassAnswersItsInterfaces) {
    using S = std::set<u32>;
    EXPECT_EQ(AnsweredBy<FakeProcess>(), (S{0, 1, 2, 3, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeBoolean>(), (S{0, 1, 2, 3, 8, 0xC, 0x1A, 0x1018, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeBooleanEx>(), (S{0, 1, 2, 3, 8, 0xC, 0x82, 0x1018, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeInteger>(), (S{0, 1, 2, 3, 8, 9, 0xC, 0x10, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeUnsigned>(), (S{0, 1, 2, 3, 8, 9, 0xC, 0x10, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeFloat>(), (S{0, 1, 2, 3, 8, 9, 0xC, 0x13, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakePoint>(), (S{0, 1, 2, 3, 8, 9, 0xC, 0x11, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeString>(), (S{0, 1, 2, 3, 8, 9, 0xC, 0x19, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeDateTime>(), (S{0, 1, 2, 3, 0xC, 0x24, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeEnumU32>(), (S{0, 1, 2, 3, 8, 9, 0xC, 0x10, 0x1018, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeEnumText>(), (S{0, 1, 2, 3, 8, 9, 0xC, 0x10, 0x1018, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeArray>(), (S{0, 1, 2, 3, 8, 9, 0xC, 0x80, 0x1018, 0x8001}));
    EXPECT_EQ(AnsweredBy<FakeRange>(), (S{0, 1, 2, 3, 8, 9, 0xC, 0x13, 0x1018, 0x8001}));
}

TEST_F(CapabilityBaseTest, OneCountBehindEveryInterfaceAndMember) {
    // Held by a raw pointer instead of an OvRef because the exact counts matter: a new capability
    // starts without a reference, and the first query below brings it to 1.
    auto* cap = new FakeInteger;
    IOvCapability* primary = cap;
    void* a = nullptr;
    ASSERT_EQ(primary->QueryInterface(kOvIID_Capability, &a), kOvS_OK);  // first reference
    void* b = nullptr;
    ASSERT_EQ(primary->QueryInterface(kOvIID_Unknown, &b), kOvS_OK);
    EXPECT_EQ(a, b) << "0 and 0x8001 give the same pointer";
    auto* carrier = QueryAs<IOvError>(primary, kOvIID_Error);
    auto* subject = QueryAs<IOvIDObserverSubject>(carrier, kOvIID_IDObserverSubject);  // through the carrier
    ASSERT_NE(subject, nullptr);
    // a, b, carrier and subject hold one reference each, which makes 4, so AddRef through the
    // subject must report 5.
    EXPECT_EQ(subject->AddRef(), 5);
    EXPECT_EQ(subject->Release(), 4);
    // The subject answers 0 with itself and 1 with a carrier of its own.
    auto* subjectCarrier = QueryAs<IOvError>(subject, kOvIID_Error);
    ASSERT_NE(subjectCarrier, nullptr);
    EXPECT_NE(static_cast<void*>(subjectCarrier), static_cast<void*>(carrier));
    // The way from the capability to its subject is one-way: the subject does not answer the
    // capability's id.
    EXPECT_EQ(QueryAs<IOvUnknown>(subject, kOvIID_Capability), nullptr);
    subjectCarrier->Release();
    subject->Release();
    carrier->Release();
    static_cast<IOvUnknown*>(b)->Release();
    const int live = g_live;
    EXPECT_EQ(primary->Release(), 0);
    EXPECT_EQ(g_live, live - 1) << "the last Release destroys the capability";
}

TEST_F(CapabilityBaseTest, DefaultSlots) {
    OvRef<FakeProcess> cap = MakeCap<FakeProcess>(kOvTARNCapOperation_Start);
    EXPECT_TRUE(cap->AbortTask(42));
    EXPECT_EQ(cap->Poll(42), kOvStep_Done);
    OvRef<FakeInteger> value = MakeCap<FakeInteger>(kAllOperations);
    EXPECT_TRUE(value->OnIDChanged(1, 1));
    value->Terminate();
}

TEST_F(CapabilityBaseTest, GetCapInfoFillsTheRecordAndReadsTheText) {
    // The arguments are operations, capability id and text id; 19803 is the text "On".
    OvRef<FakeRange> cap = MakeCap<FakeRange>(0x06, 0x8123, 19803);
    cap->SetVisibility(5);
    TARNCapInfoRecord record{};
    ASSERT_TRUE(cap->GetCapInfo(&record));
    EXPECT_EQ(record.capId, 0x8123u);
    EXPECT_EQ(record.capType, kOvTARNCapType_Range);
    EXPECT_EQ(record.visibility, 5u);
    EXPECT_EQ(record.operations, 0x06u);
    EXPECT_STREQ(record.description, "On");
    cap->Terminate();
}

TEST_F(CapabilityBaseTest, GetCapInfoWritesTheFieldsEvenWhenTheTextCannotBeRead) {
    OvRef<FakeString> cap = MakeCap<FakeString>(0x06, 0x8124, 0xFFFFFF);  // no such text
    TARNCapInfoRecord record{};
    std::memset(record.description, 'x', 8);
    record.description[8] = '\0';
    EXPECT_FALSE(cap->GetCapInfo(&record));
    EXPECT_EQ(record.capId, 0x8124u);
    EXPECT_EQ(record.capType, kOvTARNCapType_String);
    EXPECT_EQ(record.operations, 0x06u);
    EXPECT_EQ(cap->Error().GetCode(), 6u) << "the resource manager's reason is copied";

    // Now the text lookup fails earlier, for want of a resource manager: the reason is 7 instead
    // of 6, the description stays untouched and the host is told out of memory.
    g_noResourceManager = true;
    TARNCapInfoRecord other{};
    std::strcpy(other.description, "kept");
    EXPECT_FALSE(cap->GetCapInfo(&other));
    EXPECT_EQ(other.capId, 0x8124u);
    EXPECT_STREQ(other.description, "kept");
    EXPECT_EQ(cap->Error().GetCode(), 7u);
    EXPECT_EQ(HostResult(*cap.get(), kOvStep_Failed), kOvTARNResult_OutOfMemory);
    cap->Terminate();
}

TEST_F(CapabilityBaseTest, ObserverSubjectListRules) {
    OvRef<FakeInteger> cap = MakeCap<FakeInteger>(kAllOperations);
    COvIDObserverSubject& subject = cap->Subject();
    EXPECT_TRUE(subject.Notify(1, 1)) << "no observers";
    EXPECT_TRUE(subject.Attach(nullptr));
    EXPECT_EQ(subject.Count(), 0u);

    auto* a = new RecordingObserver;
    auto* b = new RecordingObserver;
    subject.Attach(a);
    subject.Attach(a);
    subject.Attach(b);
    // One reference from new and one for each of the two Attach calls.
    EXPECT_EQ(a->refs, 3);
    EXPECT_TRUE(subject.Notify(7, 0));
    EXPECT_EQ(a->calls.size(), 2u) << "attached twice, told twice";
    EXPECT_EQ(b->calls, (std::vector<std::pair<u32, u32>>{{7, 0}}));

    subject.Detach(a);
    EXPECT_EQ(a->refs, 2);
    EXPECT_EQ(subject.Count(), 2u) << "one Detach removes one entry";
    auto* stranger = new RecordingObserver;
    subject.Detach(stranger);
    EXPECT_EQ(stranger->refs, 1);
    EXPECT_EQ(subject.Count(), 2u);
    stranger->Release();

    // The first refusal ends the walk; its reason reaches the capability.
    a->answer = false;
    // The list is now a, then b. The refusal by a stops the walk before b, whose record stays at
    // the one call from the first Notify.
    a->refuseKind = 4;
    EXPECT_FALSE(subject.Notify(8, 1));
    EXPECT_EQ(b->calls.size(), 1u) << "observers after a refusal are not called";
    EXPECT_EQ(subject.Error().GetCode(), 4u);
    // SetValue stores first and notifies second, so a refusal makes it return false without
    // restoring the old value.
    EXPECT_FALSE(cap->SetValue(99));
    EXPECT_EQ(cap->Current(), 99) << "the new value stays";
    EXPECT_EQ(cap->Error().GetCode(), 4u);

    // These drop just the test's own references; the subject still holds one on each observer
    // until Terminate.
    a->Release();
    b->Release();
    cap->Terminate();  // releases every observer
    EXPECT_EQ(subject.Count(), 0u);
}

TEST_F(CapabilityBaseTest, AnObserverDetachedDuringNotifyIsNotCalled) {
    OvRef<FakeInteger> cap = MakeCap<FakeInteger>(kAllOperations);
    COvIDObserverSubject& subject = cap->Subject();
    auto* a = new RecordingObserver;
    auto* b = new RecordingObserver;
    subject.Attach(a);
    subject.Attach(b);
    // Detach inside a's callback therefore destroys b in the middle of the walk, and Notify must
    // not touch it afterwards. The live count falling by one proves that b really went.
    b->Release();                            // the subject holds b's last reference
    a->during = [&] { subject.Detach(b); };  // b is gone before its turn
    const int live = g_live;
    EXPECT_TRUE(subject.Notify(1, 1));
    EXPECT_EQ(g_live, live - 1);
    EXPECT_EQ(a->calls.size(), 1u);
    a->Release();
    cap->Terminate();
}

}  // namespace
}  // namespace ov::captest

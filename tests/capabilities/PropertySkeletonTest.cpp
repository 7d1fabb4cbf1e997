// The common paths of the property capability classes, once per family on sample classes: binding,
// reading and writing through the device control's wrappers, pushed values, availability and its
// events, the command template, and the references an object holds and gives back.
#include <gtest/gtest.h>
#include "contracts/CapabilityIds.h"

#include <cstring>

#include "PropertyFixture.h"
#include "SampleClasses.h"
#include "ScriptedCamera.h"
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"
#include "contracts/ErrorKinds.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::proptest {
namespace {

constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kGetCommand = kOvTARNCommand_CapGet;
constexpr u32 kSetCommand = kOvTARNCommand_CapSet;

using Events = std::vector<std::pair<u32, u32>>;

// The task id is dropped, so the helper suits operations that finish within the call; the tests
// compare the returned step directly.
u32 Operate(IOvUnknown* cap, u32 command, u32 dataType, TARNData data) {
    OvTask task = 0;
    return static_cast<IOvCapability*>(cap)->Operation(command, dataType, data, &task);
}

// TARNData carries a pointer as a number, so the pointed-to variable must live until the operation
// returns.
template <class T>
TARNData Ptr(T* p) {
    return static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(p));
}

u32 ErrorKind(IOvUnknown* cap) {
    OvRef<IOvError> error = QueryRef<IOvError>(cap, kOvIID_Error);
    return error->GetCode();
}

// Valid only for capabilities built on COvCapBase; the event recorder implements IOvCapability
// directly and must not be passed.
u32 Operations(IOvUnknown* cap) { return static_cast<COvCapBase*>(static_cast<IOvCapability*>(cap))->Operations(); }

// Owns the scripted control and, on demand, one bench. The checks in TearDown make each test a
// leak test as well, so objects a test makes by hand must be released before it ends.
class PropertySkeleton : public ::testing::Test {
protected:
    // Member initialisers run before SetUp, so the control has already raised g_live by one;
    // subtracting it gives the count that must be reached after the control is released.
    void SetUp() override { liveAtStart_ = g_live - 1; }  // the scripted control is already made
    void TearDown() override {
        // The bench goes before the control because its object points at the control without
        // holding a reference. It also takes the subjects down, which gives back what they held on
        // counter_.
        bench_.reset();
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
        EXPECT_EQ(1, counter_.refs);
    }

    // The common sample object: events, the recording and spot white-balance siblings.
    PropertyBench& Bench() {
        // The bench is made on first use and not yet created, so a test can go on adding pairs
        // before it calls Create. Source id 7 is the device id later looked for in the recorded
        // calls.
        if (!bench_) {
            bench_ = std::make_unique<PropertyBench>(control_, 7);
            bench_->WithEvents().WithSiblings({kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode});
        }
        return *bench_;
    }
    void DropBench() { bench_.reset(); }

    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    NoticeCounter counter_;
    std::unique_ptr<PropertyBench> bench_;
    int liveAtStart_ = 0;
};

// --- Binding ---

TEST_F(PropertySkeleton, InitializeLinksSiblingsAndHoldsExactlyTheReferencesItTakes) {
    // The object is put together by hand so that the siblings exist before the capability under
    // test, and the baseline counts below contain nothing of it.
    PropertyTestObject* object = new PropertyTestObject(control_);
    object->caps.pairs = {{kEventRecorderClass, 3},
                          {kFakeSiblingClass | kOvCapId_MovRecInCardStatus, kOvCapId_MovRecInCardStatus},
                          {kFakeSiblingClass | kOvCapId_SpotWBMode, kOvCapId_SpotWBMode}};
    ASSERT_TRUE(object->caps.CreateAll());
    IOvUnknown* recording = object->caps.Find(kOvCapId_MovRecInCardStatus);
    IOvUnknown* spot = object->caps.Find(kOvCapId_SpotWBMode);
    const i32 objectRefs = RefCount(object);
    const i32 recordingRefs = RefCount(recording);
    const i32 spotRefs = RefCount(spot);
    const i32 controlRefs = control_->refs;

    void* made = nullptr;
    ASSERT_EQ(kOvS_OK, CreateInstance(kSampleSaveMedia, kOvIID_Unknown, &made));
    auto* cap = static_cast<IOvUnknown*>(made);
    control_->Answer(kGetSaveMedia, [](DeviceValueRecord& r) { r.value.current = 2; });
    OvRef<IOvParent> parent = QueryRef<IOvParent>(cap, kOvIID_Parent);
    // The parent has to be set before Initialize, which finds the siblings, the id control and the
    // device control through it.
    parent->SetParent(static_cast<IOvCapabilityManager*>(&object->caps));
    OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(cap, kOvIID_Initialize);
    ASSERT_TRUE(init->Initialize()) << ErrorKind(cap);

    // Parent link and parent id control on the object; one on each sibling and, for each attach,
    // one on the capability from the sibling's subject; the device control is borrowed.
    EXPECT_EQ(objectRefs + 2, RefCount(object));
    // Each sibling is held once through its link. The attach goes the other way and is counted on
    // the capability.
    EXPECT_EQ(recordingRefs + 1, RefCount(recording));
    EXPECT_EQ(spotRefs + 1, RefCount(spot));
    EXPECT_EQ(controlRefs, control_->refs);
    // The sum is 5: one reference from CreateInstance, two from the parent and init variables, and
    // two from the subjects of recording and spot white balance.
    EXPECT_EQ(1 + 2 + 2, RefCount(cap)) << "the test's, the two interfaces above, one per attach";

    // Terminate needs the interface, so it comes before the two local references are dropped. That
    // leaves the test's reference and the two held by the subjects.
    init->Terminate();
    init.Reset();
    parent.Reset();
    // The siblings hold the capability as their observer until they terminate; then the last
    // release gives back every link, and the siblings go with it.
    object->caps.TerminateAll();
    // With the two observer references gone, the count falls from 3 to 1, so the next Release
    // destroys the capability.
    EXPECT_EQ(1, RefCount(cap));
    cap->Release();
    EXPECT_EQ(1, RefCount(object)) << "only the test's own reference is left";
    EXPECT_EQ(controlRefs, control_->refs);
    object->Release();
}

TEST_F(PropertySkeleton, AMissingSiblingFailsInitializeWithKind5AndKeepsWhatWasLinked) {
    PropertyTestObject* object = new PropertyTestObject(control_);
    // Leaving out the recording sibling makes the second of the two bindings fail, which shows
    // what happens to the first.
    object->caps.pairs = {{kEventRecorderClass, 3},
                          {kFakeSiblingClass | kOvCapId_SpotWBMode, kOvCapId_SpotWBMode}};  // no 0x8298
    ASSERT_TRUE(object->caps.CreateAll());
    const i32 objectRefs = RefCount(object);

    void* made = nullptr;
    ASSERT_EQ(kOvS_OK, CreateInstance(kSampleSaveMedia, kOvIID_Unknown, &made));
    auto* cap = static_cast<IOvUnknown*>(made);
    QueryRef<IOvParent>(cap, kOvIID_Parent)->SetParent(static_cast<IOvCapabilityManager*>(&object->caps));
    // The capability is reached as its concrete type because the links and the error record are
    // not part of the interfaces.
    auto* property = static_cast<COvPropertyCap<COvCapUnsignedInteger>*>(static_cast<IOvCapability*>(cap));
    EXPECT_FALSE(property->Initialize());
    EXPECT_EQ(kOvErrorKind_Unexpected, ErrorKind(cap));
    // The upper 16 bits of the location carry the unit, so shifting by 16 leaves 0x12 whatever the
    // lower half says.
    EXPECT_EQ(0x12u, property->Error().Record().location >> 16) << "the class's unit";
    EXPECT_EQ(1u, property->Links().LinkCount()) << "SpotWBMode, bound before the missing one, stays linked";

    // A failed Initialize does not undo its links, so the counts match those of a successful one
    // until the object is destroyed.
    EXPECT_EQ(objectRefs + 2, RefCount(object)) << "parent link and parent id control";

    // Destroying the half-bound object gives everything back.
    object->caps.TerminateAll();
    // Terminate is never called on the capability here, so its last Release alone has to return
    // the parent link, the id control and the sibling link.
    cap->Release();
    EXPECT_EQ(1, RefCount(object));
    object->Release();
}

TEST_F(PropertySkeleton, ASiblingWithoutSubjectIsLinkedButNotObserved) {
    PropertyBench bench(control_);
    bench.WithEvents()
        .WithSiblings({kOvCapId_SpotWBMode})
        .WithSiblingWithoutSubject(kOvCapId_MovRecInCardStatus)
        .With(kSampleSaveMedia, kCapSaveMedia);
    ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
    auto* cap = bench.As<COvPropertyCap<COvCapUnsignedInteger>>(kCapSaveMedia);
    // Both siblings count as links although one offers no subject; a missing subject is not an
    // error when binding.
    EXPECT_EQ(2u, cap->Links().LinkCount());
    // Its value still takes part in the rule when another watched sibling changes.
    bench.Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    EXPECT_NE(0u, cap->Operations() & kSet) << "not observed: no notice";
    // The notices come from spot white balance, the one observed sibling. They make the class
    // evaluate its rule again, and it then finds recording at 1 and withdraws Set.
    bench.Sibling(kOvCapId_SpotWBMode).Push(0);
    bench.Sibling(kOvCapId_SpotWBMode).Push(2);
    EXPECT_EQ(0u, cap->Operations() & kSet) << "the rule reads the linked value";
}

TEST_F(PropertySkeleton, InitializeSendsNoEventEvenWhenTheFirstEvaluationChangesTheOperations) {
    // The fakes are made inside Create and read the map in their constructors, so the value must
    // be in place before that call.
    g_siblingStartValues[kOvCapId_MovRecInCardStatus] = 1;  // recording already runs when the object opens
    PropertyBench& bench = Bench();
    bench.With(kSampleSaveMedia, kCapSaveMedia).With(kSampleShootingSpeed, kCapShootingSpeed);
    ASSERT_TRUE(bench.Create());
    EXPECT_EQ(0u, Operations(bench.Find(kCapSaveMedia)) & kSet);
    EXPECT_EQ(0u, Operations(bench.Find(kCapShootingSpeed)) & kSet);
    // Set is already gone, yet no event was recorded: the first evaluation settles the starting
    // state and does not count as a change to report.
    EXPECT_TRUE(bench.TakeEvents().empty());
}

// --- Reads and writes through the device control ---

TEST_F(PropertySkeleton, EveryGetReadsTheCameraAndASetWritesTheValueToItsSlot) {
    PropertyBench& bench = Bench();
    bench.With(kSampleSaveMedia, kCapSaveMedia);
    i32 camera = 1;
    // The answer captures the variable by reference, so assigning to camera later changes what the
    // next read returns.
    control_->Answer(kGetSaveMedia, [&](DeviceValueRecord& r) { r.value.current = camera; });
    ASSERT_TRUE(bench.Create());
    IOvUnknown* cap = bench.Find(kCapSaveMedia);
    // Reads made while the capabilities were created are set aside, so the later check counts the
    // two Gets alone.
    const int readsAtStart = control_->CallsTo(kGetSaveMedia);

    u32 value = 0;
    EXPECT_EQ(kOvStep_Done, Operate(cap, kGetCommand, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(1u, value);
    camera = 2;
    // The second Get must return 2 without any push in between, which shows that a Get does not
    // answer from the held value.
    EXPECT_EQ(kOvStep_Done, Operate(cap, kGetCommand, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(2u, value);
    EXPECT_EQ(readsAtStart + 2, control_->CallsTo(kGetSaveMedia));
    EXPECT_EQ(7, control_->calls.back().record.deviceId) << "the parent's source id names the camera";

    EXPECT_EQ(kOvStep_Done, Operate(cap, kSetCommand, kOvTARNDataType_Unsigned, 0));
    // The write has to be the latest call on the control for the checks on calls.back to look at
    // the right record.
    ASSERT_EQ(1, control_->CallsTo(kSetSaveMedia));
    EXPECT_EQ(0, control_->calls.back().record.value.current);
    EXPECT_EQ(7, control_->calls.back().record.deviceId);
}

TEST_F(PropertySkeleton, ARefusedWriteRestoresTheValueAndNotifiesNobody) {
    PropertyBench& bench = Bench();
    bench.With(kSampleSaveMedia, kCapSaveMedia).With(kSampleEnableComment, kCapEnableComment);
    control_->Answer(kGetSaveMedia, [](DeviceValueRecord& r) { r.value.current = 1; });
    ASSERT_TRUE(bench.Create());
    auto* cap = bench.As<COvPropertyCap<COvCapUnsignedInteger>>(kCapSaveMedia);
    // The failure is scripted after Create so that the capability starts out with the camera's 1
    // as its held value.
    control_->Fail(kSetSaveMedia, 41);
    EXPECT_EQ(kOvStep_Failed, Operate(cap->Identity(), kSetCommand, kOvTARNDataType_Unsigned, 3));
    EXPECT_EQ(41u, ErrorKind(cap->Identity())) << "the device control's error, copied";
    // The set tried to store 3; the held value is back at 1 after the refusal, so the capability
    // and the camera still agree.
    EXPECT_EQ(1u, cap->Current());

    // Kind 112 counts as success.
    control_->Fail(kSetSaveMedia, kOvErrorKind_DeviceStateRefused);
    EXPECT_EQ(kOvStep_Done, Operate(cap->Identity(), kSetCommand, kOvTARNDataType_Unsigned, 3));
    // A read refused with 112 answers the held value.
    control_->Fail(kGetSaveMedia, kOvErrorKind_DeviceStateRefused);
    // The start value 9 is neither the held value nor the refused one, so a 1 afterwards must have
    // been written by the Get.
    u32 value = 9;
    EXPECT_EQ(kOvStep_Done, Operate(cap->Identity(), kGetCommand, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(1u, value);
}

TEST_F(PropertySkeleton, EachFamilyReadsAndWritesItsOwnField) {
    PropertyBench& bench = Bench();
    bench.With(kSampleShootingSpeed, kCapShootingSpeed)
        .With(kSampleExpBase, kCapExpBase)
        .With(kSampleEnableComment, kCapEnableComment)
        .With(kSampleUserComment, kCapUserComment);
    ASSERT_TRUE(bench.Create());

    // Fixed list: the camera's value looked up (an unlisted one gives way to the camera's default),
    // the list entry written.
    control_->Answer(kGetShootingSpeed, [](DeviceValueRecord& r) { r.list.current = 2; });
    TARNEnumRecord e{};
    ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kCapShootingSpeed), kGetCommand, kOvTARNDataType_EnumPtr, Ptr(&e)));
    // The camera's value and the list index are different numbers: value 2 sits at index 3.
    EXPECT_EQ(3u, e.currentIndex);
    control_->Answer(kGetShootingSpeed, [](DeviceValueRecord& r) {
        r.list.current = 9;
        r.list.defaultValue = 4;
    });
    ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kCapShootingSpeed), kGetCommand, kOvTARNDataType_EnumPtr, Ptr(&e)));
    // The camera reports 9, which the list lacks, so its default 4 is looked up instead and found
    // at index 1.
    EXPECT_EQ(1u, e.currentIndex);
    ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kCapShootingSpeed), kSetCommand, kOvTARNDataType_Unsigned, 0));
    // A set takes a list index and sends the entry: index 0 goes out as 5.
    EXPECT_EQ(5, control_->calls.back().record.value.current);

    // Range: the integer as the value; the step's value written, truncated.
    control_->Answer(kGetExpBase, [](DeviceValueRecord& r) { r.value.current = -3; });
    TARNRangeRecord range{};
    ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kCapExpBase), kGetCommand, kOvTARNDataType_RangePtr, Ptr(&range)));
    // The range answers a step index for the camera's value, here step 3 for -3. Step 10 lies
    // seven steps higher and is written below as 4.
    EXPECT_EQ(3u, range.stepIndex);
    ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kCapExpBase), kSetCommand, kOvTARNDataType_Unsigned, 10));
    EXPECT_EQ(4, control_->calls.back().record.value.current);

    // Boolean: true only for 1; 1 or 0 written.
    control_->Answer(kGetEnableComment, [](DeviceValueRecord& r) { r.value.current = 2; });
    // Starting at 7 proves that the Get stored the 0. The camera's 2 is not 1 and so reads as
    // false.
    u8 flag = 7;
    ASSERT_EQ(kOvStep_Done,
              Operate(bench.Find(kCapEnableComment), kGetCommand, kOvTARNDataType_BooleanPtr, Ptr(&flag)));
    EXPECT_EQ(0, flag);
    ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kCapEnableComment), kSetCommand, kOvTARNDataType_Boolean, 1));
    EXPECT_EQ(1, control_->calls.back().record.value.current);

    // Text: at most 255 characters taken, whatever length the camera claims.
    control_->Answer(kGetUserComment, [](DeviceValueRecord& r) {
        r.text.length = 5000;
        std::memset(r.text.text, 'a', sizeof r.text.text);
    });
    auto* text = bench.As<COvPropertyCap<COvCapString>>(kCapUserComment);
    ASSERT_TRUE(text->ReadFromDevice());
    // The whole buffer is filled with characters and the claimed length is 5000, so the limit of
    // 255 can come from the capability alone.
    EXPECT_EQ(255u, text->Text().size());
}

TEST_F(PropertySkeleton, AClassWithoutSetSlotRefusesAWriteAndLeavesItsError) {
    PropertyBench& bench = Bench();
    bench.With(kSampleRemainCount, kCapRemainCount);
    ASSERT_TRUE(bench.Create());
    auto* cap = bench.As<COvPropertyCap<COvCapUnsignedInteger>>(kCapRemainCount);
    // The marker 77 shows whether the direct write touches the error. It must survive, because
    // with no Set slot there is no device call whose error could be copied.
    cap->Error().Set(77, 1);
    EXPECT_FALSE(cap->WriteToDevice());
    EXPECT_EQ(77u, cap->Error().GetCode());
    // The same refusal through Operation does replace the marker: the permission check sits in
    // front of the write and sets an error of its own.
    EXPECT_EQ(kOvStep_Failed, Operate(cap->Identity(), kSetCommand, kOvTARNDataType_Unsigned, 3));
    EXPECT_EQ(kOvErrorKind_NotPermitted, cap->Error().GetCode()) << "no Set bit: refused before the write";
    // A re-read that finds the camera's settable flag set gives it no Set it never had.
    control_->Answer(kGetRemainCount, [](DeviceValueRecord& r) {
        r.value.current = 12;
        r.value.flag = 1;
    });
    // The pushed 0 is not stored. The class reads the camera again and takes the 12 scripted
    // above.
    EXPECT_TRUE(cap->SetValue(0));
    EXPECT_EQ(12u, cap->Current());
    EXPECT_EQ(18u, cap->Operations());
}

// --- Pushed values ---

TEST_F(PropertySkeleton, StoreAndNotifyReturnsAtOnceForTheHeldValue) {
    PropertyBench& bench = Bench();
    bench.With(kSampleSaveMedia, kCapSaveMedia)
        .With(kSampleExpBase, kCapExpBase)
        .With(kSampleEnableComment, kCapEnableComment);
    ASSERT_TRUE(bench.Create());
    for (u32 id : {kCapSaveMedia, kCapExpBase, kCapEnableComment}) {
        // One counter observes all three classes, and each attach adds a reference to it that must
        // be returned by the end of the test.
        QueryRef<IOvIDObserverSubject>(bench.Find(id), kOvIID_IDObserverSubject)->Attach(&counter_);
    }
    // The temporary reference is released at the end of the statement; the plain pointer stays
    // usable because the bench still holds the capability.
    auto* integer = QueryRef<IOvTransInteger>(bench.Find(kCapSaveMedia), kOvIID_TransInteger).get();
    // The capability already holds 0, so this push succeeds without a notice, while the 4 after it
    // gives exactly one.
    EXPECT_TRUE(integer->SetValue(0));
    EXPECT_TRUE(integer->SetValue(4));
    auto* range = QueryRef<IOvTransFloat>(bench.Find(kCapExpBase), kOvIID_TransFloat).get();
    EXPECT_TRUE(range->UpdateFromDevice(0));
    EXPECT_TRUE(range->UpdateFromDevice(-2));
    EXPECT_DOUBLE_EQ(-2.0, range->GetValue());
    auto* boolean = QueryRef<IOvTransBoolean>(bench.Find(kCapEnableComment), kOvIID_TransBoolean).get();
    EXPECT_TRUE(boolean->SetValue(false));
    EXPECT_TRUE(boolean->SetValue(true));
    // Six pushes give three notices, one per class, because the first push to each repeats the
    // value it already holds.
    EXPECT_EQ((std::vector<u32>{kCapSaveMedia, kCapExpBase, kCapEnableComment}), counter_.ids);
    EXPECT_TRUE(bench.TakeEvents().empty()) << "the device control decides on event 6";
}

TEST_F(PropertySkeleton, AcceptIfListedTakesOnlyAListedNewValueAndSendsEvent6) {
    PropertyBench& bench = Bench();
    bench.With(kSampleFlashSync, kCapFlashSync);
    ASSERT_TRUE(bench.Create());
    auto* value = QueryRef<IOvTransInteger>(bench.Find(kCapFlashSync), kOvIID_TransInteger).get();
    // A value the class does not take still returns true, so the result cannot tell a caller
    // whether the push was accepted; the value and the events can.
    EXPECT_TRUE(value->SetValue(9));  // not listed
    EXPECT_TRUE(value->SetValue(0));  // current
    EXPECT_TRUE(bench.TakeEvents().empty());
    EXPECT_TRUE(value->SetValue(2));
    EXPECT_EQ(2, value->GetValue());
    EXPECT_EQ((Events{{6, kCapFlashSync}}), bench.TakeEvents());
}

TEST_F(PropertySkeleton, ReReadSendsOneEventByWhatChanged) {
    PropertyBench& bench = Bench();
    bench.With(kSampleFocusMode, kCapFocusMode);
    // The list and the current value are captured by reference, so changing them plays the camera
    // changing its state between two pushes.
    std::vector<i32> list = {0, 1, 2};
    i32 current = 1;
    control_->Answer(kGetFocusMode, [&](DeviceValueRecord& r) {
        r.list.current = current;
        r.list.count = static_cast<i32>(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) r.list.values[i] = list[i];
    });
    ASSERT_TRUE(bench.Create());
    auto* value = QueryRef<IOvTransInteger>(bench.Find(kCapFocusMode), kOvIID_TransInteger).get();
    EXPECT_EQ(1, value->GetValue());

    // The number is far outside the list, so a class that used it could not pass; the re-read
    // finds 1 again and reports nothing.
    EXPECT_TRUE(value->SetValue(12345));  // the pushed value itself is not used
    EXPECT_TRUE(bench.TakeEvents().empty()) << "nothing changed";
    current = 2;
    EXPECT_TRUE(value->SetValue(0));
    EXPECT_EQ((Events{{6, kCapFocusMode}}), bench.TakeEvents()) << "same list, new value";
    // The current value stays 2 but moves from index 2 to index 1. The list change alone is
    // reported, with no event 6 beside it.
    list = {0, 2, 3};
    EXPECT_TRUE(value->SetValue(0));
    EXPECT_EQ((Events{{4, kCapFocusMode}}), bench.TakeEvents()) << "a changed list: 4 only";
    // A current value missing from the new list selects the value 0.
    list = {3, 0, 5};
    current = 9;
    EXPECT_TRUE(value->SetValue(0));
    // The fallback looks for the value 0 and not for the first entry: in the list 3, 0, 5 it
    // selects index 1.
    EXPECT_EQ(0, value->GetValue());
    control_->Fail(kGetFocusMode, 21);
    // A failed re-read is the case in which a push to this class returns false.
    EXPECT_FALSE(value->SetValue(0));
}

TEST_F(PropertySkeleton, ReReadOfAPlainValueGrantsSetFromTheCamerasFlag) {
    PropertyBench& bench = Bench();
    bench.With(kSampleSaveMedia, kCapSaveMedia);
    u8 settable = 1;
    control_->Answer(kGetSaveMedia, [&](DeviceValueRecord& r) { r.value.flag = settable; });
    ASSERT_TRUE(bench.Create());
    // SaveMedia stores pushes; a re-reading unsigned class behaves like this one with ReRead.
    static PropertyClassDescriptor reread = kSaveMediaClass;
    // The variant is changed on a copy, so the shared sample descriptor keeps storing pushes for
    // the other tests.
    reread.push = PushVariant::ReRead;
    // This capability is not among the bench's pairs, so the manager neither initialises nor
    // releases it and the test has to do both.
    auto* cap = new COvPropertyCap<COvCapUnsignedInteger>(reread);
    cap->AddRef();
    cap->ParentLink().SetParent(static_cast<IOvCapabilityManager*>(&bench.Object().caps));
    ASSERT_TRUE(cap->Initialize());
    ASSERT_NE(0u, cap->Operations() & kSet);
    settable = 0;
    // The value read is the same as before; the camera's cleared flag alone takes Set away and
    // causes event 267.
    EXPECT_TRUE(cap->SetValue(0));
    EXPECT_EQ(0u, cap->Operations() & kSet);
    EXPECT_EQ((Events{{267, kCapSaveMedia}}), bench.TakeEvents());
    settable = 1;
    bench.Sibling(kOvCapId_SpotWBMode).Push(1);  // the class's own condition still refuses
    // The bench's own SaveMedia capability also watches this sibling and reports its lost Set, so
    // those events are thrown away here.
    bench.TakeEvents();
    // The camera would now allow setting, but spot white balance is still 1. Set needs both the
    // flag and the class's own condition.
    EXPECT_TRUE(cap->SetValue(0));
    EXPECT_EQ(0u, cap->Operations() & kSet);
    cap->Terminate();
    // The siblings may still hold this capability as an observer; those references go when the
    // bench is torn down, before the live count is checked.
    cap->Release();
}

// --- Availability ---

TEST_F(PropertySkeleton, RecordingToTheCardWithdrawsSetFromEveryWatcherOnceEach) {
    PropertyBench& bench = Bench();
    bench.With(kSampleSaveMedia, kCapSaveMedia)
        .With(kSampleShootingSpeed, kCapShootingSpeed)
        .With(kSampleFocusMode, kCapFocusMode)
        .With(kSampleRemainCount, kCapRemainCount);
    ASSERT_TRUE(bench.Create());
    // Set must be present at the start, otherwise its absence after the push would prove nothing.
    ASSERT_NE(0u, Operations(bench.Find(kCapSaveMedia)) & kSet);

    // The four pushes walk through both conditions: recording on, spot white balance on as well,
    // recording off, spot white balance off. Set goes at the first and returns only at the last.
    bench.Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    EXPECT_EQ(0u, Operations(bench.Find(kCapSaveMedia)) & kSet);
    EXPECT_EQ(0u, Operations(bench.Find(kCapShootingSpeed)) & kSet);
    // Ascending capability id; the focus-mode class reports its operations as 4; the counter has no rule.
    EXPECT_EQ((Events{{267, kCapShootingSpeed}, {267, kCapSaveMedia}, {4, kCapFocusMode}}), bench.TakeEvents());
    bench.Sibling(kOvCapId_SpotWBMode).Push(1);
    EXPECT_TRUE(bench.TakeEvents().empty()) << "still refused: nothing changed";
    bench.Sibling(kOvCapId_MovRecInCardStatus).Push(0);
    EXPECT_TRUE(bench.TakeEvents().empty()) << "spot white balance still on";
    bench.Sibling(kOvCapId_SpotWBMode).Push(0);
    EXPECT_NE(0u, Operations(bench.Find(kCapSaveMedia)) & kSet);
    // The three classes with a rule each report once more when Set returns, so a change is
    // announced in both directions.
    EXPECT_EQ(3u, bench.TakeEvents().size());
}

TEST_F(PropertySkeleton, AtNotify0TheBitsChangeAndNothingIsSent) {
    PropertyBench& bench = Bench();
    bench.With(kSampleSaveMedia, kCapSaveMedia);
    ASSERT_TRUE(bench.Create());
    auto* cap = bench.As<COvPropertyCap<COvCapUnsignedInteger>>(kCapSaveMedia);
    // Change the sibling without notifying, then deliver the notice by hand with notify 0.
    auto& recording = *bench.As<COvCapUnsignedInteger>(kOvCapId_MovRecInCardStatus);
    // Dropping the observers keeps the next SetValue from reaching the class, so the notice
    // delivered by hand is the first it hears of the change.
    recording.Subject().ReleaseAll();
    recording.SetValue(1);
    // The second argument 0 asks for a silent evaluation: the operations are brought up to date
    // without an event.
    EXPECT_TRUE(cap->OnIDChanged(kOvCapId_MovRecInCardStatus, 0));
    EXPECT_EQ(0u, cap->Operations() & kSet);
    EXPECT_TRUE(bench.TakeEvents().empty());
    // An id the class does not watch changes nothing.
    recording.SetValue(0);
    EXPECT_TRUE(cap->OnIDChanged(0x8111, 1));
    // Recording is back at 0, so an evaluation would grant Set again. That it stays withdrawn
    // shows the foreign id did not start one.
    EXPECT_EQ(0u, cap->Operations() & kSet);
}

TEST_F(PropertySkeleton, AModeWatcherHoldsOneMoreParentReferenceAndOneOnEachModeCapability) {
    PropertyTestObject* object = new PropertyTestObject(control_);
    object->caps.pairs = {{kEventRecorderClass, 3},
                          {kFakeSiblingClass | kOvCapId_MovRecInCardStatus, kOvCapId_MovRecInCardStatus},
                          {kFakeSiblingClass | kOvCapId_SpotWBMode, kOvCapId_SpotWBMode}};
    object->caps.pairs.push_back({kFakeSiblingClass | kOvCapId_ExposureMode, kOvCapId_ExposureMode});
    for (u32 mode : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3})
        object->caps.pairs.push_back({ClassIdOf(mode), mode});
    ASSERT_TRUE(object->caps.CreateAll());
    // The count is taken after the mode capabilities exist, because they hold references to the
    // object as well.
    const i32 objectRefs = RefCount(object);
    const i32 modeRefs = RefCount(object->caps.Find(0x8111));

    void* made = nullptr;
    ASSERT_EQ(kOvS_OK, CreateInstance(kSampleBracketingOrder, kOvIID_Unknown, &made));
    auto* cap = static_cast<IOvUnknown*>(made);
    QueryRef<IOvParent>(cap, kOvIID_Parent)->SetParent(static_cast<IOvCapabilityManager*>(&object->caps));
    ASSERT_TRUE(QueryRef<IOvInitialize>(cap, kOvIID_Initialize)->Initialize());
    // The watcher keeps an id control reference of its own beside the one every bound property
    // takes, hence 3 here where a class without a watcher adds 2.
    EXPECT_EQ(objectRefs + 3, RefCount(object)) << "parent link, parent id control, the watcher's id control";
    EXPECT_EQ(modeRefs + 1, RefCount(object->caps.Find(0x8111)));

    object->caps.TerminateAll();
    // The capability was never terminated itself, so its destruction must also return the
    // watcher's references for the object to fall back to 1.
    cap->Release();
    EXPECT_EQ(1, RefCount(object));
    object->Release();
}

TEST_F(PropertySkeleton, TheModeWatcherRefusesSetInReadOnlyModes) {
    PropertyBench& bench = Bench();
    bench.WithSiblings({0x8111}).With(kSampleBracketingOrder, kCapBracketingOrder);
    for (u32 mode : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3}) bench.With(ClassIdOf(mode), mode);
    // The answer is scripted before Create so that it is in place for reads made while the
    // capabilities initialise.
    control_->Answer(Position(WrapperPosition::GetUserMode), [](DeviceValueRecord& r) { r.value.current = 20; });
    ASSERT_TRUE(bench.Create());
    IOvUnknown* cap = bench.Find(kCapBracketingOrder);
    ASSERT_NE(0u, Operations(cap) & kSet);
    // Exposure mode 5 is one in which the class may not be set, so the push alone withdraws Set.
    bench.Sibling(0x8111).Push(5);
    EXPECT_EQ(0u, Operations(cap) & kSet);
    EXPECT_EQ((Events{{267, kCapBracketingOrder}}), bench.TakeEvents());
    bench.Sibling(0x8111).Push(15);  // user setting 1 decides: the camera's 20 stands for mode 2
    EXPECT_NE(0u, Operations(cap) & kSet);
}

// --- Commands ---

TEST_F(PropertySkeleton, TheCommandTemplateStartsOnlyWhileStartIsGranted) {
    PropertyBench& bench = Bench();
    bench.With(kSampleResetCustom, kCapResetCustom);
    ASSERT_TRUE(bench.Create());
    IOvUnknown* cap = bench.Find(kCapResetCustom);
    const CameraCommand command = CameraCommand::ResetCustomSetting;

    // A start carries no value, hence the null data type and 0 as data.
    EXPECT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    ASSERT_EQ(1, control_->CallsTo(command));
    EXPECT_EQ(7, control_->calls.back().record.deviceId);

    // The null pointer does no harm because the operation is refused for lack of Get before the
    // data would be used.
    EXPECT_EQ(kOvStep_Failed, Operate(cap, kGetCommand, kOvTARNDataType_UnsignedPtr, 0));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(cap));
    control_->Fail(command, 23);
    EXPECT_EQ(kOvStep_Failed, Operate(cap, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(23u, ErrorKind(cap));
    // The command works again from here, so the next failed start can be due only to the withdrawn
    // operation.
    control_->Succeed(command);

    // The reset rule: Start and the unavailable bit follow recording; only the operations report.
    bench.Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    EXPECT_EQ(0u, Operations(cap) & kOvTARNCapOperation_Start);
    EXPECT_EQ((Events{{267, kCapResetCustom}}), bench.TakeEvents());
    EXPECT_EQ(kOvStep_Failed, Operate(cap, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(cap));
    // The two calls are the successful start and the one that failed with 23; a failing command is
    // still counted, a refused one is never sent.
    EXPECT_EQ(2, control_->CallsTo(command)) << "the refused start reached no camera";

    TARNCapInfoRecord info{};
    ASSERT_TRUE(static_cast<IOvCapability*>(cap)->GetCapInfo(&info));
    EXPECT_EQ(kOvTARNCapType_Process, info.capType);
    // Recording is still on at this point, so the visibility reflects the unavailable state and
    // not the one after Create.
    EXPECT_EQ(0x20u, info.visibility & 0x20u);
    EXPECT_STREQ("Menu Bank", info.description);
}

TEST_F(PropertySkeleton, ACommandAnswersItsObserverPartFromEveryPart) {
    PropertyBench& bench = Bench();
    bench.With(kSampleResetCustom, kCapResetCustom);
    ASSERT_TRUE(bench.Create());
    IOvUnknown* cap = bench.Find(kCapResetCustom);
    OvRef<IOvIDObserver> fromCapability = QueryRef<IOvIDObserver>(cap, kOvIID_IDObserver);
    OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(cap, kOvIID_Initialize);
    // Asking from the initialize part and the error part checks that each passes the question on
    // to the same object and does not answer for itself alone.
    OvRef<IOvIDObserver> fromInit = QueryRef<IOvIDObserver>(init.get(), kOvIID_IDObserver);
    OvRef<IOvError> error = QueryRef<IOvError>(cap, kOvIID_Error);
    OvRef<IOvIDObserver> fromError = QueryRef<IOvIDObserver>(error.get(), kOvIID_IDObserver);
    ASSERT_TRUE(fromCapability);
    EXPECT_EQ(fromCapability.get(), fromInit.get());
    EXPECT_EQ(fromCapability.get(), fromError.get());
    void* subject = nullptr;
    // A command holds no value that could change, and it offers no subject for others to attach
    // to.
    EXPECT_EQ(kOvE_NoInterface, cap->QueryInterface(kOvIID_IDObserverSubject, &subject));
}

TEST_F(PropertySkeleton, ARecordClassDescribesItselfAsGenericAndFollowsItsRule) {
    PropertyBench& bench = Bench();
    bench.With(kSampleTestFlash, kCapTestFlash);
    ASSERT_TRUE(bench.Create());
    IOvUnknown* cap = bench.Find(kCapTestFlash);
    TARNCapInfoRecord info{};
    ASSERT_TRUE(static_cast<IOvCapability*>(cap)->GetCapInfo(&info));
    EXPECT_EQ(kOvTARNCapType_Generic, info.capType);
    EXPECT_EQ(kCapTestFlash, info.capId);
    EXPECT_STREQ("Save Media", info.description);
    // Its observer part watches the siblings it was attached to, but is not handed out as interface 9.
    void* observer = &observer;
    // The pointer starts out non-null, so finding nullptr afterwards shows that a refused query
    // clears its output.
    EXPECT_EQ(kOvE_NoInterface, static_cast<IOvCapability*>(cap)->QueryInterface(kOvIID_IDObserver, &observer));
    EXPECT_EQ(nullptr, observer);
    // The push still reaches the class, because the attach made during binding does not depend on
    // the interface being handed out.
    bench.Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    EXPECT_EQ(0u, Operations(cap) & kSet);
    EXPECT_EQ((Events{{267, kCapTestFlash}}), bench.TakeEvents());
}

// --- Cached values ---

TEST_F(PropertySkeleton, ACachedValueClassAnswersItsCachedValueUnsetBeforeInitialize) {
    // The focus-mode descriptor is copied and given another class id, so the id is the one
    // difference between the two capabilities compared here. The copy must outlive the capability
    // built from it.
    PropertyClassDescriptor exposureMode = kFocusModeClass;
    exposureMode.classId = 0x15017;
    auto* cap = new COvPropertyCap<COvCapEnumUnsignedLong>(exposureMode);
    // A new capability is counted by nobody, so this reference is what lets the Release below
    // destroy it.
    cap->AddRef();
    EXPECT_EQ(-1, cap->GetValue());
    // The unset value is the same 32 bits read two ways, -1 signed and 0xFFFFFFFF unsigned.
    EXPECT_EQ(0xFFFFFFFFu, static_cast<u32>(cap->GetValue()));
    cap->Release();
    // A class without one answers its list entry (none yet).
    auto* plain = new COvPropertyCap<COvCapEnumUnsignedLong>(kFocusModeClass);
    plain->AddRef();
    // Both objects answer -1 but for different reasons: the first has an unset cached value, this
    // one has an empty list with no entry to answer.
    EXPECT_EQ(-1, plain->GetValue());
    plain->Release();
}

}  // namespace
}  // namespace ov::proptest

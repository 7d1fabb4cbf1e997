// clang-format off
// (data tables: one row per line)
#include "SampleClasses.h"

#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"
#include "capabilities/skeleton/COvPropertyRecord.h"
#include "framework/interfaces/IOvTransGeneric.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::proptest {

namespace {

// Only the id is required: the calls below leave out heldAs, so each sibling they name is held
// through its integer interface. A sibling of another kind has to pass its own interface.
constexpr SiblingLink Observe(u16 id, u16 heldAs = sibling_interface::Integer) { return {id, heldAs, true}; }

// The first members run down from 5 to 1 while the second run up from 16105 to 16109, so a value
// is not its position: value 3, the initial one of kShootingSpeedClass, stands in the third row,
// position 2.
constexpr ListEntry kShootingSpeedList[] = {{5, 16105}, {4, 16106}, {3, 16107}, {2, 16108}, {1, 16109}};
// Value and position agree here (0, 1, 2), so a test that mixes the two up would still pass on
// this list; kShootingSpeedList tells them apart.
constexpr ListEntry kFlashSyncList[] = {{0, 16201}, {1, 16202}, {2, 16203}};
constexpr ListEntry kBracketingOrderList[] = {{0, 13801}, {1, 13802}};

}  // namespace

// The row table binds this constexpr object by address, while other files see the copy below, so
// comparing descriptor addresses across the two fails even though the contents match. The
// designators must keep the member order of PropertyClassDescriptor, or the initializer does not
// compile.
constexpr PropertyClassDescriptor kSaveMediaClassData{
    .classId = 0x15387, .capabilityId = kCapSaveMedia, .name = "SaveMedia", .family = CapFamily::UnsignedInteger,
    .unit = 0x12, .textId = 23770, .visibility = 4, .operations = 22, .getSlot = Position(kGetSaveMedia), .setSlot = Position(kSetSaveMedia),
    .siblings = {Observe(0x8358), Observe(0x8298)}, .initial = {.present = true},
    .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, 0x8298}, {InitStep::NotifySelf}},
    .rule = AvailabilityRule::Recording, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged};
// The extern declaration in the header gives this const object external linkage; without it the
// name would stay local to this file and the tests could not link to it.
const PropertyClassDescriptor kSaveMediaClass = kSaveMediaClassData;

// The starting value and default, 3, must be among the first members of kShootingSpeedList. The
// init steps build that list and then name 0x8298, the second sibling bound; no step here reads
// the value from the camera.
constexpr PropertyClassDescriptor kShootingSpeedClass{
    .classId = 0x15061, .capabilityId = kCapShootingSpeed, .name = "ShootingSpeed", .family = CapFamily::EnumPackedString,
    .unit = 0x12, .textId = 16100, .visibility = 4, .operations = 14, .getSlot = Position(kGetShootingSpeed),
    .setSlot = Position(kSetShootingSpeed), .siblings = {Observe(0x8358), Observe(0x8298)},
    .initial = {.present = true, .value = 3, .defaultValue = 3}, .fixedList = kShootingSpeedList,
    .init = {{InitStep::BuildList}, {InitStep::OnIDChanged, 0x8298}},
    .rule = AvailabilityRule::Recording, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged};

// It has neither a fixed list nor an initial value, so its init starts with RefreshEnum where the
// fixed-list samples use BuildList. It is also the one sample whose operationsEvent is
// kEventCapabilityChanged.
constexpr PropertyClassDescriptor kFocusModeClassData{
    .classId = 0x15443, .capabilityId = kCapFocusMode, .name = "MovieFocusMode", .family = CapFamily::EnumUnsignedLong,
    .unit = 0x17, .textId = 23770, .visibility = 4, .operations = 14, .getSlot = Position(kGetFocusMode), .setSlot = Position(kSetFocusMode),
    .siblings = {Observe(0x8358), Observe(0x8298)},
    .init = {{InitStep::RefreshEnum}, {InitStep::OnIDChanged, 0x8298}},
    .rule = AvailabilityRule::Recording, .push = PushVariant::ReRead, .operationsEvent = kEventCapabilityChanged};
const PropertyClassDescriptor kFocusModeClass = kFocusModeClassData;

// The limits and the step count must agree: -6 to 6 with both ends counted is 6 + 6 + 1 = 13
// steps, one per unit. Changing a limit means changing steps too.
constexpr PropertyClassDescriptor kExpBaseClass{
    .classId = 0x15166, .capabilityId = kCapExpBase, .name = "ExpBaseMatrix", .family = CapFamily::Range, .unit = 0x12,
    .textId = 23770, .visibility = 4, .operations = 6, .getSlot = Position(kGetExpBase), .setSlot = Position(kSetExpBase),
    .siblings = {Observe(0x8358), Observe(0x8298)},
    .initial = {.present = true, .value = 0, .defaultValue = 0, .minimum = -6, .maximum = 6, .steps = 13},
    .init = {{InitStep::OnIDChanged, 0x8298}},
    .rule = AvailabilityRule::Recording, .push = PushVariant::TuneRefresh, .operationsEvent = kEventOperationsChanged};

constexpr PropertyClassDescriptor kEnableCommentClass{
    .classId = 0x15067, .capabilityId = kCapEnableComment, .name = "EnableComment", .family = CapFamily::Boolean,
    .unit = 0x13, .textId = 23770, .visibility = 4, .operations = 22, .getSlot = Position(kGetEnableComment),
    .setSlot = Position(kSetEnableComment), .siblings = {Observe(0x8358), Observe(0x8298)}, .initial = {.present = true},
    .init = {{InitStep::OnIDChanged, 0x8298}},
    .rule = AvailabilityRule::Recording, .push = PushVariant::BooleanRefresh, .operationsEvent = kEventOperationsChanged};

// A command has no value, so there are no slots, no initial state and no push variant; the command
// member takes the place of the slots.
constexpr PropertyClassDescriptor kResetCustomClass{
    .classId = 0x15064, .capabilityId = kCapResetCustom, .name = "ResetCustomSetting", .family = CapFamily::Process,
    .unit = 0x12, .textId = 19700, .visibility = 4, .operations = 1,
    .command = CameraCommand::ResetCustomSetting, .siblings = {Observe(0x8358), Observe(0x8298)},
    .init = {{InitStep::OnIDChanged, 0x8298}},
    .rule = AvailabilityRule::Reset, .operationsEvent = kEventOperationsChanged};

// The mode enters twice, through modeWatcher and through the RecordingAndMode rule; no other
// sample sets either, so this one alone covers that pair.
constexpr PropertyClassDescriptor kBracketingOrderClass{
    .classId = 0x15030, .capabilityId = kCapBracketingOrder, .name = "BracketingOrder",
    .family = CapFamily::EnumPackedString, .modeWatcher = true, .unit = 0x12, .textId = 16100, .visibility = 4,
    .operations = 14, .getSlot = Position(kGetBracketingOrder), .setSlot = Position(kSetBracketingOrder),
    .siblings = {Observe(0x8358), Observe(0x8298)}, .initial = {.present = true}, .fixedList = kBracketingOrderList,
    .init = {{InitStep::BuildList}, {InitStep::OnIDChanged, 0x8298}},
    .rule = AvailabilityRule::RecordingAndMode, .push = PushVariant::StoreAndNotify,
    .operationsEvent = kEventOperationsChanged};

// Both siblings are bound, yet init holds only BuildList, so no OnIDChanged step runs from this
// descriptor. The values listed for AcceptIfListed are 0, 1 and 2; a test of an unlisted value
// needs one outside them.
constexpr PropertyClassDescriptor kFlashSyncClass{
    .classId = 0x15124, .capabilityId = kCapFlashSync, .name = "FlashSyncTime", .family = CapFamily::EnumPackedString,
    .unit = 0x12, .textId = 16100, .visibility = 4, .operations = 14, .getSlot = Position(kGetFlashSync), .setSlot = Position(kSetFlashSync),
    .siblings = {Observe(0x8358), Observe(0x8298)}, .initial = {.present = true}, .fixedList = kFlashSyncList,
    .init = {{InitStep::BuildList}}, .rule = AvailabilityRule::Recording, .push = PushVariant::AcceptIfListed,
    .operationsEvent = kEventOperationsChanged};

// With no siblings, init steps or rule, nothing in this descriptor ties the class to another
// capability.
constexpr PropertyClassDescriptor kRemainCountClass{
    .classId = 0x15381, .capabilityId = kCapRemainCount, .name = "RemainCountInMedia",
    .family = CapFamily::UnsignedInteger, .unit = 0x12, .textId = 23770, .visibility = 4, .operations = 18,
    .getSlot = Position(kGetRemainCount), .push = PushVariant::ReRead};

constexpr PropertyClassDescriptor kUserCommentClass{
    .classId = 0x15066, .capabilityId = kCapUserComment, .name = "UserComment", .family = CapFamily::String,
    .unit = 0x13, .textId = 23770, .visibility = 4, .operations = 6, .getSlot = Position(kGetUserComment),
    .setSlot = Position(kSetUserComment), .siblings = {Observe(0x8358), Observe(0x8298)},
    .init = {{InitStep::OnIDChanged, 0x8298}}, .rule = AvailabilityRule::Recording,
    .operationsEvent = kEventOperationsChanged};

// No slots are given: the data goes through the IOvTransGeneric methods of SampleRecord instead of
// a facade position.
constexpr PropertyClassDescriptor kTestFlashClass{
    .classId = 0x15424, .capabilityId = kCapTestFlash, .name = "TestFlash", .family = CapFamily::Record, .unit = 0x16,
    .textId = 23770, .visibility = 4, .operations = 4, .siblings = {Observe(0x8358), Observe(0x8298)},
    .init = {{InitStep::OnIDChanged, 0x8298}}, .rule = AvailabilityRule::Recording,
    .operationsEvent = kEventOperationsChanged};

// Two rows share this descriptor, so kSampleClampedStops and kSampleStops have the same capability
// id and limits and differ only in the template flag. Ten stops in thirds, both ends counted, give
// 10 * 3 + 1 = 31 steps.
constexpr PropertyClassDescriptor kStopsClass{
    .classId = 0x15020, .capabilityId = kCapStops, .name = "FlexibleProgram", .family = CapFamily::Range, .unit = 0x12,
    .textId = 23770, .visibility = 4, .operations = 6, .getSlot = Position(kGetStops), .setSlot = Position(kSetStops),
    .initial = {.present = true, .value = 0, .defaultValue = 0, .minimum = -5, .maximum = 5, .steps = 31}};

namespace {

// A record class: its data interface on the record base.
class SampleRecord final : public COvPropertyRecord, public IOvTransGeneric {
public:
    using COvPropertyRecord::COvPropertyRecord;
    // QueryInterface is defined outside the class below, so this macro has to supply its
    // declaration.
    OV_CAP_FORWARD_UNKNOWN(COvPropertyRecord)
    u32 Operation(u32, u32, TARNData, OvTask*) override { return kOvStep_Done; }
    // The pointer is never read, so null is accepted too, and nothing is kept for GetData to
    // return.
    bool SetData(const void*) override { return true; }
    // The caller's length is overwritten with 0 and the buffer is left untouched; length itself
    // must not be null.
    bool GetData(void*, u32* length) override {
        *length = 0;
        return true;
    }
};

i32 SampleRecord::QueryInterface(u32 iid, void** out) {
    // The cast picks the IOvTransGeneric base, whose address can differ from that of the object; a
    // caller given the plain this pointer through void** would call through the wrong base.
    if (iid == kOvIID_TransGeneric) return Answer(static_cast<IOvTransGeneric*>(this), out);
    // Every other id goes to the record base, which keeps its own interfaces reachable.
    return COvPropertyRecord::QueryInterface(iid, out);
}

// Rows are keyed by the test ids, not by the descriptor's classId: SaveMedia is made under
// 0x7300001 although its descriptor says 0x15387. The class in each row must suit its descriptor's
// family, such as COvCapRange for CapFamily::Range.
constexpr ClassRow kSampleRows[] = {
    {kSampleTestFlash, &ConstructSample<SampleRecord, &kTestFlashClass>},
    {kSampleSaveMedia, &ConstructSample<COvPropertyCap<COvCapUnsignedInteger>, &kSaveMediaClassData>},
    {kSampleShootingSpeed, &ConstructSample<COvPropertyCap<COvCapEnumPackedString>, &kShootingSpeedClass>},
    {kSampleFocusMode, &ConstructSample<COvPropertyCap<COvCapEnumUnsignedLong>, &kFocusModeClassData>},
    {kSampleExpBase, &ConstructSample<COvPropertyCap<COvCapRange>, &kExpBaseClass>},
    {kSampleEnableComment, &ConstructSample<COvPropertyCap<COvCapBoolean>, &kEnableCommentClass>},
    {kSampleResetCustom, &ConstructSample<COvPropertyCommand, &kResetCustomClass>},
    {kSampleBracketingOrder, &ConstructSample<COvPropertyCap<COvCapEnumPackedString>, &kBracketingOrderClass>},
    {kSampleFlashSync, &ConstructSample<COvPropertyCap<COvCapEnumPackedString>, &kFlashSyncClass>},
    {kSampleRemainCount, &ConstructSample<COvPropertyCap<COvCapUnsignedInteger>, &kRemainCountClass>},
    {kSampleUserComment, &ConstructSample<COvPropertyCap<COvCapString>, &kUserCommentClass>},
    {kSampleClampedStops, &ConstructSample<SampleStopsRange<true>, &kStopsClass>},
    {kSampleStops, &ConstructSample<SampleStopsRange<false>, &kStopsClass>},
};

}  // namespace

}  // namespace ov::proptest

namespace ov::proptest {
// The span points at the static table, so it stays valid for the whole run, and its length follows
// the array: a new sample needs only a new row.
std::span<const ClassRow> ExtraTestRows() { return kSampleRows; }
}  // namespace ov::proptest

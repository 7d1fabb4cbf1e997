#pragma once
// What the generic property-capability bodies need to know of each property class, as data: one
// descriptor per class id (0x15004 to 0x15465), ascending. A class whose behaviour goes beyond what
// these fields say is flagged `ownBehaviour`; the factory refuses it until that behaviour is built.
#include <cstddef>
#include <cstdint>
#include <span>

#include "contracts/CameraCommand.h"
#include "framework/interfaces/DeviceControlPositions.h"

namespace ov {

// The base family a class is built on (its interface parts and value storage).
enum class CapFamily : std::uint8_t {
    UnsignedInteger,
    MovieWBPresetProtectBase,  // unsigned value with mode watcher and two sibling links
    EnumUnsignedLong,
    EnumPackedString,
    EnumPackedStringEx,  // packed string with value texts (shutter speed, aperture)
    Range,
    WBTune,  // range with mode watcher and three sibling links
    MovieWBTune,
    Boolean,
    BooleanEx,  // boolean that also keeps the camera's raw flag
    String,
    Float,
    Array,
    Point,
    DateTime,
    Process,  // camera command
    Record,   // generic record class, built on the interfaces directly
};

// Interface a sibling link is held by; None: the sibling is only observed, no link is kept.
namespace sibling_interface {
inline constexpr std::uint16_t None = 0;
inline constexpr std::uint16_t Integer = 0x10;       // IOvTransInteger
inline constexpr std::uint16_t Float = 0x13;         // IOvTransFloat
inline constexpr std::uint16_t Boolean = 0x1A;       // IOvTransBoolean
inline constexpr std::uint16_t BooleanRaw = 0x82;    // IOvTransBooleanEx
inline constexpr std::uint16_t Capability = 0x8001;  // the sibling's capability slots
}  // namespace sibling_interface

// One sibling bound during Initialize, in binding order. capabilityId 0 ends the list.
struct SiblingLink {
    std::uint16_t capabilityId = 0;
    std::uint16_t heldAs = sibling_interface::None;
    bool observed = false;
};

// Steps of Initialize after the binding and the description, in order.
enum class InitStep : std::uint8_t {
    End,
    BuildList,           // the class's fixed list (and packed label size)
    RefreshEnum,         // list, current and default from the camera
    ReadValue,           // ReadFromDevice; a failure fails Initialize
    UpdateAvailability,  // the class's availability update, notify 0
    OnIDChanged,         // OnIDChanged(argument, 0)
    NotifySelf,          // IOvIDObserverSubject::Notify(own capability id, argument: 0 unless given)
};

struct InitAction {
    InitStep step = InitStep::End;
    std::uint16_t argument = 0;
};

// Which availability rule OnIDChanged runs.
enum class AvailabilityRule : std::uint8_t {
    None,              // default OnIDChanged: true, nothing changes
    Recording,         // Set cleared while MovRecInCardStatus or SpotWBMode reads 1
    RecordingAndMode,  // as Recording, or the read-only exposure mode
    IsoLimit,          // as RecordingAndMode, or IsoControl false
    WhiteBalance,      // SpotWBMode, read-only mode, or recording unless movie WB is "same as photo"
    MovieWhiteBalance,  // SpotWBMode, read-only mode, or recording while movie WB is "same as photo"
    Reset,             // command: Start and the unavailable bit by the Recording condition
    ResetWithHdr,      // as Reset, or HDRMode not 0
    SpotWhiteBalance,  // Set cleared while SpotWBMode reads 1 (recording does not matter)
    SpotWhiteBalanceAndMode,  // as SpotWhiteBalance, or the read-only exposure mode
    Own,               // the class's own rule
};

// How the class takes a value that the device control pushes.
enum class PushVariant : std::uint8_t {
    None,            // no pushed-value entry
    StoreAndNotify,  // store a changed value, notify; enumerations take its index
    AcceptIfListed,  // a listed value at a new index becomes current, notify, event 6
    ReRead,          // read again, notify on change, one event by what changed
    BooleanRefresh,  // true when the value is 1; store and notify when changed
    TuneRefresh,     // cached integer and current value; notify when changed
    ReadAgain,       // the class's own read again, notify on change, no event: a push the class reads as a get does
    Own,
};

// Events of a re-read after the camera reported a change, for classes whose list comes from the camera.
enum class ChangeReport : std::uint8_t {
    Default,                  // the family's rule
    ListOrValue,              // list changed: 4; else value changed: 6
    ListOpsOrValue,           // list: 4; else operations: 267 (4 with a new value); else value: 6
    ListThenOpsOrValue,       // list: 4; and then operations: 267 or 4, else value: 6 (two events possible)
    ListValueOrAvailability,  // list: 4; else value: 6; else availability: 267
    NotifyOnly,               // no event, observers notified of a new value
    ListOrIndexedValue,       // as ListOrValue, the value being the entry at the current index; else operations
};

// Initial value words written by Initialize (or the family's zero start when `present` is false).
// Range classes also give their range and step count.
struct InitialValues {
    bool present = false;
    double value = 0;
    double defaultValue = 0;
    double minimum = 0;
    double maximum = 0;
    std::uint32_t steps = 0;
};

// An entry of a fixed value list: the value and its label's text id (0 in lists without labels).
struct ListEntry {
    std::uint32_t value = 0;
    std::uint16_t textId = 0;
};

// Another facade operation a class calls besides its get and set wrappers.
enum class DeviceCallKind : std::uint8_t {
    None,
    Slot,          // a property operation of the facade, by interface slot
    Command,       // a camera command, by its CameraCommand value
    DeviceStatus,  // the camera's status word
};

struct DeviceCall {
    DeviceCallKind kind = DeviceCallKind::None;
    std::uint16_t id = 0;
};

// Classes of this source unit and later (the third group and Camlet's) fail Initialize with kind 5 when
// their mode watcher misses a mode capability; the earlier ones go on without it.
inline constexpr std::uint8_t kFirstUnitNeedingModeWatcher = 0x16;

inline constexpr std::size_t kMaxSiblingLinks = 20;
inline constexpr std::size_t kMaxInitActions = 6;
inline constexpr std::size_t kMaxExtraCalls = 4;

// Events a class sends (kOvTARNEvent values).
inline constexpr std::uint16_t kEventNone = 0;
inline constexpr std::uint16_t kEventCapabilityChanged = 4;
inline constexpr std::uint16_t kEventValueChanged = 6;
inline constexpr std::uint16_t kEventOperationsChanged = 267;

struct PropertyClassDescriptor {
    std::uint32_t classId = 0;
    std::uint16_t capabilityId = 0;
    const char* name = "";  // class name, for diagnostics
    CapFamily family = CapFamily::UnsignedInteger;
    bool modeWatcher = false;  // has a COvReadOnlyType2 part
    std::uint8_t unit = 0;     // source unit of its error locations
    std::uint16_t textId = 0;
    std::uint8_t visibility = 0;
    std::uint8_t operations = 0;                      // kOvTARNCapOperation bits
    WrapperPosition getSlot = WrapperPosition::None;  // facade slot of the get wrapper
    WrapperPosition setSlot = WrapperPosition::None;  // facade slot of the set wrapper
    CameraCommand command = CameraCommand::None;      // the camera command of a command class
    DeviceCall extraCalls[kMaxExtraCalls] = {};
    SiblingLink siblings[kMaxSiblingLinks] = {};
    InitialValues initial = {};
    std::uint16_t textBase = 0;  // label text id = value + base, lists read from the camera
    // Texted lists read from the camera that label by a table: the values kept and their text ids; values
    // the table lacks are dropped. Empty: every value, labelled by textBase.
    std::span<const ListEntry> cameraLabels = {};
    std::span<const ListEntry> fixedList = {};
    InitAction init[kMaxInitActions] = {};
    AvailabilityRule rule = AvailabilityRule::None;
    PushVariant push = PushVariant::None;
    std::uint16_t operationsEvent = kEventNone;  // event sent when the permitted operations change
    ChangeReport changeReport = ChangeReport::Default;
    std::uint32_t fallbackValue = 0;  // current value when the camera's is not listed
    // Fixed lists: a read of a value the list lacks leaves no current entry (else the camera's default
    // is taken, and no entry only when that is not listed either).
    bool unlistedReadHasNoEntry = false;
    bool keepsSettableFlag = false;   // Set follows the camera's settable flag of the read
    // False: a get answers the value (and list) of the last refresh without reading the camera.
    bool getReadsCamera = true;
    bool ownBehaviour = false;
};

// Facade property operations that are no row of the property wrapper table (composite reads,
// preset names, the clock, data blocks): their slot and direction.
struct FacadeOperationOutsideTable {
    std::uint16_t slot;
    const char* name;
    bool isSet;
};

// All descriptors, ascending by class id.
std::span<const PropertyClassDescriptor> PropertyClassDescriptors();
// Descriptor of a class id; null for an id outside the table.
const PropertyClassDescriptor* FindPropertyClassDescriptor(std::uint32_t classId);
// Descriptor of the class that gives itself a capability id; null when none does.
const PropertyClassDescriptor* FindPropertyClassByCapability(std::uint16_t capabilityId);

// The same lookups over any table ascending by class id (a module with rows of its own).
const PropertyClassDescriptor* FindDescriptorIn(std::span<const PropertyClassDescriptor> rows, std::uint32_t classId);
const PropertyClassDescriptor* FindDescriptorByCapabilityIn(std::span<const PropertyClassDescriptor> rows,
                                                            std::uint16_t capabilityId);

std::span<const FacadeOperationOutsideTable> FacadeOperationsOutsideWrapperTable();

std::size_t SiblingCount(const PropertyClassDescriptor& descriptor);

}  // namespace ov

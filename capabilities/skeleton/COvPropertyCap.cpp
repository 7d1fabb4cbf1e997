/*
 * Carries one property between the camera, the capability's value family and its observers, with a
 * single set of bodies that picks a branch per family at compile time. Initialize binds the
 * siblings, sets the description and initial values, then runs the steps listed in the class's
 * descriptor. Reads pass through StoreRead and writes through FillWrite; both maintain cached_,
 * the raw word, for the enum and range families. Pushed values enter at TakePushed, which stores
 * the value or reads the camera again, while availability is left to the shared rules.
 */
#include "capabilities/skeleton/COvPropertyCap.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstring>
#include <optional>

#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/CachedValueClasses.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/COvCapArray.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

// The derived_from tests let descendants of a family share its branch, while same_as admits that
// exact type alone. A family that matches none of these tests drops through the chains below:
// StoreRead stores nothing for it and HeldValue gives 0.
template <class F>
constexpr bool kIsEnum = std::derived_from<F, COvCapEnumBase>;
template <class F>
constexpr bool kIsPacked = std::derived_from<F, COvCapEnumPackedString>;
template <class F>
constexpr bool kIsUnsigned = std::same_as<F, COvCapUnsignedInteger>;
template <class F>
constexpr bool kIsRange = std::same_as<F, COvCapRange>;
template <class F>
constexpr bool kIsFloat = std::same_as<F, COvCapFloat>;
template <class F>
constexpr bool kIsBoolean = std::derived_from<F, IOvTransBoolean>;
template <class F>
constexpr bool kIsString = std::same_as<F, COvCapString>;

// Gives the cached word its state before any read: the unset mark where the class's row asks for
// it, else 0.
u32 CachedStart(const PropertyClassDescriptor& d) {
    const CachedValueClass* row = FindCachedValueClass(d.classId);
    return row != nullptr && row->startsUnset ? kOvCachedValueUnset : 0;
}

// The label of a value the camera lists: the class's table where it has one (values the table lacks
// are not offered), else the text base.
std::optional<u32> CameraLabel(const PropertyClassDescriptor& d, u32 value) {
    // Without a table the label is a sum: value 3 with a text base of 100 gets text 103.
    if (d.cameraLabels.empty()) return value + d.textBase;
    for (const ListEntry& e : d.cameraLabels) {
        if (e.value == value) return e.textId;
    }
    return std::nullopt;
}

}  // namespace

template <class Family>
COvPropertyCap<Family>::COvPropertyCap(const PropertyClassDescriptor& descriptor)
    : links_(descriptor), cached_(CachedStart(descriptor)) {}

template <class Family>
bool COvPropertyCap<Family>::ReportsCachedValue() const {
    const CachedValueClass* row = FindCachedValueClass(Descriptor().classId);
    return row != nullptr && row->getterAnswersIt;
}

template <class Family>
bool COvPropertyCap<Family>::Initialize() {
    IOvEventProc* sink = nullptr;
    const bool bound = links_.Bind(*this, static_cast<IOvIDObserver*>(this), &sink);
    // The sink is handed over before the result is tested, so one that came from a failed binding
    // still has an owner.
    if (sink != nullptr) this->SetEventSink(sink);
    if (!bound) return false;
    const PropertyClassDescriptor& d = Descriptor();
    // The description must be in place before the first evaluation, because the availability step
    // edits the operations and visibility held in it.
    this->SetDescription(CapabilityDescription{d.capabilityId, d.visibility, d.operations, d.textId});
    ApplyInitialValues();
    return FirstEvaluation();
}

template <class Family>
void COvPropertyCap<Family>::Terminate() {
    Family::Terminate();
    links_.ReleaseSiblings();
}

// Runs the descriptor's steps in their listed order, up to End or the end of the array. The first
// step that fails makes Initialize fail, and the steps after it do not run.
template <class Family>
bool COvPropertyCap<Family>::FirstEvaluation() {
    for (const InitAction& action : Descriptor().init) {
        switch (action.step) {
        case InitStep::End:
            return true;
        case InitStep::BuildList:
            BuildList();
            break;
        case InitStep::RefreshEnum:
            if (!InitialRefresh()) return false;
            break;
        case InitStep::ReadValue:
            if (!ReadFromDevice()) return false;
            break;
        case InitStep::UpdateAvailability:
            // The returned changes are dropped on purpose: the first evaluation sends no events.
            UpdateAvailability(Descriptor().keepsSettableFlag);
            break;
        case InitStep::OnIDChanged:
            // Notify 0 lets the availability change without an event.
            if (!OnIDChanged(action.argument, 0)) return false;
            break;
        case InitStep::NotifySelf:
            if (!NotifyFirstValue(action.argument)) return false;
            break;
        }
    }
    return true;
}

// Calls the get slot even when getReadsCamera is off, which ReadFromDevice would skip, and always
// rebuilds the list, also for a class with a fixed one.
template <class Family>
bool COvPropertyCap<Family>::InitialRefresh() {
    DeviceValueRecord record = links_.Request();
    if (!links_.CallDevice(*this, Descriptor().getSlot, record)) return false;
    RefreshList(record);
    return true;
}

template <class Family>
bool COvPropertyCap<Family>::NotifyFirstValue(u32 notify) {
    if (this->Subject().Notify(Descriptor().capabilityId, notify)) return true;
    this->Error().CopyFrom(&this->Subject());
    return false;
}

template <class Family>
void COvPropertyCap<Family>::ApplyInitialValues() {
    const InitialValues& v = Descriptor().initial;
    if (!v.present) return;
    if constexpr (kIsUnsigned<Family>) {
        this->SetCurrent(static_cast<u32>(v.value));
        this->SetDefault(static_cast<u32>(v.defaultValue));
    } else if constexpr (kIsRange<Family>) {
        this->SetLimits(v.minimum, v.maximum, v.steps);
        this->SetCurrent(v.value);
        this->SetDefault(v.defaultValue);
        // The cast goes through i32 because converting a negative double straight to u32 is
        // undefined. For example -3.0 becomes -3 and then 0xFFFFFFFD, which HeldValue turns back
        // into -3.
        cached_ = static_cast<u32>(static_cast<i32>(v.value));
    } else if constexpr (kIsFloat<Family>) {
        this->SetCurrent(v.value);
        this->SetDefault(v.defaultValue);
    } else if constexpr (kIsBoolean<Family>) {
        this->SetCurrent(v.value != 0);
        this->SetDefault(v.defaultValue != 0);
    }
}

template <class Family>
void COvPropertyCap<Family>::BuildList() {
    if constexpr (kIsEnum<Family>) {
        const PropertyClassDescriptor& d = Descriptor();
        if constexpr (kIsPacked<Family>) {
            this->Entries().clear();
            for (const ListEntry& e : d.fixedList) this->Entries().push_back(EnumEntry{e.value, e.textId});
            this->GetPackedStringSize();
        } else {
            this->Values().clear();
            for (const ListEntry& e : d.fixedList) this->Values().push_back(e.value);
        }
        // The indexes can be looked up only once the list is filled. A value the list lacks yields
        // an index past its end, which means no current entry.
        if (d.initial.present) {
            this->SetCurrentIndex(this->IndexOf(static_cast<u32>(d.initial.value)));
            this->SetDefaultIndex(this->IndexOf(static_cast<u32>(d.initial.defaultValue)));
        }
    }
}

template <class Family>
bool COvPropertyCap<Family>::RefreshList(const DeviceValueRecord& record, std::span<const u32> skipped) {
    if constexpr (kIsEnum<Family>) {
        // The old values are copied out because the list is rebuilt in place and the answer
        // depends on comparing the two.
        std::vector<u32> before;
        for (u32 i = 0; i < this->ListSize(); ++i) before.push_back(this->ValueAt(i));
        // An unlisted current value falls back to the class's fallback value (0 in most); when that
        // is not listed either, the index stays beyond the list, which the getters answer as "no
        // current entry".
        const u32 fallback = Descriptor().fallbackValue;
        if constexpr (kIsPacked<Family>) {
            this->Entries().clear();
            for (i32 listed : ListedValues(record.list)) {
                const u32 value = static_cast<u32>(listed);
                // Values the caller wants skipped are left out before labelling, so they cannot be
                // selected either.
                if (std::find(skipped.begin(), skipped.end(), value) != skipped.end()) continue;
                const std::optional<u32> textId = CameraLabel(Descriptor(), value);
                if (!textId) continue;  // a value the class does not offer
                this->Entries().push_back(EnumEntry{value, *textId});
            }
            this->GetPackedStringSize();
            cached_ = this->SelectByValue(static_cast<u32>(record.list.current),
                                          static_cast<u32>(record.list.defaultValue), fallback);
        } else {
            cached_ = this->TakeCameraList(record.list, fallback, skipped);
        }
        settable_ = static_cast<u8>(record.list.getSet);
        // Only the values and their order count: going from 1, 2, 3 to 1, 3, 2 is a change, while
        // a different current entry alone is not. Comparing sizes first keeps before[i] within
        // range.
        if (before.size() != this->ListSize()) return true;
        for (u32 i = 0; i < this->ListSize(); ++i) {
            if (before[i] != this->ValueAt(i)) return true;
        }
        return false;
    } else {
        return false;
    }
}

template <class Family>
bool COvPropertyCap<Family>::ReadFromDevice() {
    const WrapperPosition slot = Descriptor().getSlot;
    // A class with nothing to read succeeds and keeps the value it holds, so callers need not tell
    // the two cases apart.
    if (slot == WrapperPosition::None || !Descriptor().getReadsCamera) return true;
    DeviceValueRecord record = links_.Request();
    if (!links_.CallDevice(*this, slot, record)) return false;
    StoreRead(record);
    return true;
}

// Puts a camera record into the family's value and notes the settable flag where the family has
// one. The answer is true only when a camera-supplied list was rebuilt and differs; a changed
// value is not reported here, so callers compare HeldValue before and after.
template <class Family>
bool COvPropertyCap<Family>::StoreRead(const DeviceValueRecord& record) {
    if constexpr (kIsEnum<Family>) {
        if (Descriptor().fixedList.empty()) return RefreshList(record);
        // A value the fixed list does not hold gives way to the camera's default (not in the classes
        // that say so); when that is not listed either, there is no current entry (the index past the
        // list), never an entry the camera does not hold.
        u32 value = static_cast<u32>(record.list.current);
        // With a fixed list of 1 and 2, a current value of 5 and a default of 2, the result is
        // value 2 at index 1. A class with unlistedReadHasNoEntry keeps 5 in cached_ and has no
        // current entry.
        if (!Descriptor().unlistedReadHasNoEntry && this->IndexOf(value) >= this->ListSize())
            value = static_cast<u32>(record.list.defaultValue);
        this->SetCurrentIndex(this->IndexOf(value));
        cached_ = value;
        settable_ = static_cast<u8>(record.list.getSet);
    } else if constexpr (kIsUnsigned<Family>) {
        this->SetCurrent(static_cast<u32>(record.value.current));
        settable_ = record.value.flag;
    } else if constexpr (kIsRange<Family>) {
        cached_ = static_cast<u32>(record.value.current);
        this->SetCurrent(static_cast<double>(record.value.current));
        this->SetDefault(static_cast<double>(record.value.defaultValue));
        settable_ = record.value.flag;
    } else if constexpr (kIsFloat<Family>) {
        this->SetCurrent(static_cast<double>(record.value.current));
        this->SetDefault(static_cast<double>(record.value.defaultValue));
        settable_ = record.value.flag;
    } else if constexpr (kIsBoolean<Family>) {
        // Only the word 1 is true; 0, 2 and the rest read as false.
        this->SetCurrent(record.value.current == 1);
        settable_ = record.value.flag;
    } else if constexpr (kIsString<Family>) {
        // The length the camera reports is not taken at its word: it is clamped to the allowed
        // range and then cut at the first zero byte. A reported 10 with the text "abc" gives 3,
        // and a reported -1 gives 0.
        const std::size_t length =
            std::min<std::size_t>(static_cast<std::size_t>(std::clamp<i32>(
                                      record.text.length, 0, static_cast<i32>(COvCapString::kMaxTextLength))),
                                  strnlen(record.text.text, sizeof record.text.text));
        char text[kOvDeviceValueTextSize] = {};
        std::memcpy(text, record.text.text, length);
        this->StoreText(text);
    }
    return false;
}

template <class Family>
bool COvPropertyCap<Family>::WriteToDevice() {
    return WriteThrough(Descriptor().setSlot);
}

// Sends the value already set in the family to the given slot. The caller restores that value
// after a refusal; this body looks after cached_ alone.
template <class Family>
bool COvPropertyCap<Family>::WriteThrough(WrapperPosition slot) {
    if (slot == WrapperPosition::None) return false;  // a property the camera does not take: refused, error untouched
    // FillWrite moves cached_ to the value being sent before the camera has answered, so the old
    // word is saved first.
    const u32 kept = cached_;
    DeviceValueRecord record = links_.Request();
    FillWrite(record);
    if (links_.CallDevice(*this, slot, record)) return true;
    // Siblings must not read a value the camera never took; one it already holds (kind 112) stays.
    if (this->Error().GetCode() != kOvErrorKind_DeviceStateRefused) cached_ = kept;
    return false;
}

template <class Family>
void COvPropertyCap<Family>::FillWrite(DeviceValueRecord& record) {
    if constexpr (kIsEnum<Family>) {
        const u32 index = this->CurrentIndex();
        // With no current entry the index lies past the list, and the word cached last is sent
        // instead.
        if (index < this->ListSize()) cached_ = this->ValueAt(index);
        record.value.current = static_cast<i32>(cached_);
    } else if constexpr (kIsUnsigned<Family>) {
        record.value.current = static_cast<i32>(this->Current());
    } else if constexpr (kIsRange<Family>) {
        // Truncation goes toward zero, so 2.9 is sent as 2 and -2.9 as -2; the cache then holds
        // the word sent, not the fraction.
        cached_ = static_cast<u32>(static_cast<i32>(std::trunc(this->Current())));
        record.value.current = static_cast<i32>(cached_);
    } else if constexpr (kIsFloat<Family>) {
        record.value.current = static_cast<i32>(std::trunc(this->Current()));
    } else if constexpr (kIsBoolean<Family>) {
        record.value.current = this->Current() ? 1 : 0;
    } else if constexpr (kIsString<Family>) {
        const std::string& text = this->Text();
        // Longer text is cut to the limit, and the length field tells how many bytes count.
        const std::size_t length = std::min<std::size_t>(text.size(), COvCapString::kMaxTextLength);
        record.text.length = static_cast<i32>(length);
        std::memcpy(record.text.text, text.data(), length);
    }
}

// Reduces the value to one number, so that ReRead and ReadAgain can tell whether a read changed
// it. Text and the families without a branch give 0, so these two see no value change for them.
template <class Family>
i64 COvPropertyCap<Family>::HeldValue() const {
    if constexpr (kIsEnum<Family>) {
        // Most enum reports compare the index: if the list 1, 2, 3 with 2 selected becomes 2, 3,
        // the index drops from 1 to 0 and counts as a change. With ListOrIndexedValue the value
        // itself is compared and 2 stays 2; no current entry gives -1.
        if (Descriptor().changeReport != ChangeReport::ListOrIndexedValue) return this->CurrentIndex();
        return this->CurrentIndex() < this->ListSize() ? static_cast<i64>(this->ValueAt(this->CurrentIndex())) : -1;
    } else if constexpr (kIsUnsigned<Family>) {
        return this->Current();
    } else if constexpr (kIsRange<Family>) {
        return static_cast<i32>(cached_);
    } else if constexpr (kIsBoolean<Family>) {
        return this->Current() ? 1 : 0;
    } else if constexpr (kIsFloat<Family>) {
        // Floats are compared in thousandths, so 1.25 becomes 1250 and a smaller difference may go
        // unnoticed.
        return static_cast<i64>(std::llround(this->Current() * 1000.0));
    } else {
        return 0;
    }
}

// Handles a value the camera reports by itself, in the way the descriptor's push variant chooses.
// False means that a read failed or an observer refused; a push that is ignored counts as success.
template <class Family>
bool COvPropertyCap<Family>::TakePushed(i32 value) {
    switch (Descriptor().push) {
    case PushVariant::StoreAndNotify:
    case PushVariant::BooleanRefresh:
    case PushVariant::TuneRefresh:
        if constexpr (kIsRange<Family> || kIsFloat<Family>) {
            // A push equal to the cached word ends here, so the observers are not told twice of
            // the same value.
            if (static_cast<i32>(cached_) == value) return true;
            cached_ = static_cast<u32>(value);
            this->SetCurrent(static_cast<double>(value));
            return this->NotifyObservers();
        } else if constexpr (kIsEnum<Family> || kIsUnsigned<Family> || kIsBoolean<Family>) {
            return this->StorePushed(value);
        } else {
            return true;
        }
    case PushVariant::AcceptIfListed:
        return AcceptIfListed(value);
    case PushVariant::ReRead:
        return ReRead();
    case PushVariant::ReadAgain:
        return ReadAgain(false);
    // These variants take no value in this body, and the push is still answered as handled.
    case PushVariant::None:
    case PushVariant::Own:
        return true;
    }
    return true;
}

template <class Family>
bool COvPropertyCap<Family>::AcceptIfListed(i32 value) {
    if constexpr (kIsEnum<Family>) {
        const u32 index = this->IndexOf(static_cast<u32>(value));
        // A value that is not listed, or is already selected, is passed over without an error.
        if (index >= this->ListSize() || index == this->CurrentIndex()) return true;
        this->SetCurrentIndex(index);
        cached_ = static_cast<u32>(value);
        // Index and cache are set before the notice so that observers find the new value, and the
        // event goes out only if none refuses.
        if (!this->NotifyObservers()) return false;
        this->FireEvent(kOvCapEvent_ValueChanged, Descriptor().capabilityId);
    }
    return true;
}

// Reads the camera once and reports every difference together: list, value, operations and
// visibility. The state before the call is captured first, as the steps below overwrite it.
template <class Family>
bool COvPropertyCap<Family>::ReRead() {
    const i64 value = HeldValue();
    const CapabilityDescription before = this->Description();
    const WrapperPosition slot = Descriptor().getSlot;
    if (slot == WrapperPosition::None) return true;
    DeviceValueRecord record = links_.Request();
    if (!links_.CallDevice(*this, slot, record)) return false;
    PropertyChanges changes;
    // StoreRead also refreshes the settable flag, so it has to run before the availability update
    // that uses it.
    changes.list = StoreRead(record);
    // Plain values, and the lists that keep it, take the camera's settable flag with their rule.
    if (!kIsEnum<Family> || Descriptor().keepsSettableFlag) UpdateAvailability(true);
    changes.value = HeldValue() != value;
    changes.operations = this->Description().operations != before.operations;
    changes.visibility = this->Description().visibility != before.visibility;
    // Observers hear of the value before the host gets an event; if one refuses, no event is sent.
    if (changes.value && !this->NotifyObservers()) return false;
    SendChangeEvent(changes, 1);
    return true;
}

// Reads through ReadFromDevice, so a class that overrides it keeps its own conversion. ReRead goes
// straight to StoreRead, whose Boolean branch takes 1 as true and would turn an inverse flag
// round.
template <class Family>
bool COvPropertyCap<Family>::ReadAgain(bool announce) {
    const i64 before = HeldValue();
    if (!ReadFromDevice()) return false;
    if (HeldValue() == before) return true;
    if (!this->NotifyObservers()) return false;
    if (announce) this->FireEvent(kOvCapEvent_ValueChanged, Descriptor().capabilityId);
    return true;
}

template <class Family>
PropertyChanges COvPropertyCap<Family>::UpdateAvailability(bool gateBySettable) {
    // Only a flag of exactly 1 counts as settable, and it matters only if the caller asks for the
    // gate.
    return ApplyAvailability(*this, links_, SettableGate{gateBySettable, settable_ == 1});
}

template <class Family>
void COvPropertyCap<Family>::SendChangeEvent(const PropertyChanges& changes, u32 notify) {
    SendChangeEvents(this->EventSink(), Descriptor(), changes, notify);
}

// Applies a verdict the caller has already reached, without running the shared rule. Visibility
// and operations are changed first and reported in one call, so the event choice sees both.
template <class Family>
void COvPropertyCap<Family>::PermitSet(bool settable, u32 notify, bool showsUnavailable) {
    PropertyChanges changes;
    if (showsUnavailable) {
        const u32 visibility = this->Description().visibility;
        this->SetVisibility(settable ? visibility & ~kOvCapVisibility_ReadOnlyNow
                                     : visibility | kOvCapVisibility_ReadOnlyNow);
        changes.visibility = this->Description().visibility != visibility;
    }
    changes.operations = GrantSet(*this, settable);
    SendChangeEvent(changes, notify);
}

template <class Family>
bool COvPropertyCap<Family>::OnIDChanged(u32 capabilityId, u32 notify) {
    // A sibling the rule does not depend on is acknowledged without any evaluation or event.
    if (!RuleWatches(Descriptor().rule, links_, capabilityId)) return true;
    SendChangeEvent(UpdateAvailability(Descriptor().keepsSettableFlag), notify);
    return true;
}

// The member bodies live in this source file, so each family in use needs its instantiation here;
// a new one without a line would fail at link time.
template class COvPropertyCap<COvCapUnsignedInteger>;
template class COvPropertyCap<COvCapEnumUnsignedLong>;
template class COvPropertyCap<COvCapEnumPackedString>;
template class COvPropertyCap<COvCapEnumPackedStringEx>;
template class COvPropertyCap<COvCapRange>;
template class COvPropertyCap<COvCapFloat>;
template class COvPropertyCap<COvCapBoolean>;
template class COvPropertyCap<COvCapBooleanEx>;
template class COvPropertyCap<COvCapString>;
template class COvPropertyCap<COvCapArray>;
template class COvPropertyCap<COvCapPoint>;

}  // namespace ov

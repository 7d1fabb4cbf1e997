#pragma once
// QueryInterface as data: a class lists, per interface id, how to reach the pointer it hands out,
// and AnswerFromTable walks the list. Every answer adds one reference to the object, or to the
// part the row names as counted; a row whose pointer is null refuses like an unknown id.
#include <cstddef>

#include "framework/interfaces/IOvUnknown.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

// What a row hands out: the pointer (null: refused) and what takes the reference (null: the
// object that answers).
struct InterfaceAnswer {
    void* itf = nullptr;
    IOvUnknown* counted = nullptr;
};

template <class Owner>
struct InterfaceRow {
    u32 iid;
    InterfaceAnswer (*answer)(Owner& owner);
};

// The object itself, as one of its interfaces.
template <class Itf, class Owner>
InterfaceAnswer Self(Owner& owner) {
    return {static_cast<Itf*>(&owner)};
}

// An embedded member; its count is the object's.
template <class Itf, auto Member, class Owner>
InterfaceAnswer Part(Owner& owner) {
    return {static_cast<Itf*>(&(owner.*Member))};
}

// An embedded member with a count of its own, which takes the reference.
template <class Itf, auto Member, class Owner>
InterfaceAnswer CountedPart(Owner& owner) {
    Itf* part = &(owner.*Member);
    return {part, part};
}

// A pointer the object holds (refused while null). Not counted itself: the object is, and the
// caller releases the object.
template <auto Member, class Owner>
InterfaceAnswer Held(Owner& owner) {
    return {owner.*Member};
}

// The address of one of the object's plain fields, counted like Held.
template <auto Member, class Owner>
InterfaceAnswer Field(Owner& owner) {
    return {&(owner.*Member)};
}

// Answers iid from the row that names it; an id no row names goes to otherwise().
template <class Owner, std::size_t N, class Otherwise>
i32 AnswerFromTable(Owner& owner, const InterfaceRow<Owner> (&rows)[N], u32 iid, void** out, Otherwise otherwise) {
    for (const InterfaceRow<Owner>& row : rows) {
        if (row.iid != iid) continue;
        const InterfaceAnswer answer = row.answer(owner);
        *out = answer.itf;
        if (answer.itf == nullptr) return kOvE_NoInterface;
        if (answer.counted != nullptr) {
            answer.counted->AddRef();
        } else {
            owner.AddRef();
        }
        return kOvS_OK;
    }
    return otherwise();
}

// The same, refusing every id the rows do not name.
template <class Owner, std::size_t N>
i32 AnswerFromTable(Owner& owner, const InterfaceRow<Owner> (&rows)[N], u32 iid, void** out) {
    return AnswerFromTable(owner, rows, iid, out, [out] {
        *out = nullptr;
        return kOvE_NoInterface;
    });
}

// A class of one interface: itself under 0 and under Id, every other id refused.
template <class Itf, u32 Id, class Owner>
i32 AnswerAsOneInterface(Owner& owner, u32 iid, void** out) {
    static constexpr InterfaceRow<Owner> kRows[] = {{kOvIID_Unknown, Self<Itf, Owner>}, {Id, Self<Itf, Owner>}};
    return AnswerFromTable(owner, kRows, iid, out);
}

}  // namespace ov

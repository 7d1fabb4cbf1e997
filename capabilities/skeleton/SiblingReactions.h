#pragma once
// Classes whose OnIDChanged reacts differently by the sibling that changed keep a table of
// {capability id, step} rows and walk it; a step usually falls through to the later ones
// (re-read a state word, then the lens, then the mode, then the list).
#include <span>

#include "base/OvTypes.h"

namespace ov {

template <class Step>
struct SiblingReaction {
    u32 capabilityId;
    Step step;
};

// The row of the id, or null when the class does not react to it.
template <class Step>
const SiblingReaction<Step>* FindSiblingReaction(std::span<const SiblingReaction<Step>> rows, u32 capabilityId) {
    for (const SiblingReaction<Step>& row : rows) {
        if (row.capabilityId == capabilityId) return &row;
    }
    return nullptr;
}

}  // namespace ov

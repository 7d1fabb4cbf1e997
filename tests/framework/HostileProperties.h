#pragma once
// The factory a hostile-properties test program sweeps: its property classes as the capability catalogue
// describes them, the descriptor of each class that has one (null for the module's own classes without),
// and the siblings each class needs moved before it offers every operation of its row.
#include <span>

#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "tests/capabilities/CatalogueRow.h"

namespace ov::proptest {

struct SweptFactory {
    std::span<const CatalogueRow> rows;
    const PropertyClassDescriptor* (*descriptorOf)(u32 classId);
    std::span<const OfferingState> offering;  // the siblings each class needs moved to offer its row
};

// Each program links one module's class table and defines this for it.
SweptFactory TheSweptFactory();

}  // namespace ov::proptest

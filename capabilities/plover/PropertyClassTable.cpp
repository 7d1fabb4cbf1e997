#include "capabilities/plover/PropertyClassTable.h"

#include <vector>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/GenericClassRows.h"
#include "capabilities/skeleton/PropertyClassFactory.h"
#include "framework/factory/MergeClassRows.h"

namespace ov {

// Kept beside the table, so that a module linking only the generic bodies takes none of these rows.
std::span<const ClassRow> GenericPropertyClassRows() { return GenericClassRowsOf<&PropertyClassDescriptors>(); }

std::span<const ClassRow> OwnPropertyClassRows() {
    static const std::vector<ClassRow> rows = [] {
        std::vector<ClassRow> all;
        for (PropertyClassFamily family : kPropertyClassFamilies) {
            for (const ClassRow& row : family()) all.push_back(row);
        }
        return all;
    }();
    return rows;
}

std::span<const ClassRow> PropertyClassRows() {
    static const std::vector<ClassRow> rows = MergeClassRows(OwnPropertyClassRows(), GenericPropertyClassRows());
    return rows;
}

}  // namespace ov

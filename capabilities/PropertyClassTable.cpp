/*
 * Builds the property class rows on first use and keeps them in function-local statics, so the
 * returned spans stay valid. The families' rows go in first, generic rows fill the class ids still
 * free, and the result is sorted by id.
 */
#include "capabilities/PropertyClassTable.h"

#include <algorithm>
#include <vector>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/GenericClassRows.h"
#include "capabilities/skeleton/PropertyClassFactory.h"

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
    static const std::vector<ClassRow> rows = [] {
        // Both calls view the same static vector, so begin and end match.
        std::vector<ClassRow> all(OwnPropertyClassRows().begin(), OwnPropertyClassRows().end());
        for (const ClassRow& row : GenericPropertyClassRows()) {
            // Searches the growing list, so a generic id already appended is skipped too.
            const bool own =
                std::any_of(all.begin(), all.end(), [&](const ClassRow& r) { return r.classId == row.classId; });
            if (!own) all.push_back(row);
        }
        std::sort(all.begin(), all.end(), [](const ClassRow& a, const ClassRow& b) { return a.classId < b.classId; });
        return all;
    }();
    return rows;
}

}  // namespace ov

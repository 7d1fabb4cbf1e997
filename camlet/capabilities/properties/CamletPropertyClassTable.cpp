/*
 * Builds the table that maps property class ids to their creators, once, on first use. The
 * families' own rows go in first, generic rows made from the descriptors fill the ids still free,
 * and the result is sorted by class id.
 */
#include "camlet/capabilities/properties/CamletPropertyClassTable.h"

#include <algorithm>
#include <vector>

#include "camlet/capabilities/properties/CamletDescriptors.h"
#include "camlet/capabilities/properties/CamletPropertyFamilies.h"
#include "capabilities/skeleton/GenericClassRows.h"

namespace ov::camlet {

std::span<const ClassRow> CamletOwnPropertyClassRows() {
    static const std::vector<ClassRow> rows = [] {
        std::vector<ClassRow> all;
        for (const CamletPropertyFamily& family : kCamletPropertyFamilies) {
            for (const ClassRow& row : family.classRows()) all.push_back(row);
        }
        return all;
    }();
    return rows;
}

std::span<const ClassRow> CamletPropertyClassRows() {
    static const std::vector<ClassRow> rows = [] {
        // Both calls return a span over the same static vector, so the two iterators belong
        // together.
        std::vector<ClassRow> all(CamletOwnPropertyClassRows().begin(), CamletOwnPropertyClassRows().end());
        for (const ClassRow& row : GenericClassRowsOf<&CamletPropertyDescriptors>()) {
            // The search covers the generic rows already added as well, so an id that comes twice
            // among them is taken once.
            const bool own =
                std::any_of(all.begin(), all.end(), [&](const ClassRow& r) { return r.classId == row.classId; });
            if (!own) all.push_back(row);
        }
        std::sort(all.begin(), all.end(), [](const ClassRow& a, const ClassRow& b) { return a.classId < b.classId; });
        return all;
    }();
    return rows;
}

}  // namespace ov::camlet

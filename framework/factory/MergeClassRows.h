#pragma once
// How a class table takes rows from elsewhere while its own win.
#include <algorithm>
#include <span>
#include <vector>

#include "framework/factory/ClassTable.h"

namespace ov {

// The rows of `first` and those of `rest` whose class id `first` does not name, ascending by class id.
inline std::vector<ClassRow> MergeClassRows(std::span<const ClassRow> first, std::span<const ClassRow> rest) {
    std::vector<ClassRow> rows(first.begin(), first.end());
    for (const ClassRow& row : rest) {
        const bool named =
            std::any_of(first.begin(), first.end(), [&](const ClassRow& own) { return own.classId == row.classId; });
        if (!named) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](const ClassRow& a, const ClassRow& b) { return a.classId < b.classId; });
    return rows;
}

}  // namespace ov

/*
 * Builds Camlet's class table in two stages: the families' own rows are collected first, then
 * merged with generic rows made from Camlet's descriptors. Each stage runs once, on first use.
 */
#include "capabilities/curlew/CamletPropertyClassTable.h"

#include <vector>

#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/skeleton/GenericClassRows.h"
#include "framework/factory/MergeClassRows.h"

namespace ov::curlew {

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
    // Kept static, since callers receive only a view of the merged vector.
    static const std::vector<ClassRow> rows =
        MergeClassRows(CamletOwnPropertyClassRows(), GenericClassRowsOf<&CamletPropertyDescriptors>());
    return rows;
}

}  // namespace ov::curlew

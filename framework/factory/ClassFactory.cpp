// CreateInstance over the class table: no state, no lock, no registration at run time.
#include <algorithm>

#include "framework/factory/ClassTable.h"
#include "framework/interfaces/ClassFactory.h"

namespace ov {
namespace {

const ClassRow* FindRow(std::span<const ClassRow> rows, u32 classId, bool sorted) {
    if (!sorted) {
        for (const ClassRow& row : rows) {
            if (row.classId == classId) return &row;
        }
        return nullptr;
    }
    auto it = std::lower_bound(rows.begin(), rows.end(), classId,
                               [](const ClassRow& row, u32 id) { return row.classId < id; });
    return (it != rows.end() && it->classId == classId) ? &*it : nullptr;
}

}  // namespace

i32 CreateInstance(u32 classId, u32 iid, void** out) {
    *out = nullptr;
    const ClassRow* row = FindRow(LinkedClassRows(), classId, /*sorted=*/false);
    if (row == nullptr) row = FindRow(ModuleClassRows(), classId, /*sorted=*/true);
    if (row == nullptr) return kOvE_ClassNotRegistered;

    IOvUnknown* object = row->construct();
    if (object == nullptr) return kOvE_OutOfMemory;

    const i32 status = object->QueryInterface(iid, out);
    if (status != kOvS_OK) {
        // Count 0: nobody holds it, so it goes at once through its deleting destructor.
        *out = nullptr;
        delete object;
    }
    return status;
}

}  // namespace ov

/*
 * Turns the error kind a carrier holds into the number the host gets. The module's rows are
 * searched first and the shared rows after them, and the first row with the kind answers, so a
 * module overrides a shared kind by listing it itself. The lookup state is one view of the
 * module's rows, which the one-argument call reads without a lock; it has to be in place before
 * lookups start.
 */
#include "framework/core/ErrorKindToResult.h"

#include "contracts/TarnResults.h"

namespace ov {
namespace {

// The rows both modules give alike; a module's own rows are looked at first. Kinds in neither give
// -117.
constexpr KindResult kSharedKindResults[] = {
    {0, 0},
    {33, 0},
    {52, 0},
    {96, 0},
    {97, 0},
    {98, 0},
    {100, 0},
    {104, 0},
    {105, 0},
    {106, 0},
    {107, 0},
    {112, 0},
    {115, 0},
    {116, 0},
    {117, 0},
    {122, 0},
    {128, 0},
    {129, 0},
    {130, 0},
    {1, -127},
    {2, -126},
    {3, -125},
    {20, -125},
    {4, -124},
    {34, -123},
    {25, -122},
    {48, -122},
    {49, -122},
    {50, -122},
    {51, -122},
    {53, -122},
    {54, -122},
    {103, -122},
    {12, -121},
    {7, -118},
    {11, -116},
    {15, -116},
    {16, -116},
    {17, -116},
    {18, -116},
    {19, -116},
    {64, kOvResult_ExtraValue},
    {75, kOvResult_ExtraValue},
    {67, 128},
    {23, 129},
    {69, 130},
    {21, 131},
    {71, 131},
    {22, 132},
    {24, 132},
    {65, 133},
    {8, 134},
    {9, 134},
    {99, 134},
    {66, 135},
    {68, 136},
    {70, 137},
    {72, 138},
    {73, 139},
    {74, 140},
    {76, 142},
    {55, 143},
    {77, 144},
    {78, 146},
    {113, 147},
    {114, 148},
    {118, 151},
    {32, 152},
    {119, 153},
    {120, 159},
    {121, 160},
    {123, 161},
    {124, 162},
    {126, 164},
};

// The first module's own rows: the default until a module file hands in its own.
constexpr KindResult kPloverKindResults[] = {
    {111, 0},
    {138, 0},
    {139, 0},
    {140, 0},
    {141, 0},
    {148, 0},
    {153, 0},
    {154, 0},
    {156, 0},
    {163, 0},
    {131, 165},
    {132, 166},
    {136, 168},
    {137, 169},
    {145, 171},
    {150, 173},
    {151, 174},
    {152, 175},
    {164, 178},
};

// Only a view: the rows are not copied, so the array behind it must outlive every lookup.
std::span<const KindResult> g_moduleRows = kPloverKindResults;

i32 ResultOf(const KindResult& row, IOvError* carrier) {
    // A fixed row answers at once: kind 67 gives 128. INT_MIN is the marker, so no row can have it
    // as its own fixed result.
    if (row.result != kOvResult_ExtraValue) return row.result;
    u32 kind = 0, location = 0, extra = 0;
    carrier->Get(&kind, &location, &extra);
    // The cast keeps the bits: kind 64 with an extra of 0xFFFFFF83 answers -125.
    return static_cast<i32>(extra);
}

}  // namespace

void UseModuleKindResults(std::span<const KindResult> rows) { g_moduleRows = rows; }

i32 ErrorKindToResult(IOvError* carrier) { return ErrorKindToResult(carrier, g_moduleRows); }

i32 ErrorKindToResult(IOvError* carrier, std::span<const KindResult> moduleRows) {
    if (carrier == nullptr) return kOvTARNResult_Unexpected;
    const u32 kind = carrier->GetCode();
    // The order of this list gives the module's rows their precedence. With the default rows, kind
    // 111 is found in the first table and gives 0, while kind 4 falls through to the shared one
    // and gives -124. The scan is linear, so neither table needs sorting.
    for (std::span<const KindResult> rows : {moduleRows, std::span<const KindResult>(kSharedKindResults)}) {
        for (const KindResult& row : rows) {
            if (row.kind == kind) return ResultOf(row, carrier);
        }
    }
    return kOvTARNResult_Unexpected;
}

}  // namespace ov

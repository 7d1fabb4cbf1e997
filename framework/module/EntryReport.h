#pragma once
// How the entry point reports a failure carried in an error carrier: to the error facade of the
// module that the object belongs to. Any step that fails skips the report silently.
#include "framework/interfaces/IOvError.h"

namespace ov {

struct ObjectIds {
    u32 moduleId = 0;
    u32 sourceId = 0;
    u32 thirdId = 0;
    u32 itemId = 0;
    u32 dataObjectId = 0;
    u32 kind = 0;
    // The object is, or lies under, a source whose host was told that its camera is gone: its failures
    // need no report (the host heard of it, and another source of the camera may have its id now).
    bool sourceToldGone = false;
};

// The ids of an object (all 0 when it has no IOvIDControl); *found tells which.
ObjectIds IdsOf(IOvUnknown* object, bool* found = nullptr);

void ReportFailure(IOvError* carrier, const ObjectIds& ids);

// The object's own carrier mapped to a result and reported with the object's ids.
i32 MapAndReport(IOvUnknown* object);

}  // namespace ov

#pragma once
// Reads and writes every property of the table through a session: each property is read; a settable
// one is written with a value of its own kind and read back; a property that cannot be set must be
// refused without a transaction. Runs against any camera behind the session seam.
#include "device/property/PropertySession.h"
#include <string>
#include <vector>

namespace ov::device::test {

// One line per problem; empty when every property behaved.
std::vector<std::string> WalkAllProperties(PropertySession& session);

}  // namespace ov::device::test

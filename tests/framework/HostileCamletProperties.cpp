// The hostile-properties sweep over Camlet's factory.
#include "camlet/capabilities/properties/CamletDescriptors.h"
#include "tests/camlet/properties/CamletPartClassRows.h"
#include "tests/capabilities/PropertyFixture.h"
#include "tests/framework/HostileProperties.h"

namespace ov::proptest {

SweptFactory TheSweptFactory() {
    return {part_rows::kCamletPartClassRows, &camlet::FindCamletPropertyClassDescriptor};
}

// The module's classes and the fixture's fakes only.
std::span<const ClassRow> ExtraTestRows() { return {}; }

}  // namespace ov::proptest

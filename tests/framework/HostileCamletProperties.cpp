// The hostile-properties sweep over Camlet's factory.
#include "camlet/capabilities/properties/CamletDescriptors.h"
#include "tests/camlet/properties/CamletCatalogue.h"
#include "tests/capabilities/PropertyFixture.h"
#include "tests/framework/HostileProperties.h"

namespace ov::proptest {

SweptFactory TheSweptFactory() {
    return {catalogue::kCamletCatalogue, &camlet::FindCamletPropertyClassDescriptor};
}

// The module's classes and the fixture's fakes only.
std::span<const ClassRow> ExtraTestRows() { return {}; }

}  // namespace ov::proptest

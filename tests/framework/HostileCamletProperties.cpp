// The hostile-properties sweep over Camlet's factory.
#include "capabilities/curlew/CamletDescriptors.h"
#include "tests/capabilities/curlew/CamletCatalogue.h"
#include "tests/capabilities/curlew/CamletOfferingStates.h"
#include "tests/capabilities/PropertyFixture.h"
#include "tests/framework/HostileProperties.h"

namespace ov::proptest {

SweptFactory TheSweptFactory() {
    return {catalogue::kCamletCatalogue, &curlew::FindCamletPropertyClassDescriptor, catalogue::kCamletOfferingStates};
}

// The module's classes and the fixture's fakes only.
std::span<const ClassRow> ExtraTestRows() { return {}; }

}  // namespace ov::proptest

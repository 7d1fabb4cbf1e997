// The hostile-properties sweep over CamletB's factory.
#include "tests/capabilities/CamletBCatalogue.h"
#include "tests/capabilities/CamletBOfferingStates.h"
#include "tests/capabilities/PropertyFixture.h"
#include "tests/framework/HostileProperties.h"

namespace ov::proptest {

SweptFactory TheSweptFactory() {
    return {catalogue::kCamletBCatalogue, &FindPropertyClassDescriptor, catalogue::kCamletBOfferingStates};
}

// The module's classes and the fixture's fakes only.
std::span<const ClassRow> ExtraTestRows() { return {}; }

}  // namespace ov::proptest

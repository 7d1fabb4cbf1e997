#pragma once
// The families of Camlet's property classes. Each family folder exports its descriptor rows and its
// class rows (those of the classes with behaviour of their own; the rest are built generically from
// their rows). A new family adds one declaration and one list entry, both in alphabetical order, so
// that families added side by side land on different lines.
#include <span>

#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "framework/factory/ClassTable.h"

namespace ov::camlet {

// Declares a family's two spans: <Family>Descriptors() and <Family>ClassRows().
#define OV_CAMLET_PROPERTY_FAMILY(Family)                        \
    std::span<const PropertyClassDescriptor> Family##Descriptors(); \
    std::span<const ClassRow> Family##ClassRows();

OV_CAMLET_PROPERTY_FAMILY(ExposureValue)  // exposurevalues/: aperture, shutter speed
OV_CAMLET_PROPERTY_FAMILY(SceneStorage)   // scenestorage/: capture termination, movie and scene settings, storage

#undef OV_CAMLET_PROPERTY_FAMILY

struct CamletPropertyFamily {
    std::span<const PropertyClassDescriptor> (*descriptors)();
    std::span<const ClassRow> (*classRows)();
};

inline constexpr CamletPropertyFamily kCamletPropertyFamilies[] = {
    {&ExposureValueDescriptors, &ExposureValueClassRows},
    {&SceneStorageDescriptors, &SceneStorageClassRows},
};

}  // namespace ov::camlet

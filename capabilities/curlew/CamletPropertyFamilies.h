#pragma once
// The families of Camlet's property classes. Each family folder exports its descriptor rows and its
// class rows (those of the classes with behaviour of their own; the rest are built generically from
// their rows). A new family adds one declaration and one list entry, both in alphabetical order, so
// that families added side by side land on different lines.
#include <span>

#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "framework/factory/ClassTable.h"

namespace ov::curlew {

// Declares a family's two spans: <Family>Descriptors() and <Family>ClassRows().
#define OV_CAMLET_PROPERTY_FAMILY(Family)                        \
    std::span<const PropertyClassDescriptor> Family##Descriptors(); \
    std::span<const ClassRow> Family##ClassRows();

OV_CAMLET_PROPERTY_FAMILY(AfAndLens)  // aflens/: AF mode and capture, contrast AF and area, manual drive, lens
OV_CAMLET_PROPERTY_FAMILY(Bracketing)  // bracketing/: bracketing, continuous-shooting number, shooting mode
OV_CAMLET_PROPERTY_FAMILY(CameraText)  // texts/: user comment, artist, copyright and their switches
OV_CAMLET_PROPERTY_FAMILY(Exposure)       // exposure/: mode, compensation, indicator, shift, metering, pre-capture
OV_CAMLET_PROPERTY_FAMILY(ExposureValue)  // exposurevalues/: aperture, shutter speed
OV_CAMLET_PROPERTY_FAMILY(Flash)          // flash/: built-in and attached flash compensation and status
OV_CAMLET_PROPERTY_FAMILY(Focus)          // focus/: focus mode, focus-area mode, preferred area
OV_CAMLET_PROPERTY_FAMILY(ImageSetting)  // imagesettings/: picture size, noise, ISO control, lock, inclination, movie
OV_CAMLET_PROPERTY_FAMILY(PictureStyle)   // picturestyle/: style, changed styles, data and information blocks
OV_CAMLET_PROPERTY_FAMILY(PlainValue)     // plainvalues/: values as the first module's: locks, counts, warnings
OV_CAMLET_PROPERTY_FAMILY(SceneStorage)   // scenestorage/: capture termination, movie and scene settings, storage
OV_CAMLET_PROPERTY_FAMILY(Sensitivity)  // sensitivity/: sensitivity, ISO-auto limits
OV_CAMLET_PROPERTY_FAMILY(WBPreset)  // wbpresets/: preset number, gains, preset data, fluorescent type
OV_CAMLET_PROPERTY_FAMILY(WhiteBalance)  // whitebalance/: mode, light-source tunes, scene mode

#undef OV_CAMLET_PROPERTY_FAMILY

struct CamletPropertyFamily {
    std::span<const PropertyClassDescriptor> (*descriptors)();
    std::span<const ClassRow> (*classRows)();
};

inline constexpr CamletPropertyFamily kCamletPropertyFamilies[] = {
    {&AfAndLensDescriptors, &AfAndLensClassRows},
    {&BracketingDescriptors, &BracketingClassRows},
    {&CameraTextDescriptors, &CameraTextClassRows},
    {&ExposureDescriptors, &ExposureClassRows},
    {&ExposureValueDescriptors, &ExposureValueClassRows},
    {&FlashDescriptors, &FlashClassRows},
    {&FocusDescriptors, &FocusClassRows},
    {&ImageSettingDescriptors, &ImageSettingClassRows},
    {&PictureStyleDescriptors, &PictureStyleClassRows},
    {&PlainValueDescriptors, &PlainValueClassRows},
    {&SceneStorageDescriptors, &SceneStorageClassRows},
    {&SensitivityDescriptors, &SensitivityClassRows},
    {&WBPresetDescriptors, &WBPresetClassRows},
    {&WhiteBalanceDescriptors, &WhiteBalanceClassRows},
};

}  // namespace ov::curlew

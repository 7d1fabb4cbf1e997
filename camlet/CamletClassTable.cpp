// The class table of Camlet: one row per class id of Camlet's own, ascending: the framework's classes with
// what Camlet hands them (CamletObjectLists.h) and Camlet's own capability classes (framework/curlew,
// capabilities/curlew). The framework's classes both modules build as they stand come from
// FrameworkClassRows(), the property capability classes from Camlet's property families as they are
// built; a row here wins over both, and the factory refuses an id none names ("class not registered").
#include <vector>

#include "camlet/CamletObjectLists.h"
#include "capabilities/curlew/CamletPropertyClassTable.h"
#include "capabilities/curlew/liveview/COvCapLiveViewAF.h"
#include "capabilities/curlew/liveview/COvCapLiveViewImageZoomRate.h"
#include "devicecontrol/curlew/COvRM5DeviceControl.h"
#include "framework/command/COvCommandImageAcquire.h"
#include "framework/curlew/objectcaps/COvCapGetLiveViewImage.h"
#include "framework/curlew/objectcaps/COvCapGetVideoImage.h"
#include "framework/curlew/objectcaps/COvCapLiveViewStatus.h"
#include "framework/factory/ClassTable.h"
#include "framework/factory/FrameworkClassRows.h"
#include "framework/factory/MergeClassRows.h"
#include "framework/item/COvObjectDataObject.h"
#include "framework/objectcaps/item/COvCapPixels.h"
#include "framework/objectcaps/source/COvCapImageColorSpace.h"
#include "framework/source/COvObjectSource.h"
#include "framework/syscaps/COvCapModuleValues.h"

namespace ov {
namespace {

using namespace curlew;

constexpr ClassRow kRows[] = {
    // Objects of the tree.
    {0x1200, &ConstructWith<COvObjectSource, kSourceCapabilities>},
    {0x1600, &ConstructWith<COvObjectVideo, kVideoKind>},
    // Commands.
    {0x4005, &ConstructWith<COvCommandImageAcquire, kShortChunkRead>},
    // Standard capabilities.
    {0x5109, &ConstructWith<COvCapModuleName, kModuleName>},
    {0x5422, &ConstructWith<COvCapImageColorSpace, kColorSpaceSiblings>},
    {0x5428, &ConstructWith<COvCapImagePixels, kImagePixels>},
    {0x5531, &ConstructWith<COvCapVideoPixels, kVideoPixels>},
    // Framework objects.
    {0x8302, &curlew::CreateDeviceControl},
    // Property capability classes.
    {0x15206, &ConstructWith<COvCapCameraType, kCameraTypes>},
    {0x15316, &Construct<curlew::COvCapLiveViewStatus>},
    {0x15317, &Construct<curlew::COvCapLiveViewImageZoomRate>},
    {0x15323, &Construct<curlew::COvCapGetLiveViewImage>},
    {0x15369, &Construct<curlew::COvCapLiveViewAF>},
    {0x15399, &Construct<curlew::COvCapGetVideoImage>},
    {0x153B9, &ConstructWith<COvCapLiveViewImageSize, kLiveViewSizes>},
};
static_assert(IsStrictlyAscending(kRows), "class rows must be ascending, each id once");

// Camlet's results where they differ from the shared rows, handed in while the module loads.
[[maybe_unused]] const bool kUsesCamletResults = (UseModuleKindResults(kKindResults), true);

}  // namespace

std::span<const ClassRow> ModuleClassRows() {
    static const std::vector<ClassRow> rows =
        MergeClassRows(MergeClassRows(kRows, FrameworkClassRows()), curlew::CamletPropertyClassRows());
    return rows;
}

}  // namespace ov

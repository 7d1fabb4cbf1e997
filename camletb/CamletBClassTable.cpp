// The class table of CamletB: one row per class id of CamletB's own, ascending. The framework's classes
// both modules build come from FrameworkClassRows() as they stand; the property capability classes
// 0x15004 to 0x15465 come from the capabilities' own table. A row here wins over both.
#include <vector>

#include "capabilities/plover/PropertyClassTable.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "framework/factory/ClassTable.h"
#include "framework/factory/FrameworkClassRows.h"
#include "framework/factory/MergeClassRows.h"
#include "framework/objectcaps/liveview/COvCapGetLiveViewImage.h"
#include "framework/objectcaps/liveview/COvCapLiveViewImageSize.h"
#include "framework/objectcaps/liveview/COvCapLiveViewImageStatus.h"
#include "framework/objectcaps/liveview/COvCapLiveViewStatus.h"
#include "framework/objectcaps/source/COvCapAcceptDiskAcquisition.h"
#include "framework/objectcaps/source/COvCapCameraType.h"
#include "framework/objectcaps/source/COvCapCapture.h"
#include "framework/objectcaps/source/COvCapFlashMode.h"
#include "framework/objectcaps/source/COvCapGetRecordingInfo.h"
#include "framework/objectcaps/source/COvCapGetVideoImageEx.h"

namespace ov {
namespace {

constexpr ClassRow kRows[] = {
    // Standard capabilities.
    {0x5011, &Construct<COvCapCapture>},
    {0x5234, &Construct<COvCapFlashMode>},
    {0x5238, &Construct<COvCapAcceptDiskAcquisition>},
    // Framework objects.
    {0x8302, &CreateDeviceControl},
    // Property capability classes.
    {0x15206, &Construct<COvCapCameraType>},
    {0x15316, &Construct<COvCapLiveViewStatus>},
    {0x15323, &Construct<COvCapGetLiveViewImage>},
    {0x15399, &Construct<COvCapGetVideoImageEx>},
    {0x153CD, &Construct<COvCapLiveViewImageSize>},
    {0x15438, &Construct<COvCapGetRecordingInfo>},
    {0x15457, &Construct<COvCapLiveViewImageStatus>},
};
static_assert(IsStrictlyAscending(kRows), "class rows must be ascending, each id once");

}  // namespace

std::span<const ClassRow> ModuleClassRows() {
    static const std::vector<ClassRow> rows =
        MergeClassRows(MergeClassRows(kRows, FrameworkClassRows()), PropertyClassRows());
    return rows;
}

}  // namespace ov

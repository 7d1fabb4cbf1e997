// clang-format off
// (data tables: one row per line)
#include "device/plover/OperationTable.h"

#include "contracts/PtpCodes.h"
#include "device/CommonOperations.h"

namespace ov::device {

namespace {

using namespace ptp::op;
using namespace phase_rows;

// CamletB's own, after the common operations.
constexpr OperationSpec kOwnOperations[] = {
    {kStartAutoFocusRelease, 1, N},
    {kGetEventEx, 0, I},
    {kSetPreWbData, 0, N},
    {kGetImagetoneData, 3, I},
    {kSetImagetoneData, 3, O},
    {kDeleteImagetone, 2, N},
    {kStartSpotWb, 0, N},
    {kEndSpotWb, 0, N},
    {kChangeSpotWbArea, 2, N},
    {kMeasureSpotWb, 0, N},
    {kEndSpotWbResultDisp, 0, N},
    {kPloverGetVendorData, 3, I},
    {kPloverSetVendorData, 4, O},
    {kGetQKHandles, 1, I},
    {kGetQKAttrDesc, 2, I},
    {kGetQKAttrValue, 2, I},
    {kSetQKAttrValue, 0, O},
    {kGetQKGroupAttrDesc, 2, I},
    {kGetQKGroupAttrValue, 2, I},
    {kSetQKGroupAttrValue, 0, O},
    {kTestFlash, 2, N},
    {kGetLiveViewCompressedSize, 0, I},
    {kGetLiveViewImageEx, 0, I},
    {kGetObjectSize, 1, I},
    {kSaveCameraSetting, 0, N},
    {kStartTrackingAfArea, 2, N},
    {kEndTrackingAfArea, 0, N},
    {kGetManualSettingLensData, 1, I},
    {kChangeApplicationMode, 1, N},
    {kSetControlMode, 1, N},
    {kChangeMonitorOff, 1, N},
    {kInitiatePixelMapping, 0, N},
    {kResetSettings, 2, N},
};
// Joined at compile time, so the two checks below cost nothing at run time and a bad table never
// gets built.
constexpr auto kOperations = WithCommonOperations(kOwnOperations);
// The 33 rows above and 25 common ones make 58. Adding or removing a row on either side stops the
// build until this number follows.
static_assert(kOperations.size() == 58);
// Repeating a common operation among the rows above fails here, so a search by code cannot depend
// on which row comes first.
static_assert(EachCodeOnce(kOperations));

}  // namespace

// The span refers to the rows without copying them; kOperations has static storage, so it stays
// valid.
const std::span<const OperationSpec> kOperationTable{kOperations};

}  // namespace ov::device

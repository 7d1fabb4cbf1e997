// clang-format off
// (data tables: one row per line)
#include "device/curlew/OperationTable.h"
#include "contracts/PtpCodes.h"
#include "device/CommonOperations.h"

namespace ov::curlew {

namespace {

using namespace ptp::op;
using namespace device::phase_rows;

// Camlet's own, after the common operations (of which it lists GetObject and the vendor storage ids
// without issuing them).
constexpr OperationSpec kOwnOperations[] = {
    {kCheckEvent, 0, I},
    {kSetWBPresetData, 3, O},
    {kGetImagetoneData, 2, I},
    {kDeleteImagetone, 1, N},
    {kGetImagetoneInfo, 1, I},
    {kCurlewSetImagetoneData, 3, O},
};
constexpr auto kOperations = device::WithCommonOperations(kOwnOperations);
static_assert(kOperations.size() == 31);
static_assert(device::EachCodeOnce(kOperations));

}  // namespace

const std::span<const OperationSpec> kOperationTable{kOperations};

}  // namespace ov::curlew

/*
 * Sends a set and then a get of the raw and JPEG transfer status through the real session port,
 * and checks that the flag is stored on the camera session itself.
 */
#include "device/plover/session/CameraSessionPort.h"
#include "device/plover/property/DevicePropertyAccess.h"
#include "device/plover/property/PropertyTable.h"
#include <gtest/gtest.h>
#include <cstring>

using namespace ov;
using namespace ov::device;

// The camera session behind the seam keeps the transfer-status flag of the property command.
TEST(PropertySessionPort, TransferStatusLandsOnTheCameraSession) {
    CameraSession session(SessionEnvironment{});
    CameraSessionPort port(session);
    PropertyRequestRecord r;
    std::memset(&r, 0, sizeof r);
    r.session = kOvDevCtrlSessionHandle;
    r.mode = kOvDevCtrlMode_Set;
    r.property.index = prop::kRawJpegTransferStatus;
    r.property.value = 1;
    ASSERT_EQ(AccessDeviceProperty(r, &port), 0u);
    EXPECT_EQ(session.PropertyFlag(), 1);
    r.mode = kOvDevCtrlMode_Get;
    // Cleared so that the 1 expected below can only come from the session, not from the earlier
    // set.
    r.property.value = 0;
    ASSERT_EQ(AccessDeviceProperty(r, &port), 0u);
    EXPECT_EQ(r.property.value, 1);
}

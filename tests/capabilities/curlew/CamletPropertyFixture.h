// The bench of Camlet's property class tests: the property bench of CamletB's tests (an owning object
// with a real capability manager, fake siblings by capability id, an event recorder; see
// tests/capabilities/PropertyFixture.h and ScriptedCamera.h) with Camlet's class table, over Camlet's
// real device control on a simulated camera of the second family (in process, nothing plugged in for
// the system) or over the scripted device control.
#pragma once

#include <gtest/gtest.h>

#include "capabilities/curlew/CamletDescriptors.h"
#include "devicecontrol/curlew/COvRM5DeviceControl.h"
#include "tests/devicecontrol/curlew/FacadeOnSim.h"
#include "tests/capabilities/PropertyFixture.h"
#include "tests/capabilities/ScriptedCamera.h"

namespace ov::curlew::proptest {

using namespace ::ov::proptest;
// The capabilities' record (Camlet's device layer has one of the same name in ov::curlew).
using DeviceValueRecord = ::ov::DeviceValueRecord;

// Camlet's descriptor of the class with that capability id (the test fails at a missing one).
inline const PropertyClassDescriptor& CamletDescriptorOf(u32 capabilityId) {
    const PropertyClassDescriptor* d = FindCamletPropertyClassByCapability(static_cast<u16>(capabilityId));
    EXPECT_NE(d, nullptr) << std::hex << capabilityId;
    static const PropertyClassDescriptor kNone{};
    return d != nullptr ? *d : kNone;
}
inline u32 CamletClassIdOf(u32 capabilityId) { return CamletDescriptorOf(capabilityId).classId; }
inline u16 CamletGetSlotOf(u32 capabilityId) { return static_cast<u16>(CamletDescriptorOf(capabilityId).getSlot); }
inline u16 CamletSetSlotOf(u32 capabilityId) { return static_cast<u16>(CamletDescriptorOf(capabilityId).setSlot); }

// Adds Camlet's class of that capability id to the bench, by its class id.
inline PropertyBench& WithCamletClass(PropertyBench& bench, u32 capabilityId) {
    return bench.With(CamletClassIdOf(capabilityId), capabilityId);
}

// Edge cases: the scripted device control (ScriptedCamera.h), nothing outliving the test.
using CamletScriptedTest = ScriptedBenchTest;

// Main paths: Camlet's device control of a source opened on the simulated camera (camera: the
// simulator's handle, for its properties). Benches built on Source() must go before the test ends.
class CamletPropertySimTest : public curlew::test::FacadeOnSim {
protected:
    void SetUp() override;

    COvRM5DeviceControl* Source() { return source_; }
    i32 DeviceId() const { return deviceId_; }

private:
    COvRM5DeviceControl* source_ = nullptr;
    i32 deviceId_ = 0;
};

}  // namespace ov::curlew::proptest

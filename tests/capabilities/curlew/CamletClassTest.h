// A test of Camlet's property classes on the scripted device control: the scripted class test of
// CamletB's classes (tests/capabilities/ScriptedClassTest.h) with the classes made from Camlet's rows.
#pragma once

#include "CamletPropertyFixture.h"
#include "tests/capabilities/ScriptedClassTest.h"

namespace ov::curlew::proptest {

class CamletClassTest : public ScriptedClassTest {
protected:
    u32 ClassIdFor(u32 capabilityId) const override { return CamletClassIdOf(capabilityId); }
};

}  // namespace ov::curlew::proptest

// The scripted bench of the tests of Camlet's sensitivity and white-balance settings: CamletB's scripted
// class test (writes, wrapper calls, notices) with Camlet's classes by the capability ids they give.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "CamletPropertyFixture.h"
#include "tests/capabilities/ScriptedClassTest.h"

namespace ov::curlew::proptest {

class CamletSettingTest : public ScriptedClassTest {
protected:
    // Camlet's classes beside integer and boolean fakes and the event recorder.
    PropertyBench& Bench(std::initializer_list<u32> classes, std::initializer_list<u32> integers,
                         std::initializer_list<u32> booleans = {}) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents();
        for (u32 id : integers) bench_->WithSiblings({id});
        for (u32 id : booleans) bench_->WithBooleanSibling(id);
        for (u32 id : classes) WithCamletClass(*bench_, id);
        return *bench_;
    }
    // The records the classes handed that facade position, in order.
    std::vector<ov::DeviceValueRecord> Sent(WrapperPosition position) const {
        std::vector<ov::DeviceValueRecord> records;
        for (const auto& call : control_->calls) {
            if (call.op == testsupport::DeviceOp::CallWrapper && call.code == Position(position)) {
                records.push_back(call.record);
            }
        }
        return records;
    }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kOvTARNCapOperation_Set) != 0; }
};

}  // namespace ov::curlew::proptest

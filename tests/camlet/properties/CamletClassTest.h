// A test of Camlet's property classes on the scripted device control: the classes under test, made by
// Camlet's factory, beside fake siblings; what they write, the events they fire and the notices their
// observers get (every fake and capability is gone when the test ends).
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "CamletPropertyFixture.h"

namespace ov::camlet::proptest {

using Events = std::vector<std::pair<u32, u32>>;

class CamletClassTest : public CamletScriptedTest {
protected:
    // An object holding Camlet's classes (by the capability ids they give), integer fakes, boolean
    // fakes and the event recorder.
    PropertyBench& Bench(std::initializer_list<u32> classes, std::initializer_list<u32> integers,
                         std::initializer_list<u32> booleans = {}) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents();
        for (u32 id : integers) bench_->WithSiblings({id});
        for (u32 id : booleans) bench_->WithBooleanSibling(id);
        for (u32 id : classes) WithCamletClass(*bench_, id);
        return *bench_;
    }
    // Records the notices the capability sends its observers.
    void Watch(u32 id) { QueryRef<IOvIDObserverSubject>(Cap(id), kOvIID_IDObserverSubject)->Attach(&notices_); }

    // The values written through that facade position, in order.
    std::vector<i32> Written(WrapperPosition position) const {
        std::vector<i32> values;
        for (const auto& call : control_->calls) {
            if (call.op == testsupport::DeviceOp::CallWrapper && call.code == Position(position)) {
                values.push_back(call.record.value.current);
            }
        }
        return values;
    }

    NoticeCounter notices_;  // the base's TearDown ends the bench, whose capabilities may hold it, first
};

}  // namespace ov::camlet::proptest

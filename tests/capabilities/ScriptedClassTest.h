// A test of property classes on the scripted device control: the classes under test, built by the
// class factory, beside fake siblings; what they write, the events they fire and the notices their
// observers get, on the scripted bench base (every fake and capability is gone when the test ends).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"

namespace ov::proptest {

using Events = std::vector<std::pair<u32, u32>>;

class ScriptedClassTest : public ScriptedBenchTest {
protected:
    // An object holding the classes (by the capability ids they give), integer fakes and boolean
    // fakes, and the event recorder.
    PropertyBench& Bench(std::initializer_list<u32> classes, std::initializer_list<u32> integers,
                         std::initializer_list<u32> booleans = {}) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents();
        for (u32 id : integers) bench_->WithSiblings({id});
        for (u32 id : booleans) bench_->WithBooleanSibling(id);
        for (u32 id : classes) bench_->With(ClassIdFor(id), id);
        return *bench_;
    }
    // The class id of the class under test that gives itself the capability id (a module's own
    // descriptors for a module with classes of its own).
    virtual u32 ClassIdFor(u32 capabilityId) const { return ClassIdOf(capabilityId); }
    // Records the notices the capability sends its observers.
    void Watch(u32 id) { QueryRef<IOvIDObserverSubject>(Cap(id), kOvIID_IDObserverSubject)->Attach(&notices_); }

    // The values the capabilities wrote through that facade position, in order.
    std::vector<i32> Written(u16 position) const {
        std::vector<i32> values;
        for (const auto& call : control_->calls) {
            if (call.op == testsupport::DeviceOp::CallWrapper && call.code == position) {
                values.push_back(call.record.value.current);
            }
        }
        return values;
    }
    std::vector<i32> Written(WrapperPosition position) const { return Written(Position(position)); }
    // The facade positions called, in order (wrappers only).
    std::vector<u16> WrapperCalls() const {
        std::vector<u16> positions;
        for (const auto& call : control_->calls) {
            if (call.op == testsupport::DeviceOp::CallWrapper) positions.push_back(static_cast<u16>(call.code));
        }
        return positions;
    }

    NoticeCounter notices_;  // the base's TearDown ends the bench, whose capabilities may hold it, first
};

}  // namespace ov::proptest

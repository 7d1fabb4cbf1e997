// The scripted bench of the tests of Camlet's sensitivity and white-balance settings: Camlet's classes
// by the capability ids they give, fake siblings, the event recorder; what the classes wrote through
// a facade position and the notices their observers got.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "CamletPropertyFixture.h"

namespace ov::camlet::proptest {

using Events = std::vector<std::pair<u32, u32>>;

class CamletSettingTest : public CamletScriptedTest {
protected:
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
    std::vector<i32> Written(WrapperPosition position) const {
        std::vector<i32> values;
        for (const ov::DeviceValueRecord& record : Sent(position)) values.push_back(record.value.current);
        return values;
    }
    // The facade positions called, in order.
    std::vector<u16> WrapperCalls() const {
        std::vector<u16> positions;
        for (const auto& call : control_->calls) {
            if (call.op == testsupport::DeviceOp::CallWrapper) positions.push_back(static_cast<u16>(call.code));
        }
        return positions;
    }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kOvTARNCapOperation_Set) != 0; }

    NoticeCounter notices_;  // the base's TearDown ends the bench, whose capabilities may hold it, first
};

}  // namespace ov::camlet::proptest

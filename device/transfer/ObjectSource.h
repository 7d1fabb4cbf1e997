#pragma once
// Where a module's transfer thread reads objects from: its device layer's object reads (a fake in tests),
// on the module's own records.
#include "device/ResultWords.h"

namespace ov::device {

template <class InfoRecord, class DataRecord>
class ObjectSource {
public:
    using Info = InfoRecord;
    using Data = DataRecord;
    virtual ~ObjectSource() = default;
    virtual DeviceControlResult ReadInfo(InfoRecord& record) = 0;
    virtual DeviceControlResult ReadData(DataRecord& record) = 0;
};

// A module's own source (Base: its ObjectSource): the module's direct reads of commands 7 and 8
// (ReadObjectInfo, ReadObjectData), each with the read context its module state gives the record's
// session handle (ReadContext), found in the module's namespace.
template <class Base, class State>
class ModuleObjectSource : public Base {
public:
    explicit ModuleObjectSource(State& state) : state_(state) {}
    DeviceControlResult ReadInfo(typename Base::Info& record) override {
        return ReadObjectInfo(ReadContext(state_, record.session), record);
    }
    DeviceControlResult ReadData(typename Base::Data& record) override {
        return ReadObjectData(ReadContext(state_, record.session), record);
    }

protected:
    State& state_;
};

}  // namespace ov::device

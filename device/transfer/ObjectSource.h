#pragma once
// Where a module's transfer thread reads objects from: its device layer's object reads (a fake in tests),
// on the module's own records.
#include "device/ResultWords.h"

namespace ov::device {

template <class InfoRecord, class DataRecord>
class ObjectSource {
public:
    virtual ~ObjectSource() = default;
    virtual DeviceControlResult ReadInfo(InfoRecord& record) = 0;
    virtual DeviceControlResult ReadData(DataRecord& record) = 0;
};

}  // namespace ov::device

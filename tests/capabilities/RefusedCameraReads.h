// A camera that refuses a read leaves each class holding what it held: every class of a factory made
// alone over a camera that answers, moved to offer its row and read once as a host reads it, then
// read again by every road a class reads the camera while the camera refuses each call (the host's get,
// a notice from each sibling it binds, the device control's push of the value it holds). What its
// siblings and the host see of it (value, default, list and index, limits and steps, text, point, date)
// stays as it was: a class that stored the zeroed record of a refused read would show 0 and limits
// 0 to 0.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>

#include "ClassAlone.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/COvCapEnumBase.h"
#include "framework/capability/COvCapRange.h"
#include "framework/capability/COvCapString.h"
#include "framework/interfaces/IOvIDObserver.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov::proptest {

// What the host and the siblings see of a class, field by field.
using SeenState = std::map<std::string, double>;

inline SeenState SeenOf(IOvUnknown* cap) {
    SeenState seen;
    if (OvRef<IOvTransInteger> integer = QueryRef<IOvTransInteger>(cap, kOvIID_TransInteger)) {
        seen["value"] = integer->GetValue();
        seen["default"] = integer->GetDefault();
    }
    if (OvRef<IOvTransBoolean> flag = QueryRef<IOvTransBoolean>(cap, kOvIID_TransBoolean)) {
        seen["flag"] = flag->GetValue() ? 1 : 0;
    }
    if (OvRef<IOvTransFloat> number = QueryRef<IOvTransFloat>(cap, kOvIID_TransFloat)) {
        seen["number"] = number->GetValue();
    }
    if (OvRef<IOvTransPoint> point = QueryRef<IOvTransPoint>(cap, kOvIID_TransPoint)) {
        i32 x = 0, y = 0;
        point->GetValue(&x, &y);
        seen["x"] = x;
        seen["y"] = y;
    }
    if (OvRef<IOvTransDateTime> clock = QueryRef<IOvTransDateTime>(cap, kOvIID_TransDateTime)) {
        u16 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        clock->GetDate(&year, &month, &day);
        clock->GetTime(&hour, &minute, &second);
        seen["date"] = year * 10000.0 + month * 100.0 + day;
        seen["time"] = hour * 10000.0 + minute * 100.0 + second;
    }
    if (OvRef<IOvTransString> text = QueryRef<IOvTransString>(cap, kOvIID_TransString)) {
        char buffer[COvCapString::kMaxTextLength + 1] = {};
        u32 length = COvCapString::kMaxTextLength;
        if (text->GetValue(buffer, &length)) {
            // The text as a number the map can hold: its length and a sum of its characters.
            double sum = 0;
            for (std::size_t i = 0; buffer[i] != '\0'; ++i) sum = sum * 31 + static_cast<u8>(buffer[i]);
            seen["text length"] = static_cast<double>(std::char_traits<char>::length(buffer));
            seen["text"] = sum;
        }
    }
    auto* capability = static_cast<IOvCapability*>(cap);
    if (auto* list = dynamic_cast<COvCapEnumBase*>(capability)) {
        seen["list size"] = list->ListSize();
        seen["index"] = list->CurrentIndex();
        seen["default index"] = list->DefaultIndex();
        for (u32 i = 0; i < list->ListSize(); ++i) seen["entry " + std::to_string(i)] = list->ValueAt(i);
    }
    if (auto* range = dynamic_cast<COvCapRange*>(capability)) {
        seen["minimum"] = range->Minimum();
        seen["maximum"] = range->Maximum();
        seen["steps"] = range->StepCount();
        seen["range default"] = range->Default();
    }
    return seen;
}

inline std::string Differences(const SeenState& before, const SeenState& after) {
    std::ostringstream out;
    for (const auto& [field, value] : before) {
        const auto now = after.find(field);
        if (now == after.end()) {
            out << " " << field << " " << value << " -> gone;";
        } else if (!(now->second == value)) {
            out << " " << field << " " << value << " -> " << now->second << ";";
        }
    }
    for (const auto& [field, value] : after) {
        if (before.count(field) == 0) out << " " << field << " new " << value << ";";
    }
    return out.str();
}

// The class told of a change of each sibling it binds (and of itself), as a sibling's subject tells it.
inline void NoticeFromEverySibling(IOvUnknown* cap, const PropertyClassDescriptor* descriptor, u32 capabilityId) {
    auto* observer = dynamic_cast<IOvIDObserver*>(static_cast<IOvCapability*>(cap));
    if (observer == nullptr) return;
    if (descriptor != nullptr) {
        for (const SiblingLink& link : descriptor->siblings) {
            if (link.capabilityId != 0) observer->OnIDChanged(link.capabilityId, 1);
        }
    }
    for (u32 id : kSiblingsOfFrameworkClasses) observer->OnIDChanged(id, 1);
    observer->OnIDChanged(capabilityId, 1);
}

// The device control pushes the value the class holds, as after a camera report of it.
inline void PushHeldValue(IOvUnknown* cap) {
    if (OvRef<IOvTransBoolean> flag = QueryRef<IOvTransBoolean>(cap, kOvIID_TransBoolean)) {
        flag->SetValue(flag->GetValue());
    } else if (OvRef<IOvTransInteger> integer = QueryRef<IOvTransInteger>(cap, kOvIID_TransInteger)) {
        integer->SetValue(integer->GetValue());
    }
}

// Every class of the table, once for a camera that refuses each read with kind 11 and once with kind
// 112 (the value unchanged): what it shows after the refused reads is what it showed before them, but
// in the classes of `ownReads` (class id: why), which a refused read changes by their own design.
// Answers how many classes were checked.
inline int ExpectRefusedReadsKeepWhatIsHeld(std::span<const CatalogueRow> rows,
                                            const PropertyClassDescriptor* (*descriptorOf)(u32 classId),
                                            std::span<const OfferingState> offering,
                                            const std::map<u32, std::string>& ownReads) {
    const int live = g_live;
    int checked = 0;
    for (const CatalogueRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (u32 kind : {kOvErrorKind_CameraRefused, kOvErrorKind_DeviceStateRefused}) {
            auto* control = NewScriptedDeviceControl();
            AnswerEveryCall(*control);
            {
                const PropertyClassDescriptor* descriptor = descriptorOf(row.classId);
                std::unique_ptr<PropertyBench> bench = AloneBench(control, row.classId, row.capabilityId, descriptor);
                if (!bench->Create()) {
                    ADD_FAILURE() << "not made: kind " << std::hex << bench->Object().error.GetCode();
                    control->Release();
                    continue;
                }
                MoveSiblings(*bench, offering, row.capabilityId);
                IOvUnknown* cap = bench->Find(row.capabilityId);
                HostValue read;
                ReadAsHost(cap, row.type, read);
                const SeenState before = SeenOf(cap);

                RefuseEveryCall(*control, kind);
                ReadAsHost(cap, row.type, read);
                NoticeFromEverySibling(cap, descriptor, row.capabilityId);
                PushHeldValue(cap);
                const SeenState after = SeenOf(cap);
                if (ownReads.count(row.classId) != 0) {
                    EXPECT_NE(before, after) << "reads its own way (" << ownReads.at(row.classId)
                                             << "), yet a refused read changes nothing";
                } else {
                    EXPECT_EQ(before, after) << "refused with kind " << kind << ":" << Differences(before, after);
                }
            }
            control->Release();
        }
        ++checked;
    }
    EXPECT_EQ(live, g_live);
    return checked;
}

}  // namespace ov::proptest

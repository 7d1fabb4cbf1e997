/*
 * Exchanges variable-length flash unit data with the host through small records that carry a size
 * and a buffer. A record with a zero count or size makes the class ask the camera, keep the answer
 * and store its size for the host; a second call with a buffer then copies the kept bytes,
 * provided it names the same target as the query. Attribute records can also be written, straight
 * from the host's buffer. The test firing stands apart: it sends one command with two parameters,
 * and spot white balance withdraws its Start operation.
 */
#include "capabilities/flashunits/FlashUnitRecords.h"

#include <algorithm>
#include <memory>
#include <new>

#include "base/ByteReader.h"
#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"

namespace ov {

namespace {

// The handle answer: a u32 count and room for this many u32 handles.
constexpr u32 kMaxHandles = 256;
// 4 + 4 * 256 = 1028 bytes.
constexpr u32 kHandleBufferBytes = 4 + 4 * kMaxHandles;

constexpr u32 kFirstUnitAttribute = 0x1001;
constexpr u32 kLastUnitAttribute = 0x1005;
constexpr u32 kFirstGroupAttribute = 0x4001;
constexpr u32 kLastGroupAttribute = 0x4009;

// The columns follow QKAttrShape: id, groups, entries, allEntries, entrySize, allEntrySize.
// QueryData sizes its buffer from them, so a number that is too small cuts the camera's answer
// short.
constexpr QKAttrShape kShapes[] = {
    {kOvCapId_GetQKAttrDesc, false, 1, 256, 791, 3140},
    {kOvCapId_GetQKGroupAttrDesc, true, 1, 7, 791, 7055},
    {kOvCapId_QKAttrValue, false, 1, 256, 271, 1060},
    {kOvCapId_QKGroupAttrValue, true, 1, 7, 271, 2375},
};

// The reference is into the static table, so the pointer the constructor keeps stays valid for the
// object's life.
const QKAttrShape& ShapeOf(u32 capabilityId) {
    for (const QKAttrShape& shape : kShapes) {
        if (shape.capabilityId == capabilityId) return shape;
    }
    return kShapes[0];  // the class rows name only the ids above
}

// 0 for every group, else exactly one of the seven group bits.
bool IsGroup(u32 group) { return group == 0 || (group <= 64 && (group & (group - 1)) == 0); }

// Attribute 0 asks for all attributes and is accepted for units and groups alike. Otherwise the
// ranges do not mix: 0x1001 is refused for a group and 0x4001 for a unit.
bool IsAttribute(u32 attribute, bool groups) {
    if (attribute == 0) return true;
    return groups ? attribute >= kFirstGroupAttribute && attribute <= kLastGroupAttribute
                  : attribute >= kFirstUnitAttribute && attribute <= kLastUnitAttribute;
}

// Gives null instead of throwing when memory runs out, which the callers turn into an error kind.
// The bytes are not initialised, so nothing past Received() may be read.
std::unique_ptr<u8[]> NewBuffer(u32 bytes) { return std::unique_ptr<u8[]>(new (std::nothrow) u8[bytes]); }

// The bytes the camera delivered into a buffer of that capacity.
u32 Received(const DeviceValueRecord& request, u32 capacity) {
    // A negative length counts as nothing and one above the capacity is cut to it: 2000 reported
    // for a 1028-byte buffer gives 1028.
    return request.data.length < 0 ? 0u : std::min(static_cast<u32>(request.data.length), capacity);
}

}  // namespace

// ---- handles ----

bool COvCapGetQKHandles::ReadFromDevice() {
    TARNQKHandlesRecord record = StoredAs<TARNQKHandlesRecord>();
    // A zero count marks the query. If the group has no handles the stored count stays 0, so the
    // same record sent again is simply another query.
    if (record.count == 0) return QueryHandles(record);
    // The data call must match the last query in group and count. The size is in bytes and is
    // rounded down to whole handles: 11 bytes hold 2, so 3 handles are refused.
    if (record.group != group_ || record.count != handles_.size() || record.size / 4 < record.count ||
        record.buffer == 0) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    std::memcpy(HostPointer(record.buffer), handles_.data(), handles_.size() * sizeof(u32));
    // A larger buffer is accepted; the host learns here how many bytes were really filled.
    record.size = static_cast<u32>(handles_.size() * sizeof(u32));
    Store(record);
    return true;
}

// Asks the camera for the handles of one group and stores count and byte size, so that the host
// can allocate its buffer for the data call.
bool COvCapGetQKHandles::QueryHandles(TARNQKHandlesRecord& record) {
    if (!IsGroup(record.group)) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    std::unique_ptr<u8[]> buffer = NewBuffer(kHandleBufferBytes);
    if (!buffer) {
        Error().Set(kOvErrorKind_OutOfMemory, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord request = Links().Request();
    request.param1 = static_cast<i32>(record.group);
    request.data.length = kHandleBufferBytes;
    request.data.data = buffer.get();
    if (!Links().CallDevice(*this, Descriptor().getSlot, request)) return false;

    // A count beyond the buffer's room, or beyond what arrived, is refused: nothing is read past the
    // bytes received.
    codec::ByteReader reader(buffer.get(), Received(request, kHandleBufferBytes));
    u32 count = 0;
    std::vector<u32> handles;
    // The tests run in this order so that the list is not resized for a count that has not been
    // checked.
    if (reader.U32(count) && count <= kMaxHandles && reader.Has(std::size_t{count} * 4)) {
        handles.resize(count);
        for (u32& handle : handles) reader.U32(handle);
    }
    // A count of 300 leaves the list empty, and 0 != 300 refuses it. A true count of 0 passes as
    // an empty list.
    if (reader.Failed() || handles.size() != count) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    // Group and handles are replaced together after all checks, so an answer refused above leaves
    // the previous pair matching.
    group_ = record.group;
    handles_ = std::move(handles);
    record.count = static_cast<u32>(handles_.size());
    record.size = record.count * 4;
    Store(record);
    return true;
}

// ---- attribute descriptors and values ----

COvCapQKAttrRecord::COvCapQKAttrRecord(const PropertyClassDescriptor& descriptor)
    : COvHostRecordCap(descriptor), shape_(&ShapeOf(descriptor.capabilityId)) {}

// Asks for the memory back as well, since an answer for all units can be several hundred
// kilobytes. Clearing cached_ makes data calls fail until the next query.
void COvCapQKAttrRecord::DropCache() {
    cache_.clear();
    cache_.shrink_to_fit();
    target_ = attribute_ = 0;
    cached_ = false;
}

bool COvCapQKAttrRecord::ReadFromDevice() {
    TARNQKAttrRecord record = StoredAs<TARNQKAttrRecord>();
    if (record.size == 0) return QueryData(record);
    // cached_ is tested on its own because target 0 with attribute 0 is a valid request and also
    // what DropCache() leaves behind; without it a dropped answer would pass as an empty one.
    if (!cached_ || record.target != target_ || record.attribute != attribute_ || record.size < cache_.size() ||
        record.buffer == 0) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (!cache_.empty()) std::memcpy(HostPointer(record.buffer), cache_.data(), cache_.size());
    record.size = static_cast<u32>(cache_.size());
    Store(record);
    return true;
}

bool COvCapQKAttrRecord::QueryData(TARNQKAttrRecord& record) {
    // Unit targets are handles the camera gave out, so no range can be checked here; group targets
    // must be 0 or a single group bit.
    const bool targetOk = shape_->groups ? IsGroup(record.target) : true;
    if (!targetOk || !IsAttribute(record.attribute, shape_->groups)) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    // Target and attribute widen the buffer independently. Attribute 0x4001 of all groups in the
    // value class takes 7 * 271 + 4 = 1901 bytes; the largest case, all descriptors of all units,
    // takes 256 * 3140 + 4 = 803844.
    const u32 entries = record.target == 0 ? shape_->allEntries : shape_->entries;
    const u32 entrySize = record.attribute == 0 ? shape_->allEntrySize : shape_->entrySize;
    const u32 bytes = entries * entrySize + 4;
    std::unique_ptr<u8[]> buffer = NewBuffer(bytes);
    if (!buffer) {
        Error().Set(kOvErrorKind_OutOfMemory, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord request = Links().Request();
    request.param1 = static_cast<i32>(record.target);
    request.param2 = static_cast<i32>(record.attribute);
    request.data.length = static_cast<i32>(bytes);
    request.data.data = buffer.get();
    if (!Links().CallDevice(*this, Descriptor().getSlot, request)) return false;

    // Dropped after the camera has answered, so a failed call keeps the old answer, and before the
    // resize, so a failed allocation leaves no half-filled one.
    DropCache();
    codec::ByteReader reader(buffer.get(), Received(request, bytes));
    try {
        // Sized by what arrived, not by the request buffer. Unlike NewBuffer() a vector throws,
        // hence the catch.
        cache_.resize(reader.Size());
    } catch (const std::bad_alloc&) {
        Error().Set(kOvErrorKind_OutOfMemory, Links().Location(__LINE__));
        return false;
    }
    reader.Bytes(cache_.data(), cache_.size());
    target_ = record.target;
    attribute_ = record.attribute;
    cached_ = true;
    record.size = static_cast<u32>(cache_.size());
    Store(record);
    return true;
}

// Sends the host's bytes without keeping them. The answer of the last query is untouched, so the
// host must query again to see the new state.
bool COvCapQKAttrRecord::WriteToDevice() {
    const TARNQKAttrRecord record = StoredAs<TARNQKAttrRecord>();
    if (record.size == 0 || record.buffer == 0) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord request = Links().Request();
    request.param1 = static_cast<i32>(record.target);
    request.param2 = static_cast<i32>(record.attribute);
    request.data.length = static_cast<i32>(record.size);
    request.data.data = HostPointer(record.buffer);
    return Links().CallDevice(*this, Descriptor().setSlot, request);
}

// ---- test firing ----

u32 COvCapTestFlash::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    // OnIDChanged() takes the Start bit away during spot white balance, and this test is what
    // makes that effective.
    if (command != kOvTARNCommand_CapStart || (Operations() & kOvTARNCapOperation_Start) == 0) {
        Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    // The data type is what tells the host's record apart: only the record's own type is read as one.
    if (dataType != kOvTARNDataType_GenericPtr) {
        Error().Set(kOvErrorKind_WrongDataType, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    // The host's record must be taken in first, because StoredAs() reads the capability's own
    // copy.
    if (!SetData(HostPointer(data))) return kOvStep_Failed;
    const TARNTestFlashRecord record = StoredAs<TARNTestFlashRecord>();
    DeviceValueRecord request = Links().Request();
    request.thirdId = Links().Ids() != nullptr ? Links().Ids()->GetThirdId() : 0;
    request.param1 = static_cast<i32>(record.first);
    request.param2 = static_cast<i32>(record.second);
    if (Links().CallDevice(*this, Descriptor().command, request)) return kOvStep_Done;
    // The step after a failed command is left to ToleratedStep(), not fixed as a failure here.
    return ToleratedStep();
}

bool COvCapTestFlash::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_SpotWBMode) return true;
    const u32 before = Operations();
    // The value 1 removes Start and any other value restores it; the remaining operation bits are
    // kept.
    SetOperations(Links().SiblingValue(kOvCapId_SpotWBMode) == 1 ? (before & ~kOvTARNCapOperation_Start)
                                                                 : (before | kOvTARNCapOperation_Start));
    PropertyChanges changes;
    // A report that leaves the bit as it was is not flagged as a change.
    changes.operations = Operations() != before;
    SendChangeEvents(EventSink(), Descriptor(), changes, notify);
    return true;
}

std::span<const ClassRow> FlashUnitRecordClassRows() {
    // Static, because the returned span points into the array. The four attribute ids share one
    // class and differ by their shape.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapGetQKHandles, kOvCapId_GetQKHandles>(),
        OwnClassRow<COvCapQKAttrRecord, kOvCapId_GetQKAttrDesc>(),
        OwnClassRow<COvCapQKAttrRecord, kOvCapId_QKAttrValue>(),
        OwnClassRow<COvCapQKAttrRecord, kOvCapId_GetQKGroupAttrDesc>(),
        OwnClassRow<COvCapQKAttrRecord, kOvCapId_QKGroupAttrValue>(),
        OwnClassRow<COvCapTestFlash, kOvCapId_TestFlash>(),
    };
    return rows;
}

}  // namespace ov

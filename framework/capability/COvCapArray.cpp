/*
 * Moves whole element blocks between the host and the device for array capabilities, and hands out
 * the header that describes them. Operation checks the command, answers CapGet from the stored
 * header and sends the other two commands to Transfer. Transfer lends a temporary block to
 * WriteToDevice or ReadFromDevice through transfer_, so the header must be set before a block can
 * move.
 */
#include "framework/capability/COvCapArray.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "framework/capability/HostData.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

namespace {

constexpr u32 kArray = DataTypeBits(kOvTARNDataType_ArrayPtr);
constexpr CapCommandRule kArrayRules[] = {
    {kOvTARNCommand_CapSet, kArray},
    {kOvTARNCommand_CapGet, kArray},
    {kOvTARNCommand_CapGetArray, kArray},
};

// The transfer buffer is pointed at the block for one operation and cleared in every case.
class TransferScope {
public:
    TransferScope(u8*& slot, u8* block) : slot_(slot) { slot_ = block; }
    ~TransferScope() { slot_ = nullptr; }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

private:
    u8*& slot_;
};

}  // namespace

i32 COvCapArray::QueryInterface(u32 iid, void** out) {
    static constexpr InterfaceRow<COvCapArray> kAnswers[] = {
        {kOvIID_TransGeneric, Self<IOvTransGeneric>},
        {kOvIID_Serialize, Self<IOvSerialize>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out, [&] { return COvValueCap::QueryInterface(iid, out); });
}

void COvCapArray::SetHeader(const TARNArrayRecord& header) {
    header_ = header;
    // The header outlives the call that supplied it, so no data pointer is kept; each transfer
    // uses the pointer in the host's own record.
    header_.data = nullptr;
}

void COvCapArray::SetByteHeader(u32 count) {
    TARNArrayRecord header{};
    header.elementKind = kOvTARNArrayElement_Byte;
    header.elementCount = count;
    header.dimension1 = count;
    // With one byte per element ByteSize() equals the count: 300 elements make a block of 300
    // bytes.
    header.elementSize = 1;
    header.bitsPerElement = 8;
    SetHeader(header);
}

bool COvCapArray::GetArrayHeader(TARNArrayRecord* record) {
    std::memcpy(record, &header_, kOvTARNArrayHeaderSize);
    return true;
}

u32 COvCapArray::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kArrayRules, command, dataType, data)) return kOvStep_Failed;
    if (command == kOvTARNCommand_CapGet) {
        return GetArrayHeader(static_cast<TARNArrayRecord*>(HostPointer(data))) ? kOvStep_Done : kOvStep_Failed;
    }
    // CheckCommand lets only three commands through and CapGet has returned, so false here means
    // CapGetArray.
    return Transfer(command == kOvTARNCommand_CapSet, ReadHost<TARNArrayRecord>(data));
}

u32 COvCapArray::Transfer(bool toDevice, const TARNArrayRecord& record) {
    const u64 size = ByteSize();
    // The host must describe exactly the header's size. The product is formed in 64 bits, so 4 x
    // 0x40000000 gives 0x100000000 and does not wrap to 0.
    if (static_cast<u64>(record.elementSize) * record.elementCount != size) return Fail(kOvErrorKind_SizeMismatch);
    if (size != 0 && record.data == nullptr) return Fail(kOvErrorKind_BadValue);
    if (size > SIZE_MAX) return Fail(kOvErrorKind_OutOfMemory);
    // An empty array still gets one byte, so the transfer buffer is not null during the operation.
    // The bytes start uninitialised: ReadFromDevice must fill them all before it answers true.
    std::unique_ptr<u8[]> block(new (std::nothrow) u8[size == 0 ? 1 : static_cast<std::size_t>(size)]);
    if (!block) return Fail(kOvErrorKind_OutOfMemory);
    // Declared after the block, so it is destroyed first and transfer_ is cleared before the
    // memory is freed.
    TransferScope scope(transfer_, block.get());
    auto* host = static_cast<u8*>(record.data);
    if (toDevice) {
        if (size != 0) std::memcpy(block.get(), host, static_cast<std::size_t>(size));
        // A tolerated refusal counts as done but skips NotifyChange, as nothing was written.
        if (!WriteToDevice()) return ToleratedStep();
        return NotifyChange();
    }
    if (!ReadFromDevice()) {
        // For a tolerated refusal the host gets zeros instead of the unfilled block; on any other
        // failure its memory stays untouched.
        if (ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
        if (size != 0) std::memset(host, 0, static_cast<std::size_t>(size));
        return kOvStep_Done;
    }
    if (size != 0) std::memcpy(host, block.get(), static_cast<std::size_t>(size));
    return kOvStep_Done;
}

}  // namespace ov

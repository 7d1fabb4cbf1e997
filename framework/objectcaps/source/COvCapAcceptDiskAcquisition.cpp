/*
 * Keeps a folder text that the host can set and read back through the generic data type. A CapSet
 * passes through Operation to SetData, which checks the length, stores the text and notifies, and
 * then to WriteToDevice. A CapGet calls ReadFromDevice first and then copies out the stored text
 * with its terminator. Both directions share folder_, so Operation keeps a copy of the old text to
 * undo a failed device write.
 */
#include "framework/objectcaps/source/COvCapAcceptDiskAcquisition.h"

#include <cstring>
#include <new>

#include "framework/capability/HostData.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {
constexpr u32 kTextId = 1056;
}

// Answers the generic-data interface here and leaves other ids to the base class.
i32 COvCapAcceptDiskAcquisition::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_TransGeneric) return Answer(static_cast<IOvTransGeneric*>(this), out);
    return COvValueCap::QueryInterface(iid, out);
}

bool COvCapAcceptDiskAcquisition::Initialize() {
    SetDescription(CapabilityDescription{kOvCapId_AcceptDiskAcquisition, 1,
                                         kOvTARNCapOperation_Get | kOvTARNCapOperation_Set, kTextId});
    if (LinkDeviceControl() == nullptr) return false;
    IOvIDControl* ids = QueryOwnerIds();
    if (ids == nullptr) return false;
    // The lookup only checks that the owner has ids; nothing here keeps them, so the reference is
    // given back at once.
    ids->Release();
    folder_.clear();
    return true;
}

bool COvCapAcceptDiskAcquisition::GetData(void* buffer, u32* length) {
    if (length == nullptr) return Fail(kOvErrorKind_BadValue), false;
    if (buffer == nullptr) {
        *length = static_cast<u32>(folder_.size());
        return true;
    }
    if (*length < folder_.size()) return Fail(kOvErrorKind_SizeMismatch), false;
    std::memcpy(buffer, folder_.c_str(), folder_.size() + 1);
    return true;
}

bool COvCapAcceptDiskAcquisition::SetData(const void* data) {
    if (data == nullptr) return Fail(kOvErrorKind_BadValue), false;
    // Looks at no more than one byte past the longest folder taken.
    const auto* text = static_cast<const char*>(data);
    const std::size_t length = strnlen(text, kMaxFolderLength + 1);
    // A text of exactly kMaxFolderLength characters is accepted. One character more makes strnlen
    // stop at kMaxFolderLength + 1, which is refused before folder_ is touched.
    if (length > kMaxFolderLength) return Fail(kOvErrorKind_SizeMismatch), false;
    try {
        folder_.assign(text, length);
    } catch (const std::bad_alloc&) {
        return Fail(kOvErrorKind_OutOfMemory), false;
    }
    // The notification comes after the text is stored, so folder_ already holds the new value when
    // it is sent.
    if (Subject().Notify(kOvCapId_AcceptDiskAcquisition, 1)) return true;
    Error().CopyFrom(&Subject());
    return false;
}

u32 COvCapAcceptDiskAcquisition::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    // Type and pointer are checked before the command, so an unsupported command with a wrong type
    // reports WrongDataType, not NotPermitted.
    if (dataType != kOvTARNDataType_GenericPtr) return Fail(kOvErrorKind_WrongDataType);
    if (data == 0) return Fail(kOvErrorKind_BadValue);
    if (command == kOvTARNCommand_CapSet) {
        if ((Operations() & kOvTARNCapOperation_Set) == 0) return Fail(kOvErrorKind_NotPermitted);
        std::string old;
        try {
            // Copied before SetData overwrites folder_; if memory runs out here, the command fails
            // with nothing changed.
            old = folder_;
        } catch (const std::bad_alloc&) {
            return Fail(kOvErrorKind_OutOfMemory);
        }
        if (!SetData(HostPointer(data))) return kOvStep_Failed;
        if (!WriteToDevice()) {
            // Swapping needs no allocation, so putting the old text back cannot itself run out of
            // memory.
            folder_.swap(old);
            return ToleratedStep();
        }
        return kOvStep_Done;
    }
    if (command == kOvTARNCommand_CapGet) {
        if ((Operations() & kOvTARNCapOperation_Get) == 0) return Fail(kOvErrorKind_NotPermitted);
        // A failed read still answers with the held text when ToleratedStep gives kOvStep_Done.
        if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
        std::memcpy(HostPointer(data), folder_.c_str(), folder_.size() + 1);
        return kOvStep_Done;
    }
    return Fail(kOvErrorKind_NotPermitted);
}

}  // namespace ov

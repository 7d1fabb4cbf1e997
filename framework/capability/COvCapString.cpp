/*
 * Moves text between the host, the stored text_ and the device. Every store goes through
 * StoreText, which enforces the length limit. A set stores and notifies first, then writes to the
 * device, and puts the old text back if the write fails. A get reads the device first and then
 * copies text_ out, without a change notice of its own.
 */
#include "framework/capability/COvCapString.h"

#include <cstring>

#include "framework/capability/HostData.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

constexpr u32 kString = DataTypeBits(kOvTARNDataType_StringPtr);
constexpr CapCommandRule kStringRules[] = {
    {kOvTARNCommand_CapSet, kString},
    {kOvTARNCommand_CapGet, kString},
};

// Length of a text, or kMaxTextLength + 1 when it is longer than a capability may hold.
std::size_t BoundedLength(const char* text) {
    // Looks at no more than 256 characters, so an unterminated text is not scanned further; a null
    // text counts as empty.
    return text == nullptr ? 0 : strnlen(text, COvCapString::kMaxTextLength + 1);
}

}  // namespace

i32 COvCapString::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_TransString) return Answer(static_cast<IOvTransString*>(this), out);
    return COvValueCap::QueryInterface(iid, out);
}

u32 COvCapString::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kStringRules, command, dataType, data, /*dataTypeFirst=*/true)) return kOvStep_Failed;
    if (command == kOvTARNCommand_CapGet) {
        // A failed read that ToleratedStep accepts still hands out the text held so far.
        if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
        const std::size_t length = text_.size() < kMaxTextLength ? text_.size() : kMaxTextLength;
        auto* out = static_cast<char*>(HostPointer(data));
        std::memcpy(out, text_.data(), length);
        out[length] = '\0';
        return kOvStep_Done;
    }
    const auto* text = static_cast<const char*>(HostPointer(data));
    if (BoundedLength(text) > kMaxTextLength) return Fail(kOvErrorKind_SizeMismatch);
    // A copy is needed because SetValue overwrites text_ before the device has accepted the new
    // text.
    const std::string old = text_;
    SetValue(text);  // notifies; its answer does not decide the command
    if (WriteToDevice()) return kOvStep_Done;
    // Restore (which notifies again) but report the device's reason, not the restore's.
    const ErrorRecord deviceError = Error().Record();
    // Taken before the restore, whose notification can replace the error in the carrier if an
    // observer refuses.
    const u32 step = ToleratedStep();
    SetValue(old.c_str());
    Error().Set(deviceError.kind, deviceError.location, deviceError.extra);
    return step;
}

bool COvCapString::StoreText(const char* text) {
    const std::size_t length = BoundedLength(text);
    if (length > kMaxTextLength) {
        Fail(kOvErrorKind_SizeMismatch);
        return false;
    }
    text_.assign(text == nullptr ? "" : text, length);
    return true;
}

bool COvCapString::SetValue(const char* text) {
    if (!StoreText(text)) return false;
    return NotifyObservers();
}

bool COvCapString::GetValue(char* buffer, u32* length) {
    if (length == nullptr) {
        Fail(kOvErrorKind_BadValue);
        return false;
    }
    const u32 size = static_cast<u32>(text_.size());
    // A null buffer only asks for the length; nothing is copied.
    if (buffer == nullptr) {
        *length = size;
        return true;
    }
    if (*length < size) {
        Fail(kOvErrorKind_SizeMismatch);
        return false;
    }
    std::memcpy(buffer, text_.c_str(), size + 1);
    return true;
}

// Narrower than IsPrintableChar: besides the four characters named here, 126 is refused as well.
bool COvCapString::IsValidChar(u32 c) { return c >= 32 && c <= 125 && c != '\\' && c != '^' && c != '`' && c != '|'; }

bool COvCapString::IsPrintableChar(u32 c) { return c >= 32 && c <= 126; }

}  // namespace ov

/*
 * Builds the lens name from several camera reads and text resources, and keeps the lens status
 * beside it as a second, integer value. A get refreshes the status, builds the text, stores it if
 * it differs and then lets the base class hand it out. The status decides whether the lens is
 * asked for its data at all. A notice through the integer part refreshes only the status; the text
 * waits for the next get.
 */
#include "capabilities/lens/LensInfo.h"

#include "capabilities/skeleton/CameraStateBits.h"
#include "framework/capability/TextResources.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/text/NumberText.h"

namespace ov {

namespace {

constexpr u32 kOvText_NoLensData = 16802;        // " "
constexpr u32 kOvText_ApertureCodeBase = 21000;  // + code: "3.5", "4.0", "5.6"
constexpr u32 kApertureTextSize = 8;
constexpr u32 kLensTextSize = 256;

// Lens-type flags that name the lens's kind in its text.
constexpr u32 kOvLensFlag_SG = 0x4;
// Row order matters: flags 0x82 match both 0x80 and 0x2, and the first row makes the suffix "E".
struct LensSuffix {
    u32 flags;
    const char* text;
};
// The first row whose flags the lens has decides.
constexpr LensSuffix kLensSuffixes[] = {{0x80, "E"}, {0x2, "G"}, {0x1 | 0x1000 | 0x2000, "D"}};

// Focal lengths come in hundredths of a millimetre.
std::string Millimetres(i32 hundredths) { return text::FormatG(hundredths * 0.01); }

}  // namespace

// The integer interface is answered here because the string base does not implement it; other ids
// go to the base.
i32 COvCapLensInfo::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_TransInteger) return Answer(static_cast<IOvTransInteger*>(this), out);
    return COvPropertyCap::QueryInterface(iid, out);
}

// Here a failed status read is fatal, unlike in SetValue and Operation, which carry on with the
// status already held.
bool COvCapLensInfo::FirstEvaluation() {
    if (!ReadLensData()) return false;
    return COvPropertyCap::FirstEvaluation();
}

bool COvCapLensInfo::ReadLensData() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, WrapperPosition::GetLensStatus, record)) return false;
    // Assigned only after a successful call, so a failure leaves the previous status standing.
    lensStatus_ = static_cast<u32>(record.value.current);
    return true;
}

bool COvCapLensInfo::SetValue(i32) {
    ReadLensData();
    // Observers are told even when the status is the same as before or could not be read.
    if (Subject().Notify(CapabilityId(), 1)) return true;
    Error().CopyFrom(&Subject());
    return false;
}

u32 COvCapLensInfo::Refuse(u32 kind, u32 line) {
    Error().Set(kind, Links().Location(line));
    return kOvStep_Failed;
}

u32 COvCapLensInfo::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    // The data type is checked before the command, so a call wrong in both reports the wrong data
    // type.
    if (dataType != kOvTARNDataType_StringPtr) return Refuse(kOvErrorKind_WrongDataType, __LINE__);
    if (command != kOvTARNCommand_CapGet) return Refuse(kOvErrorKind_NotPermitted, __LINE__);
    OvRef<IOvResourceManager> texts = MakeTextResources(Error());
    if (!texts) return kOvStep_Failed;
    ReadLensData();  // a refused read keeps the status it had
    std::string text;
    switch (BuildText(*texts.get(), text)) {
    case Built::Failed:
        return kOvStep_Failed;
    case Built::KeepHeld:
        // The text is left alone and the base hands out the one stored by an earlier get.
        break;
    case Built::Text:
        // Storing notifies the observers; an unchanged text tells nobody.
        if (text != Text() && !COvCapString::SetValue(text.c_str())) return Refuse(kOvErrorKind_Unexpected, __LINE__);
        break;
    }
    return COvPropertyCap::Operation(command, dataType, data, task);
}

COvCapLensInfo::Built COvCapLensInfo::BuildText(IOvResourceManager& texts, std::string& text) {
    if (static_cast<i32>(lensStatus_) == kOvLensStatus_NoLensData) {
        char blank[kLensTextSize] = {};
        // One byte less than the buffer is offered, so the last zero always ends the text.
        if (!texts.GetString(kOvText_NoLensData, blank, kLensTextSize - 1)) {
            Error().CopyFrom(&texts);
            return Built::Failed;
        }
        text = blank;
        return Built::Text;
    }
    // Checked before the first lens read, so a missing control or id set ends as an error and not
    // as a kept text.
    if (Links().Control() == nullptr || Links().Ids() == nullptr) {
        Refuse(kOvErrorKind_Unexpected, __LINE__);
        return Built::Failed;
    }
    // Both records are used for their range: minimum belongs to the shortest focal length, maximum
    // to the longest.
    DeviceValueRecord focal = Links().Request();
    DeviceValueRecord apertures = Links().Request();
    if (!Links().CallDevice(*this, WrapperPosition::GetFocalLength, focal) ||
        !Links().CallDevice(*this, WrapperPosition::GetLensMaxAperture, apertures)) {
        // The camera refused for its state: the text stays as it was.
        return ToleratedStep() == kOvStep_Done ? Built::KeepHeld : Built::Failed;
    }
    const i32 shortest = focal.value.minimum;
    const i32 longest = focal.value.maximum;
    const i32 codeAtShortest = apertures.value.minimum;
    const i32 codeAtLongest = apertures.value.maximum;
    std::string fAtShortest;
    std::string fAtLongest;
    // Both labels are fetched even if only one is shown, so a missing label for either code fails
    // the whole text.
    if (!ApertureText(texts, codeAtShortest, fAtShortest) || !ApertureText(texts, codeAtLongest, fAtLongest)) {
        return Built::Failed;
    }

    std::string prefix;
    std::string suffix;
    DeviceValueRecord type = Links().Request();
    // This read is optional: when it is refused, prefix and suffix stay empty and the name is
    // still built.
    if (Links().TryDevice(WrapperPosition::GetLensType, type)) {  // an unknown kind names none
        const u32 flags = static_cast<u32>(type.value.current);
        if ((flags & kOvLensFlag_SG) != 0) prefix = "SG ";
        for (const LensSuffix& row : kLensSuffixes) {
            if ((flags & row.flags) == 0) continue;
            suffix = row.text;
            break;
        }
    }

    // A fixed focal length, or a range without a lower end, shows one length and the aperture at
    // the longest. 5000 to 5000 with label "4" and flag 0x1 gives "50/F4D".
    if (shortest == 0 || shortest == longest) {
        text = prefix + Millimetres(longest) + "/F" + fAtLongest + suffix;
    } else if (codeAtShortest != 0 && codeAtShortest != codeAtLongest) {
        // Two different apertures are both shown: 1800 to 5500 with labels "3.5" and "5.6" and
        // flags 0x6 gives "SG 18-55/F3.5-5.6G".
        text = prefix + Millimetres(shortest) + "-" + Millimetres(longest) + "/F" + fAtShortest + "-" + fAtLongest +
               suffix;
    } else {
        // Reached when the aperture code at the short end is 0 or equals the other, so one
        // aperture stands for the whole range.
        text = prefix + Millimetres(shortest) + "-" + Millimetres(longest) + "/F" + fAtLongest + suffix;
    }
    // Holds the name to 255 characters, the same limit as the blank text above.
    if (text.size() > kLensTextSize - 1) text.resize(kLensTextSize - 1);
    return Built::Text;
}

bool COvCapLensInfo::ApertureText(IOvResourceManager& texts, i32 code, std::string& text) {
    char buffer[kApertureTextSize] = {};
    // The code is an offset into consecutive text ids: code 3 asks for text 21003.
    if (!texts.GetString(kOvText_ApertureCodeBase + static_cast<u32>(code), buffer, kApertureTextSize)) {
        Error().CopyFrom(&texts);
        return false;
    }
    text = buffer;
    // "4.0" reads 4 in the lens's name.
    if (text.size() > 2 && text.find('.') != std::string::npos && text.back() == '0') text.resize(text.size() - 2);
    return true;
}

}  // namespace ov

/*
 * Decides whether a model text, hardware id or hardware key belongs to the camera family, using
 * one constant table of bodies. Model texts are compared whole up to the first blank, while ids
 * and keys are searched for a body's text anywhere inside them. The comparisons are
 * case-sensitive, so ids and keys must arrive upper-cased.
 */
#include "device/curlew/CurlewIdentity.h"
#include "device/MakerIdentity.h"
#include "device/ScrambledText.h"
#include <array>

namespace ov::curlew {

namespace {

using device::ScrambledText;

struct Body {
    ScrambledText<6> model;      // as the camera and the transport name it, up to the first blank
    ScrambledText<5> productId;  // four upper-case hexadecimal digits
    // Must not be 0 for a body: IsFamilyModel takes 0 as "not in the family".
    std::int32_t modelFlags;
};

constexpr std::array<Body, kModelCount> kBodies = {{
    {ScrambledText("CRL20"), ScrambledText("0A61"), 1},
    {ScrambledText("CRL30"), ScrambledText("0A62"), 2},
    {ScrambledText("CRL35"), ScrambledText("0A63"), 2},
    {ScrambledText("CRL50"), ScrambledText("0A64"), 3},
}};

std::string_view UpToBlank(std::string_view text) {
    const auto blank = text.find(' ');
    return blank == std::string_view::npos ? text : text.substr(0, blank);
}

}  // namespace

std::int32_t ModelFlagsOf(std::string_view model) {
    // "CRL30 X" is cut to "CRL30" and gives 2; "CRL300" has no blank, matches no body and gives 0.
    const std::string_view cut = UpToBlank(model);
    for (const auto& body : kBodies)
        if (cut == body.model.Text()) return body.modelFlags;
    return 0;
}

bool IsFamilyModel(std::string_view text) { return ModelFlagsOf(text) != 0; }

std::string ModelText(std::size_t i) { return i < kBodies.size() ? kBodies[i].model.Text() : std::string(); }

bool IsSupportedHardwareId(const std::string& upperHardwareId) {
    // A network camera is accepted on the transport name alone, before the vendor and product ids
    // are looked at.
    if (upperHardwareId.find(device::kPtpIpTransportName) != std::string::npos) return true;
    if (upperHardwareId.find(device::kMakerUsbVendorId) == std::string::npos) return false;
    for (const auto& body : kBodies)
        if (upperHardwareId.find(body.productId.Text()) != std::string::npos) return true;
    return false;
}

bool IsRemovalKey(const std::string& upperHardwareKey) {
    for (const auto& body : kBodies)
        if (upperHardwareKey.find(body.model.Text()) != std::string::npos) return true;
    return false;
}

}  // namespace ov::curlew

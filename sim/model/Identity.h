#pragma once
// Invented identities of the simulated cameras. The camera-control module must hold the same
// identity texts and USB ids for it to accept a camera.
#include <cstdint>
#include <string_view>

namespace ov::sim {

inline constexpr char kManufacturer[] = "Orvel Optical";
inline constexpr std::uint16_t kUsbVendorId = 0x3C7A;
inline constexpr std::uint32_t kVendorExtensionId = 0x0000000A;

// First camera family.
inline constexpr char kPloverIdentityText[] = "PLV10";
inline constexpr char kPloverDisplayName[] = "Orvel P10";
inline constexpr std::uint16_t kPloverUsbProductId = 0x0A51;

// One camera body as the transport and the system's device scan present it. The identity text is the
// first text of the device information and the DeviceInfo model; a module compares it up to its first
// blank.
struct ModelIdentity {
    const char* key;  // model name of the controls and the scenario file
    const char* identityText;
    const char* displayName;
    std::uint16_t usbProductId;
};

inline constexpr ModelIdentity kPloverModel = {"plover", kPloverIdentityText, kPloverDisplayName, kPloverUsbProductId};

// Second camera family: four bodies. The Camlet module gives them the model flags 1, 2, 2 and 3, in
// this order.
inline constexpr ModelIdentity kCurlewModels[] = {
    {"curlew", "CRL20", "Orvel C20", 0x0A61},
    {"curlew30", "CRL30", "Orvel C30", 0x0A62},
    {"curlew35", "CRL35", "Orvel C35", 0x0A63},
    {"curlew50", "CRL50 II", "Orvel C50 II", 0x0A64},
};

// The body of the model name; null for an unknown one.
constexpr const ModelIdentity* FindModelIdentity(std::string_view key) {
    if (key == kPloverModel.key) return &kPloverModel;
    for (const auto& m : kCurlewModels)
        if (key == m.key) return &m;
    return nullptr;
}

}  // namespace ov::sim

// Every camera model the simulator knows, the first family's body first (the default).
#include "sim/model/CameraModel.h"
#include "sim/model/Identity.h"

namespace ov::sim {

// Both families start from this; properties, operations, events, formats, device version and
// serial number are left for MakePlover and MakeCurlew to fill.
CameraModel ModelOfBody(const ModelIdentity& body, CameraFamilyKind family) {
    CameraModel m;
    m.key = body.key;
    m.family = family;
    m.identityText = body.identityText;
    m.displayName = body.displayName;
    m.usbVendorId = kUsbVendorId;
    m.usbProductId = body.usbProductId;
    auto& d = m.deviceInfo;
    d.standardVersion = 100;
    d.vendorExtensionId = kVendorExtensionId;
    d.vendorExtensionVersion = 100;
    d.vendorExtensionDesc = "orvel.com: 1.0";
    d.functionalMode = 0;
    d.manufacturer = kManufacturer;
    d.model = body.identityText;
    return m;
}

CameraModel MakePlover();
std::vector<CameraModel> MakeCurlewModels();

const CameraModel* FindCameraModel(const std::string& key) {
    // Built once, on the first call, and kept until the program ends, so the returned pointers
    // stay valid.
    static const std::vector<CameraModel> models = [] {
        std::vector<CameraModel> all = {MakePlover()};
        for (auto& m : MakeCurlewModels()) all.push_back(std::move(m));
        return all;
    }();
    // An empty key means the default. DefaultCameraModel relies on this and dereferences the
    // result unchecked, which holds because MakePlover's model is put in first.
    if (key.empty()) return &models.front();
    for (const auto& m : models)
        if (m.key == key) return &m;
    return nullptr;
}

const CameraModel& DefaultCameraModel() { return *FindCameraModel(""); }

}  // namespace ov::sim

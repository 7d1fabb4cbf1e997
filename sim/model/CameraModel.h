#pragma once
// A simulated camera model, described by its own data: what its DeviceInfo says, every device
// property it knows (PTP data type, get/set, default, current value, range or enumeration), its
// live-view picture sizes, and which family of vendor behaviour it speaks.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/ptp/PtpDatasets.h"

namespace ov::sim {

struct PropertySpec {
    std::uint16_t code = 0;
    std::uint16_t dataType = 0;
    bool settable = false;
    std::uint8_t form = 0;  // 0 none, 1 range, 2 enumeration
    PropValue factoryDefault;
    PropValue initial;
    PropValue minimum, maximum, step;
    std::vector<PropValue> values;
};

struct LiveViewSize {
    std::int64_t code = 0;  // value of the live-view size property
    int width = 0;
    int height = 0;
};

enum class CameraFamilyKind { Plover, Curlew };

struct CameraModel {
    std::string key;  // name used by the controls and the scenario file
    CameraFamilyKind family = CameraFamilyKind::Plover;
    std::string identityText;  // first identity text of the device information (bytes 64..79)
    std::string displayName;   // second identity text
    std::uint16_t usbVendorId = 0;
    std::uint16_t usbProductId = 0;
    DeviceInfoData deviceInfo;  // the property list is filled from `properties`
    std::vector<PropertySpec> properties;
    std::vector<LiveViewSize> liveViewSizes;
    std::uint16_t liveViewSizeProperty = 0;
    int liveViewHeaderSize = 0;           // bytes before the JPEG in a live-view block
    int liveViewStartBusyPolls = 0;       // readiness polls answered busy after live view starts
    int captureBusyPolls = 0;             // readiness polls answered busy after a release
    int stillWidth = 0, stillHeight = 0;  // size of the JPEG data a release produces

    const PropertySpec* FindProperty(std::uint16_t code) const {
        for (const auto& p : properties)
            if (p.code == code) return &p;
        return nullptr;
    }
    const LiveViewSize* FindLiveViewSize(std::int64_t code) const {
        for (const auto& s : liveViewSizes)
            if (s.code == code) return &s;
        return nullptr;
    }
};

struct ModelIdentity;

// A model of the body: its identity (key, identity text, display name, the maker's USB ids) and the
// part of DeviceInfo every body of the maker answers alike (standard and vendor extension versions,
// manufacturer, the identity text as model); the family fills in the rest.
CameraModel ModelOfBody(const ModelIdentity& body, CameraFamilyKind family);

// The models this simulator knows; null for an unknown key. The first one is the default.
const CameraModel* FindCameraModel(const std::string& key);
const CameraModel& DefaultCameraModel();

}  // namespace ov::sim

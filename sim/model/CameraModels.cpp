// Every camera model the simulator knows, the first family's body first (the default).
#include "sim/model/CameraModel.h"

namespace ov::sim {

CameraModel MakePlover();
std::vector<CameraModel> MakeCurlewModels();

const CameraModel* FindCameraModel(const std::string& key) {
    static const std::vector<CameraModel> models = [] {
        std::vector<CameraModel> all = {MakePlover()};
        for (auto& m : MakeCurlewModels()) all.push_back(std::move(m));
        return all;
    }();
    if (key.empty()) return &models.front();
    for (const auto& m : models)
        if (m.key == key) return &m;
    return nullptr;
}

const CameraModel& DefaultCameraModel() { return *FindCameraModel(""); }

}  // namespace ov::sim

// The vendor behaviour of a camera, by its model's family.
#include "sim/camera/SimCamera.h"

namespace ov::sim {

std::unique_ptr<CameraFamily> MakePloverFamily();
std::unique_ptr<CameraFamily> MakeCurlewFamily();

std::unique_ptr<CameraFamily> MakeCameraFamily(CameraFamilyKind kind) {
    switch (kind) {
    case CameraFamilyKind::Plover:
        return MakePloverFamily();
    case CameraFamilyKind::Curlew:
        return MakeCurlewFamily();
    }
    return nullptr;
}

}  // namespace ov::sim

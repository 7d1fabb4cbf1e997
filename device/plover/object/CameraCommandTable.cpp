// The camera-command rows, generated from the one list in the header.
#include "device/plover/object/CameraCommandTable.h"

namespace ov {

const CameraCommandRow kCameraCommands[kCameraCommandCount] = {
#define OV_CAMERA_COMMAND_ROW(name, sub, p1, p2, p3) \
    {static_cast<std::uint16_t>(CameraCommand::name), sub, {CommandArg::p1, CommandArg::p2, CommandArg::p3}, #name},
    OV_DEVICE_CAMERA_COMMANDS(OV_CAMERA_COMMAND_ROW)
#undef OV_CAMERA_COMMAND_ROW
};

const CameraCommandRow* FindCameraCommand(CameraCommand command) {
    for (const auto& row : kCameraCommands)
        if (row.slot == static_cast<std::uint16_t>(command)) return &row;
    return nullptr;
}

}  // namespace ov

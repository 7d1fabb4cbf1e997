#pragma once
// The second family's picture styles (Imagetone): seven preset styles (1 to 7) and nine custom ones
// (201 to 209), each a 610-byte data block and a 39-byte information block.
//
// Data block: u16 style number, u8 kind (0 preset, 1 custom), the name (20 bytes, NUL-padded) at 3,
// byte 30 = 1 when the short form (up to 609 bytes) is complete, byte 31 = 1 when the long form is,
// the style's parameters from 32. A custom style the host never wrote holds only its head.
// Information block: u16 style number, u8 kind, u8 1 when the style holds data, the name (35 bytes).
#include "sim/camera/SimCamera.h"

namespace ov::sim::curlew {

// 0x90CC (style, 0 current or 1 the style's factory data): the data block.
PtpAnswer ReadPictureStyle(SimCamera& camera, const PtpRequest& request);
// 0x940E (style, flag, 0 short or 1 long form): the host's bytes over the head of the style's block;
// the style then counts as changed (dpc::kChangedImagetone lists it, announced with 0x4006).
PtpAnswer WritePictureStyle(SimCamera& camera, const PtpRequest& request);
// 0x90CE (style): a custom style back to its empty state; preset styles cannot be deleted.
PtpAnswer DeletePictureStyle(SimCamera& camera, const PtpRequest& request);
// 0x90CF (style): the information block.
PtpAnswer PictureStyleInfo(SimCamera& camera, const PtpRequest& request);

}  // namespace ov::sim::curlew

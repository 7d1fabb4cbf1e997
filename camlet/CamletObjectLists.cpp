#include "camlet/CamletObjectLists.h"

#include "contracts/CapabilityIds.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::curlew {

const CapabilityClassPair kSourceCapabilities[13] = {
    {0x5002, 2},                                  // progress procedure
    {0x5003, 3},                                  // event procedure
    {0x5006, 6},                                  // is alive
    {0x5207, 7},                                  // children
    {0x5209, 9},                                  // name
    {0x520B, 11},                                 // interface
    {0x520C, 12},                                 // data types
    {0x5230, kOvCapId_BatteryLevel},              // battery level
    {0x15316, kOvCapId_LiveViewStatus},           // live-view status
    {0x15323, kOvCapId_GetLiveViewImage},         // live-view picture
    {0x15206, kOvCapId_CameraType},               // camera type
    {0x15355, kOvCapId_LiveViewProhibit},         // live-view prohibition
    {0x153B9, kOvCapId_LiveViewImageSize},        // live-view picture size
};

const CapabilityClassPair kVideoCapabilities[7] = {
    {0x5002, 2},                           // progress procedure
    {0x5003, 3},                           // event procedure
    {0x5006, 6},                           // is alive
    {0x5529, 9},                           // file name
    {0x5530, 14},                          // stored bytes
    {0x5531, 44},                          // pixels
    {0x15399, kOvCapId_GetVideoImage},     // movie data
};

const DataObjectKind kVideoKind = VideoKindWith(kVideoCapabilities);

const PictureSizeRow kImagePixels[3] = {
    {0, {6000, 4000}},
    {1, {4496, 3000}},
    {2, {2992, 2000}},
};

const PictureSizeRow kVideoPixels[3] = {
    {3, {640, 424}},
    {4, {1280, 720}},
    {5, {1920, 1080}},
};

const SiblingRow kColorSpaceSiblings[1] = {{kOvCapId_MovRecInCardStatus, kOvIID_TransInteger, true}};

const KindResult kKindResults[1] = {{125, 163}};

}  // namespace ov::curlew

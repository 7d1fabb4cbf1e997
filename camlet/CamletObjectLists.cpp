/*
 * Defines the constant tables through which the shared framework learns Camlet's capabilities,
 * picture sizes and results. The source list is the common rows joined with the one row of its
 * own, and the video list is wrapped into the video kind; the array sizes are fixed in the header
 * too, so a new row means changing both places.
 */
#include "camlet/CamletObjectLists.h"

#include "contracts/CapabilityIds.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::curlew {

namespace {
constexpr CapabilityClassPair kOwnSourceCapabilities[] = {
    {0x153B9, kOvCapId_LiveViewImageSize},  // live-view picture size
};
}  // namespace

const std::array<CapabilityClassPair, 13> kSourceCapabilities = SourceCapabilitiesWith(kOwnSourceCapabilities);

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

// The indices carry on after the still sizes, so 0 to 2 mean a picture and 3 to 5 a movie; index 5
// gives 1920 x 1080.
const PictureSizeRow kVideoPixels[3] = {
    {3, {640, 424}},
    {4, {1280, 720}},
    {5, {1920, 1080}},
};

const SiblingRow kColorSpaceSiblings[1] = {{kOvCapId_MovRecInCardStatus, kOvIID_TransInteger, true}};

const KindResult kKindResults[1] = {{125, 163}};

}  // namespace ov::curlew

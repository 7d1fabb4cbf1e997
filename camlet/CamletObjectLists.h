#pragma once
// What Camlet hands the shared framework where its objects differ from CamletB's: the capability
// lists of its sources and videos, the picture sizes of its camera objects, its module name, the
// rows of its error-kind table that differ from the shared rows, what a short chunk read means to the
// image acquire, the camera types and the live-view picture sizes.
#include "framework/command/COvCommandImageAcquire.h"
#include "framework/core/ErrorKindToResult.h"
#include "framework/item/COvObjectDataObject.h"
#include "framework/manager/COvCapabilityManager.h"
#include "framework/objectcaps/item/COvCapPixels.h"
#include "framework/objectcaps/liveview/COvCapLiveViewImageSize.h"
#include "framework/objectcaps/source/CapSiblings.h"
#include "framework/objectcaps/source/COvCapCameraType.h"
#include "framework/source/COvObjectSource.h"

namespace ov::curlew {

inline constexpr char kModuleName[] = "Curlew Module";

// The source's 13 capabilities (the common rows and the live-view picture size) and the video's 7, in creation order.
extern const std::array<CapabilityClassPair, 13> kSourceCapabilities;
extern const CapabilityClassPair kVideoCapabilities[7];
extern const DataObjectKind kVideoKind;

// By the picture-size index the device layer gives a camera object from its width.
extern const PictureSizeRow kImagePixels[3];
extern const PictureSizeRow kVideoPixels[3];

// A chunk read that got less than asked still counts as requested: the transfer ends with the short block.
inline constexpr ShortChunkRead kShortChunkRead = ShortChunkRead::CountsAsRequested;

// The colour space is locked only while a movie is recorded to the card.
extern const SiblingRow kColorSpaceSiblings[1];

// The camera type by the camera session type the device control reported at open: 1 -> 256, 2 -> 58,
// 3 -> 59; any other is 0, so that a host never takes an unknown camera for a known one.
inline constexpr SessionCameraType kCameraTypeRows[] = {{1, 256}, {2, 58}, {3, 59}};
inline constexpr CameraTypeTable kCameraTypes{kCameraTypeRows, 0};

// The live-view picture sizes 1 and 2 (default 2): nothing is written at Initialize, and a size the
// camera reports outside them leaves the held one.
inline constexpr u32 kLiveViewSizeValues[] = {1, 2};
inline constexpr LiveViewSizes kLiveViewSizes{kLiveViewSizeValues, 2, false, true};

// Where Camlet's results differ from the shared rows.
extern const KindResult kKindResults[1];

}  // namespace ov::curlew

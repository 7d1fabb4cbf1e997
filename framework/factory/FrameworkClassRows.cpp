/*
 * Pairs class ids with the functions that make the framework's own classes: the objects of the
 * tree, the commands, the capabilities and the helper objects around them. Each row holds the
 * address of a Construct instance, so nothing is built until a caller runs a row's function. That
 * function answers the new object's primary interface, which nobody holds yet, or null when memory
 * is exhausted, and leaves the object uninitialised. The table is constant, so reading it needs no
 * lock.
 */
#include "framework/factory/FrameworkClassRows.h"

#include "framework/command/COvCommandImageAcquire.h"
#include "framework/command/COvCommandThumbnailAcquire.h"
#include "framework/item/COvObjectDataObject.h"
#include "framework/item/COvObjectItem.h"
#include "framework/module/COvObjectModule.h"
#include "framework/object/COvCapEnumChildren.h"
#include "framework/objectcaps/acquire/COvCapImageAcquire.h"
#include "framework/objectcaps/item/COvCapDataTypes.h"
#include "framework/objectcaps/item/COvCapDateTime.h"
#include "framework/objectcaps/item/COvCapFileName.h"
#include "framework/objectcaps/item/COvCapPixels.h"
#include "framework/objectcaps/item/COvCapStoredBytes.h"
#include "framework/objectcaps/liveview/COvCapLiveViewProhibit.h"
#include "framework/objectcaps/source/COvCapBatteryLevel.h"
#include "framework/objectcaps/source/COvCapImageColorSpace.h"
#include "framework/objectcaps/source/COvCapRawJpegImageStatus.h"
#include "framework/objectcaps/source/COvCapSourceChildren.h"
#include "framework/objectcaps/source/COvCapSourceValues.h"
#include "framework/registry/COvErrorFacade.h"
#include "framework/registry/COvMainObjectMediator.h"
#include "framework/registry/COvObjectMediator.h"
#include "framework/registry/COvUIRequestMediator.h"
#include "framework/source/COvObjectSource.h"
#include "framework/syscaps/COvCapAsyncRate.h"
#include "framework/syscaps/COvCapChildren.h"
#include "framework/syscaps/COvCapDataProc.h"
#include "framework/syscaps/COvCapEventProc.h"
#include "framework/syscaps/COvCapIsAlive.h"
#include "framework/syscaps/COvCapModuleValues.h"
#include "framework/syscaps/COvCapProgressProc.h"
#include "framework/syscaps/COvCapUIRequestProc.h"
#include "framework/text/ResourceManager.h"

namespace ov {
namespace {

// A new row goes where its id falls in the ascending order, which runs on across the groups. One
// class may stand under several ids, as COvCapFileName does under 0x5309, 0x5409 and 0x5529, but
// an id may stand only once. Construct calls the class's constructor without arguments; a class
// that takes a constant needs ConstructWith in its row.
constexpr ClassRow kRows[] = {
    // Objects of the tree.
    {0x1100, &Construct<COvObjectModule>},
    {0x1200, &Construct<COvObjectSource>},
    {0x1300, &Construct<COvObjectItem>},
    {0x1400, &Construct<COvObjectImage>},
    {0x1500, &Construct<COvObjectThumbnail>},
    {0x1600, &Construct<COvObjectVideo>},
    // Commands.
    {0x4005, &Construct<COvCommandImageAcquire>},
    {0x4006, &Construct<COvCommandThumbnailAcquire>},
    // Standard capabilities.
    {0x5002, &Construct<COvCapProgressProc>},
    {0x5003, &Construct<COvCapEventProc>},
    {0x5005, &Construct<COvCapUIRequestProc>},
    {0x5006, &Construct<COvCapIsAlive>},
    {0x5007, &Construct<COvCapChildren>},
    {0x5009, &Construct<COvCapName>},
    {0x500D, &Construct<COvCapDateTime>},
    {0x50F0, &Construct<COvCapEnumChildren>},
    {0x5101, &Construct<COvCapModuleAsyncRate>},
    {0x5109, &Construct<COvCapModuleName>},
    {0x5135, &Construct<COvCapModuleType>},
    {0x5139, &Construct<COvCapVersion>},
    {0x5207, &Construct<COvCapSourceChildren>},
    {0x5209, &Construct<COvCapSourceName>},
    {0x520B, &Construct<COvCapSourceInterface>},
    {0x520C, &Construct<COvCapSourceDataTypes>},
    {0x5230, &Construct<COvCapBatteryLevel>},
    {0x5309, &Construct<COvCapFileName>},
    {0x530C, &Construct<COvCapItemDataTypes>},
    {0x530E, &Construct<COvCapItemStoredBytes>},
    {0x5404, &Construct<COvCapImageDataProc>},
    {0x5409, &Construct<COvCapFileName>},
    {0x540E, &Construct<COvCapImageStoredBytes>},
    {0x5413, &Construct<COvCapImageAcquire>},
    {0x5422, &Construct<COvCapImageColorSpace>},
    {0x5428, &Construct<COvCapImagePixels>},
    {0x5504, &Construct<COvCapThumbnailDataProc>},
    {0x5509, &Construct<COvCapThumbnailFileName>},
    {0x550E, &Construct<COvCapThumbnailStoredBytes>},
    {0x5528, &Construct<COvCapThumbnailPixels>},
    {0x5529, &Construct<COvCapFileName>},
    {0x5530, &Construct<COvCapVideoStoredBytes>},
    {0x5531, &Construct<COvCapVideoPixels>},
    // Framework objects.
    {0x8003, &Construct<COvResourceManager>},
    {0x8200, &Construct<COvUIRequestMediator>},
    {0x8201, &Construct<COvErrorFacade>},
    {0x8202, &Construct<COvObjectMediator>},
    {0x82FF, &Construct<COvMainObjectMediator>},
    // Capabilities with property class ids that the framework holds.
    {0x1512B, &Construct<COvCapRawJpegImageStatus>},
    {0x15355, &Construct<COvCapLiveViewProhibit>},
};
// Compares each id with the one before it while compiling: 0x5009 followed by 0x500D passes, but a
// repeated 0x5009 or the two swapped would stop the build. A binary search such as the one
// CreateInstance runs over the module's table depends on this order; in an unsorted table it could
// miss a row that is there and report the class as not registered.
static_assert(IsStrictlyAscending(kRows), "class rows must be ascending, each id once");

}  // namespace

// The span points at the constant array itself, so callers may keep it, and the row addresses in
// it, for as long as the module stays loaded.
std::span<const ClassRow> FrameworkClassRows() { return kRows; }

}  // namespace ov

/*
 * Answers CapGet with the width and height of a picture, video or thumbnail. The table given to
 * the constructor decides how: with rows, each CapGet reads the object information and looks its
 * size index up; without rows, Initialize sets one fixed size and the camera is not asked.
 * Initialize must succeed before Operation, since the lookup uses the device control stored there.
 */
#include "framework/objectcaps/item/COvCapPixels.h"

#include "contracts/CapabilityIds.h"
#include "framework/capability/HostData.h"
#include "framework/objectcaps/item/CameraObjectReads.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {
namespace {

constexpr CapCommandRule kPixelsRules[] = {
    {kOvTARNCommand_CapGet, DataTypeBits(kOvTARNDataType_SizePtr)},
};

constexpr PictureSizeRow kImageSizes[] = {
    {0, {6048, 4024}},  {1, {4528, 3016}},  {2, {3024, 2016}},  {3, {3936, 2624}},  {4, {2944, 1968}},
    {5, {1968, 1312}},  {6, {4016, 4016}},  {7, {3008, 3008}},  {8, {2000, 2000}},  {9, {6048, 3400}},
    {10, {4528, 2544}}, {11, {3024, 1696}}, {12, {3840, 2160}}, {13, {1920, 1080}}, {14, {8256, 5504}},
    {15, {6192, 4128}}, {16, {4128, 2752}}, {17, {5408, 3600}}, {18, {4048, 2696}}, {19, {2704, 1800}},
    {20, {6880, 5504}}, {21, {5152, 4120}}, {22, {3440, 2752}}, {23, {5504, 5504}}, {24, {4128, 4128}},
    {25, {2752, 2752}}, {26, {8256, 4640}}, {27, {6192, 3480}}, {28, {4128, 2320}},
};

// A video index other than 12 or 13 finds no row and is reported as 0 x 0.
constexpr PictureSizeRow kVideoSizes[] = {
    {12, {3840, 2160}},
    {13, {1920, 1080}},
};

constexpr TARNSizeRecord kThumbnailSize{160, 120};

}  // namespace

COvCapImagePixels::COvCapImagePixels() : COvCapImagePixels(kImageSizes) {}
COvCapImagePixels::COvCapImagePixels(std::span<const PictureSizeRow> sizes)
    : COvCapPixels(sizes, kOvUnit_ThumbnailCaps) {}
COvCapVideoPixels::COvCapVideoPixels() : COvCapVideoPixels(kVideoSizes) {}
COvCapVideoPixels::COvCapVideoPixels(std::span<const PictureSizeRow> sizes) : COvCapPixels(sizes, kOvUnit_VideoCaps) {}
// The empty table selects the fixed size in Initialize and skips the lookup in Operation.
COvCapThumbnailPixels::COvCapThumbnailPixels() : COvCapPixels({}, kOvUnit_ThumbnailCaps) {}

i32 COvCapThumbnailPixels::QueryInterface(u32 iid, void** out) {
    // The cast picks the observer base, whose address differs from that of the capability base in
    // the same object.
    if (iid == kOvIID_IDObserver) return Answer(static_cast<IOvIDObserver*>(this), out);
    return COvCapPixels::QueryInterface(iid, out);
}

bool COvCapPixels::Initialize() {
    SetDescription(CapabilityDescription{44, 1, kOvTARNCapOperation_Get, 1040});
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager) return false;
    // Returns before control_ is set; that holds because LookUp, its only user, runs only with a
    // table.
    if (table_.empty()) {
        // The thumbnail also needs its object's event procedure.
        if (manager->Find(kOvCapId_EventProc) == nullptr) {
            Error().Set(kOvErrorKind_Unexpected, OV_LOC(unit_));
            return false;
        }
        size_ = kThumbnailSize;
        return true;
    }
    control_ = LinkDeviceControl();
    if (control_ == nullptr) return false;
    // The ids are fetched only to make Initialize fail early when the owner has none; LookUp
    // fetches them again for each read.
    OvRef<IOvIDControl> ids(QueryOwnerIds());
    return static_cast<bool>(ids);
}

u32 COvCapPixels::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kPixelsRules, command, dataType, data)) return kOvStep_Failed;
    if (!table_.empty() && !LookUp()) return kOvStep_Failed;
    WriteHost(data, size_);
    return kOvStep_Done;
}

bool COvCapPixels::LookUp() {
    OvRef<IOvIDControl> ids(QueryOwnerIds());
    if (!ids) return false;
    ObjectInfoArea info{};
    if (!ReadCameraObjectInfo(*control_, *ids.get(), Error(), &info)) return false;
    // Cleared first, so an index missing from the table gives 0 x 0 and not the size of an earlier
    // CapGet. LookUp still returns true then, and the host receives 0 x 0 as a valid answer.
    size_ = TARNSizeRecord{0, 0};
    // The loop runs to the end, so the order of rows is free, and if a module's table repeats an
    // index the last row wins. Index 12 gives 3840 x 2160 in both built-in tables.
    for (const PictureSizeRow& row : table_) {
        if (row.index == info.sizeIndex) size_ = row.size;
    }
    return true;
}

}  // namespace ov

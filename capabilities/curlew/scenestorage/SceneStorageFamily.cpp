// The scene and storage settings family of Camlet's property classes: its descriptor rows and the rows of its classes
// with behaviour of their own (the others are built generically from their rows).
#include <vector>

#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/curlew/SetConditions.h"
#include "capabilities/curlew/scenestorage/AFModeAtLiveView.h"
#include "capabilities/curlew/scenestorage/CaptureTermination.h"
#include "capabilities/curlew/scenestorage/CompressionLevel.h"
#include "capabilities/curlew/scenestorage/InternalFlxMode.h"
#include "capabilities/curlew/scenestorage/RecordingAndClock.h"
#include "capabilities/curlew/scenestorage/ReportedSettings.h"
#include "capabilities/curlew/scenestorage/SettingRows.h"
#include "capabilities/storage/ClockDateTime.h"

namespace ov::curlew {

// Joins the scene rows and the storage rows into one block, because a span can view only adjacent
// elements and the groups arrive as two separate spans.
std::span<const PropertyClassDescriptor> SceneStorageDescriptors() {
    // The vector is static and const, filled once by the lambda on the first call. Later calls
    // return a view of the same elements, which stays valid because nothing adds to the vector
    // afterwards.
    static const std::vector<PropertyClassDescriptor> rows = [] {
        std::vector<PropertyClassDescriptor> all;
        // Scene rows come first and storage rows follow, each group in its own order. Growing the
        // vector may move the rows, which does no harm here as the span is made only after the
        // last insert.
        for (auto group : {SceneSettingRows(), StorageSettingRows()}) all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return rows;
}

// Binds a capability id to the class that serves it. Of the storage rows, the six marked
// ownBehaviour appear here, while the remaining count and the save media, which lack the mark, do
// not.
std::span<const ClassRow> SceneStorageClassRows() {
    // The template argument of COvCamletGatedSetting is the value family and has to agree with the
    // family in the descriptor row: automatic distortion is an unsigned integer in both places,
    // the bracketing kind a packed-string list.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapTerminateCapture, kOvCapId_TerminateCapture>(),
        CamletOwnClassRow<COvCapInternalFlxMode, kOvCapId_InternalFlxMode>(),
        CamletOwnClassRow<COvCapAFModeAtLiveView, kOvCapId_AFModeAtLiveView>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapEnumPackedString>, kOvCapId_AFcPriority>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapUnsignedInteger>, kOvCapId_AFAreaPoint>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapUnsignedInteger>, kOvCapId_EffectMode>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapUnsignedInteger>, kOvCapId_HDRMode>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapRange>, kOvCapId_MovieRecMicrophoneValue>(),
        CamletOwnClassRow<COvCapMovieWindNoiseReduction, kOvCapId_MovieWindNoiseReduction>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapBoolean>, kOvCapId_RawJpegTransferStatus>(),
        CamletOwnClassRow<COvCapBlinkingStatus, kOvCapId_BlinkingStatus>(),
        CamletOwnClassRow<ov::COvCapClockDateTime, kOvCapId_ClockDateTime>(),
        CamletOwnClassRow<COvCapCompressionLevel, kOvCapId_CompressionLevel>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapUnsignedInteger>, kOvCapId_AutoDistortion>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapEnumPackedString>, kOvCapId_BracketingVary>(),
        CamletOwnClassRow<COvCapMovRecInCardStatus, kOvCapId_MovRecInCardStatus>(),
        CamletOwnClassRow<COvCapMovRecInCardProhibit, kOvCapId_MovRecInCardProhibit>(),
    };
    return rows;
}

}  // namespace ov::curlew

/*
 * Starts and ends subject tracking on the camera and hands the data of manually set lenses to the
 * host. A tracking request is checked, turned into one camera command and forgotten, while its
 * permission follows live view, spot white balance and the area mode. Lens data takes two calls:
 * the first, with size 0, asks the camera and keeps the bytes, and the second copies them into the
 * host's buffer. The second call therefore depends on an earlier successful query for the same
 * lens.
 */
#include "capabilities/tracking/TrackingAndLensData.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

constexpr i32 kLiveViewRunning = 3;  // the live-view status while the picture is shown
constexpr u32 kStartTracking = 1;
constexpr u32 kEndTracking = 0;

// The automatic area modes that tracking needs, by live-view selector (photo 0, movie 1).
constexpr i32 kAutoFocusAreaModes[] = {2, 8, 9};     // "Auto", "Auto(people)", "Auto(animals)"
constexpr i32 kAutoMovieAfAreaModes[] = {1, 6, 7};  // the same three of the movie AF area
constexpr i32 kPhotoLiveView = 0;
constexpr i32 kMovieLiveView = 1;

constexpr u32 kTrackingWatches[] = {kOvCapId_FocusAreaMode, kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector,
                                    kOvCapId_SpotWBMode, kOvCapId_MovieAfAreaMode};

// Lens data: every lens, or one of the twenty manual lenses; what the camera answers for each.
constexpr u32 kAllLenses = 0xFFFFFFFF;
constexpr u32 kManualLenses = 20;
constexpr u32 kAllLensBytes = 88;
constexpr u32 kOneLensBytes = 12;

template <class Range, class V>
bool Contains(const Range& range, V value) {
    return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

}  // namespace

// ---- tracking ----

u32 COvCapTrackingAFArea::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    // Any command other than Set gets the same answer as a Set that is not granted at the moment.
    if (command != kOvTARNCommand_CapSet || (Operations() & kOvTARNCapOperation_Set) == 0) {
        Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    if (dataType != kOvTARNDataType_GenericPtr) {
        Error().Set(kOvErrorKind_WrongDataType, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    if (HostRecordMissing(data)) return kOvStep_Failed;
    // The host's bytes are copied into a local record, so everything below works on one fixed
    // copy.
    TARNTrackingAFAreaRecord record;
    std::memcpy(&record, HostPointer(data), sizeof record);
    DeviceValueRecord request = Links().Request();
    CameraCommand camera = CameraCommand::None;
    // Only a start carries the two parameters; an end command goes out with the request as it was
    // built.
    if (record.action == kStartTracking) {
        request.param1 = record.parameter1;
        request.param2 = static_cast<i32>(record.parameter2);
        camera = CameraCommand::StartTrackingAFArea;
    } else if (record.action == kEndTracking) {
        camera = CameraCommand::EndTrackingAFArea;
    } else {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));  // the camera is not asked
        return kOvStep_Failed;
    }
    return Links().CallDevice(*this, camera, request) ? kOvStep_Done : kOvStep_Failed;
}

bool COvCapTrackingAFArea::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Contains(kTrackingWatches, capabilityId)) return true;
    const PropertyLinks& links = Links();
    // These two conditions apply to both live views, so the area mode is looked up only when they
    // hold.
    bool settable = links.SiblingValue(kOvCapId_LiveViewStatus) == kLiveViewRunning &&
                    links.SiblingValue(kOvCapId_SpotWBMode) != 1;
    if (settable) {
        // The same three area modes have different numbers in photo and movie, so the selector
        // picks the list: value 8 passes in photo live view but not in movie, where 6 would.
        const i32 selector = links.SiblingValue(kOvCapId_LiveViewSelector);
        if (selector == kPhotoLiveView) {
            settable = Contains(kAutoFocusAreaModes, links.SiblingValue(kOvCapId_FocusAreaMode));
        } else if (selector == kMovieLiveView) {
            settable = Contains(kAutoMovieAfAreaModes, links.SiblingValue(kOvCapId_MovieAfAreaMode));
        }
    }
    // The grant is evaluated first and so takes effect even if notify is 0 or no sink is attached;
    // only the event depends on those.
    if (GrantSet(*this, settable) && notify != 0 && EventSink() != nullptr) {
        EventSink()->Fire(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return true;
}

// ---- lens data ----

void COvCapGetManualSettingLensData::DropCache() {
    // Clearing alone keeps the vector's capacity, so the next call asks for that memory to be
    // given back as well.
    cache_.clear();
    cache_.shrink_to_fit();
    lens_ = 0;
    cached_ = false;
}

// The size in the host's record chooses the step. For lens 3, size 0 queries the camera and comes
// back as 12; a second call with size 12, lens 3 and a buffer then receives the bytes.
bool COvCapGetManualSettingLensData::ReadFromDevice() {
    TARNManualLensDataRecord record = StoredAs<TARNManualLensDataRecord>();
    if (record.size == 0) return QueryData(record);
    // The data call hands over what the last query kept; the camera is not asked again.
    if (!cached_ || record.lens != lens_ || record.size < cache_.size() || record.buffer == 0) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    std::memcpy(HostPointer(record.buffer), cache_.data(), cache_.size());
    // The host learns how many bytes were copied, so a buffer of 100 bytes for all lenses comes
    // back with size 88.
    record.size = static_cast<u32>(cache_.size());
    Store(record);
    return true;
}

bool COvCapGetManualSettingLensData::QueryData(TARNManualLensDataRecord& record) {
    // Single lenses run from 0 to 19; the value for all lenses lies outside that range and needs
    // its own test.
    if (record.lens != kAllLenses && record.lens >= kManualLenses) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    // The answer goes into a local buffer first, so neither a failed allocation nor a refused call
    // touches the bytes kept from an earlier query.
    std::vector<u8> answer;
    try {
        answer.assign(record.lens == kAllLenses ? kAllLensBytes : kOneLensBytes, 0);
    } catch (const std::bad_alloc&) {
        Error().Set(kOvErrorKind_OutOfMemory, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord request = Links().Request();
    request.param1 = static_cast<i32>(record.lens);
    request.param2 = 0;
    request.data.length = static_cast<i32>(answer.size());
    // The request only borrows this buffer, which has to keep its size and place until the camera
    // call returns.
    request.data.data = answer.data();
    if (!Links().CallDevice(*this, Descriptor().getSlot, request)) return false;  // the old cache stays
    // Bytes, lens and flag change together, because the data call relies on all three describing
    // the same query.
    cache_ = std::move(answer);
    lens_ = record.lens;
    cached_ = true;
    record.size = static_cast<u32>(cache_.size());
    Store(record);
    return true;
}

std::span<const ClassRow> TrackingAndLensDataClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapTrackingAFArea, kOvCapId_TrackingAFArea>(),
        OwnClassRow<COvCapGetManualSettingLensData, kOvCapId_GetManualSettingLensData>(),
    };
    return rows;
}

}  // namespace ov

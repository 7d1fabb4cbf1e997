#pragma once
#include "camfeed/base/MediaType.h"
#include <amvideo.h>

namespace ov::camfeed {

// The one format the filter offers: 1024x768, 24-bit RGB, bottom-up, 30 frames per second.
inline constexpr LONG kFrameWidth = 1024;
inline constexpr LONG kFrameHeight = 768;
inline constexpr DWORD kFrameBytes = 1024 * 768 * 3;      // 2,359,296
inline constexpr REFERENCE_TIME kFrameInterval = 333333;  // 100-ns units
inline constexpr REFERENCE_TIME kLongestFrameInterval = 1000000;

static_assert(sizeof(VIDEOINFOHEADER) == 88, "VIDEOINFOHEADER layout");
static_assert(offsetof(VIDEOINFOHEADER, AvgTimePerFrame) == 40, "VIDEOINFOHEADER layout");
static_assert(offsetof(VIDEOINFOHEADER, bmiHeader) == 48, "VIDEOINFOHEADER layout");
static_assert(sizeof(VIDEO_STREAM_CONFIG_CAPS) == 128, "VIDEO_STREAM_CONFIG_CAPS layout");

// Index 0 and S_OK for the one supported size; E_INVALIDARG for any other.
HRESULT FindFrameSize(LONG width, LONG height, DWORD imageBytes, int* index);
// Makes mt the one format. False when out of memory.
bool FillOneFormat(CMediaType* mt);
// The video header of a type, or null when it has none of full size.
const VIDEOINFOHEADER* VideoInfo(const AM_MEDIA_TYPE& mt);
VIDEOINFOHEADER* VideoInfo(AM_MEDIA_TYPE& mt);
// The capabilities of the one format.
void FillStreamCaps(VIDEO_STREAM_CONFIG_CAPS* caps);

}  // namespace ov::camfeed

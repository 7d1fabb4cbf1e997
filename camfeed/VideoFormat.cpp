/*
 * Defines the one video format the filter offers and tests others against it. FillOneFormat writes
 * the format block and FindFrameSize accepts that geometry alone. VideoInfo is the checked way
 * back to the header, so the streaming code reads its sizes and frame time through it.
 */
#include "camfeed/VideoFormat.h"
#include <uuids.h>

namespace ov::camfeed {

HRESULT FindFrameSize(LONG width, LONG height, DWORD imageBytes, int* index) {
    // The byte count must match as well: 1024 x 768 x 3 = 2,359,296, which leaves no row padding
    // since 3072 is a multiple of 4. On a mismatch index is left untouched.
    if (width == kFrameWidth && height == kFrameHeight && imageBytes == kFrameBytes) {
        if (index) *index = 0;
        return S_OK;
    }
    return E_INVALIDARG;
}

bool FillOneFormat(CMediaType* mt) {
    auto* vih = reinterpret_cast<VIDEOINFOHEADER*>(mt->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    if (!vih) return false;
    vih->AvgTimePerFrame = kFrameInterval;
    BITMAPINFOHEADER& bmi = vih->bmiHeader;
    bmi.biSize = sizeof(BITMAPINFOHEADER);
    bmi.biWidth = kFrameWidth;
    bmi.biHeight = kFrameHeight;  // positive: rows run bottom-up
    bmi.biPlanes = 1;
    bmi.biBitCount = 24;
    bmi.biCompression = BI_RGB;
    bmi.biSizeImage = kFrameBytes;
    mt->majortype = MEDIATYPE_Video;
    mt->subtype = MEDIASUBTYPE_RGB24;
    mt->formattype = FORMAT_VideoInfo;
    mt->bTemporalCompression = FALSE;
    mt->bFixedSizeSamples = TRUE;
    mt->lSampleSize = kFrameBytes;
    return true;
}

const VIDEOINFOHEADER* VideoInfo(const AM_MEDIA_TYPE& mt) {
    // The tag and the length are checked before the cast, because an offered type may carry
    // another or a shorter block.
    if (mt.formattype != FORMAT_VideoInfo || !mt.pbFormat || mt.cbFormat < sizeof(VIDEOINFOHEADER)) return nullptr;
    return reinterpret_cast<const VIDEOINFOHEADER*>(mt.pbFormat);
}

VIDEOINFOHEADER* VideoInfo(AM_MEDIA_TYPE& mt) {
    return const_cast<VIDEOINFOHEADER*>(VideoInfo(static_cast<const AM_MEDIA_TYPE&>(mt)));
}

void FillStreamCaps(VIDEO_STREAM_CONFIG_CAPS* caps) {
    *caps = VIDEO_STREAM_CONFIG_CAPS{};
    const SIZE frame{kFrameWidth, kFrameHeight};
    caps->guid = FORMAT_VideoInfo;
    caps->VideoStandard = 0;
    caps->InputSize = caps->MinCroppingSize = caps->MaxCroppingSize = frame;
    caps->MinOutputSize = caps->MaxOutputSize = frame;
    caps->CropGranularityX = kFrameWidth;
    caps->CropGranularityY = kFrameHeight;
    caps->MinFrameInterval = kFrameInterval;
    caps->MaxFrameInterval = kLongestFrameInterval;
    // 10 frames per second matches the 1,000,000-unit longest interval and gives 188,743,680; 30
    // gives 566,231,040. Both fit a 32-bit long.
    caps->MinBitsPerSecond = kFrameWidth * kFrameHeight * 24 * 10;
    caps->MaxBitsPerSecond = kFrameWidth * kFrameHeight * 24 * 30;
}

}  // namespace ov::camfeed

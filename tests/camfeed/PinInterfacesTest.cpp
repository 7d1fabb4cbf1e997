// The filter's pin, its one media type, IAMStreamConfig and IKsPropertySet, through COM.
#include "FilterTestSupport.h"
#include "camfeed/base/MediaType.h"
#include <gtest/gtest.h>
#include <amvideo.h>
#include <uuids.h>

using ov::camfeed::CMediaType;
using ov::camfeed::DeleteMediaType;

namespace {

// Valid only when the format block is present and at least as large as a VIDEOINFOHEADER, so
// callers check the type first.
const VIDEOINFOHEADER& Vih(const AM_MEDIA_TYPE& mt) { return *reinterpret_cast<const VIDEOINFOHEADER*>(mt.pbFormat); }

// Every field of the one format (the frame interval is checked by the caller).
void ExpectTheOneFormat(const AM_MEDIA_TYPE& mt) {
    EXPECT_EQ(mt.majortype, MEDIATYPE_Video);
    EXPECT_EQ(mt.subtype, MEDIASUBTYPE_RGB24);
    EXPECT_EQ(mt.formattype, FORMAT_VideoInfo);
    EXPECT_FALSE(mt.bTemporalCompression);
    // 1024 * 768 * 3 bytes, the size of one uncompressed frame.
    EXPECT_EQ(mt.lSampleSize, 2359296u);
    // 88 bytes are a VIDEOINFOHEADER with its 40-byte bitmap header and no palette. This and the
    // null check are fatal because the lines below read through the pointer.
    ASSERT_EQ(mt.cbFormat, 88u);
    ASSERT_NE(mt.pbFormat, nullptr);
    const VIDEOINFOHEADER& v = Vih(mt);
    const RECT empty{};
    EXPECT_TRUE(EqualRect(&v.rcSource, &empty) || IsRectEmpty(&v.rcSource));
    EXPECT_EQ(memcmp(&v.rcSource, &empty, sizeof(RECT)), 0);
    EXPECT_EQ(memcmp(&v.rcTarget, &empty, sizeof(RECT)), 0);
    EXPECT_EQ(v.dwBitRate, 0u);
    EXPECT_EQ(v.dwBitErrorRate, 0u);
    const BITMAPINFOHEADER& b = v.bmiHeader;
    EXPECT_EQ(b.biSize, 40u);
    EXPECT_EQ(b.biWidth, 1024);
    // A positive height means a bottom-up picture in a Windows bitmap header; -768 would describe
    // the same size stored top-down.
    EXPECT_EQ(b.biHeight, 768);
    EXPECT_EQ(b.biPlanes, 1);
    EXPECT_EQ(b.biBitCount, 24);
    EXPECT_EQ(b.biCompression, DWORD(BI_RGB));
    EXPECT_EQ(b.biSizeImage, 2359296u);
    EXPECT_EQ(b.biXPelsPerMeter, 0);
    EXPECT_EQ(b.biYPelsPerMeter, 0);
    EXPECT_EQ(b.biClrUsed, 0u);
    EXPECT_EQ(b.biClrImportant, 0u);
}

// A copy of the one format, for SetFormat cases to spoil.
CMediaType OneFormat(IAMStreamConfig* config) {
    // GetFormat hands out an allocated type that the caller frees. The copy needs its own format
    // block, because the original is deleted before the copy is returned.
    AM_MEDIA_TYPE* mt = nullptr;
    EXPECT_EQ(config->GetFormat(&mt), S_OK);
    CMediaType copy(*mt);
    DeleteMediaType(mt);
    return copy;
}

}  // namespace

TEST(FilterPin, OneOutputPinNamedOutput) {
    auto filter = CreateFilter();
    ASSERT_TRUE(filter);
    ComPtr<IEnumPins> pins;
    ASSERT_EQ(filter->EnumPins(pins.Put()), S_OK);
    IPin* got[2] = {};
    ULONG fetched = 0;
    // Asking for two pins and getting S_FALSE with one fetched proves that there is no second pin.
    EXPECT_EQ(pins->Next(2, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    PIN_INFO info{};
    EXPECT_EQ(got[0]->QueryPinInfo(&info), S_OK);
    EXPECT_STREQ(info.achName, L"Output");
    EXPECT_EQ(info.dir, PINDIR_OUTPUT);
    EXPECT_EQ(info.pFilter, filter.Get());
    // QueryPinInfo returns the filter with a reference added, which the caller has to give back.
    info.pFilter->Release();
    LPWSTR id = nullptr;
    EXPECT_EQ(got[0]->QueryId(&id), S_OK);
    EXPECT_STREQ(id, L"Output");
    CoTaskMemFree(id);
    got[0]->Release();

    ComPtr<IPin> none;
    EXPECT_EQ(filter->FindPin(L"Input", none.Put()), VFW_E_NOT_FOUND);
}

TEST(FilterPin, OffersExactlyTheOneFormat) {
    auto filter = CreateFilter();
    auto pin = OutputPin(filter.Get());
    ComPtr<IEnumMediaTypes> types;
    ASSERT_EQ(pin->EnumMediaTypes(types.Put()), S_OK);
    AM_MEDIA_TYPE* got[2] = {};
    ULONG fetched = 0;
    // As with the pins, a request for two shows that the list ends after one type.
    EXPECT_EQ(types->Next(2, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    ExpectTheOneFormat(*got[0]);
    EXPECT_EQ(Vih(*got[0]).AvgTimePerFrame, 333333);
    EXPECT_EQ(pin->QueryAccept(got[0]), S_OK);
    // A type of another size is refused.
    reinterpret_cast<VIDEOINFOHEADER*>(got[0]->pbFormat)->bmiHeader.biWidth = 640;
    // Only the width was changed, in the caller's own copy, so the refusal comes from comparing
    // the size and not from a broken type.
    EXPECT_EQ(pin->QueryAccept(got[0]), S_FALSE);
    DeleteMediaType(got[0]);
}

TEST(FilterPin, StreamConfigReportsTheOneFormatAndItsCaps) {
    auto filter = CreateFilter();
    // The filter hands the stream interfaces out for its pin.
    ComPtr<IAMStreamConfig> config;
    // Here the interface is queried on the filter, while the SetFormat test gets it from the pin;
    // both ways have to work.
    ASSERT_EQ(filter.As(IID_IAMStreamConfig, config), S_OK);

    AM_MEDIA_TYPE* current = nullptr;
    ASSERT_EQ(config->GetFormat(&current), S_OK);
    ExpectTheOneFormat(*current);
    EXPECT_EQ(Vih(*current).AvgTimePerFrame, 333333);
    DeleteMediaType(current);

    int count = 0, size = 0;
    EXPECT_EQ(config->GetNumberOfCapabilities(&count, &size), S_OK);
    EXPECT_EQ(count, 1);
    // The size of VIDEO_STREAM_CONFIG_CAPS, which callers use to allocate the buffer for
    // GetStreamCaps.
    EXPECT_EQ(size, 128);

    VIDEO_STREAM_CONFIG_CAPS caps{};
    AM_MEDIA_TYPE* mt = nullptr;
    ASSERT_EQ(config->GetStreamCaps(0, &mt, reinterpret_cast<BYTE*>(&caps)), S_OK);
    ExpectTheOneFormat(*mt);
    EXPECT_FALSE(mt->bFixedSizeSamples);
    DeleteMediaType(mt);
    EXPECT_EQ(caps.guid, FORMAT_VideoInfo);
    EXPECT_EQ(caps.InputSize.cx, 1024);
    EXPECT_EQ(caps.MaxOutputSize.cy, 768);
    EXPECT_EQ(caps.CropGranularityX, 1024);
    EXPECT_EQ(caps.CropGranularityY, 768);
    // Intervals count units of 100 ns: 333333 is 30 frames per second and 1000000 is 10.
    EXPECT_EQ(caps.MinFrameInterval, 333333);
    EXPECT_EQ(caps.MaxFrameInterval, 1000000);
    // Bits per frame times the slowest rate: 2359296 * 8 * 10 = 188743680. The maximum uses 30
    // frames per second and is three times as much.
    EXPECT_EQ(caps.MinBitsPerSecond, 188743680);
    EXPECT_EQ(caps.MaxBitsPerSecond, 566231040);

    // With one capability, index 0 is the only valid one. Both output pointers are required.
    EXPECT_EQ(config->GetStreamCaps(1, &mt, reinterpret_cast<BYTE*>(&caps)), E_INVALIDARG);
    EXPECT_EQ(config->GetStreamCaps(0, nullptr, reinterpret_cast<BYTE*>(&caps)), E_INVALIDARG);
    EXPECT_EQ(config->GetStreamCaps(0, &mt, nullptr), E_INVALIDARG);
}

TEST(FilterPin, SetFormatAcceptsOnlyTheOneSize) {
    auto filter = CreateFilter();
    ComPtr<IAMStreamConfig> config;
    ASSERT_EQ(OutputPin(filter.Get()).As(IID_IAMStreamConfig, config), S_OK);

    struct Case {
        const char* name;
        void (*spoil)(CMediaType&);
        HRESULT expected;
    };
    // Two kinds of refusal: a wrong major type, subtype or format length gives
    // VFW_E_INVALIDMEDIATYPE, while a well-formed RGB24 type with other dimensions or row order
    // gives E_INVALIDARG. The accepted case stands last because it changes the current format that
    // later rounds would start from.
    const Case cases[] = {
        {"640x480",
         [](CMediaType& mt) {
             auto& b = reinterpret_cast<VIDEOINFOHEADER*>(mt.pbFormat)->bmiHeader;
             // The image size is changed along with the dimensions, so the header is consistent
             // and only its size is unacceptable.
             b.biWidth = 640, b.biHeight = 480, b.biSizeImage = 640 * 480 * 3;
         },
         E_INVALIDARG},
        {"87-byte format", [](CMediaType& mt) { mt.cbFormat = 87; }, VFW_E_INVALIDMEDIATYPE},
        {"RGB32", [](CMediaType& mt) { mt.subtype = MEDIASUBTYPE_RGB32; }, VFW_E_INVALIDMEDIATYPE},
        {"audio", [](CMediaType& mt) { mt.majortype = MEDIATYPE_Audio; }, VFW_E_INVALIDMEDIATYPE},
        {"top-down", [](CMediaType& mt) { reinterpret_cast<VIDEOINFOHEADER*>(mt.pbFormat)->bmiHeader.biHeight = -768; },
         E_INVALIDARG},
        {"15 fps", [](CMediaType& mt) { reinterpret_cast<VIDEOINFOHEADER*>(mt.pbFormat)->AvgTimePerFrame = 666666; },
         S_OK},
    };
    for (const Case& c : cases) {
        CMediaType mt = OneFormat(config.Get());
        // The 87-byte case alters just the stated length, not the allocation. The real length is
        // put back before the copy is destroyed.
        const ULONG realSize = mt.cbFormat;
        c.spoil(mt);
        EXPECT_EQ(config->SetFormat(&mt), c.expected) << c.name;
        mt.cbFormat = realSize;
    }
    EXPECT_EQ(config->SetFormat(nullptr), E_POINTER);
    // The accepted one is the current format now.
    CMediaType now = OneFormat(config.Get());
    // 666666 units of 100 ns are 15 frames per second, so GetFormat now reports what SetFormat
    // accepted instead of the default 333333.
    EXPECT_EQ(Vih(now).AvgTimePerFrame, 666666);
}

TEST(FilterPin, PropertySetAnswersTheCaptureCategory) {
    auto filter = CreateFilter();
    ComPtr<IKsPropertySet> props;
    ASSERT_EQ(filter.As(IID_IKsPropertySet, props), S_OK);

    DWORD returned = 0;
    // Without a buffer the call only reports the size needed, the 16 bytes of a GUID.
    EXPECT_EQ(props->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, nullptr, 0, &returned), S_OK);
    EXPECT_EQ(returned, 16u);
    GUID category{};
    // One byte too few is an error; the category is not cut to fit.
    EXPECT_EQ(props->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 15, &returned), E_UNEXPECTED);
    EXPECT_EQ(props->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 16, &returned), S_OK);
    EXPECT_EQ(category, PIN_CATEGORY_CAPTURE);
    // With neither a buffer nor a place for the size there is nothing to answer.
    EXPECT_EQ(props->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, nullptr, 0, nullptr), E_POINTER);
    // MEDIATYPE_Video serves here merely as a GUID that is not the pin property set. An unknown
    // set and an unknown property within the right set have different error codes.
    EXPECT_EQ(props->Get(MEDIATYPE_Video, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 16, &returned),
              E_PROP_SET_UNSUPPORTED);
    EXPECT_EQ(props->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_MEDIUM, nullptr, 0, &category, 16, &returned),
              E_PROP_ID_UNSUPPORTED);

    DWORD support = 0;
    EXPECT_EQ(props->QuerySupported(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, &support), S_OK);
    EXPECT_EQ(support, DWORD(KSPROPERTY_SUPPORT_GET));
    EXPECT_EQ(props->QuerySupported(AMPROPSETID_Pin, AMPROPERTY_PIN_MEDIUM, &support), E_PROP_ID_UNSUPPORTED);
    // The category can be read but not written, which matches the GET-only support flag above.
    EXPECT_EQ(props->Set(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 16), E_NOTIMPL);
}

TEST(FilterPin, StopOnAStoppedFilterIsFine) {
    auto filter = CreateFilter();
    EXPECT_EQ(filter->Stop(), S_OK);
    // Starts as Running so that the check passes only if GetState really writes the stopped state.
    FILTER_STATE state = State_Running;
    EXPECT_EQ(filter->GetState(0, &state), S_OK);
    EXPECT_EQ(state, State_Stopped);
}

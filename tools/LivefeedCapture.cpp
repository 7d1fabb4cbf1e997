// livefeed_capture: a small DirectShow capture host, as a video application would use a webcam.
// Lists the video-input devices, opens one (default "Orvel Livefeed"), renders its capture pin into
// a Sample Grabber and a Null Renderer, runs until it has the frames asked for, and writes the last
// one as a .bmp file; with --keep K also K frames spread over the run, as FILE_<frame>.bmp.
//   livefeed_capture [--device NAME] [--frames N] [--out FILE.bmp] [--keep K] [--help]
// The exit code is 0 when the frames were taken and written, 1 when a step failed, 2 for bad arguments.
#include "tools/CaptureOptions.h"
#include <windows.h>
#include <dshow.h>
#include <qedit.h>
#include <uuids.h>
#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

// Not declared by mingw's headers.
const CLSID kClsidSampleGrabber = {0xC1F400A0, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};
const CLSID kClsidNullRenderer = {0xC1F400A4, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};

// Takes null and leaves null behind, so the releases at the end of wmain can run whichever step
// failed.
template <class T>
void SafeRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// Keeps the newest frame and counts them (called on the filter's streaming thread).
class Grab : public ISampleGrabberCB {
public:
    // A manual-reset event: once the last frame has set it, it stays set, so a wait that starts
    // later still returns at once.
    Grab() : done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) { InitializeCriticalSection(&cs_); }
    ~Grab() {
        DeleteCriticalSection(&cs_);
        CloseHandle(done_);
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == IID_ISampleGrabberCB) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    // Fixed counts, because the object lives on wmain's stack and must not be deleted by a
    // Release. It has to outlive the graph that calls it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Answers S_OK for surplus frames too, so the stream goes on until wmain stops it. They change
    // nothing: last_ stays the frame that completed the count.
    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample* sample) override {
        EnterCriticalSection(&cs_);
        if (count_ < want_) {
            REFERENCE_TIME start = 0, end = 0;
            sample->GetTime(&start, &end);
            BYTE* bytes = nullptr;
            // The bytes are copied because the sample's buffer is reused once the callback has
            // returned.
            if (SUCCEEDED(sample->GetPointer(&bytes))) last_.assign(bytes, bytes + sample->GetActualDataLength());
            // Has to come after last_ is filled and before count_ goes up, since Kept takes an
            // index from 0.
            if (Kept(count_)) kept_.push_back({count_, last_});
            if (count_ == 0) firstStart_ = start;
            lastEnd_ = end;
            frameBytes_ = sample->GetActualDataLength();
            if (++count_ == want_) SetEvent(done_);
        }
        LeaveCriticalSection(&cs_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE*, long) override { return S_OK; }

    // Frames kept: `keep_` of them, evenly spread, the last frame among them.
    bool Kept(int index) const {
        // With 30 frames and 4 to keep, the indexes are 6, 14, 21 and 29; i == keep_ always gives
        // want_ - 1. The product is taken in 64 bits because 100000 * 100000 does not fit 32. With
        // keep_ at 0 the loop body, and so the division, is never reached. keep_ must not exceed
        // want_, or indexes would repeat.
        for (int i = 1; i <= keep_; ++i)
            if (index == static_cast<int>(static_cast<long long>(want_) * i / keep_) - 1) return true;
        return false;
    }

    // This and keep_ are set before the graph runs and not changed afterwards.
    int want_ = 30;
    // What the summary line says of the frames: their stamps' span and the size of the last.
    REFERENCE_TIME firstStart_ = 0, lastEnd_ = 0;
    long frameBytes_ = 0;
    int keep_ = 0;
    // Index from 0 and a full copy of the frame; all of them stay in memory until the run is over.
    std::vector<std::pair<int, std::vector<BYTE>>> kept_;
    int count_ = 0;
    std::vector<BYTE> last_;
    HANDLE done_;
    // Guards the count, the stamps and the frame bytes between the streaming thread and wmain.
    CRITICAL_SECTION cs_;
};

// Walks the whole list even after a match, so that every named device is printed. The first exact
// match, case included, is opened. The caller owns the returned reference; null means no match or
// a device that could not be bound.
IBaseFilter* OpenDevice(const std::wstring& wanted) {
    ICreateDevEnum* devEnum = nullptr;
    IEnumMoniker* monikers = nullptr;
    IBaseFilter* found = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                reinterpret_cast<void**>(&devEnum))))
        return nullptr;
    // An empty category answers S_FALSE and no enumerator. That counts as success for SUCCEEDED,
    // hence the comparison with S_OK.
    if (devEnum->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, &monikers, 0) == S_OK) {
        IMoniker* moniker = nullptr;
        while (monikers->Next(1, &moniker, nullptr) == S_OK) {
            IPropertyBag* bag = nullptr;
            VARIANT name;
            // Makes the VariantClear below valid even when the name was never read.
            VariantInit(&name);
            if (SUCCEEDED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag))) &&
                SUCCEEDED(bag->Read(L"FriendlyName", &name, nullptr)) && name.vt == VT_BSTR) {
                std::printf("video input device: %ls\n", name.bstrVal);
                if (!found && wanted == name.bstrVal)
                    moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&found));
            }
            VariantClear(&name);
            SafeRelease(bag);
            SafeRelease(moniker);
        }
    }
    SafeRelease(monikers);
    SafeRelease(devEnum);
    return found;
}

// The rows go out as they came: RGB24 frames with a positive height are stored bottom row first
// and padded to 4 bytes, just as a .bmp file wants them.
bool WriteBmp(const std::wstring& path, const std::vector<BYTE>& bottomUpRgb24, int width, int height) {
    BITMAPINFOHEADER info{
        sizeof(info), width, height, 1, 24, BI_RGB, static_cast<DWORD>(bottomUpRgb24.size()), 0, 0, 0, 0};
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels start right after the two headers, at 14 + 40 = 54.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(bottomUpRgb24.size());
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    bool ok = std::fwrite(&file, sizeof(file), 1, f) == 1 && std::fwrite(&info, sizeof(info), 1, f) == 1 &&
              std::fwrite(bottomUpRgb24.data(), 1, bottomUpRgb24.size(), f) == bottomUpRgb24.size();
    // fclose comes first in the expression so the file is closed even after a failed write; its
    // own result counts because buffered bytes may only reach the disk here.
    return std::fclose(f) == 0 && ok;
}

int Fail(const char* what, HRESULT hr) {
    std::fprintf(stderr, "%s failed: 0x%08lX\n", what, static_cast<unsigned long>(hr));
    return 1;
}

}  // namespace

// Every step after the COM start is guarded by rc, so the first failure skips the rest and falls
// through to the releases at the end.
int wmain(int argc, wchar_t** argv) {
    ov::tools::CaptureOptions options;
    std::wstring problem;
    const auto line = ov::tools::ParseCaptureOptions(argc, argv, options, problem);
    // Help and bad arguments end here, before COM is started, so there is nothing to undo.
    if (const auto end = ov::cli::EndBeforeRun(line, "livefeed_capture", problem, &ov::tools::PrintCaptureHelp))
        return *end;
    const std::wstring& device = options.device;
    const std::wstring& out = options.out;
    Grab grab;
    grab.want_ = options.frames;
    grab.keep_ = options.keep;
    // The multithreaded apartment lets this thread block in the wait below without pumping
    // messages while frames arrive on another thread.
    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(hr)) return Fail("CoInitializeEx", hr);
    int rc = 0;
    IBaseFilter* source = OpenDevice(device);
    IGraphBuilder* graph = nullptr;
    ICaptureGraphBuilder2* builder = nullptr;
    IBaseFilter* grabberFilter = nullptr;
    IBaseFilter* renderer = nullptr;
    ISampleGrabber* grabber = nullptr;
    IMediaControl* control = nullptr;
    if (!source) {
        const bool filter = device == ov::tools::kDefaultCaptureDevice;
        std::fprintf(stderr, "livefeed_capture: no video-input device is named \"%ls\"%s\n", device.c_str(),
                     filter ? " (the filter is listed once registered: regsvr32 ovlivefeed.ax)" : "");
        rc = 1;
    }
    if (!rc && FAILED(hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                            reinterpret_cast<void**>(&graph))))
        rc = Fail("creating the graph", hr);
    if (!rc && FAILED(hr = CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_ICaptureGraphBuilder2, reinterpret_cast<void**>(&builder))))
        rc = Fail("creating the capture graph builder", hr);
    if (!rc && FAILED(hr = CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                            reinterpret_cast<void**>(&grabberFilter))))
        rc = Fail("creating the sample grabber", hr);
    if (!rc && FAILED(hr = CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                            reinterpret_cast<void**>(&renderer))))
        rc = Fail("creating the null renderer", hr);
    if (!rc) {
        // The builder needs its graph, and the graph its filters, before RenderStream can connect
        // them.
        builder->SetFiltergraph(graph);
        graph->AddFilter(source, device.c_str());
        graph->AddFilter(grabberFilter, L"Grabber");
        graph->AddFilter(renderer, L"Null");
        grabberFilter->QueryInterface(IID_ISampleGrabber, reinterpret_cast<void**>(&grabber));
        // Only the kind of data is fixed, not the size. It must be set before the pins connect,
        // because WriteBmp relies on 24 bits a pixel.
        AM_MEDIA_TYPE want{};
        want.majortype = MEDIATYPE_Video;
        want.subtype = MEDIASUBTYPE_RGB24;
        grabber->SetMediaType(&want);
        // 0 selects SampleCB, which receives the sample with its time stamps; 1 would select
        // BufferCB, which does nothing here.
        grabber->SetCallback(&grab, 0);
        hr = builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source, grabberFilter, renderer);
        if (FAILED(hr)) rc = Fail("RenderStream", hr);
    }
    if (!rc) {
        graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
        if (FAILED(hr = control->Run())) rc = Fail("Run", hr);
    }
    if (!rc) {
        // The graph's clock paces the frames at 30 per second, with a camera or without.
        DWORD limit = 30000 + static_cast<DWORD>(grab.want_) * 1000;
        // The default 30 frames give 30000 + 30 * 1000 ms, so 60 s. The largest count, 100000,
        // still fits a DWORD.
        if (WaitForSingleObject(grab.done_, limit) != WAIT_OBJECT_0) {
            // The graph is still running after a timeout, so the count may change while it is
            // read.
            EnterCriticalSection(&grab.cs_);
            const int came = grab.count_;
            LeaveCriticalSection(&grab.cs_);
            std::fprintf(stderr, "livefeed_capture: %d of %d frames came within %lu s\n", came, grab.want_,
                         static_cast<unsigned long>(limit / 1000));
            rc = 1;
        }
        // Reached after a timeout as well, so the graph is stopped before the results are read or
        // the filters released.
        control->Stop();
    }
    if (!rc) {
        AM_MEDIA_TYPE mt{};
        int width = 1024, height = 768;
        REFERENCE_TIME pace = 0;  // the device's time per frame
        // The size comes from the type the pins agreed on; the values above remain only when no
        // usable format block is there.
        if (SUCCEEDED(grabber->GetConnectedMediaType(&mt)) && mt.pbFormat && mt.cbFormat >= sizeof(VIDEOINFOHEADER)) {
            auto* vih = reinterpret_cast<VIDEOINFOHEADER*>(mt.pbFormat);
            width = vih->bmiHeader.biWidth;
            height = vih->bmiHeader.biHeight;
            pace = vih->AvgTimePerFrame;
        }
        // The format block belongs to the caller after GetConnectedMediaType; freeing null is
        // allowed.
        CoTaskMemFree(mt.pbFormat);
        EnterCriticalSection(&grab.cs_);
        // Stamps count in units of 100 ns, so 1e7 of them make a second. 30 frames between 0 s and
        // 1 s are reported as 30.0 frames/s.
        const double first = static_cast<double>(grab.firstStart_) / 1e7, last = static_cast<double>(grab.lastEnd_) / 1e7;
        std::printf("%d frames of %dx%d RGB24, %ld bytes each\n", grab.count_, width, height, grab.frameBytes_);
        // The source stamps its frames at its pace, or at the clock's time when one comes later than that:
        // the stamps' span is the time the frames took, and gives the rate they came at.
        if (last > first) {
            std::printf("time stamps from %.3f s to %.3f s of the graph's clock: %.1f frames/s", first, last,
                        grab.count_ / (last - first));
            if (pace > 0) std::printf(" (the device offers %.1f)", 1e7 / static_cast<double>(pace));
            std::printf("\n  (the stamps follow the clock: a frame that comes later than the device's pace, from a"
                        "\n  slower camera or a busy computer, is stamped when it comes)\n");
        }
        bool written = WriteBmp(out, grab.last_, width, height);
        // Drops a .bmp ending in upper or lower case: livefeed.bmp becomes livefeed. A name that
        // is nothing but ".bmp" is kept whole, so the stem is not empty.
        const std::wstring stem =
            out.size() > 4 && !_wcsicmp(out.c_str() + out.size() - 4, L".bmp") ? out.substr(0, out.size() - 4) : out;
        for (const auto& [index, frame] : grab.kept_) {
            // File names count frames from 1. With 30 frames and --keep 4 they end in _7, _15, _22
            // and _30.
            const std::wstring name = stem + L"_" + std::to_wstring(index + 1) + L".bmp";
            // One file that fails turns the exit code to 1 but does not stop the others from being
            // written.
            if (!WriteBmp(name, frame, width, height))
                written = false;
            else
                std::printf("frame %d written to %ls\n", index + 1, name.c_str());
        }
        LeaveCriticalSection(&grab.cs_);
        if (written)
            std::printf("last frame written to %ls\n", out.c_str());
        else
            rc = Fail("writing the picture", E_FAIL);
    }
    // All interfaces have to go before CoUninitialize, and the graph before grab leaves scope,
    // since the grabber was given a pointer to it.
    SafeRelease(control);
    SafeRelease(grabber);
    SafeRelease(renderer);
    SafeRelease(grabberFilter);
    SafeRelease(builder);
    SafeRelease(graph);
    SafeRelease(source);
    CoUninitialize();
    return rc;
}

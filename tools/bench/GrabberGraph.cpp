/*
 * Builds a DirectShow graph in which a source from the caller's factory feeds a sample grabber and
 * then a null renderer, and reads the wall and CPU clocks. In Build the first failed HRESULT skips
 * the remaining steps, and the destructor releases whatever was obtained by then. COM must be
 * initialised beforehand, and Build called once per object, as it overwrites the members.
 */
#include "tools/bench/GrabberGraph.h"

namespace ov::bench {

namespace {

// The first input pin of `to` on the output pin of `from` named so.
HRESULT Connect(IGraphBuilder* graph, IBaseFilter* from, const wchar_t* outName, IBaseFilter* to) {
    IPin* out = nullptr;
    IPin* in = nullptr;
    IEnumPins* pins = nullptr;
    HRESULT hr = from->FindPin(outName, &out);
    if (SUCCEEDED(hr)) hr = to->EnumPins(&pins);
    // Next returns S_FALSE when there is no pin, which SUCCEEDED would let through with a null
    // pin. Direction is not checked, so `to` must list its input first.
    if (SUCCEEDED(hr)) hr = pins->Next(1, &in, nullptr) == S_OK ? S_OK : E_FAIL;
    // ConnectDirect inserts no converter: the two pins must agree on a format themselves.
    if (SUCCEEDED(hr)) hr = graph->ConnectDirect(out, in, nullptr);
    SafeRelease(in);
    SafeRelease(pins);
    SafeRelease(out);
    return hr;
}

}  // namespace

double NowSeconds() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    // The counter's origin is arbitrary, so only differences between two calls mean anything.
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

double CpuSeconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    // The cast comes before the shift because a DWORD cannot be shifted by 32. Ticks are 100 ns,
    // so 20,000,000 of them give 2.0 s.
    auto value = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(value(kernel) + value(user)) / 1e7;
}

GrabberGraph::~GrabberGraph() {
    // Stopped before anything is released, so frames no longer reach the callback, which must
    // outlive this object.
    if (control_) control_->Stop();
    SafeRelease(control_);
    SafeRelease(grabber_);
    SafeRelease(renderer_);
    SafeRelease(grabberFilter_);
    SafeRelease(source_);
    SafeRelease(graph_);
}

HRESULT GrabberGraph::Build(IClassFactory* factory, ISampleGrabberCB* callback, Clock clock) {
    HRESULT hr = factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&source_));
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              reinterpret_cast<void**>(&graph_));
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&grabberFilter_));
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&renderer_));
    if (SUCCEEDED(hr)) hr = graph_->AddFilter(source_, L"Orvel Livefeed");
    if (SUCCEEDED(hr)) hr = graph_->AddFilter(grabberFilter_, L"Grabber");
    if (SUCCEEDED(hr)) hr = graph_->AddFilter(renderer_, L"Null");
    if (SUCCEEDED(hr)) hr = grabberFilter_->QueryInterface(IID_ISampleGrabber, reinterpret_cast<void**>(&grabber_));
    if (SUCCEEDED(hr)) {
        AM_MEDIA_TYPE want{};
        want.majortype = MEDIATYPE_Video;
        want.subtype = MEDIASUBTYPE_RGB24;
        hr = grabber_->SetMediaType(&want);
    }
    // 0 selects SampleCB; 1 would select BufferCB, which Recorder leaves empty.
    if (SUCCEEDED(hr)) hr = grabber_->SetCallback(callback, 0);
    if (SUCCEEDED(hr)) hr = Connect(graph_, source_, L"Output", grabberFilter_);
    if (SUCCEEDED(hr)) hr = Connect(graph_, grabberFilter_, L"Out", renderer_);
    if (SUCCEEDED(hr) && clock == Clock::Graph) hr = graph_->SetDefaultSyncSource();
    if (SUCCEEDED(hr) && clock == Clock::None) {
        IMediaFilter* timing = nullptr;
        hr = graph_->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&timing));
        // Without an explicit null the graph would pick a default clock when run, and the renderer
        // would wait for each frame's time.
        if (SUCCEEDED(hr)) hr = timing->SetSyncSource(nullptr);
        SafeRelease(timing);
    }
    if (SUCCEEDED(hr)) hr = graph_->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control_));
    return hr;
}

}  // namespace ov::bench

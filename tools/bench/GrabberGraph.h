// What the filter's benchmarks share: the clocks they read, and the graph most of them run the filter in,
// from its class factory into a Sample Grabber asking for RGB24 and a Null Renderer.
#pragma once
#include <windows.h>
#include <dshow.h>
#include <qedit.h>

namespace ov::bench {

// Not declared by mingw's headers.
inline const CLSID kClsidSampleGrabber = {0xC1F400A0, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};
inline const CLSID kClsidNullRenderer = {0xC1F400A4, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};

double NowSeconds();
// User and kernel time of the whole process (the graph's threads included), in seconds.
double CpuSeconds();

template <class T>
void SafeRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The filter, the grabber and the null renderer, connected pin to pin and not yet run. Released (and
// stopped, if run) as it goes.
class GrabberGraph {
public:
    enum class Clock { Graph, None };  // the graph's own, as capture applications run it, or frames as fast as made

    GrabberGraph() = default;
    GrabberGraph(const GrabberGraph&) = delete;
    GrabberGraph& operator=(const GrabberGraph&) = delete;
    ~GrabberGraph();

    // factory: the filter's class factory. S_OK once connected.
    HRESULT Build(IClassFactory* factory, ISampleGrabberCB* callback, Clock clock);
    IMediaControl* Control() const { return control_; }

private:
    IBaseFilter *source_ = nullptr, *grabberFilter_ = nullptr, *renderer_ = nullptr;
    IGraphBuilder* graph_ = nullptr;
    ISampleGrabber* grabber_ = nullptr;
    IMediaControl* control_ = nullptr;
};

}  // namespace ov::bench

/*
 * Declares the connection logic of a DirectShow pin: the IPin calls arrive from outside, the
 * virtual hooks let a derived pin accept, refuse or finish a connection, and the private helpers
 * run the negotiation between them. QueryInterface, AddRef and Release forward to the
 * NonDelegating versions, and the counting there goes to the filter, so holding a pin pointer
 * keeps the whole filter alive.
 */
#pragma once
#include "camfeed/base/ComPtr.h"
#include "camfeed/base/MediaType.h"
#include "camfeed/base/Unknown.h"
#include "os/CriticalSection.h"
#include <string>

namespace ov::camfeed {

class CBaseFilter;

// IPin with connection negotiation. The pin lives inside its filter: its references are the filter's.
class CBasePin : public CUnknown, public IPin {
public:
    // Keeps raw pointers to filter and lock, so both must outlive the pin; a null name becomes an
    // empty string.
    CBasePin(CBaseFilter* filter, ov::os::CriticalSection* lock, const wchar_t* name, PIN_DIRECTION direction);
    ~CBasePin() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    // IPin
    HRESULT STDMETHODCALLTYPE Connect(IPin* receiver, const AM_MEDIA_TYPE* mt) override;
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* mt) override;
    HRESULT STDMETHODCALLTYPE Disconnect() override;
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override;
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* mt) override;
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override;
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override;
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override;
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* mt) override;
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override;
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** pins, ULONG* count) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    // Negotiation steps a derived pin shapes.
    virtual HRESULT CheckMediaType(const CMediaType* mt) = 0;
    // The pin's preferred types by position: S_OK, VFW_S_NO_MORE_ITEMS past the end, E_INVALIDARG below 0.
    virtual HRESULT GetMediaType(int position, CMediaType* mt);
    virtual HRESULT SetMediaType(const CMediaType* mt);
    // Runs before connected_ is set; the base only refuses a peer with the same direction.
    virtual HRESULT CheckConnect(IPin* pin);
    // The last step on either side; a failure here undoes the connection.
    virtual HRESULT CompleteConnect(IPin* receiver);
    // Also called after failed attempts, so an override must cope when CompleteConnect never ran.
    virtual HRESULT BreakConnect();
    // Streaming starts (filter leaves Stopped) and ends (filter enters Stopped).
    virtual HRESULT Active() { return S_OK; }
    virtual HRESULT Inactive() { return S_OK; }

    bool IsConnected() const { return static_cast<bool>(connected_); }
    // Borrowed: the pin holds the reference.
    IPin* GetConnected() const { return connected_.Get(); }
    const std::wstring& Name() const { return name_; }
    const CMediaType& CurrentMediaType() const { return mt_; }

protected:
    // Not counted: the pin's references are the filter's own, so one held here would keep the
    // filter alive forever.
    CBaseFilter* filter_;
    // Taken by Connect, ReceiveConnection, Disconnect and the two connection queries; IsConnected,
    // GetConnected and CurrentMediaType read without it.
    ov::os::CriticalSection* lock_;
    ComPtr<IPin> connected_;
    // The pin's current type: the connection's type while connected.
    CMediaType mt_;

private:
    // This helper and the ones below expect lock_ to be held already, as Connect does.
    HRESULT AgreeMediaType(IPin* receiver, const CMediaType* partial);
    HRESULT TryMediaTypes(IPin* receiver, const CMediaType* partial, IEnumMediaTypes* types);
    HRESULT AttemptConnection(IPin* receiver, const CMediaType* mt);
    void DropConnection();

    std::wstring name_;
    PIN_DIRECTION direction_;
    REFERENCE_TIME segmentStart_ = 0;
    REFERENCE_TIME segmentStop_ = 0;
    double segmentRate_ = 1.0;
};

}  // namespace ov::camfeed

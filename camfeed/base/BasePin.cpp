/*
 * Negotiates and holds the link between two DirectShow pins. Connect finds candidate types through
 * AgreeMediaType and TryMediaTypes and passes each to AttemptConnection, which checks it, records
 * the peer and calls the peer's ReceiveConnection, where the same checks run from the other side.
 * Derived pins steer the outcome through the virtual hooks called along the way. The shared state
 * is connected_ and mt_, which Connect, ReceiveConnection and Disconnect change under lock_ and
 * only while the filter is stopped.
 */
#include "camfeed/base/BasePin.h"
#include "camfeed/base/BaseFilter.h"
#include "camfeed/base/EnumMediaTypes.h"
#include <new>

namespace ov::camfeed {

using Guard = ov::os::LockGuard<ov::os::CriticalSection>;

CBasePin::CBasePin(CBaseFilter* filter, ov::os::CriticalSection* lock, const wchar_t* name, PIN_DIRECTION direction)
    : CUnknown(nullptr), filter_(filter), lock_(lock), name_(name ? name : L""), direction_(direction) {}

CBasePin::~CBasePin() = default;

HRESULT STDMETHODCALLTYPE CBasePin::QueryInterface(REFIID iid, void** out) {
    return NonDelegatingQueryInterface(iid, out);
}
ULONG STDMETHODCALLTYPE CBasePin::AddRef() { return NonDelegatingAddRef(); }
ULONG STDMETHODCALLTYPE CBasePin::Release() { return NonDelegatingRelease(); }

HRESULT STDMETHODCALLTYPE CBasePin::NonDelegatingQueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IPin) return GetInterface(static_cast<IPin*>(this), out);
    if (iid == IID_IUnknown) return GetInterface(static_cast<IPin*>(this), out);
    *out = nullptr;
    return E_NOINTERFACE;
}

// The filter owns the pin: the pin lives exactly as long as the filter.
ULONG STDMETHODCALLTYPE CBasePin::NonDelegatingAddRef() { return filter_->AddRef(); }
ULONG STDMETHODCALLTYPE CBasePin::NonDelegatingRelease() { return filter_->Release(); }

// The base offers no types, so position 0 already ends the list and AgreeMediaType goes on to the
// receiver's types.
HRESULT CBasePin::GetMediaType(int position, CMediaType*) { return position < 0 ? E_INVALIDARG : VFW_S_NO_MORE_ITEMS; }

HRESULT CBasePin::SetMediaType(const CMediaType* mt) {
    mt_ = *mt;
    // A failed copy leaves mt_ all zero, and its null major type is how the lost allocation shows
    // here.
    return mt_.IsValid() ? S_OK : E_OUTOFMEMORY;
}

HRESULT CBasePin::CheckConnect(IPin* pin) {
    PIN_DIRECTION other;
    HRESULT hr = pin->QueryDirection(&other);
    if (FAILED(hr)) return hr;
    return other == direction_ ? VFW_E_INVALID_DIRECTION : S_OK;
}

HRESULT CBasePin::CompleteConnect(IPin*) { return S_OK; }
HRESULT CBasePin::BreakConnect() { return S_OK; }

void CBasePin::DropConnection() { connected_.Reset(); }

// Takes one type through both local checks, then the receiver's verdict, then CompleteConnect.
// BreakConnect follows each failure, even when CompleteConnect never ran, so an override must cope
// with having nothing to undo.
HRESULT CBasePin::AttemptConnection(IPin* receiver, const CMediaType* mt) {
    HRESULT hr = CheckConnect(receiver);
    if (FAILED(hr)) {
        BreakConnect();
        return hr;
    }
    // Only S_OK accepts: S_FALSE would pass SUCCEEDED but counts as a refusal here.
    if (CheckMediaType(mt) != S_OK) {
        BreakConnect();
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    // The connection stands while the receiver decides, so that it may call back into this pin.
    connected_.Assign(receiver);
    hr = SetMediaType(mt);
    if (SUCCEEDED(hr)) hr = receiver->ReceiveConnection(static_cast<IPin*>(this), mt);
    if (SUCCEEDED(hr)) {
        hr = CompleteConnect(receiver);
        if (SUCCEEDED(hr)) return S_OK;
        // The receiver has already accepted and holds its side of the link, so it must be told to
        // let go.
        receiver->Disconnect();
    }
    // The peer is dropped before BreakConnect here, while Disconnect does it the other way round,
    // so an override cannot count on connected_ being set.
    DropConnection();
    BreakConnect();
    return FAILED(hr) ? hr : VFW_E_TYPE_NOT_ACCEPTED;
}

// Offers the listed types one at a time until a connection stands. On failure the result is the
// last attempt's error; types that partial filters out leave it unchanged, so a list without a
// match gives VFW_E_NO_ACCEPTABLE_TYPES.
HRESULT CBasePin::TryMediaTypes(IPin* receiver, const CMediaType* partial, IEnumMediaTypes* types) {
    HRESULT last = VFW_E_NO_ACCEPTABLE_TYPES;
    AM_MEDIA_TYPE* next = nullptr;
    ULONG got = 0;
    while (types->Next(1, &next, &got) == S_OK && got == 1) {
        CMediaType candidate(*next);
        DeleteMediaType(next);
        next = nullptr;
        if (partial && !candidate.MatchesPartial(*partial)) continue;
        HRESULT hr = AttemptConnection(receiver, &candidate);
        if (SUCCEEDED(hr)) return S_OK;
        last = hr;
    }
    return last;
}

// A complete type gets a single attempt; a null or partly open one sends both pins' lists through
// TryMediaTypes. The last list opened decides the error: if our type fails with
// VFW_E_TYPE_NOT_ACCEPTED and the receiver then lists nothing, the caller sees
// VFW_E_NO_ACCEPTABLE_TYPES.
HRESULT CBasePin::AgreeMediaType(IPin* receiver, const CMediaType* partial) {
    if (partial && !partial->IsPartiallySpecified()) return AttemptConnection(receiver, partial);
    HRESULT last = VFW_E_NO_ACCEPTABLE_TYPES;
    // Our own types first, then the receiver's.
    for (int round = 0; round < 2; ++round) {
        ComPtr<IEnumMediaTypes> types;
        HRESULT hr = round == 0 ? EnumMediaTypes(types.Put()) : receiver->EnumMediaTypes(types.Put());
        if (FAILED(hr) || !types) continue;
        hr = TryMediaTypes(receiver, partial, types.Get());
        if (SUCCEEDED(hr)) return S_OK;
        last = hr;
    }
    return last;
}

HRESULT STDMETHODCALLTYPE CBasePin::Connect(IPin* receiver, const AM_MEDIA_TYPE* mt) {
    if (!receiver) return E_POINTER;
    Guard guard(*lock_);
    if (connected_) return VFW_E_ALREADY_CONNECTED;
    if (!filter_->IsStopped()) return VFW_E_NOT_STOPPED;
    if (mt) {
        CMediaType partial(*mt);
        return AgreeMediaType(receiver, &partial);
    }
    return AgreeMediaType(receiver, nullptr);
}

// The receiving half of AttemptConnection: the connecting pin has already settled on a type, so
// unlike Connect this needs a non-null mt and searches no list.
HRESULT STDMETHODCALLTYPE CBasePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* mt) {
    if (!connector || !mt) return E_POINTER;
    Guard guard(*lock_);
    if (connected_) return VFW_E_ALREADY_CONNECTED;
    if (!filter_->IsStopped()) return VFW_E_NOT_STOPPED;
    HRESULT hr = CheckConnect(connector);
    if (FAILED(hr)) {
        BreakConnect();
        return hr;
    }
    CMediaType type(*mt);
    if (CheckMediaType(&type) != S_OK) {
        BreakConnect();
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    connected_.Assign(connector);
    hr = SetMediaType(&type);
    if (SUCCEEDED(hr)) hr = CompleteConnect(connector);
    if (FAILED(hr)) {
        DropConnection();
        BreakConnect();
    }
    return hr;
}

HRESULT STDMETHODCALLTYPE CBasePin::Disconnect() {
    Guard guard(*lock_);
    if (!filter_->IsStopped()) return VFW_E_NOT_STOPPED;
    if (!connected_) return S_FALSE;
    // Runs while the peer is still held; if it fails, the connection is left standing.
    HRESULT hr = BreakConnect();
    if (FAILED(hr)) return hr;
    DropConnection();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::ConnectedTo(IPin** pin) {
    if (!pin) return E_POINTER;
    Guard guard(*lock_);
    *pin = connected_.CopyOut();
    return *pin ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT STDMETHODCALLTYPE CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* mt) {
    if (!mt) return E_POINTER;
    Guard guard(*lock_);
    // mt_ may still hold the type of an earlier connection, since DropConnection leaves it alone,
    // so connected_ decides.
    if (!connected_) {
        *mt = AM_MEDIA_TYPE{};
        return VFW_E_NOT_CONNECTED;
    }
    return CopyMediaType(mt, &mt_);
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryPinInfo(PIN_INFO* info) {
    if (!info) return E_POINTER;
    info->pFilter = filter_;
    // The caller receives this reference with pFilter and has to release it.
    filter_->AddRef();
    info->dir = direction_;
    lstrcpynW(info->achName, name_.c_str(), MAX_PIN_NAME);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryDirection(PIN_DIRECTION* direction) {
    if (!direction) return E_POINTER;
    *direction = direction_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryId(LPWSTR* id) {
    if (!id) return E_POINTER;
    // Leaves room for the terminator: a three-letter name takes (3 + 1) * 2 = 8 bytes. The caller
    // frees the block with CoTaskMemFree.
    size_t bytes = (name_.size() + 1) * sizeof(wchar_t);
    *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*id) return E_OUTOFMEMORY;
    memcpy(*id, name_.c_str(), bytes);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryAccept(const AM_MEDIA_TYPE* mt) {
    if (!mt) return E_POINTER;
    CMediaType type(*mt);
    // Errors from CheckMediaType become S_FALSE too, so the caller gets a plain yes or no.
    return CheckMediaType(&type) == S_OK ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CBasePin::EnumMediaTypes(IEnumMediaTypes** types) {
    if (!types) return E_POINTER;
    auto* e = new (std::nothrow) CEnumMediaTypes(this, 0);
    if (!e) {
        *types = nullptr;
        return E_OUTOFMEMORY;
    }
    return GetInterface(static_cast<IEnumMediaTypes*>(e), reinterpret_cast<void**>(types));
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryInternalConnections(IPin**, ULONG*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CBasePin::EndOfStream() { return S_OK; }
HRESULT STDMETHODCALLTYPE CBasePin::BeginFlush() { return S_OK; }
HRESULT STDMETHODCALLTYPE CBasePin::EndFlush() { return S_OK; }

HRESULT STDMETHODCALLTYPE CBasePin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
    segmentStart_ = start;
    segmentStop_ = stop;
    segmentRate_ = rate;
    return S_OK;
}

}  // namespace ov::camfeed

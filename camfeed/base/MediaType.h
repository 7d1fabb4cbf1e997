#pragma once
#include <windows.h>
#include <strmif.h>
#include <vfwmsgs.h>

namespace ov::camfeed {

// Frees what a media type holds (format block, format object), not the struct itself.
void FreeMediaType(AM_MEDIA_TYPE& mt);
// Frees a media type allocated with CreateMediaType (or by another filter with CoTaskMemAlloc).
void DeleteMediaType(AM_MEDIA_TYPE* mt);
// Deep copy into a struct the caller owns; the format block comes from CoTaskMemAlloc.
HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source);
// A deep copy allocated with CoTaskMemAlloc (the receiver frees it with DeleteMediaType).
AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source);

// An AM_MEDIA_TYPE that owns its format block.
class CMediaType : public AM_MEDIA_TYPE {
public:
    CMediaType();
    CMediaType(const AM_MEDIA_TYPE& other);
    CMediaType(const CMediaType& other);
    ~CMediaType();
    CMediaType& operator=(const AM_MEDIA_TYPE& other);
    CMediaType& operator=(const CMediaType& other);

    // A zeroed format block of the given size, replacing the old one; null when out of memory.
    BYTE* AllocFormatBuffer(ULONG size);
    void ResetFormatBuffer();
    bool IsValid() const { return majortype != GUID_NULL; }
    // True when any of the three type GUIDs is a wildcard.
    bool IsPartiallySpecified() const;
    // Matches a partly specified type: GUID_NULL fields, and a missing format block, match anything.
    bool MatchesPartial(const AM_MEDIA_TYPE& partial) const;
};

}  // namespace ov::camfeed

#include "framework/text/ResourceManager.h"

#include "framework/interfaces/InterfaceIds.h"

namespace ov {

i32 COvResourceManager::QueryInterface(u32 iid, void** out) {
  if (iid == kOvIID_Unknown || iid == kOvIID_ResourceManager) {
    *out = static_cast<IOvResourceManager*>(this);
  } else if (iid == kOvIID_Error) {
    *out = static_cast<IOvError*>(&error_);
  } else {
    *out = nullptr;
    return kOvE_NoInterface;
  }
  AddRef();
  return kOvS_OK;
}

i32 COvResourceManager::Release() {
  const i32 left = --refs_;
  if (left == 0) delete this;
  return left;
}

bool COvResourceManager::GetString(u32 textId, char* buffer, u32 size) {
  const text::TextStatus status = table_->Copy(textId, buffer, size);
  if (!status) error_.Set(status.kind, status.location, 0);
  return status.Ok();
}

u32 COvResourceManager::Build(void* /*moduleInstance*/) { return table_->Build(); }

}  // namespace ov

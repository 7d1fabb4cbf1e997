/*
 * Puts a reference-counted interface over the shared text table: lookups and the build go to the
 * table, and a failed lookup is recorded in this object's own error carrier.
 */
#include "framework/text/ResourceManager.h"

#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

i32 COvResourceManager::QueryInterface(u32 iid, void** out) {
    using M = COvResourceManager;
    static constexpr InterfaceRow<M> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvResourceManager>},
        {kOvIID_ResourceManager, Self<IOvResourceManager>},
        {kOvIID_Error, Part<IOvError, &M::error_>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 COvResourceManager::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    // The count was copied to a local because refs_ is gone after the delete.
    return left;
}

bool COvResourceManager::GetString(u32 textId, char* buffer, u32 size) {
    const text::TextStatus status = table_->Copy(textId, buffer, size);
    // Set on failure only; a successful call leaves an earlier error in place.
    if (!status) error_.Set(status.kind, status.location, 0);
    return status.Ok();
}

u32 COvResourceManager::Build(void* /*moduleInstance*/) { return table_->Build(); }

}  // namespace ov

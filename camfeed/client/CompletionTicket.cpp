/*
 * Records a command's result and frees the ticket when its last holder lets go.
 */
#include "camfeed/client/CompletionTicket.h"
#include <new>

namespace ov::camfeed {

CompletionTicket* CompletionTicket::Create() { return new (std::nothrow) CompletionTicket; }

void CompletionTicket::Complete(std::int32_t result) {
    // Stored before the count rises, so whoever sees Completed reads the final result.
    result_ = result;
    ++counter_;
    Release();
}

void CompletionTicket::Release() {
    if (--refs_ == 0) delete this;
}

}  // namespace ov::camfeed

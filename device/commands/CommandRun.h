#pragma once
// What both modules' camera commands send: an operation with up to three parameters and no data, through
// the session's retrying transaction.
#include "device/ResultWords.h"
#include <cstdint>

namespace ov::device {

template <class Session>
DeviceControlResult SendOperation(Session& session, std::uint16_t code, std::uint32_t p0 = 0, std::uint32_t p1 = 0,
                                  std::uint32_t p2 = 0) {
    typename Session::Transaction t;
    t.code = code;
    t.params[0] = p0;
    t.params[1] = p1;
    t.params[2] = p2;
    return session.Transact(t);
}

}  // namespace ov::device

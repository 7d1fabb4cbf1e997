#pragma once
// Command 8's direct reads as both modules ask the camera: each module's data types are rows (which
// operation, which parameters, a fixed length), one body walks them, sends the operation and reads a part
// longer than the transport carries in pieces. What a module makes of the answer (the thumbnail decode,
// its live-view check, the vendor read's answer) stays the module's.
#include "contracts/PtpCodes.h"
#include "device/ResultWords.h"
#include "device/transfer/PartialReads.h"
#include <cstdint>
#include <span>

namespace ov::device {

// The parameters of a data type's operation.
enum class DataRequestForm : std::uint8_t {
    Handle,                 // the handle (GetThumb)
    HandleOffsetLength,     // handle, offset, length: a part, read in pieces of the transport's maximum
    None,                   // no parameters (the live-view block)
    HandleLengthParameter,  // handle, length, the record's parameter (the vendor read; it may ask no data)
};

struct ObjectDataRow {
    std::int32_t type;
    std::uint16_t operation;
    DataRequestForm form;
    std::uint32_t fixedLength;  // the one length the type takes; 0 any
};

// A module's words for the walk.
struct ObjectDataWords {
    DeviceControlResult noSession = 0;
    DeviceControlResult zeroLength = 0;    // no length (the vendor read excepted) or no buffer
    DeviceControlResult badType = 0;
    DeviceControlResult wrongLength = 0;   // not the type's fixed length
    DeviceControlResult partCutShort = 0;  // the camera kept answering a part short
};

// The record's fields the walk reads: a module's command-8 record by its own field names.
struct ObjectDataAsk {
    std::int32_t session;
    std::uint32_t handle;
    std::int32_t type;
    std::int32_t parameter;
    std::uint32_t offset;
    std::uint32_t& length;  // a vendor read of length 0 with parameter 1 asks one byte: written back as 1
    void* buffer;
};

// Sends the row of ask.type to the session (null: no session) into ask.buffer; t comes back with the
// bytes received in t.dataLength and the camera's response parameters. maxSize() gives the transport's
// maximum before each piece of a part (0 none).
template <class Session, class MaxSize>
DeviceControlResult FetchObjectData(Session* session, std::span<const ObjectDataRow> rows, const ObjectDataAsk& ask,
                                    typename Session::Transaction& t, MaxSize maxSize, const ObjectDataWords& words) {
    if (!session || ask.session != kOvDevCtrlSessionHandle) return words.noSession;
    const ObjectDataRow* row = nullptr;
    for (const ObjectDataRow& candidate : rows)
        if (candidate.type == ask.type) row = &candidate;
    const bool mayAskNothing = row && row->form == DataRequestForm::HandleLengthParameter;
    if (ask.length == 0 && !mayAskNothing) return words.zeroLength;
    if (ask.length != 0 && !ask.buffer) return words.zeroLength;
    if (!row) return words.badType;
    if (row->fixedLength != 0 && ask.length != row->fixedLength) return words.wrongLength;

    t.code = row->operation;
    t.dataLength = ask.length;
    t.data = ask.buffer;
    // The vendor read of length 0 with parameter 1 (a movie's closing piece) makes the camera send one
    // byte; the caller's buffer has room for none, so the byte lands here.
    std::uint8_t scratch = 0;
    switch (row->form) {
    case DataRequestForm::Handle:
        t.params[0] = ask.handle;
        break;
    case DataRequestForm::HandleOffsetLength:
        t.params[0] = ask.handle;
        t.params[1] = ask.offset;
        t.params[2] = ask.length;
        // Only this form takes an offset and a length: a part longer than the transport carries goes in
        // pieces at the running offset, an answer short of its piece asked again from where it stopped.
        return ReadPartialInPieces(
            t, maxSize, [&](typename Session::Transaction& piece) { return session->Transact(piece); },
            words.partCutShort);
    case DataRequestForm::None:
        break;
    case DataRequestForm::HandleLengthParameter:
        if (ask.length == 0 && ask.parameter == 1) {
            ask.length = 1;
            t.dataLength = 1;
            t.data = &scratch;
        }
        t.params[0] = ask.handle;
        t.params[1] = ask.length;
        t.params[2] = static_cast<std::uint32_t>(ask.parameter);
        break;
    }
    return session->Transact(t);
}

}  // namespace ov::device

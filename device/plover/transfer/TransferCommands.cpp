/*
 * Ties the layer's object commands and its session open and close to the read-ahead queue. The
 * layer holds the queue as a plain port pointer, set at load for the process's own layer and by
 * AttachTransferQueue for others, so a queue has to be attached before StartTransferQueue can find
 * it. Info and data commands hand the queue and a direct reader to shared templates, while the
 * handle entry and live view commands go straight to the session named in the record.
 */
#include "device/plover/transfer/TransferCommands.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/transfer/ObjectInfoCodec.h"
#include "device/plover/transfer/ObjectWords.h"
#include "os/FreedAtUnload.h"
#include <cstring>
#include <list>
#include <tuple>
#include <utility>

namespace ov::device {

namespace {

// The transfer thread reads through the layer, without the control lock.
using LayerObjectSource = ModuleObjectSource<TransferQueue::Source, ModuleState>;

// The process's queue and the source its thread reads through, freed together as the module file
// unloads, unless the thread still runs then (it must not be joined while the file is being unloaded).
struct ProcessTransfers {
    // Declared before the queue so that it is destroyed after it: the queue's destructor joins the
    // thread, which may still be reading through this source.
    LayerObjectSource source{ModuleState::Instance()};
    TransferQueue queue;
    bool IdleAtUnload() const { return !queue.Running(); }
};

ProcessTransfers& Process() {
    // Built on the first call, which the registration below makes during static initialization, so
    // it depends on no initialization order between files.
    static os::FreedAtUnload<ProcessTransfers> transfers;
    return *transfers;
}

TransferQueue& ProcessQueue() { return Process().queue; }

LayerObjectSource& SourceOf(ModuleState& layer) {
    if (&layer == &ModuleState::Instance()) return Process().source;
    // Test layers: one source each, kept for the life of the process.
    static std::list<std::pair<ModuleState*, LayerObjectSource>> others;
    // A started queue keeps a pointer to its source. List nodes do not move when others are added,
    // so a source handed out earlier stays valid; a vector would break that.
    for (auto& [l, s] : others)
        if (l == &layer) return s;
    // Piecewise construction builds the source in place from the layer, so the source type need
    // not be copyable or movable.
    others.emplace_back(std::piecewise_construct, std::forward_as_tuple(&layer), std::forward_as_tuple(layer));
    return others.back().second;
}

const bool kProcessQueueRegistered = [] {
    ModuleState::Instance().SetTransferQueue(&ProcessQueue());
    return true;
}();

}  // namespace

void AttachTransferQueue(ModuleState& layer, TransferQueue& queue) { layer.SetTransferQueue(&queue); }

// Null both when no queue is attached and when the attached port is not a TransferQueue; Start and
// Stop treat the two alike.
TransferQueue* QueueOf(ModuleState& layer) {
    (void)kProcessQueueRegistered;
    return dynamic_cast<TransferQueue*>(layer.TransferQueue());
}

DeviceControlResult StartTransferQueue(ModuleState& layer, std::int32_t sessionHandle) {
    TransferQueue* queue = QueueOf(layer);
    if (!queue) return kQueueNoThread;
    return queue->Start(SourceOf(layer), sessionHandle);
}

void StopTransferQueue(ModuleState& layer) {
    if (TransferQueue* queue = QueueOf(layer)) queue->Stop();
}

// Built anew for each read, so a session pointer is looked up by its handle every time and not
// kept between commands.
ObjectReadContext ReadContext(ModuleState& layer, std::int32_t sessionHandle) {
    return {layer.Session(sessionHandle), layer.Driver().MaxTransferSize()};
}

bool FillTransferInfo(ModuleState& layer, std::int32_t sessionHandle, TransferRequest& request) {
    // Size 0 counts as "not read yet", so a request already filled costs no second read, while an
    // object whose reported size is 0 is asked for again on each call. On failure the request
    // stays as it was.
    if (!request.queued || request.objectSize != 0) return true;
    ObjectInfoRecord info{};
    info.session = sessionHandle;
    info.handle = request.handle;
    if (!Succeeded(ReadObjectInfo(ReadContext(layer, sessionHandle), info))) return false;
    request.objectSize = info.objectSize;
    std::memcpy(request.fileName, info.fileName, sizeof request.fileName);
    return true;
}

// ---- command handlers -------------------------------------------------------------------------------------

DeviceControlResult ObjectInfoCommand(ModuleState& layer, void* record) {
    return ObjectInfoCommandOf<TransferQueue, ObjectInfoRecord>(
        QueueOf(layer), record, &IsDirectObjectHandle, kObjectInfoNoSession,
        [&](ObjectInfoRecord& r) { return ReadObjectInfo(ReadContext(layer, r.session), r); });
}

DeviceControlResult ObjectDataCommand(ModuleState& layer, void* record) {
    return ObjectDataCommandOf(QueueOf(layer), record, &IsDirectObjectHandle, kQueuedObjectDataTypes,
                               {kObjectDataNoSession, kQueuedObjectReadThrough}, &ObjectDataRecord::buffer,
                               [&](ObjectDataRecord& r) { return ReadObjectData(ReadContext(layer, r.session), r); });
}

DeviceControlResult HandleEntryCommand(ModuleState& layer, void* record) {
    if (!record) return kHandleEntryNoSession;
    auto& r = *static_cast<HandleEntryRecord*>(record);
    // A handle outside the direct class answers success with the record untouched, and the session
    // is not even looked up.
    if (!IsDirectObjectHandle(r.handle)) return 0;
    return TakeHandleMapEntry(layer.Session(r.session), r);
}

DeviceControlResult LiveViewBufferSizeCommand(ModuleState& layer, void* record) {
    if (!record) return kLiveViewSizeNoSession;
    auto& r = *static_cast<LiveViewBufferSizeRecord*>(record);
    return ReadLiveViewBufferSize(layer.Session(r.session), r);
}

}  // namespace ov::device

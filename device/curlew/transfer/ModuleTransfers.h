#pragma once
// The object reads and the transfer queue of one module state: the reads go through its session and its
// transport, the queue's thread reads through the same session without the control lock.
#include "device/curlew/transfer/ObjectReads.h"
#include "device/curlew/transfer/TransferQueue.h"

namespace ov::curlew {

class ModuleState;

// The session of the record's session handle (null unless 1 and open) and the module's transport.
ObjectReadContext ReadContext(ModuleState& state, std::int32_t sessionHandle);

// A module state's own transfer queue, registered with the state while this object lives (create it
// before a session opens).
class ModuleTransfers {
public:
    explicit ModuleTransfers(ModuleState& state, TransferQueue::Pause pause = nullptr);
    ~ModuleTransfers();
    ModuleTransfers(const ModuleTransfers&) = delete;
    ModuleTransfers& operator=(const ModuleTransfers&) = delete;
    TransferQueue& Queue() { return queue_; }
    // Stopped, the queue runs no thread: it may go with the module file.
    bool IdleAtUnload() const { return !queue_.Running(); }

private:
    class Source : public device::ModuleObjectSource<ObjectSource, ModuleState> {
    public:
        using ModuleObjectSource::ModuleObjectSource;
        DeviceControlResult ReadThrough(const device::TransferRequest& request) override;
    };

    ModuleState& state_;
    Source source_;
    TransferQueue queue_;
};

}  // namespace ov::curlew

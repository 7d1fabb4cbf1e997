#pragma once
// A hostile host: random but well-formed TARNEntryPoint calls from a seed, as a careless host makes
// them. Any command (now and then one beyond the last) on the module, its sources, items and data
// objects, and now and then on a record the host already closed; children opened, orphaned by closing
// their parents, and closed; capability ids from the object's own list mostly, with the data type its
// capability type takes mostly; zeroed records, or records with room behind their pointers; callbacks
// (event, progress, data, UI request) installed, replaced and removed; aborts and marks; Async steps.
// Used by the hostile host test, which checks every answer, and by memory_bench, which runs it long.
//
// It allocates nothing while it calls: its records, capability lists and data blocks are made (and
// written, so the system counts their pages) with it, so that what grows in the process is the module's. A data block stays the call's until the call has
// ended (its answer, or its completion when it was queued): a queued command may still write into it.
// One host at a time per process (the module's callbacks find it through a static pointer).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>

#include "contracts/TarnRecords.h"

namespace ov::hostilehost {

class HostileHost {
public:
    static constexpr std::size_t kSlots = 64;     // records, open or closed
    static constexpr std::size_t kMaxOpen = 48;   // objects open at once, at most
    static constexpr std::size_t kMaxCaps = 512;  // capabilities of one object, at most
    static constexpr std::size_t kBlocks = 1024;  // data blocks of calls not yet ended, at most
    static constexpr std::size_t kBlockBytes = 8192;
    static constexpr std::size_t kHeard = 64;  // the newest children announced, kept for Opens

    struct Object {
        TARNObjectRecord record{};
        std::uint32_t type = 0;  // kOvTARNObjectType_*; 0: the slot holds no record
        bool opened = false;     // a record whose Open failed holds nothing of the module's
        std::uint32_t capCount = 0;
        std::uint32_t capIds[kMaxCaps] = {};
        std::uint32_t capTypes[kMaxCaps] = {};
        bool Open() const { return opened && record.moduleRef != nullptr; }
    };

    HostileHost(TARNEntryPointProc entry, std::uint32_t seed);
    virtual ~HostileHost();
    HostileHost(const HostileHost&) = delete;
    HostileHost& operator=(const HostileHost&) = delete;

    // Opens a module (the newest, which Step opens again after the calls closed it); null on failure.
    Object* OpenModule();
    // Opens a child of the object as a host does; null when no slot is free or the Open failed.
    Object* OpenChild(Object& parent, std::uint32_t id, std::uint32_t dataType = kOvTARNDataType_ObjectPtr);
    // Installs the host's event procedure on the object.
    void Listen(Object& object);
    // An Async step of the object.
    std::int32_t Async(Object& object);
    // One random call; while the newest module is closed, one time in five it is opened again first.
    void Step();
    // Closes every object still open, children before parents; answers the number of Closes that failed.
    int CloseEverything();

    Object* Module() { return module_; }
    // The children the module announced (AddChild), the newest kHeard of them.
    std::size_t HeardCount() const { return heardCount_; }
    std::uint32_t Heard(std::size_t i) const { return heard_[i % kHeard]; }
    // The camera an Open under a module names, mostly: one the module listed.
    void SetCameraId(std::uint32_t id) { cameraId_ = id; }
    // Objects open now, of that type; and opened since the host was made.
    std::size_t OpenCount(std::uint32_t type) const;
    std::uint64_t OpenedCount(std::uint32_t type) const { return type < 5 ? opened_[type] : 0; }

    std::uint32_t Pick(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(rng_() % n); }
    bool Chance(std::uint32_t percent) { return Pick(100) < percent; }

protected:
    // Every call's answer, under the serial number of the call (from 0, in the order of the calls).
    virtual void Answered(std::uint64_t /*call*/, std::uint32_t /*command*/, std::uint32_t /*param*/,
                          std::uint32_t /*dataType*/, std::int32_t /*result*/) {}
    // Every completion the module makes, under the serial number of its call.
    virtual void Completed(std::uint64_t /*call*/, std::uint32_t /*command*/, std::int32_t /*result*/) {}

private:
    static void Complete(TARNObjectRecord*, std::uint32_t command, std::uint32_t, std::uint32_t, std::uint64_t,
                         std::uint64_t hostRef, std::int32_t result);
    static std::int32_t HearEvent(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data);

    void OneCall();
    std::int32_t Call(Object* object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                      std::uint64_t data, int block = -1, bool withCompletion = true);
    static bool TakesBlock(std::uint32_t dataType);
    int TakeBlock();
    unsigned char* BlockBytes(int block);
    std::uint64_t DataFor(std::uint32_t dataType, std::uint32_t capability, int block);
    std::uint32_t ChildId(const Object& parent);
    void Describe(Object& object);
    Object* FreeSlot(const Object* spare = nullptr);

    static HostileHost* current_;
    TARNEntryPointProc entry_;
    std::mt19937 rng_;
    std::unique_ptr<Object[]> slots_;
    std::unique_ptr<unsigned char[]> blocks_;
    std::unique_ptr<std::uint64_t[]> blockCall_;  // per block: 0 free, else its call's serial + 1
    std::unique_ptr<TARNCapInfoRecord[]> capInfo_;
    std::size_t nextBlock_ = 0;
    std::uint64_t calls_ = 0;
    Object* module_ = nullptr;
    std::uint32_t cameraId_ = 0;
    std::uint32_t heard_[kHeard] = {};
    std::size_t heardCount_ = 0;
    std::uint64_t opened_[5] = {};
};

}  // namespace ov::hostilehost

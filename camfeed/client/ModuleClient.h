#pragma once
// The filter's side of TARNEntryPoint: commands issued and waited for, capability lists, the object
// tree of opened objects and the procedures installed on them. Everything here runs under its host's
// lock (the feed's) on the calling thread; the module calls the procedures back inside those calls.
#include "camfeed/client/ObjectNode.h"
#include "contracts/TarnRecords.h"
#include <cstdint>

namespace ov::camfeed {

// A host's own link to the module it loaded: the entry point, what its last command answered, and
// whether it takes pictures. Each host (each filter instance) has one of its own, and every node it
// opens names it, so that no host's open, failure or close touches another's.
class ModuleClient {
public:
    // The loaded module's entry point (null while no module is loaded).
    TARNEntryPointProc EntryPoint() const { return entry_; }
    void SetEntryPoint(TARNEntryPointProc entry) { entry_ = entry; }

    // Issues one command with a completion ticket and waits for its completion; answers the call's own
    // result. A ticket that cannot be allocated, or no entry point, gives kNoTicket without a call.
    std::int32_t Issue(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                       std::uint64_t data);
    // What this client's last command answered (its result, or kNoTicket): why an Issue* below failed. The
    // host issues its commands and reads this under its own lock, held from a live-view step's calls
    // to its look at the result. A command a procedure issues inside a call is overwritten by that call's
    // own result as it returns.
    std::int32_t LastResult() const { return lastResult_; }

    // Whether the host takes the camera's pictures (it does unless told otherwise). One that does not
    // listens to a source only when its live view needs the camera's events (the source lists the
    // live-view image status, a value the module keeps from those events): without an event procedure a
    // source is not asked for the camera's events, so the module neither announces pictures nor reads
    // them ahead. A picture announced all the same is never opened: after its fair chance the module only
    // lets its read-ahead move on, and keeps the picture, unread and on the camera, as a child of the source.
    void SetTakesPictures(bool takes) { takesPictures_ = takes; }
    bool TakesPictures() const { return takesPictures_; }

private:
    TARNEntryPointProc entry_ = nullptr;
    std::int32_t lastResult_ = 0;
    bool takesPictures_ = true;
};

inline constexpr std::int32_t kNoTicket = -1000;

// Commands on a node's object through the node's client. True when the call answered 0; a pending
// answer (1) counts as failure.
std::int32_t IssueCommand(const ObjectNode* node, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                          std::uint64_t data);
bool IssueCapSet(const ObjectNode* node, std::uint32_t capId, std::uint32_t dataType, std::uint64_t data);
bool IssueCapGet(const ObjectNode* node, std::uint32_t capId, std::uint32_t dataType, std::uint64_t data);
bool IssueCapGetArray(const ObjectNode* node, std::uint32_t capId, std::uint32_t dataType, std::uint64_t data);
bool IssueChildEnumeration(const ObjectNode* node);

// Replaces the node's capability list with the module's current one.
bool ListCapabilities(ObjectNode* node);

bool OpenChildObject(ObjectNode* parent, std::int32_t id);
bool CloseChildObject(ObjectNode* parent, std::int32_t id);
// Closes every object under the module node and the module object itself; the node stays allocated.
bool CloseObjectTree(ObjectNode* moduleNode);

bool InstallCallbacks(ObjectNode* node);
bool RemoveCallbacks(ObjectNode* node);

// Writes to standard output (every console text of the client layer goes through here).
void ConsoleWrite(const char* text);
// Tests capture the console texts; null restores standard output.
using ConsoleSink = void (*)(const char* text);
void SetConsoleSink(ConsoleSink sink);

}  // namespace ov::camfeed
